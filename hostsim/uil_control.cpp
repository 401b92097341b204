// The layer's interaction control: handler registration and event routing.
#include "uil_control.h"

#include <algorithm>

#include "host.h"
#include "local_uils.h"

namespace hostsim {

UilControl::UilControl(Host* host) : m_host(host), m_registry(new LocalUils(host)) {}

// The handlers go first, while the registry still exists, because releaseAll also empties the
// registry. A caller of GetInterface may still hold a reference to the registry, so it is detached
// from the host before the control gives up its own.
UilControl::~UilControl() {
    releaseAll();
    m_registry->detachHost();
    m_registry->Release();
    m_registry = nullptr;
}

HRESULT UilControl::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Both ids give the same pointer, so callers can compare identities. For an unknown id the
    // caller finds null in *out, not a stale value.
    if (iid == iids::IUnknown || iid == iids::IZMsgHandler) {
        *out = static_cast<IZMsgHandler*>(this);
        return 0;  // AddRef is a no-op: the host owns the control
    }
    return status::kNoInterface;
}

// ---- routing -----------------------------------------------------------------

std::vector<IZMsgHandler*> UilControl::chain() const {
    // With tool T, modal M, hooks H1 then H2 and selection S registered, the result is T, M, H2,
    // H1, S. The pointers are bare; a caller that runs handlers must take its own references, as
    // route does.
    std::vector<IZMsgHandler*> out;
    if (m_localTool) out.push_back(m_localTool);
    out.insert(out.end(), m_modals.rbegin(), m_modals.rend());
    out.insert(out.end(), m_hooks.rbegin(), m_hooks.rend());
    if (m_selection) out.push_back(m_selection);
    return out;
}

std::vector<IZMsgHandler*> UilControl::paintOrder() const {
    // The exact reverse of chain(): S, H1, H2, M, T for the same handlers. What is asked first is
    // painted last and so ends up on top.
    std::vector<IZMsgHandler*> out;
    if (m_selection) out.push_back(m_selection);
    out.insert(out.end(), m_hooks.begin(), m_hooks.end());
    out.insert(out.end(), m_modals.begin(), m_modals.end());
    if (m_localTool) out.push_back(m_localTool);
    return out;
}

// Compares addresses only and never calls into h. The answer must be asked again before each
// handler, since the one before may have changed the registration.
bool UilControl::_stillRegistered(IZMsgHandler* h) const {
    return h == m_localTool || h == m_selection || std::find(m_modals.begin(), m_modals.end(), h) != m_modals.end() ||
           std::find(m_hooks.begin(), m_hooks.end(), h) != m_hooks.end();
}

// The chain is fixed when the event starts; a handler removed meanwhile is
// skipped, one added meanwhile first sees the next event. The references
// taken keep a handler that removes itself alive until the event is done.
template <class F>
HRESULT UilControl::route(F&& call) {
    const std::vector<IZMsgHandler*> hs = chain();
    for (IZMsgHandler* h : hs) h->AddRef();
    // Stays the result when the chain is empty or every handler in it has been removed meanwhile.
    HRESULT hr = status::kNotHandled;
    for (IZMsgHandler* h : hs) {
        if (!_stillRegistered(h)) continue;
        hr = call(h);
        if (hr != status::kNotHandled) break;
    }
    // Releases the whole copied list, including skipped handlers and those behind the one that
    // answered, so each AddRef above is matched.
    for (IZMsgHandler* h : hs) h->Release();
    return hr;
}

template <class F>
void UilControl::broadcast(F&& call) {
    // Unlike route, no answer stops the round: every handler still registered is called, and what
    // the callback returns is dropped. The same references protect a handler that unregisters
    // itself.
    const std::vector<IZMsgHandler*> hs = paintOrder();
    for (IZMsgHandler* h : hs) h->AddRef();
    for (IZMsgHandler* h : hs)
        if (_stillRegistered(h)) call(h);
    for (IZMsgHandler* h : hs) h->Release();
}

