/*
 * Passes the mouse, key, touch, command and notification traffic of one text frame to a text
 * engine, and serves that engine as its host for painting, caret, capture and scrolling. The
 * engine is made on first use by textEditFilterHelper and its reference is kept until the filter
 * is destroyed. A press or tap selects the frame and then enters editing through enterFilter;
 * leaveFilter takes that state back. The caret state, the capture count and the armed flag of the
 * mini toolbar carry over from one event to the next.
 */
#include "text/text_edit_filter.h"

#include <QTransform>
#include <cmath>
#include <cstring>

#include "frame/gesture_driver.h"
#include "host/auto_test_recorder.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/filter_mgr.h"
#include "host/input_language.h"
#include "host/mini_toolbar.h"
#include "host/painter_source.h"
#include "text/tx_filter_helper.h"

namespace drawing {

namespace {

template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

// Owner kinds whose frames are edited co-operatively.
constexpr int32_t kCoopOwnerKinds[] = {23, 24, 49};
constexpr int32_t kCoopClosedState = 2;
constexpr uint32_t kTextFmtPainterShareInfo = 0x20001;
constexpr VUX_MouseEvent kTouchMouseA = 0xFFFF0108u;
constexpr VUX_MouseEvent kTouchMouseB = 0xFFFF0109u;
// Tested with a plain mask, so either Shift or Ctrl alone is enough.
constexpr VUX_ShiftState kAddToSelection = shift::kShift | shift::kCtrl;
// Any one of these bits makes OnKeyboard swallow the key before the engine sees it.
constexpr VUX_ShiftState kKeysKeptFromEngine = 0x18;
// Room kept round the caret on each side; scrollToShow has the view convert it before use.
constexpr int kScrollMargin = 45;
constexpr HRESULT kUnexpected = HRESULT(0x8000FFFFu);
constexpr uint32_t kSelectAllKey = 'A';

// The commands that end text editing and still run (the host goes on with them).
constexpr uint32_t kLeavingCommands[] = {41016, 41017, 41018, 41092, 41093, 41094,
                                         41095, 41098, 41099, 41100, 41145};
// The notifications that end text editing.
constexpr int kLeavingNotifications[] = {773, 779, 782, 783, 784, 785, 794};

// T is deduced from the list and from the value, so both must have exactly the same type: a
// uint32_t looked up in an int32_t list does not compile.
template <class T, size_t N>
bool _in(const T (&list)[N], T v) {
    for (const T& x : list)
        if (x == v) return true;
    return false;
}

// Keeps the lower half of a 64-bit word as a result code: 0x100000001 becomes 1.
HRESULT _low32(uint64_t w) { return HRESULT(uint32_t(w & 0xFFFFFFFFu)); }

// The auto-test recorder's record of a press on a text frame.
#pragma pack(push, 2)
struct TextToolRecord {
    // Two-byte packing puts object at offset 4, layer at 12 and before at 20, which makes 32
    // bytes. Natural alignment would move object to 8 and grow the record to 40.
    uint16_t kind;
    uint16_t family;
    uint64_t object;
    uint64_t layer;
    int32_t before;
    int32_t action;
    int32_t after;
};
#pragma pack(pop)
static_assert(sizeof(TextToolRecord) == 32, "the recorder reads 32 bytes");

// The frame's rectangle as the engine takes it.
tagRECT _frameRect(AbstractTextframeVisual* visual) {
    // The casts cut towards zero, so an edge at 10.7 becomes 10 and one at -0.5 becomes 0.
    const QRectF r = visual->rect();
    return tagRECT{int32_t(r.left()), int32_t(r.top()), int32_t(r.right()), int32_t(r.bottom())};
}

// The visual fills a fresh environment; the rectangle is taken after it did.
void _fillEditEnv(IZTextEdit* engine, AbstractTextframeVisual* visual) {
    TxEditEnv env;
    visual->fillEditEnv(env);
    const tagRECT rect = _frameRect(visual);
    engine->UpdateEditEnv(&rect, &env, 1);
}

// Holds a reference for the length of a call that may destroy the layer.
class _SelfRef {
public:
    // Copying is deleted because a copy would release a reference it never added.
    explicit _SelfRef(IUnknown* self) : m_self(self) { m_self->AddRef(); }
    ~_SelfRef() { m_self->Release(); }
    _SelfRef(const _SelfRef&) = delete;
    _SelfRef& operator=(const _SelfRef&) = delete;

private:
    IUnknown* m_self;
};

}  // namespace

FmtTpUpdateSwitch* FmtTpUpdateSwitch::getInstance() {
    // One switch is shared by all filters and made on the first call; callers must not delete it.
    static FmtTpUpdateSwitch s_switch;
    return &s_switch;
}

// The copy shares the engine under a reference of its own. The IME handler is not shared, since
// each filter deletes its own; getIMEHandler makes a new one when the copy first needs it.
ZTextEditFilter::ZTextEditFilter(const ZTextEditFilter& o)
    : Base(o),
      IZTextHost(),
      m_busy(o.m_busy),
      m_caretShown(o.m_caretShown),
      m_miniBarArmed(o.m_miniBarArmed),
      m_forceCaretHidden(o.m_forceCaretHidden),
      m_engine(o.m_engine),
      m_visual(o.m_visual),
      m_imeHandler(nullptr),
      m_caretRect(o.m_caretRect),
      m_captureCount(o.m_captureCount),
      m_selectionRanges(o.m_selectionRanges) {
    if (m_engine) m_engine->AddRef();
}

ZTextEditFilter::~ZTextEditFilter() {
    _unbindDropTarget();
    delete m_imeHandler;
    m_imeHandler = nullptr;
    if (m_engine) m_engine->Release();
    m_engine = nullptr;
}

// Each cast matters: with several bases the interfaces sit at different addresses, so a plain this
// would be the wrong pointer. Ids not matched here go on to the message handler base.
HRESULT ZTextEditFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IZTextHost) {
        *out = static_cast<IZTextHost*>(this);
        return status::S_OK_;
    }
    if (iid == iids::IZTextDropHelper) {
        *out = static_cast<IZTextDropHelper*>(this);
        return status::S_OK_;
    }
    return ZMsgHandler<IZTextEditFilter>::_InternalQueryInterface(iid, out);
}

