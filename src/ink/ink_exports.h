// The ink tool's export: the host makes the tool of a view with it.
#pragma once
#include "host/export_macro.h"
#include "host/fwd.h"
#include "host/status.h"

struct IZInkHost;
struct IZMsgHandler;

extern "C" {
// The ink tool of a view and its ink host (neither owned); out gets the tool
// with one reference, the caller's. 0, or 0x80070057 without out.
DGUIL_EXPORT HRESULT _Dg_CreateInkUil(IZView* view, IZInkHost* host, IZMsgHandler** out);
}