void UilControl::OnSelectionChange() {
    broadcast([](IZMsgHandler* h) {
        h->OnSelectionChange();
        return 0;
    });
    // Runs after the handlers, so the host checks the selection once they have all reacted to it.
    if (m_host) m_host->checkPasteSelection();
}

HRESULT UilControl::OnAutoTestNotify(int code, uint64_t w, int64_t l) {
    return route([&](IZMsgHandler* h) { return h->OnAutoTestNotify(code, w, l); });
}

HRESULT UilControl::OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) {
    // One handler that painted is enough to turn the result into 0; the others are still called.
    HRESULT result = status::kNotHandled;
    broadcast([&](IZMsgHandler* h) {
        if (h->OnPaint(painter, ps) != status::kNotHandled) result = 0;
        return 0;
    });
    // Painted above the page's handlers but below the edited frame. It has no influence on the
    // result.
    m_host->activeLayers.paint(painter, ps);
    // The frame whose text is edited paints over the page, as its keys go to it first.
    if (LayerUilControl* frame = m_host->textServices.editingControl())
        if (frame->OnPaint(painter, ps) != status::kNotHandled) result = 0;
    return result;
}

HRESULT UilControl::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // The overlays are offered the event in a fixed order: text frames, web extensions, active
    // layers, and only then the chain. An entered local tool owns the drag, so all three are
    // passed over while one is active.
    HRESULT framed = status::kNotHandled;
    if (!m_localTool && m_host->textServices.routeMouse(ev, ss, x, y, &framed)) return framed;
    // A move goes on to the page after an extension took it: the page's
    // handlers follow the pointer across the extensions.
    if (!m_localTool && m_host->webExtensions.routeMouse(ev, ss, x, y, &framed) && ev != mouse::kMove) return framed;
    if (!m_localTool && m_host->activeLayers.routeMouse(ev, ss, x, y, &framed)) return framed;
    const bool press = ev == mouse::kLButtonDown || ev == mouse::kRButtonDown;
    // Handlers may cause another press from inside this one. Saving both flags lets the inner call
    // start clean and then puts the outer press back as it was, so a tool entered in the inner
    // press is not given the outer one as well.
    const bool savedDelivering = m_delivering, savedEntered = m_enteredDuringPress;
    if (press) {
        m_delivering = true;
        m_enteredDuringPress = false;
    }
    HRESULT hr = route([&](IZMsgHandler* h) { return h->OnMouse(ev, ss, x, y); });
    // Must be read before the flags are restored, which overwrites what EnterLocalUil noted during
    // this press.
    const bool entered = press && m_enteredDuringPress;
    if (press) {
        m_delivering = savedDelivering;
        m_enteredDuringPress = savedEntered;
    }
    // A tool entered while the press was delivered gets that same press.
    if (entered && m_localTool) {
        // The tool may leave, and lose the control's reference, while it handles the press; this
        // extra reference keeps it alive until OnMouse returns. Its answer replaces the one from
        // the chain. If the tool was entered and left again before this point, m_localTool is null
        // and nothing is sent.
        IZMouseLocalUil* tool = m_localTool;
        tool->AddRef();
        hr = tool->OnMouse(ev, ss, x, y);
        tool->Release();
    }
    return hr;
}

HRESULT UilControl::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    // Offered ahead of everything else, even an entered local tool.
    if (HRESULT painted = 0; m_host->textServices.offerPainters(
            [&](IZSharedMsgHandler* h) { return h->OnKeyboard(ev, key, ss); }, &painted))
        return painted;
    // The edited frame also comes before the local tool, but may decline: on kNotHandled the key
    // travels on to the extensions, the active layers and the chain.
    if (LayerUilControl* frame = m_host->textServices.editingControl()) {
        const HRESULT hr = frame->OnKeyboard(ev, key, ss);
        if (hr != status::kNotHandled) return hr;
    }
    if (HRESULT web = 0; !m_localTool && m_host->webExtensions.routeKeyboard(ev, key, ss, &web)) return web;
    if (HRESULT active = 0; !m_localTool && m_host->activeLayers.routeKeyboard(ev, key, ss, &active)) return active;
    return route([&](IZMsgHandler* h) { return h->OnKeyboard(ev, key, ss); });
}