HRESULT ZTextEditFilter::Init(LayerUilControl* control) {
    initDropTarget(control);
    ZMsgHandler::Init(control ? control->getLayerControl() : nullptr);
    return status::S_OK_;
}

// ---- host objects ---------------------------------------------------------------------

TextFrameLayerControl* ZTextEditFilter::_frameLayer() const { return dynamic_cast<TextFrameLayerControl*>(m_layer); }

IZApplication* ZTextEditFilter::_app() const { return m_layer ? m_layer->getApplication() : nullptr; }

AbstractTextframeVisual* ZTextEditFilter::textframeVisual() {
    // Only a found visual is cached. While the layer is no text frame the look-up is tried again
    // on each call.
    if (!m_visual)
        if (TextFrameLayerControl* frame = _frameLayer()) m_visual = frame->textframeVisual();
    return m_visual;
}

TextSelection* ZTextEditFilter::textSelection() {
    AbstractTextframeVisual* visual = textframeVisual();
    return visual ? visual->textSelection() : nullptr;
}

bool ZTextEditFilter::isSupportCoop() {
    AbstractTextframeVisual* visual = textframeVisual();
    return visual && _in(kCoopOwnerKinds, visual->ownerKind());
}

// The gate is closed only when co-operative editing exists, is in state 2, and this frame's owner
// kind is not in the list. In state 2 a frame of kind 23 stays open while one of kind 5 is shut.
// Without an application or a co-editing object it is open.
bool ZTextEditFilter::_coopGateClosed() {
    IZApplication* app = _app();
    IZCoopEditing* coop = app ? app->getCoopEditing() : nullptr;
    return coop && coop->state() == kCoopClosedState && !isSupportCoop();
}

bool ZTextEditFilter::_keyLocked() {
    // The lock is read from the parent layer, not from the frame itself; a frame without a parent
    // counts as unlocked.
    TextFrameLayerControl* frame = _frameLayer();
    AbstractLayerControl* parent = frame ? frame->parentLayerControl() : nullptr;
    return parent && parent->isKeyLocked();
}

bool ZTextEditFilter::isFormatPaintActive() {
    GlobalFilterMgr* mgr = m_layer ? m_layer->getGlobalFilterMgr() : nullptr;
    IFilterShareInfo* info = mgr ? mgr->getShareInfo(kTextFmtPainterShareInfo) : nullptr;
    return info && info->isActive();
}

// ---- the engine -----------------------------------------------------------------------

HRESULT ZTextEditFilter::createTextFilterHelper(IZTextHost* host, IZTxFilterHelper** out) {
    return _makeTextEngine<ZTxFilterHelper>(host, out);
}

// A visual must exist by now. Init comes first so that the engine knows its host and visual before
// it receives the environment.
void ZTextEditFilter::_bindTextEngine(ZTxFilterHelper* engine, IZTextHost* host) {
    AbstractTextframeVisual* visual = textframeVisual();
    engine->Init(visual, host, visual->hitTestObject(), _frameRect(visual));
    _fillEditEnv(engine, visual);
}

IZTxFilterHelper* ZTextEditFilter::textEditFilterHelper() {
    if (!m_engine) {
        IZTxFilterHelper* engine = nullptr;
        if (FAILED(createTextFilterHelper(this, &engine)) || !engine) return nullptr;
        // Stored before updateEditEnv, which works on m_engine and would otherwise do nothing. A
        // failed creation stores nothing, so the next call tries again. The pointer returned is
        // borrowed from the filter.
        m_engine = engine;
        updateEditEnv();
    }
    return m_engine;
}

HRESULT ZTextEditFilter::updateEditEnv() {
    AbstractTextframeVisual* visual = textframeVisual();
    // Does not create an engine: a new one gets its environment when it is made, so there is
    // nothing to refresh before that.
    if (m_engine && visual) _fillEditEnv(m_engine, visual);
    return status::S_OK_;
}

HRESULT ZTextEditFilter::onEnterTextEdit(const QPoint* point) {
    IZTxFilterHelper* engine = textEditFilterHelper();
    return engine ? engine->enter(point) : status::kFail;
}

HRESULT ZTextEditFilter::onLeaveTextEdit() {
    if (IZTxFilterHelper* engine = textEditFilterHelper()) engine->leave();
    TextFrameLayerControl* frame = _frameLayer();
    if (IZTextCaret* caret = frame ? frame->caret() : nullptr) caret->activate(0);
    return status::S_OK_;
}

// ---- entering and leaving ---------------------------------------------------------------

