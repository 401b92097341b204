// A tool that reaches into the command handlers: the rules must refuse it.
#pragma once
#include "commands/handler.h"
