#include "webext/web_extension_text_cmd.h"

#include <array>

#include "host/layer_uil_control.h"

namespace {

using cmdkind::kExec;
using cmdkind::kState;
using cmdkind::kText;
using cmdkind::kToggle;
using cmdkind::kValue;

struct Registration {
    uint32_t id;
    std::array<uint32_t, 4> kinds;  // in registration order; 0 ends the list
};

constexpr Registration kRegistrations[] = {
    {42023, {kState, kExec, kText, kValue}},
    {42024, {kState, kExec, kValue}},
    {42025, {kExec, kToggle}},
    {42026, {kExec, kToggle}},
    {44016, {kExec}},
    {44017, {kExec}},
    {42027, {kExec}},
    {4026, {kExec}},
    {4046, {kExec}},
    {4047, {kExec}},
    {4051, {kExec}},
    {4043, {kExec}},
    {4042, {kExec}},
    {4044, {kExec}},
    {4045, {kExec}},
    {4114, {kExec}},
};

constexpr int _registrationCount() {
    int n = 0;
    for (const Registration& r : kRegistrations)
        for (uint32_t k : r.kinds) n += k ? 1 : 0;
    return n;
}
static_assert(_registrationCount() == 23, "the web-extension text command is 23 registrations");

}  // namespace

HRESULT ZWebExtensionTextCmd::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZWebExtensionTextCmd::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

void ZWebExtensionTextCmd::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    if (!dispatcher) return;
    for (const Registration& r : kRegistrations)
        for (uint32_t kind : r.kinds)
            if (kind) dispatcher->Register(r.id, kind, this, 0);
}
