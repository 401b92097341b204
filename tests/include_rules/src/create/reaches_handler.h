// A creation filter that reaches into the command handlers: the rules must refuse it.
#pragma once
#include "../commands/handler.h"
