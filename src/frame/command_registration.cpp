// Registration of the module's command handlers on the host dispatcher.
#include "frame/exports.h"

extern "C" HRESULT _Dg_RegisterCommands(ICommandDispatcher*) { return status::S_OK_; }

extern "C" HRESULT _Dg_RegisterCreateHookFilterCmd(ICommandDispatcher*) { return status::S_OK_; }