void ZTextEditFilter::_releaseHeldCapture() {
    if (m_captureCount == 0) return;
    // Drops all nested captures at once: a count of 3 goes to 0 with a single window call, because
    // TxSetCapture captured the window only on the first. Zeroing first makes a nested call return
    // at the test above.
    m_captureCount = 0;
    TextFrameLayerControl* frame = _frameLayer();
    if (IZTextWindow* window = frame ? frame->window() : nullptr) window->captureMouse(false);
}

HRESULT ZTextEditFilter::enterFilter(const QPoint* point) {
    // An open preview uses up this request: it is closed and editing is not entered, so a further
    // call is needed to start editing.
    if (IZApplication* app = _app(); app && app->isPreviewOpen()) {
        app->closePreview();
        return status::kFail;
    }
    AbstractTextframeVisual* visual = textframeVisual();
    if (!visual || !m_layer) return status::kFail;
    TextFrameLayerControl* frame = _frameLayer();
    // The layer and its parent are told before the visual or the engine changes state.
    m_layer->beginTextEdit();
    if (AbstractLayerControl* parent = frame ? frame->parentLayerControl() : nullptr) parent->beginTextEdit();
    visual->prepare(0);
    visual->select(false);
    // A capture left from before would keep the count above zero, and OnCommand would then swallow
    // commands.
    _releaseHeldCapture();
    onEnterTextEdit(point);
    visual->setTextEdit(true);
    visual->refresh();
    TextSelection* selection = textSelection();
    if (selection) selection->beginEdit();
    // Filled again because the visual is now in text edit and its selection has begun, which was
    // not so when the engine was created or entered.
    updateEditEnv();
    TextSelection::setTextSelectionType(selection, TxSel_Caret);
    // The calls above may have ended the layer; nothing of it may be used after that.
    if (IsDestroyed()) return status::kFail;
    updateFmtTp();
    if (IZTxFilterHelper* engine = m_engine) {
        // The local pointer and the extra reference keep the engine alive through the callback,
        // even if m_engine is released or replaced meanwhile.
        engine->AddRef();
        engine->textEditEx()->AfterEnterFilter();
        engine->Release();
    }
    return status::S_OK_;
}

HRESULT ZTextEditFilter::leaveFilter(int force, int*, int*) {
    // Chosen up front so that both exits agree. Without force the answer is not handled, which
    // lets the host go on with the command that ended editing.
    const HRESULT result = force ? status::S_OK_ : status::kNotHandled;
    // Caret, focus and capture are given up even when the frame is not being edited; the steps
    // after the isTextEdit test run only when it is.
    showCaret(false, true);
    if (m_engine) m_engine->focusLeave();
    _releaseHeldCapture();
    AbstractTextframeVisual* visual = textframeVisual();
    if (!visual || !visual->isTextEdit()) return result;
    visual->prepare(0);
    if (m_layer) m_layer->endTextEdit();
    // From here a nested leaveFilter returns at the isTextEdit test, so the rest of the leaving
    // runs once.
    visual->setTextEdit(false);
    visual->refresh();
    onLeaveTextEdit();
    if (TextSelection* selection = textSelection()) selection->endEdit();
    if (visual->hasViewTransform()) visual->setViewTransform(QTransform());
    updateFmtTp();
    return result;
}

void ZTextEditFilter::Destroy(AbstractLayerControl* layer) {
    // A call for some other layer is ignored.
    if (layer != m_layer) return;
    // Needs the frame's window, which is found through m_layer, so it comes before the layer is
    // cleared.
    _releaseHeldCapture();
    _unbindDropTarget();
    m_layer = nullptr;
}

ZTextIMEHandler* ZTextEditFilter::getIMEHandler() {
    if (!m_imeHandler) {
        // Made on first use and bound to the layer of that moment; the destructor deletes it.
        m_imeHandler = new ZTextIMEHandler();
        m_imeHandler->Init(m_layer);
    }
    return m_imeHandler;
}

void ZTextEditFilter::updateFmtTp() { FmtTpUpdateSwitch::getInstance()->turnOn(); }

// Returns the first selected range and puts the number of ranges in count. The whole list stays in
// m_selectionRanges until the next call, which clears it first. With no selection the result is
// null and the count 0. No reference is added here.
IZTextRange* ZTextEditFilter::getTextRange(int* count) {
    m_selectionRanges.clear();
    if (count) *count = 0;
    TextSelection* selection = textSelection();
    if (!selection) return nullptr;
    const QVector<IZTextRange*> all = selection->getAllSelection();
    m_selectionRanges.assign(all.begin(), all.end());
    if (m_selectionRanges.empty()) return nullptr;
    if (count) *count = int(m_selectionRanges.size());
    return m_selectionRanges.front();
}

HRESULT ZTextEditFilter::OnTextEditNotify() {
    onTextEditNotyfy();
    if (m_engine) m_engine->OnTextEditNotify();
    return status::S_OK_;
}

// ---- mouse ------------------------------------------------------------------------------

bool ZTextEditFilter::HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) {
    // Before the engine exists no handle is hit; asking does not create one.
    return m_engine && m_engine->HitControlHandleTypeUil(ev, ss, pt);
}

bool ZTextEditFilter::canResponseOnMouse(VUX_MouseEvent ev, VUX_ShiftState ss) {
    AbstractTextframeVisual* visual = textframeVisual();
    if (!visual) return false;
    // An empty frame lets the mouse through unless it takes the mouse when empty or is already
    // being edited.
    if (!visual->hasText() && !visual->takesMouseWhenEmpty() && !visual->isTextEdit()) return false;
    const bool pressLike = ev == mouse::kLButtonDown || ev == mouse::kLDoubleClick || ev == mouse::kRButtonDown ||
                           ev == mouse::kRDoubleClick;
    // With Shift or Ctrl held, a press extends text only inside a frame being edited. Elsewhere it
    // is declined here and OnMouse returns not handled.
    if (pressLike && (ss & kAddToSelection)) return visual->isTextEdit();
    return true;
}