HRESULT UilControl::OnWideChar(uint32_t ch) {
    if (LayerUilControl* frame = m_host->textServices.editingControl()) {
        const HRESULT hr = frame->OnWideChar(ch);
        if (hr != status::kNotHandled) return hr;
    }
    // Characters reach the extensions with or without a local tool, whereas OnKeyboard holds keys
    // back while one is entered.
    if (HRESULT web = 0; m_host->webExtensions.routeChar(ch, &web)) return web;
    return route([&](IZMsgHandler* h) { return h->OnWideChar(ch); });
}

HRESULT UilControl::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) {
    if (HRESULT painted = 0; m_host->textServices.offerPainters(
            [&](IZSharedMsgHandler* h) { return h->OnCommand(group, id, opt, pump); }, &painted))
        return painted;
    if (LayerUilControl* frame = m_host->textServices.editingControl()) {
        const HRESULT hr = frame->OnCommand(group, id, opt, pump);
        if (hr != status::kNotHandled) return hr;
    }
    if (HRESULT web = 0; !m_localTool && m_host->webExtensions.routeCommand(group, id, opt, pump, &web)) return web;
    if (HRESULT active = 0; !m_localTool && m_host->activeLayers.routeCommand(group, id, opt, pump, &active))
        return active;
    const HRESULT hr = route([&](IZMsgHandler* h) { return h->OnCommand(group, id, opt, pump); });
    // A command a handler asks the layer to run while it executes its own goes
    // on to the registered handlers as the user interface's would; the command
    // being executed is not run again (its handler offers it to the layer first).
    const std::vector<uint32_t>& running = m_host->dispatcher.running();
    // Example: while command 7 runs, it asks for command 9 and no handler takes it, so 9 goes to
    // the dispatcher. Asking for 7 itself returns kNotHandled instead, which prevents endless
    // recursion. With no command running the answer also goes straight back to the caller.
    if (hr != status::kNotHandled || running.empty() || !hasDispatcher ||
        std::find(running.begin(), running.end(), id) != running.end())
        return hr;
    return m_host->dispatcher.Exec(&group, id, opt, pump, m_host);
}

HRESULT UilControl::OnNotify(int code, uint64_t w, int64_t l) {
    if (LayerUilControl* frame = m_host->textServices.editingControl()) {
        const HRESULT hr = frame->OnNotify(code, w, l);
        if (hr != status::kNotHandled) return hr;
    }
    if (HRESULT web = 0; m_host->webExtensions.routeNotify(code, w, l, &web)) return web;
    return route([&](IZMsgHandler* h) { return h->OnNotify(code, w, l); });
}

// Queries follow the path of commands through painters, edited frame and chain, but the extensions
// and active layers are not asked.
HRESULT UilControl::Get(const GUID& group, uint32_t id, void* reserved, void* item) {
    if (HRESULT painted = 0; m_host->textServices.offerPainters(
            [&](IZSharedMsgHandler* h) { return h->Get(group, id, reserved, item); }, &painted))
        return painted;
    if (LayerUilControl* frame = m_host->textServices.editingControl()) {
        const HRESULT hr = frame->Get(group, id, reserved, item);
        if (hr != status::kNotHandled) return hr;
    }
    return route([&](IZMsgHandler* h) { return h->Get(group, id, reserved, item); });
}

// The same order as for the mouse, except that whatever an extension takes ends here; there is no
// exception for moves.
HRESULT UilControl::OnTouchGesture(const tagVUX_TouchGesture& g) {
    HRESULT framed = status::kNotHandled;
    if (!m_localTool && m_host->textServices.routeTouch(g, &framed)) return framed;
    if (!m_localTool && m_host->webExtensions.routeTouch(g, &framed)) return framed;
    if (!m_localTool && m_host->activeLayers.routeTouch(g, &framed)) return framed;
    return route([&](IZMsgHandler* h) { return h->OnTouchGesture(g); });
}

