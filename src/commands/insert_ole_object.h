// A new OLE object, from the host's insert-object dialog, into a drawing layer.
#pragma once
#include "host/command.h"
#include "host/fwd.h"

// The command, its option and the data pump are not read. 1 when the dialog
// was cancelled; E_FAIL without a shell service, for a protected source file
// (after the permission message) or without the layer's shapes; otherwise
// the add operation's status, the new object selected when it succeeded.
HRESULT insertOleObject(uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app,
                        AbstractLayerControl* layer);