void ZTextEditFilter::selectCurrentLayer(bool add) {
    AbstractTextframeVisual* visual = textframeVisual();
    // A frame already selected is left alone, so add has no effect on it.
    if (!visual || visual->isSelected()) return;
    leavePasteEquidistanceWhenSelect(m_layer);
    visual->select(add);
}

void ZTextEditFilter::fixTextSelectionType(TxSelectionType type) {
    TextSelection* selection = textSelection();
    // Only a real range gets the new type. With both ends at 7 the selection remains a caret; with
    // ends 3 and 7 it takes the type given.
    if (selection && selection->insertionPoint() != selection->referencePoint())
        TextSelection::setTextSelectionType(selection, type);
}

bool ZTextEditFilter::isScrolling(int x, int y) {
    IZView* view = m_layer ? m_layer->getView() : nullptr;
    return view && view->getAutoScrollState(x, y) != 0;
}

// The base filter is no local tool of its own: the layer keeps sending it the
// drag it started. A derived filter that is one enters here.
HRESULT ZTextEditFilter::enterLocalUil() {
    LayerUilControl* control = GetUilControl();
    IZMouseLocalUil* tool = nullptr;
    if (!control || FAILED(QueryInterface(iids::IZMouseLocalUil, reinterpret_cast<void**>(&tool))) || !tool)
        return status::kNotHandled;
    const HRESULT hr = ZGestureDriver::enterLocalTool(control, tool);
    // The reference from QueryInterface covers only the call above.
    tool->Release();
    return hr;
}

HRESULT ZTextEditFilter::TxShowMiniToolBar(const QString& name, const QPoint& at) {
    // A leading underscore in the name marks a toolbar for selected text; other names are treated
    // as context menus.
    return showMiniToolBar(name, name.startsWith(QLatin1Char('_')), &at);
}

HRESULT ZTextEditFilter::showMiniToolBar(const QString& name, bool forSelectedText, const QPoint* at) {
    // One showing per arming: OnMouse and OnTouchGesture arm the flag and a successful Show clears
    // it. The early exits below leave it armed and still report success.
    if (!m_miniBarArmed) return status::S_OK_;
    IZApplication* app = _app();
    zv_comptr<IZMiniToolBarService> service;
    if (!app || FAILED(app->getMiniToolBarService(service.put())) || !service) return status::S_OK_;
    if (!(forSelectedText ? service->MayShowForSelectedText() : service->MayShowForContextMenu())) return status::S_OK_;
    zv_comptr<IZMiniToolBar> toolBar;
    service->FindToolBar(name, toolBar.put());
    if (!toolBar) return status::S_OK_;
    // The mouse's engine reports no point of its own for the toolbar; a touch gives its point.
    QPointF where = at ? QPointF(*at) : QPointF();
    if (at)
        if (IZView* view = m_layer ? m_layer->getView() : nullptr) view->convertPoints(&where, 1, VuxCoord_Device);
    toolBar->SetPosition(int32_t(where.x()), int32_t(where.y()));
    toolBar->SetForSelectedText(forSelectedText);
    toolBar->Show(1, 0, 0);
    m_miniBarArmed = 0;
    return status::S_OK_;
}

void ZTextEditFilter::autoTest_UilTool_Record() {
    IZApplication* app = _app();
    IZAutoTestRecorder* recorder = nullptr;
    if (!app || FAILED(app->getAutoTestRecorder(&recorder)) || !recorder) return;
    if (recorder->IsRecording()) {
        AbstractTextframeVisual* visual = textframeVisual();
        AbstractTextFrame* frame = m_layer ? m_layer->textFrameInterface() : nullptr;
        TextToolRecord record;
        // The kind separates frames with a text flow other than 0 from plain ones.
        record.kind = visual && visual->textFlowKind() != 0 ? 0x4001 : 0x4000;
        record.family = 7;
        record.object = frame ? uint64_t(uintptr_t(frame->modelObject())) : 0;
        record.layer = uint64_t(uintptr_t(m_layer));
        record.before = -1;
        record.action = 9;
        record.after = -1;
        recorder->Record(&record, sizeof(record));
    }
    // The recorder came with a reference, which is given back whether or not it was recording.
    recorder->Release();
}

