// The interaction control the host makes for a layer a library's creator
// builds: the same routing as the drawing layer's control, with a local-tool
// registry and a command dispatcher of its own.
#include <QMap>
#include <algorithm>
#include <memory>

#include "../src/host/default_layer_uil_control.h"
#include "../src/host/uil_capture.h"
#include "dispatcher.h"
#include "host.h"
#include "local_uils.h"
#include "sub_layer_link.h"
#include "text_frame_layer.h"

// Everything the control remembers, plus the routing built on it. Handlers marked as referenced
// hold one reference for each place they occupy, given back when they leave that place or in
// releaseAll.
struct DefaultLayerUilControl::State {
    // The pointer capture the control offers its handlers; it lives as long
    // as the control, so its references are not counted.
    struct Capture final : IZUilCapture {
        // Set by the control's constructor right after the State is made; each capture method
        // relies on it.
        State* st = nullptr;
        HRESULT QueryInterface(const GUID& iid, void** out) override {
            if (!out) return status::kPointer;
            *out = nullptr;
            if (iid != iids::IUnknown && iid != iids::IZUilCapture) return status::kNoInterface;
            *out = static_cast<IZUilCapture*>(this);
            return status::S_OK_;
        }
        uint32_t AddRef() override { return 1; }
        uint32_t Release() override { return 1; }
        HRESULT SetCaptureUil(IZMsgHandler* handler) override {
            if (st->fails("SetCaptureUil")) return status::kFail;
            if (!handler) return status::kInvalidArg;
            // The new handler is referenced before the old one is dropped, so capturing the same
            // handler again can't let its count reach zero in between.
            handler->AddRef();
            st->dropCapture();
            st->captured = handler;
            st->log("capture uil on");
            return status::S_OK_;
        }
        bool IsCaptureUil() override { return st->captured != nullptr; }
        // With nothing captured this returns S_FALSE_ and logs nothing. The flag changes the log
        // text alone; the capture is dropped either way.
        HRESULT ReleaseCaptureUil(uint32_t flag) override {
            if (!st->captured) return status::S_FALSE_;
            st->dropCapture();
            st->log(flag == 1 ? "capture uil off" : "capture uil off (other)");
            return status::S_OK_;
        }
    };

    AbstractLayerControl* layer = nullptr;
    hostsim::Host* host = nullptr;  // the layer's, when it is one of the stand-in's
    std::unique_ptr<hostsim::Dispatcher> dispatcher;
    hostsim::LocalUils* registry = nullptr;  // referenced
    IZMsgHandler* selection = nullptr;       // referenced, as every handler below
    std::vector<IZMsgHandler*> hooks, modals;
    // Held for comparison by address; the control doesn't call through these pointers.
    std::vector<IZMsgHandler*> coopBlockers;  // not referenced
    IZMouseLocalUil* localTool = nullptr;
    QMap<uint32_t, bool> flags;
    bool capture = false;
    // Set by OnMouse around the routing of a button press and read by EnterLocalUil, which then
    // raises enteredDuringPress.
    bool delivering = false;  // a press is being delivered
    bool enteredDuringPress = false;
    // Stays set until takePassOn reads it.
    bool passOn = false;  // a tool left with flag 0
    IZMsgHandler* captured = nullptr;  // referenced: the handler holding the pointer
    Capture capture_;

    // The field is cleared before Release, because releasing can run the handler's own code, which
    // must already see that nothing is captured.
    void dropCapture() {
        if (IZMsgHandler* h = captured) {
            captured = nullptr;
            h->Release();
        }
    }

