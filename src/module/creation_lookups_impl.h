// The command side's answers to the creation filters, set at bring-up.
#pragma once
#include "create/creation_lookups.h"

// The module's single instance.
ICreationLookups& moduleCreationLookups();