// Runs each event through the gates, then the engine, and only then lets the filter select the
// frame, enter editing or show the toolbar. Not handled means the event may go elsewhere, while
// success swallows it.
HRESULT ZTextEditFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (_coopGateClosed()) return status::kNotHandled;
    if ((ss & shift::kHitTestOnly) || (m_engine && m_engine->IsTouchDraging())) return status::S_OK_;
    if (!canResponseOnMouse(ev, ss) || ev == kTouchMouseA || ev == kTouchMouseB) return status::kNotHandled;
    if (ev == mouse::kLButtonDown && (ss & shift::kNoSelect)) return status::S_OK_;
    AbstractTextframeVisual* visual = textframeVisual();
    // Flow kind 3 is mirrored: in a frame 200 wide, x 30 reaches the engine as 170.
    if (visual->textFlowKind() == 3) x = int(visual->rect().width()) - x;

    // The engine or the tool changes below may drop the last outside reference, so the filter
    // holds itself until it returns.
    _SelfRef hold(static_cast<IZTextHost*>(this));
    m_miniBarArmed = 1;
    IZTxFilterHelper* engine = textEditFilterHelper();
    HRESULT result = engine ? engine->OnMouse(ev, ss, x, y) : status::kNotHandled;
    // The engine may have ended the layer or closed the gate. The event is then reported as done,
    // and none of the steps below may touch the layer.
    if (IsDestroyed() || _coopGateClosed()) return status::S_OK_;

    // Enters editing only for a frame that is selected but not yet edited, so a click inside a
    // running edit just corrects the selection type.
    const auto enterOnClick = [&](TxSelectionType type) {
        if (!visual->isTextEdit() && visual->isSelected()) enterFilter(nullptr);
        fixTextSelectionType(type);
    };
    switch (ev) {
    case mouse::kLButtonDown:
    case mouse::kRButtonDown:
        autoTest_UilTool_Record();
        // Selection comes before the two steps after it, because both test isSelected.
        selectCurrentLayer((ss & kAddToSelection) != 0);
        if (visual->isSelected()) enterLocalUil();
        enterOnClick(TxSel_Range);
        break;
    case mouse::kLDoubleClick:
        enterOnClick(TxSel_Range);
        break;
    case mouse::kLTripleClick:
        enterOnClick(TxSel_Paragraphs);
        break;
    case mouse::kMove:
        // Auto-scroll follows the pointer only while the engine holds the capture, that is, during
        // a drag.
        if (m_captureCount != 0)
            if (IZView* view = m_layer->getView()) view->setAutoScrollRepeat(isScrolling(x, y));
        break;
    case mouse::kLButtonUp:
    case mouse::kRButtonUp: {
        if (IZView* view = m_layer->getView()) view->setAutoScrollRepeat(false);
        TextSelection* selection = textSelection();
        // The toolbar needs a non-empty selection, a flag still armed and the filter's consent; a
        // plain click leaves both ends equal and shows nothing.
        if (selection && selection->insertionPoint() != selection->referencePoint() && m_miniBarArmed &&
            canShowMiniBarForSelectedText())
            showMiniToolBar(QStringLiteral("_Selection Text Edit Popup Menu"), true);
        if (LayerUilControl* control = GetUilControl()) control->LeaveLocalUil(isFormatPaintActive() ? 0 : 1);
        // Leaving the local tool may end the layer, so this is tested again before the edit hook
        // runs.
        if (IsDestroyed())
            result = status::S_OK_;
        else
            onTextEditNotyfy();
        break;
    }
    default:
        break;
    }
    return result;
}

// ---- keys, characters, commands, notifications ------------------------------------------

HRESULT ZTextEditFilter::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    IZApplication* app = _app();
    if ((app && app->isPreviewOpen()) || _coopGateClosed()) return status::kNotHandled;
    // Under a lock, Control, and the down and up events of Backspace, Escape, Delete and the
    // arrows, are passed on as not handled. All other keys are swallowed. None of them reaches the
    // engine.
    if (_keyLocked()) {
        if (key == vk::kControl) return status::kNotHandled;
        const bool passed = key == vk::kBack || key == vk::kEscape || key == vk::kDelete ||
                            (key >= vk::kLeft && key <= vk::kDown);
        if ((ev == keyev::kKeyDown || ev == keyev::kKeyUp) && passed) return status::kNotHandled;
        return status::S_OK_;
    }
    if ((ss & kKeysKeptFromEngine) != 0) return status::S_OK_;
    IZTxFilterHelper* engine = textEditFilterHelper();
    return engine ? engine->OnKeyBoard(ev, key, ss, 0) : status::kNotHandled;
}

HRESULT ZTextEditFilter::OnWideChar(uint32_t ch) {
    if (IZApplication* app = _app()) {
        if (_coopGateClosed()) return status::kNotHandled;
        if (GlobalFilterMgr* mgr = app->getGlobalFilterMgr()) {
            // Done before the lock test, so typing ends these filters even when the character
            // itself is then swallowed.
            mgr->deActive(2);
            mgr->deActive(4);
        }
    }
    if (_keyLocked()) return status::S_OK_;
    IZTxFilterHelper* engine = textEditFilterHelper();
    return engine ? engine->OnWideChar(ch) : status::kNotHandled;
}

HRESULT ZTextEditFilter::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) {
    // Commands are swallowed during a captured drag, so they cannot change the text under it.
    if (m_captureCount != 0) return status::S_OK_;
    IZTxFilterHelper* engine = textEditFilterHelper();
    // The engine is told of each command first, and its answer is ignored; the result comes from
    // the cases below.
    if (engine) engine->OnCommand(group, id, opt, pump);
    if (_in(kLeavingCommands, id)) return leaveFilter(0, nullptr, nullptr);
    // Runs as a Delete key press, and the next command as Ctrl+A, so menu and keyboard take the
    // same path through the engine.
    if (id == 42046) return engine ? engine->OnKeyBoard(keyev::kKeyDown, vk::kDelete, 0, 0) : status::kNotHandled;
    if (id == 43003)
        return engine ? engine->OnKeyBoard(keyev::kKeyDown, kSelectAllKey, shift::kCtrl, 0) : status::kNotHandled;
    return status::kNotHandled;
}