    // Without a host no operation is made to fail, and log() writes nothing.
    bool fails(const char* op) const { return host && host->faults.shouldFail(QString::fromLatin1(op)); }
    void log(const char* line) const {
        if (host) host->log.add(QString::fromLatin1(line));
    }
    // The routing order; a handler holding the pointer goes first with mouse events.
    std::vector<IZMsgHandler*> chain(IZMsgHandler* first = nullptr) const {
        // The order is local tool, modals newest first, hooks newest first, selection. With tool
        // T, modals [C], hooks [A, B] and selection S it is T, C, B, A, S; if B holds the pointer
        // it becomes B, T, C, A, S. A first handler that is no longer registered is left out.
        std::vector<IZMsgHandler*> out;
        if (first && registered(first)) out.push_back(first);
        if (localTool && localTool != first) out.push_back(localTool);
        for (auto it = modals.rbegin(); it != modals.rend(); ++it)
            if (*it != first) out.push_back(*it);
        for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
            if (*it != first) out.push_back(*it);
        if (selection && selection != first) out.push_back(selection);
        return out;
    }
    bool registered(IZMsgHandler* h) const {
        return h == localTool || h == selection || std::find(modals.begin(), modals.end(), h) != modals.end() ||
               std::find(hooks.begin(), hooks.end(), h) != hooks.end();
    }
    // As the drawing layer's control: the chain is fixed when the event starts.
    template <class F>
    HRESULT route(F&& call, IZMsgHandler* first = nullptr) const {
        const std::vector<IZMsgHandler*> hs = chain(first);
        // References are held over the whole walk, because a handler may remove itself or another
        // one while it is being called.
        for (IZMsgHandler* h : hs) h->AddRef();
        HRESULT hr = status::kNotHandled;
        for (IZMsgHandler* h : hs) {
            // A handler removed by an earlier one in this walk is still in the copied chain but
            // must not be called any more.
            if (!registered(h)) continue;
            hr = call(h);
            // Any result other than kNotHandled ends the walk, an error included, and becomes the
            // result of the event. An empty chain gives kNotHandled.
            if (hr != status::kNotHandled) break;
        }
        for (IZMsgHandler* h : hs) h->Release();
        return hr;
    }
    template <class F>
    void broadcast(F&& call) const {
        std::vector<IZMsgHandler*> hs = chain();
        // Runs opposite to the routing order: selection first, then hooks and modals from oldest
        // to newest, the local tool last. No handler can stop it.
        std::reverse(hs.begin(), hs.end());
        for (IZMsgHandler* h : hs) h->AddRef();
        for (IZMsgHandler* h : hs)
            if (registered(h)) call(h);
        for (IZMsgHandler* h : hs) h->Release();
    }
    // Gives back the handler references. Each field is emptied before the matching Release, so
    // code run by a release finds the handler gone and can't cause it to be released twice. A
    // second call finds these places empty, which matters because both FinalRelease and the
    // destructor come here.
    void releaseAll() {
        if (IZMouseLocalUil* t = localTool) {
            localTool = nullptr;
            t->Release();
        }
        // The lists are swapped out so that a release that changes modals or hooks doesn't disturb
        // the loops below.
        std::vector<IZMsgHandler*> m, k;
        m.swap(modals);
        k.swap(hooks);
        for (auto it = m.rbegin(); it != m.rend(); ++it) (*it)->Release();
        for (auto it = k.rbegin(); it != k.rend(); ++it) (*it)->Release();
        if (IZMsgHandler* s = selection) {
            selection = nullptr;
            s->Release();
        }
        coopBlockers.clear();
        capture = false;
        dropCapture();
        if (registry) registry->releaseAll();
    }
};

DefaultLayerUilControl::DefaultLayerUilControl() : m_state(new State) { m_state->capture_.st = m_state; }

// The registry may outlive the control, as GetInterface hands out references to it, so it is
// detached before the control gives up its own.
DefaultLayerUilControl::~DefaultLayerUilControl() {
    m_state->releaseAll();
    if (m_state->registry) {
        m_state->registry->detachHost();
        m_state->registry->Release();
    }
    // The layer's link is cleared only while it still names this control; another control set
    // there since then stays.
    if (auto* link = dynamic_cast<hostsim::SubLayerLink*>(m_state->layer))
        if (m_state->layer->getUilControl() == this) link->setUilControl(nullptr);
    // Goes last, since the steps above read the state. The dispatcher is destroyed with it.
    delete m_state;
}

// Binds the control to its layer, once. A layer that is not a SubLayerLink is accepted but brings
// no host, so there is then no dispatcher and no tool registry, and neither faults nor log lines.
HRESULT DefaultLayerUilControl::Init(AbstractLayerControl* layer) {
    if (!layer) return status::kInvalidArg;
    if (m_state->layer) return status::kUnexpected;  // bound once
    m_state->layer = layer;
    auto* link = dynamic_cast<hostsim::SubLayerLink*>(layer);
    m_state->host = link ? link->host() : nullptr;
    if (link) link->setUilControl(this);
    if (m_state->host) {
        m_state->dispatcher = std::make_unique<hostsim::Dispatcher>(m_state->host, layer);
        m_state->registry = new hostsim::LocalUils(m_state->host, this);
    }
    return status::S_OK_;
}

HRESULT DefaultLayerUilControl::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZMsgHandler) return status::kNoInterface;
    *out = static_cast<IZMsgHandler*>(this);
    return status::S_OK_;
}

