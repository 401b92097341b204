// The command dispatcher and the command parameter bag.
#include "dispatcher.h"

#include "host.h"

namespace hostsim {

namespace {

// A layer's bring-up registers some 350 commands: room for them from the start.
constexpr size_t kRegistrationsOfALayer = 512;

}  // namespace

Dispatcher::Dispatcher(Host* host, AbstractLayerControl* context) : m_host(host), m_context(context) {
    m_regs.reserve(kRegistrationsOfALayer);
}

HRESULT Dispatcher::Register(uint32_t id, uint32_t flags, ICommandHandle* handler, int32_t extra) {
    // The name is looked up once and its slot kept, a negative value meaning not asked yet, so the
    // many registrations of a bring-up skip the lookup.
    if (m_registerFault < 0) m_registerFault = m_host->faults.slotOf(QStringLiteral("Register"));
    if (m_host->faults.shouldFailAt(m_registerFault)) return status::kFail;
    if (!handler) return status::kInvalidArg;
    // Duplicates are kept: several handlers may share an id and kind, and they are tried in the
    // order they were registered.
    m_regs.push_back(Registration{id, flags, handler, extra});
    return 0;
}

HRESULT Dispatcher::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) {
    // Pushed before any handler runs and popped after the last, so when a handler executes another
    // command, running() lists the outer one first.
    m_running.push_back(id);
    HRESULT hr = status::kNotHandled;
    // By index: a handler may register more while it runs.
    for (size_t i = 0; i < m_regs.size() && hr == status::kNotHandled; ++i) {
        // A copy, because a registration made inside the handler can reallocate the vector and
        // leave a reference dangling.
        const Registration r = m_regs[i];
        if (r.id != id || r.flags != cmdkind::kExec) continue;
        // Set before each call, since the handlers are shared singletons and may last have served
        // another context.
        r.handler->SetContext(m_context ? m_context : &m_host->layer);
        hr = r.handler->Exec(group, id, opt, pump, app);
    }
    m_running.pop_back();
    return hr;
}

HRESULT Dispatcher::Get(uint32_t packed, void* reserved, IZApplication* app, ICommandItem* item) {
    // The kind sits in the upper 16 bits and the id in the lower: 0x04015024 splits into kind
    // 0x0401 and id 0x5024.
    const uint32_t kind = packed >> 16, id = packed & 0xFFFF;
    for (size_t i = 0; i < m_regs.size(); ++i) {
        const Registration r = m_regs[i];
        if (r.id != id || r.flags != kind) continue;
        r.handler->SetContext(m_context ? m_context : &m_host->layer);
        HRESULT hr = r.handler->Get(packed, reserved, app, item);
        // A failure ends the search just as success does; only kNotHandled lets the next handler
        // try.
        if (hr != status::kNotHandled) return hr;
    }
    return status::kNotHandled;
}

HRESULT Dispatcher::GetStrings(uint32_t packed, void* reserved, IZApplication* app, ICommandItem* item) {
    const uint32_t id = packed & 0xFFFF;
    for (size_t i = 0; i < m_regs.size(); ++i) {
        const Registration r = m_regs[i];
        // The upper half of packed plays no part in the match, but the handler still receives the
        // whole value.
        if (r.id != id || r.flags != cmdkind::kStringList) continue;
        r.handler->SetContext(m_context ? m_context : &m_host->layer);
        HRESULT hr = r.handler->GetStrings(packed, reserved, app, item);
        if (hr != status::kNotHandled) return hr;
    }
    return status::kNotHandled;
}

}  // namespace hostsim