HRESULT UilControl::OnRawInput(uint32_t kind, void* data) {
    return route([&](IZMsgHandler* h) { return h->OnRawInput(kind, data); });
}

// ---- LayerUilControl -----------------------------------------------------------

AbstractLayerControl* UilControl::getLayerControl() { return &m_host->layer; }

// Callers have to expect null here, as hasDispatcher can be switched off.
ICommandDispatcherEx* UilControl::getCmdDispatch() { return hasDispatcher ? &m_host->dispatcher : nullptr; }

HRESULT UilControl::GetInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("GetInterface"))) return status::kFail;
    if (iid != iids::IZMouseLocalUils || !hasRegistry) return status::kNoInterface;
    // The reference belongs to the caller, who has to release it.
    m_registry->AddRef();
    *out = static_cast<IZMouseLocalUils*>(m_registry);
    return 0;
}

HRESULT UilControl::SetSelectionUil(IZMsgHandler* handler) {
    if (m_host->faults.shouldFail(QStringLiteral("SetSelectionUil"))) return status::kFail;
    if (!handler) return status::kInvalidArg;
    // The new handler is referenced before the old one is released, so setting the same handler
    // again cannot drop its count to zero in between. The member is switched first too, so an old
    // handler that dies and calls back finds its successor in place.
    handler->AddRef();
    IZMsgHandler* old = m_selection;
    m_selection = handler;
    if (old) old->Release();
    return 0;
}

HRESULT UilControl::PushHookFilterUil(IZMsgHandler* handler) {
    if (m_host->faults.shouldFail(QStringLiteral("PushHookFilterUil"))) return status::kFail;
    if (!handler) return status::kInvalidArg;
    // A handler is in this list at most once. A repeated push takes no second reference and keeps
    // the old position, so one RemoveFilterUil undoes any number of pushes.
    if (std::find(m_hooks.begin(), m_hooks.end(), handler) != m_hooks.end()) return status::S_FALSE_;
    handler->AddRef();
    m_hooks.push_back(handler);
    return 0;
}

HRESULT UilControl::PushFilterUil(IZMsgHandler* handler) {
    if (m_host->faults.shouldFail(QStringLiteral("PushFilterUil"))) return status::kFail;
    if (!handler) return status::kInvalidArg;
    // Looks at the modal list only: a handler that is already a hook filter can be pushed here as
    // well and then holds one reference per list.
    if (std::find(m_modals.begin(), m_modals.end(), handler) != m_modals.end()) return status::S_FALSE_;
    handler->AddRef();
    m_modals.push_back(handler);
    return 0;
}

HRESULT UilControl::RemoveFilterUil(IZMsgHandler* handler) {
    if (m_host->faults.shouldFail(QStringLiteral("RemoveFilterUil"))) return status::kFail;
    if (!handler) return status::kInvalidArg;
    // The modal list is searched first and the call ends at the first match, so a handler in both
    // lists needs two calls. The selection handler and the local tool are not found here and give
    // kFail.
    for (std::vector<IZMsgHandler*>* list : {&m_modals, &m_hooks}) {
        auto it = std::find(list->rbegin(), list->rend(), handler);
        if (it == list->rend()) continue;
        // A reverse iterator's base() points one element further on, hence the step with next. For
        // B in {A, B, C}, it.base() is at C and next(it).base() is at B. Erasing comes before
        // Release, so a handler that dies there is already out of the list.
        list->erase(std::next(it).base());
        handler->Release();
        return 0;
    }
    return status::kFail;
}

HRESULT UilControl::EnterLocalUil(IZMouseLocalUil* tool) {
    if (m_host->faults.shouldFail(QStringLiteral("EnterLocalUil"))) return status::kFail;
    if (!tool) return status::kInvalidArg;
    // Entering the current tool again changes nothing: no further reference, and no second
    // delivery of the press.
    if (tool == m_localTool) return 0;
    tool->AddRef();
    IZMouseLocalUil* old = m_localTool;
    m_localTool = tool;
    if (old) old->Release();
    // Tells the OnMouse call in progress to pass its press on to the new tool, which was not in
    // the chain when the event started.
    if (m_delivering) m_enteredDuringPress = true;
    return 0;
}

