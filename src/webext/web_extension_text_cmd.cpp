#include "webext/web_extension_text_cmd.h"

#include "host/layer_uil_control.h"

static_assert(cmdtable::table(kWebExtensionTextRows).registrations() == 23,
              "the web-extension text command is 23 registrations");

HRESULT ZWebExtensionTextCmd::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZWebExtensionTextCmd::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

void ZWebExtensionTextCmd::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    if (dispatcher) cmdtable::registerRows(dispatcher, this, cmdtable::table(kWebExtensionTextRows));
}