void DefaultLayerUilControl::FinalRelease() { m_state->releaseAll(); }

// ---- routing -----------------------------------------------------------------

bool DefaultLayerUilControl::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF&) { return false; }
bool DefaultLayerUilControl::HitCoverTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF&) { return false; }
void DefaultLayerUilControl::OnFocusEnter() {}
void DefaultLayerUilControl::OnFocusLeave() {
    m_state->broadcast([](IZMsgHandler* h) { h->OnFocusLeave(); });
}
void DefaultLayerUilControl::OnSelectionChange() {
    m_state->broadcast([](IZMsgHandler* h) { h->OnSelectionChange(); });
}
// The layer is left: every handler leaves whatever it was doing on it.
void DefaultLayerUilControl::OnLeaveUIL() {
    m_state->broadcast([](IZMsgHandler* h) { h->OnLeaveUIL(); });
}
void DefaultLayerUilControl::OnModelRemoved(AbstractModel*) {}
void DefaultLayerUilControl::OnTextEditLeaveUIL() {}
QRectF DefaultLayerUilControl::calcUilDirtyRect(AbstractModel*) { return QRectF(); }
bool DefaultLayerUilControl::needLockTextBoxByKeyBoard() { return false; }

HRESULT DefaultLayerUilControl::OnAutoTestNotify(int code, uint64_t w, int64_t l) {
    return m_state->route([&](IZMsgHandler* h) { return h->OnAutoTestNotify(code, w, l); });
}

// Paints in broadcast order, so the local tool draws last and lands on top of the others. One
// handler answering anything but kNotHandled is enough for S_OK_.
HRESULT DefaultLayerUilControl::OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) {
    HRESULT result = status::kNotHandled;
    m_state->broadcast([&](IZMsgHandler* h) {
        if (h->OnPaint(painter, ps) != status::kNotHandled) result = status::S_OK_;
    });
    return result;
}

// Routes the event with the capturing handler in front. For a press it also watches for a tool
// being entered on the way: if selection S calls EnterLocalUil(T), T is not in the chain already
// fixed for this press, so it is handed the press afterwards and its result replaces that of S.
HRESULT DefaultLayerUilControl::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    State& st = *m_state;
    const bool press = ev == mouse::kLButtonDown || ev == mouse::kRButtonDown;
    // A handler may send another press from inside this one; saving both flags keeps the inner
    // press from wiping what the outer one has recorded.
    const bool savedDelivering = st.delivering, savedEntered = st.enteredDuringPress;
    if (press) {
        st.delivering = true;
        st.enteredDuringPress = false;
    }
    HRESULT hr = st.route([&](IZMsgHandler* h) { return h->OnMouse(ev, ss, x, y); }, st.captured);
    const bool entered = press && st.enteredDuringPress;
    if (press) {
        // Restored before the press is repeated below, so in an outermost press a tool entered
        // during that repeat doesn't get the press a third time.
        st.delivering = savedDelivering;
        st.enteredDuringPress = savedEntered;
    }
    // A tool entered while the press was delivered gets that same press.
    if (entered && st.localTool) {
        // The tool may leave from inside its own OnMouse, which clears localTool and releases it,
        // so a local pointer with its own reference is used. If the tool was entered and left
        // within the press, there is nothing to repeat.
        IZMouseLocalUil* tool = st.localTool;
        tool->AddRef();
        hr = tool->OnMouse(ev, ss, x, y);
        tool->Release();
    }
    return hr;
}

HRESULT DefaultLayerUilControl::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    return m_state->route([&](IZMsgHandler* h) { return h->OnKeyboard(ev, key, ss); });
}

HRESULT DefaultLayerUilControl::OnWideChar(uint32_t ch) {
    return m_state->route([&](IZMsgHandler* h) { return h->OnWideChar(ch); });
}

// Goes to the registered handlers; the control's own dispatcher is not consulted here.
HRESULT DefaultLayerUilControl::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) {
    return m_state->route([&](IZMsgHandler* h) { return h->OnCommand(group, id, opt, pump); });
}

HRESULT DefaultLayerUilControl::OnNotify(int code, uint64_t w, int64_t l) {
    return m_state->route([&](IZMsgHandler* h) { return h->OnNotify(code, w, l); });
}

HRESULT DefaultLayerUilControl::Get(const GUID& group, uint32_t id, void* reserved, void* item) {
    return m_state->route([&](IZMsgHandler* h) { return h->Get(group, id, reserved, item); });
}

HRESULT DefaultLayerUilControl::OnTouchGesture(const tagVUX_TouchGesture& g) {
    return m_state->route([&](IZMsgHandler* h) { return h->OnTouchGesture(g); });
}