HRESULT UilControl::LeaveLocalUil(uint32_t) {
    if (IZMouseLocalUil* t = m_localTool) {
        // Cleared before the release, so a tool that calls back while dying sees no local tool and
        // cannot be released twice. Leaving without a tool is a success.
        m_localTool = nullptr;
        t->Release();
    }
    return 0;
}

HRESULT UilControl::EnterCaptureState() {
    if (m_host->faults.shouldFail(QStringLiteral("EnterCaptureState"))) return status::kFail;
    // A flag, not a counter: one LeaveCaptureState ends the capture however often it was entered.
    m_capture = true;
    m_host->log.add(QStringLiteral("capture on"));
    return 0;
}

HRESULT UilControl::LeaveCaptureState() {
    m_capture = false;
    m_host->log.add(QStringLiteral("capture off"));
    return 0;
}

HRESULT UilControl::FilterUilBlockCoop(IZMsgHandler* handler, int block) {
    // Blockers are kept without a reference and only compared by address, each at most once, so a
    // single unblock is enough after repeated blocks.
    if (block) {
        if (std::find(m_coopBlockers.begin(), m_coopBlockers.end(), handler) == m_coopBlockers.end())
            m_coopBlockers.push_back(handler);
        m_host->log.add(QStringLiteral("coop block"));
    } else {
        m_coopBlockers.erase(std::remove(m_coopBlockers.begin(), m_coopBlockers.end(), handler),
                             m_coopBlockers.end());
        m_host->log.add(QStringLiteral("coop unblock"));
    }
    return 0;
}

HRESULT UilControl::SetFilterUilFlag(uint32_t flag, bool on) {
    filterFlags[flag] = on;
    return 0;
}

HRESULT UilControl::translateCursor(uint32_t hitCode, int* cursorCode) {
    if (!cursorCode) return status::kPointer;
    if (m_host->faults.shouldFail(QStringLiteral("translateCursor"))) return status::kFail;
    // The registry is asked first, so a cursor registered for code 0 wins over the built-in arrow.
    if (m_registry->cursorFor(hitCode, cursorCode)) return 0;
    if (hitCode == 0) {  // the arrow, registered or not
        *cursorCode = 0;
        return 0;
    }
    return status::kFail;
}

// Extension point: the drag-and-drop target manager comes with the move tool's drop.
IUnknown* UilControl::getDropTargetManager(bool) { return &m_host->dropTargets; }

void UilControl::releaseAll() {
    m_host->dropTargets.releaseAll();
    // Lists are emptied before the releases: a dying handler may call back in.
    if (IZMouseLocalUil* t = m_localTool) {
        m_localTool = nullptr;
        t->Release();
    }
    std::vector<IZMsgHandler*> modals, hooks;
    // Swapping leaves both members empty. If a dying handler calls RemoveFilterUil, it gets kFail
    // and its reference is not released a second time.
    modals.swap(m_modals);
    hooks.swap(m_hooks);
    // Newest first, in the order the chain asks them; the selection handler follows last.
    for (auto it = modals.rbegin(); it != modals.rend(); ++it) (*it)->Release();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)->Release();
    if (IZMsgHandler* s = m_selection) {
        m_selection = nullptr;
        s->Release();
    }
    m_coopBlockers.clear();
    m_capture = false;
    if (m_registry) m_registry->releaseAll();
}

// These two only count calls made to them; EnterLocalUil and LeaveLocalUil above do not touch the
// counters.
void UilControl::OnLocalUilEntered() { ++m_host->drag.localUilEntered; }

void UilControl::OnLocalUilLeft() { ++m_host->drag.localUilLeft; }

}  // namespace hostsim
