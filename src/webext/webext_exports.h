// The web extensions' export: the host makes the handler that follows the
// pointer across a layer's web extensions with it.
#pragma once
#include "host/export_macro.h"
#include "host/fwd.h"
#include "host/status.h"

struct IZMsgHandler;

extern "C" {
// The handler of the layer (not owned); out gets it with one reference, the
// caller's. 0, or 0x80070057 without out.
DGUIL_EXPORT HRESULT _Dg_CreateOsrGlobalUil(AbstractLayerControl* layer, IZMsgHandler** out);
}