HRESULT DefaultLayerUilControl::OnRawInput(uint32_t kind, void* data) {
    return m_state->route([&](IZMsgHandler* h) { return h->OnRawInput(kind, data); });
}

void DefaultLayerUilControl::EnterCoopFilterUil() {}
void DefaultLayerUilControl::LeaveCoopFilterUil() {}
void DefaultLayerUilControl::OnViewActivated() {}
void DefaultLayerUilControl::OnViewDeactivated() {}
void DefaultLayerUilControl::OnZoomChanged() {}
void DefaultLayerUilControl::OnScrolled() {}
void DefaultLayerUilControl::OnLayerShown() {}
void DefaultLayerUilControl::OnLayerHidden() {}

// ---- LayerUilControl -----------------------------------------------------------

AbstractLayerControl* DefaultLayerUilControl::getLayerControl() { return m_state->layer; }

// Null until Init has bound a layer that has a host. The control keeps ownership.
ICommandDispatcherEx* DefaultLayerUilControl::getCmdDispatch() { return m_state->dispatcher.get(); }

// Hands out the pointer capture or the local-tool registry. The output is null on each failure
// after the pointer check.
HRESULT DefaultLayerUilControl::GetInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_state->fails("GetInterface")) return status::kFail;
    if (iid == iids::IZUilCapture) {
        *out = static_cast<IZUilCapture*>(&m_state->capture_);
        // No AddRef is needed, as the capture object lives inside the state and doesn't count
        // references; the pointer must not be used after the control is gone.
        return status::S_OK_;
    }
    if (iid != iids::IZMouseLocalUils || !m_state->registry) return status::kNoInterface;
    // This reference belongs to the caller, who must release it.
    m_state->registry->AddRef();
    *out = static_cast<IZMouseLocalUils*>(m_state->registry);
    return status::S_OK_;
}

HRESULT DefaultLayerUilControl::SetSelectionUil(IZMsgHandler* handler) {
    if (m_state->fails("SetSelectionUil")) return status::kFail;
    if (!handler) return status::kInvalidArg;
    // Taken before the old handler is released, so setting the current selection handler again
    // can't destroy it.
    handler->AddRef();
    IZMsgHandler* old = m_state->selection;
    m_state->selection = handler;
    if (old) old->Release();
    return status::S_OK_;
}

namespace {

// Adds a handler at the newest end, with one reference that RemoveFilterUil or releaseAll gives
// back. A duplicate returns S_FALSE_ and takes no reference, so it needs no extra removal.
HRESULT _push(std::vector<IZMsgHandler*>& list, IZMsgHandler* handler) {
    if (!handler) return status::kInvalidArg;
    if (std::find(list.begin(), list.end(), handler) != list.end()) return status::S_FALSE_;
    handler->AddRef();
    list.push_back(handler);
    return status::S_OK_;
}

}  // namespace

HRESULT DefaultLayerUilControl::PushHookFilterUil(IZMsgHandler* handler) {
    if (m_state->fails("PushHookFilterUil")) return status::kFail;
    return _push(m_state->hooks, handler);
}

HRESULT DefaultLayerUilControl::PushFilterUil(IZMsgHandler* handler) {
    if (m_state->fails("PushFilterUil")) return status::kFail;
    return _push(m_state->modals, handler);
}

// Removes one entry, looking through the modals before the hooks. A handler present in both lists
// has to be removed twice; one in neither gives kFail.
HRESULT DefaultLayerUilControl::RemoveFilterUil(IZMsgHandler* handler) {
    if (m_state->fails("RemoveFilterUil")) return status::kFail;
    if (!handler) return status::kInvalidArg;
    for (std::vector<IZMsgHandler*>* list : {&m_state->modals, &m_state->hooks}) {
        auto it = std::find(list->rbegin(), list->rend(), handler);
        if (it == list->rend()) continue;
        // A reverse iterator's base() points one element further on, hence the next. In [A, B, C]
        // with it at B, it.base() is C and std::next(it).base() is B.
        list->erase(std::next(it).base());
        handler->Release();
        return status::S_OK_;
    }
    return status::kFail;
}