HRESULT ZTextEditFilter::Get(const GUID&, uint32_t id, void*, void* value) {
    // Only this one query is answered, with 1; value must then point to an int32_t or be null.
    if (id == cmdkind::packed(cmdkind::kExec, 42028)) {
        if (value) *static_cast<int32_t*>(value) = 1;
        return status::S_OK_;
    }
    return status::kNotHandled;
}

HRESULT ZTextEditFilter::OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) {
    // Hidden before the engine paints. This also clears m_caretShown, so the caret stays hidden
    // until a later call shows it.
    showCaret(false, true);
    IZTxFilterHelper* engine = textEditFilterHelper();
    return engine ? engine->OnPaint(painter, ps) : status::kNotHandled;
}

HRESULT ZTextEditFilter::OnNotify(int code, uint64_t w, int64_t l) {
    // Editing ends, but the result is the low half of w, not the answer of leaveFilter.
    if (_in(kLeavingNotifications, code)) {
        leaveFilter(0, nullptr, nullptr);
        return _low32(w);
    }
    AbstractTextframeVisual* visual = textframeVisual();
    switch (code) {
    case 775:
    case 791:
        return status::kNotHandled;
    case 776:
        if (visual && m_engine && visual->isTextEdit()) updateEditEnv();
        return _low32(w);
    case 777:
        updateEditEnv();
        return _low32(w);
    case 792:
        updateEditEnv();
        if (m_engine && m_layer) {
            // The low halves of w and l carry a signed point, so 0xFFFFFFFF means -1. After the
            // view converts it, the engine gets it as a mouse move, with the environment already
            // refreshed.
            QPointF pt{double(int32_t(uint32_t(w))), double(int32_t(uint32_t(uint64_t(l))))};
            if (IZView* view = m_layer->getView()) view->convertPoints(&pt, 1, VuxCoord_Device);
            m_engine->OnMouse(mouse::kMove, 0, int(pt.x()), int(pt.y()));
        }
        return _low32(w);
    case 809:
        if (m_engine) m_engine->OnIMEInputChange();
        return _low32(w);
    case 810: return onIMEStartComposition(w, l);
    case 812: return onIMEComposition(w, l);
    case 813: return onIMEEndComposition(w, l);
    case 814: return onIMENotify(w, l);
    case 816: return onIMERequest(w, l);
    case 856: return onInputCursorMoved(w, l);
    default:
        break;
    }
    // Codes not listed above go to the engine, which is created if need be.
    IZTxFilterHelper* engine = textEditFilterHelper();
    return engine ? engine->OnNotify(code, w, l) : status::kNotHandled;
}

HRESULT ZTextEditFilter::onInputCursorMoved(uint64_t w, int64_t) {
    constexpr uint32_t kKeys[] = {vk::kUp, vk::kDown, vk::kLeft, vk::kRight};
    if (w < 1 || w > 4) return status::kNotHandled;
    // Values 1 to 4 map to up, down, left and right, so 3 presses Left. Going through OnKeyboard
    // keeps the co-editing gate and the key lock in force.
    return OnKeyboard(keyev::kKeyDown, kKeys[w - 1], 0);
}

// ---- touch --------------------------------------------------------------------------------

HRESULT ZTextEditFilter::OnTouchGesture(const tagVUX_TouchGesture& g) {
    IZTxFilterHelper* engine = textEditFilterHelper();
    if (!engine) return status::kNotHandled;
    bool handled = false;
    // False means the gesture must not reach the engine; handled then tells whether it was used up
    // by selecting the frame.
    if (!tryEnterEditStateByGesture(g, &handled)) return handled ? status::S_OK_ : status::kNotHandled;
    const HRESULT r = _low32(uint64_t(uint32_t(engine->OnTouchGesture(g))));
    // A phase 1 gesture the engine accepts arms the toolbar and makes the filter the local tool;
    // phase 3 or 4 leaves that tool below, whatever the engine answered.
    if (g.phase == 1 && r == status::S_OK_) {
        m_miniBarArmed = 1;
        AbstractTextframeVisual* visual = textframeVisual();
        if (visual && visual->isSelected()) enterLocalUil();
    }
    if (g.phase == 3 || g.phase == 4)
        if (LayerUilControl* control = GetUilControl()) control->LeaveLocalUil(1);
    return r;
}

bool ZTextEditFilter::tryEnterEditStateByGesture(const tagVUX_TouchGesture& g, bool* handled) {
    AbstractTextframeVisual* visual = textframeVisual();
    if (!handled || !visual) return false;
    // Only a kind 1 gesture in phase 1 or 3 can start editing. Any other reaches the engine just
    // when the frame is already being edited.
    if (g.kind != 1 || (g.phase != 1 && g.phase != 3)) return visual->isTextEdit();
    if (visual->isTextEdit()) return true;
    // A selected frame enters editing on a count of 1 or 2. Otherwise the gesture only tries to
    // select, so editing starts with a later one.
    if (visual->isSelected() && (g.count == 1 || g.count == 2)) {
        selectCurrentLayer(false);
        // The tap's point is passed on only when the engine asks for it; otherwise editing starts
        // without a position.
        if (m_engine && m_engine->IsNeedDoubleToTap()) {
            const QPoint at(g.x, g.y);
            enterFilter(&at);
        } else {
            enterFilter(nullptr);
        }
        // Asked again because enterFilter can refuse, for example when it closed a preview
        // instead.
        return visual->isTextEdit();
    }
    *handled = trySelectByGesture();
    return false;
}