HRESULT DefaultLayerUilControl::EnterLocalUil(IZMouseLocalUil* tool) {
    State& st = *m_state;
    if (st.fails("EnterLocalUil")) return status::kFail;
    if (!tool) return status::kInvalidArg;
    // Entering the current tool again changes nothing and doesn't count as an entry, so OnMouse
    // won't deliver the press to it twice.
    if (tool == st.localTool) return status::S_OK_;
    tool->AddRef();
    IZMouseLocalUil* old = st.localTool;
    // The new tool is in place before the old one is released, so code run by that release already
    // sees the new one.
    st.localTool = tool;
    if (old) old->Release();
    if (st.delivering) st.enteredDuringPress = true;
    return status::S_OK_;
}

HRESULT DefaultLayerUilControl::LeaveLocalUil(uint32_t flag) {
    // Recorded even when there is no tool to leave.
    if (flag == 0) m_state->passOn = true;
    if (IZMouseLocalUil* t = m_state->localTool) {
        m_state->localTool = nullptr;
        t->Release();
    }
    return status::S_OK_;
}

// Sets a plain flag, separate from the handler that SetCaptureUil stores; entering or leaving this
// state doesn't touch that handler.
HRESULT DefaultLayerUilControl::EnterCaptureState() {
    if (m_state->fails("EnterCaptureState")) return status::kFail;
    m_state->capture = true;
    m_state->log("capture on");
    return status::S_OK_;
}

HRESULT DefaultLayerUilControl::LeaveCaptureState() {
    m_state->capture = false;
    m_state->log("capture off");
    return status::S_OK_;
}

bool DefaultLayerUilControl::IsInCaptureState() { return m_state->capture; }

// A handler is listed at most once, so a single unblock undoes any number of blocks. The log line
// is written on each call, whether or not the list changed.
HRESULT DefaultLayerUilControl::FilterUilBlockCoop(IZMsgHandler* handler, int block) {
    std::vector<IZMsgHandler*>& blockers = m_state->coopBlockers;
    if (block) {
        if (std::find(blockers.begin(), blockers.end(), handler) == blockers.end()) blockers.push_back(handler);
        m_state->log("coop block");
    } else {
        blockers.erase(std::remove(blockers.begin(), blockers.end(), handler), blockers.end());
        m_state->log("coop unblock");
    }
    return status::S_OK_;
}

HRESULT DefaultLayerUilControl::SetFilterUilFlag(uint32_t flag, bool on) {
    m_state->flags[flag] = on;
    return status::S_OK_;
}

HRESULT DefaultLayerUilControl::translateCursor(uint32_t hitCode, int* cursorCode) {
    if (!cursorCode) return status::kPointer;
    if (m_state->fails("translateCursor")) return status::kFail;
    // The registry is asked first, so a cursor registered for hit code 0 wins over the built-in
    // arrow. Any other unregistered code fails.
    if (m_state->registry && m_state->registry->cursorFor(hitCode, cursorCode)) return status::S_OK_;
    if (hitCode == 0) {  // the arrow, registered or not
        *cursorCode = 0;
        return status::S_OK_;
    }
    return status::kFail;
}

// Reading clears the flag, so one leave with flag 0 is reported once.
bool DefaultLayerUilControl::takePassOn() {
    const bool on = m_state->passOn;
    m_state->passOn = false;
    return on;
}

bool DefaultLayerUilControl::IsInLocalUil() { return m_state->localTool != nullptr; }

bool DefaultLayerUilControl::IsMouseMovingByTouch() {
    return m_state->layer && m_state->layer->isMouseMovingByTouch();
}

IZMouseLocalUil* DefaultLayerUilControl::GetCurrentLocalUil() { return m_state->localTool; }

// A text frame's layer keeps drop targets of its own; other layers offer none.
IUnknown* DefaultLayerUilControl::getDropTargetManager(bool) {
    // The cast also gives null before Init, when there is no layer yet.
    auto* frame = dynamic_cast<hostsim::TextFrameLayer*>(getLayerControl());
    return frame ? &frame->dropTargets() : nullptr;
}

// Takes no reference, unlike GetSelectionUil, whose caller has to release the handler.
IZMsgHandler* DefaultLayerUilControl::selectionUil() const { return m_state->selection; }

HRESULT DefaultLayerUilControl::GetSelectionUil(IZMsgHandler** out) {
    if (!out) return status::kPointer;
    *out = m_state->selection;
    if (!*out) return status::kFail;
    (*out)->AddRef();
    return status::S_OK_;
}

// This is the live list, oldest first, not a copy: a push or remove during iteration invalidates
// the iterators.
const std::vector<IZMsgHandler*>& DefaultLayerUilControl::hookFilters() const { return m_state->hooks; }

const std::vector<IZMsgHandler*>& DefaultLayerUilControl::modalFilters() const { return m_state->modals; }