HRESULT ZTextEditFilter::ShowTouchPoint(int x, int y) {
    if (!m_engine) return status::S_OK_;
    tagVUX_TouchGesture g;
    g.kind = 1;
    g.x = x;
    g.y = y;
    g.count = 0;
    g.dx = g.dy = x;
    // The engine gets a made-up gesture at one spot, phase 1 and then phase 3, without the
    // selecting and entering that OnTouchGesture does.
    g.phase = 1;
    m_engine->OnTouchGesture(g);
    g.phase = 3;
    m_engine->OnTouchGesture(g);
    return status::S_OK_;
}

// ---- the text host --------------------------------------------------------------------------

zpt::PainterExt* ZTextEditFilter::GetGpHandle() {
    TextFrameLayerControl* frame = _frameLayer();
    IZPainterSource* source = frame ? frame->painterSource() : nullptr;
    zpt::PainterExt* painter = nullptr;
    // Null when there is no source or it gives no painter. A painter that is returned goes back
    // through ReleaseGpHandle.
    if (!source || FAILED(source->getPainter(&painter)) || !painter) return nullptr;
    // The engine draws in layer coordinates, so the painter is set up for them before it is handed
    // out.
    if (IZView* view = m_layer->getView()) view->preparePainterIn(painter, VuxCoord_Layer);
    return painter;
}

HRESULT ZTextEditFilter::ReleaseGpHandle(zpt::PainterExt* painter) {
    TextFrameLayerControl* frame = _frameLayer();
    IZPainterSource* source = frame ? frame->painterSource() : nullptr;
    return source ? source->releasePainter(painter) : status::kFail;
}

HRESULT ZTextEditFilter::PreparePainter(zpt::PainterExt* painter, VuxCoordMode mode) {
    if (IZView* view = m_layer ? m_layer->getView() : nullptr) view->preparePainterIn(painter, mode);
    return status::S_OK_;
}

HRESULT ZTextEditFilter::GetBkColor(unsigned long* rgba) {
    if (!rgba) return status::kInvalidArg;
    AbstractTextframeVisual* visual = textframeVisual();
    *rgba = visual ? visual->backgroundColor().rgba() : 0;
    return status::S_OK_;
}

HRESULT ZTextEditFilter::GetCurrentInputLangID(long* lang) {
    // Starts at 0, so lang has a defined value even if the look-up fails; the result code tells
    // the two apart.
    uint32_t id = 0;
    const HRESULT hr = _TxGetCurrentInputLangID(_app(), &id, inputlang::kAllBits, 0, 0);
    if (lang) *lang = long(id);
    return hr;
}

HRESULT ZTextEditFilter::SetCursor(int cursor) {
    TextFrameLayerControl* frame = _frameLayer();
    IZTextWindow* window = frame ? frame->window() : nullptr;
    return window ? window->setCursor(cursor) : status::kFail;
}

HRESULT ZTextEditFilter::showCaret(bool show, bool apply) {
    // The wish is recorded even when apply is false, and setCaretPos acts on it later. A forced
    // hide overrides it.
    m_caretShown = m_forceCaretHidden ? 0 : uint8_t(show);
    TextFrameLayerControl* frame = _frameLayer();
    if (IZTextCaret* caret = apply && frame ? frame->caret() : nullptr) caret->setVisible(m_caretShown != 0);
    return status::S_OK_;
}

HRESULT ZTextEditFilter::ShowCaretEx(int show, int clearForce) {
    // The force must be lifted first, or showCaret would record the caret as hidden.
    if (clearForce) SetForceCaretHidden(0);
    return ShowCaret(show);
}

HRESULT ZTextEditFilter::SetForceCaretHidden(int hide) {
    m_forceCaretHidden = hide != 0;
    // Only hiding acts at once; lifting the force does not bring the caret back until the next
    // show.
    if (hide) showCaret(false, true);
    return status::S_OK_;
}

HRESULT ZTextEditFilter::SetCaretPos(int x, int y, int w, int h) {
    const QRect rect(x, y, w, h);
    // Scrolling happens only when the caret really moved, so repeating the same position does not
    // pull back a view the user has scrolled.
    if (rect != m_caretRect) {
        m_caretRect = rect;
        scrollToShow(rect);
    }
    // Comes after the scroll and runs each time, because the device position depends on where the
    // view now stands.
    setCaretPos(rect);
    return status::S_OK_;
}

void ZTextEditFilter::setCaretPos(const QRect& caret) {
    AbstractTextframeVisual* visual = textframeVisual();
    const double x = caret.x(), y = caret.y(), w = caret.width(), h = caret.height();
    QPointF pts[2] = {QPointF(x, y), QPointF(x + w, y + h)};
    const int32_t flow = visual ? visual->textFlowKind() : 0;
    if (visual && visual->isVerticalText()) {
        // Vertical text takes the other two corners, in an order set by the flow. For a caret at
        // 10,20 sized 2 by 30, flow 3 gives 10,50 and 12,20, while flow 1 gives 12,20 and 10,50.
        if (flow == 3 || flow < 1 || flow >= 7) {
            pts[0] = QPointF(x, y + h);
            pts[1] = QPointF(x + w, y);
        } else {
            pts[0] = QPointF(x + w, y);
            pts[1] = QPointF(x, y + h);
        }
    }
    if (IZView* view = m_layer ? m_layer->getView() : nullptr) view->convertPoints(pts, 2, VuxCoord_Device);
    if (flow != 0) {
        // Added after the conversion, so it is one device unit; moving both points keeps the size.
        pts[0].ry() += 1.0;
        pts[1].ry() += 1.0;
    }
    QRect placed(int(pts[0].x()), int(pts[0].y()), int(pts[1].x() - pts[0].x()), int(pts[1].y() - pts[0].y()));
    TextFrameLayerControl* frame = _frameLayer();
    IZTextCaret* object = frame ? frame->caret() : nullptr;
    if (!object) return;
    if (adjustCaretPos(placed)) {
        object->setRect(placed.x(), placed.y(), placed.width(), placed.height());
        // Moving a hidden caret keeps it hidden.
        if (m_caretShown)
            object->activate(1);
        else
            object->setVisible(false);
    } else {
        // An unplaceable caret is emptied and hidden, but m_caretShown is kept, so the next valid
        // position shows it again.
        object->setRect(0, 0, 0, 0);
        object->setVisible(false);
    }
}

HRESULT ZTextEditFilter::scrollToShow(QRect caret) {
    IZView* view = m_layer ? m_layer->getView() : nullptr;
    if (!view) return status::S_OK_;
    // Two points are converted and subtracted, so any offset in the conversion cancels out and
    // only the scaled length remains.
    QPointF margin[2] = {QPointF(0, 0), QPointF(kScrollMargin, kScrollMargin)};
    view->convertPoints(margin, 2, VuxCoord_Keep);
    const int dx = int(std::abs(margin[1].x() - margin[0].x()));
    const int dy = int(std::abs(margin[1].y() - margin[0].y()));
    QRect visible;
    view->getVisibleRect(&visible);
    // Nothing scrolls while the caret and its margin on all four sides lie within the visible
    // part.
    if (visible.contains(caret.adjusted(-dx, -dy, dx, dy))) return status::S_OK_;
    const int x = caret.x(), y = caret.y(), w = caret.width(), h = caret.height();
    // Computed from position and width because QRect's own right() and bottom() are one less.
    const int right = visible.x() + visible.width(), bottom = visible.y() + visible.height();
    // Aims past the edge by the margin. With a visible range of 0 to 400 and dx 45, a caret at 395
    // of width 10 ends at 405 and asks for 450; one inside the range asks for its own x.
    const int tx = x < visible.x() ? x - dx : (x + w > right ? x + w + dx : x);
    const int ty = y < visible.y() ? y - dy : (y + h > bottom ? y + h + dy : y);
    view->makePointVisible(QPoint(tx, ty), 1);
    return status::S_OK_;
}

HRESULT ZTextEditFilter::TxInvalidateRect(const tagRECT* rect, int) {
    IZView* view = m_layer ? m_layer->getView() : nullptr;
    if (!view) return status::kFail;
    if (!rect) return view->invalidateRect(nullptr, true);
    // The engine's rectangle holds edges, so they become sizes: left 10 and right 30 give a width
    // of 20.
    const QRect r(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    return view->invalidateRect(&r, true);
}

HRESULT ZTextEditFilter::TxNotify(unsigned code, void*) {
    switch (code) {
    case 0: {
        IZView* view = m_layer ? m_layer->getView() : nullptr;
        return view ? view->invalidateRect(nullptr, true) : status::kFail;
    }
    case 1: {
        AbstractTextframeVisual* visual = textframeVisual();
        if (!visual) return 1;
        if (visual->frameState() == 2) visual->setFrameValue(0);
        return status::S_OK_;
    }
    case 2: {
        TextSelection* selection = textSelection();
        // The caret shows only for an empty selection and is hidden over a range; an inactive
        // selection leaves it as it is.
        if (selection && selection->isActive())
            ShowCaret(selection->insertionPoint() == selection->referencePoint() ? 1 : 0);
        updateFmtTp();
        markSelectionChange();
        return status::S_OK_;
    }
    default:
        return status::S_OK_;
    }
}

HRESULT ZTextEditFilter::TxSetCapture(int set) {
    TextFrameLayerControl* frame = _frameLayer();
    IZTextWindow* window = frame ? frame->window() : nullptr;
    if (set) {
        // Captures nest, and only the first one reaches the window. The count rises even without a
        // window, so later releases still pair up.
        if (m_captureCount++ == 0 && window) window->captureMouse(true);
        return status::S_OK_;
    }
    // A release with nothing held is an error and must not take the count below zero. It can
    // follow _releaseHeldCapture, which drops all captures early.
    if (m_captureCount == 0) return kUnexpected;
    if (--m_captureCount == 0 && window) window->captureMouse(false);
    return status::S_OK_;
}

HRESULT ZTextEditFilter::TxPopMenu(int kind, int x, int y, int noPosition) {
    // For kinds other than 2 the maths popup is tried first, and the text menu opens only if it
    // declines.
    if (kind != 2 && _TxPopUp_OMath_TextEdit(x, y, noPosition) != status::kNotHandled) return status::S_OK_;
    const QString name = kind == 2 ? QStringLiteral("Spell Check Popup Menu") : QStringLiteral("Text Edit Popup Menu");
    showMiniToolBar(name, false);
    bool haveBars = false;
    _popupByName(name, x, y, noPosition, &haveBars);
    // S_FALSE tells the engine that no menu was found under this name; the mini toolbar does not
    // count.
    return haveBars ? status::S_OK_ : status::S_FALSE_;
}

HRESULT ZTextEditFilter::SetOutScrollRepeat(int on) {
    IZView* view = m_layer ? m_layer->getView() : nullptr;
    if (!view) return status::kFail;
    return view->setAutoScrollRepeat(on != 0);
}

}  // namespace drawing
