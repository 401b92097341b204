/*
 * Selects shapes with a rubber band and hands presses on shapes and handles to the layer's local
 * tools. OnMouse filters each event and routes it to the gesture driver, which answers through the
 * gesture methods; these lead on to OnButtonDown, OnMouseMove and OnLButtonUp. The driver keeps
 * the start point, workspace and capture from press to release, and OnLButtonEndDrag must read
 * them before it concludes the session. The share-info record decides whether the tool is on, and
 * cancelling clears that record.
 */
#include "frame/select_tool.h"

#include <QBrush>
#include <QPen>
#include <QVector>

#include "frame/library_services.h"
#include "frame/select_tool_share_info.h"
#include "frame/text_fmt_painter_share_info.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/dialog_host.h"
#include "host/filter_mgr.h"
#include "host/hit_codes.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/painter.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/shape_events.h"
#include "host/visual.h"
#include "host/workspace.h"

namespace {

// While a text format is being painted.
constexpr int kTextPaintingCursor = 21;

// Recorded for button presses and for the double click alike.
constexpr int kPressRecordAction = 7;
constexpr uint32_t kBodyCode = hit::make(hit::kFamilyShape, hit::kBody);
// Shapes and their parts; a press on one goes to a local tool, never a band.
constexpr uint32_t kFamilyShapePart = 0x6;
// Codes the host's own tools own: a band press on them goes to the registry.
constexpr uint32_t kFamilyHostTool = 0x7;
constexpr uint32_t kHostToolCode = 0x30029;
// No workspace under the point.
constexpr uint32_t kNoWorkspaceCode = 1;
// While a filter of this class is active, HitControlHandleTypeUil claims no handle.
constexpr uint32_t kCreationFilterClass = 4;
// Option numbers for the shell service; both values are read as ARGB colours.
constexpr int32_t kBandOutlineOption = 9;
constexpr int32_t kBandFillOption = 10;
// The band's dash: 2 on, 1 off.
constexpr qreal kBandDash[] = {2, 1};

// Any failure on the way counts as an empty selection, so the caller then leaves the selection
// alone.
int32_t selectedCount(drawing::ShapeTreeControl* ctl) {
    zv_comptr<IZSelection> selection;
    if (FAILED(ctl->getSelection(selection.put())) || !selection) return 0;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(selection->get_ShapeRange(range.put())) || !range) return 0;
    int32_t count = 0;
    return SUCCEEDED(range->get_Count(count)) ? count : 0;
}

}  // namespace

ZSelectTool::ZSelectTool() = default;

// Reset lowers the flag when it unregisters, so the filter is not taken out a second time here.
ZSelectTool::~ZSelectTool() {
    if (m_filterRegistered && m_shareInfo) m_shareInfo->unregisterFilter(this);
}

// The session is asked first because it answers for the rubber drawer; other interfaces go to the
// base handler.
HRESULT ZSelectTool::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMsgHandler<IZSharedMsgHandler>::_InternalQueryInterface(iid, out);
}

// Reads three consecutive values, so the array must hold at least three; null keeps the present
// settings. For example {0, 1, 0} keeps band presses and band moves in the tool and lets Esc
// cancel.
HRESULT ZSelectTool::setOptions(const int32_t* options) {
    if (!options) return status::S_OK_;
    m_passOnInput = uint32_t(options[0]);
    m_cancelByUser = uint32_t(options[1]);
    m_passOnDragMoves = uint32_t(options[2]);
    return status::S_OK_;
}

// ---- the record ----------------------------------------------------------------------

SelecttoolShareInfo* ZSelectTool::getShareInfo() {
    // The application's filter manager is preferred and the layer's is the fallback. Only a
    // successful lookup is cached, so a failed one is tried again on the next call.
    if (!m_shareInfo) {
        IZApplication* app = _GetApplication();
        GlobalFilterMgr* mgr = app ? app->getGlobalFilterMgr() : nullptr;
        if (!mgr && m_layer) mgr = m_layer->getGlobalFilterMgr();
        IFilterShareInfo* info = mgr ? mgr->getShareInfo(SelecttoolShareInfo::kType) : nullptr;
        void* found = nullptr;
        if (info && SUCCEEDED(info->QueryInterface(SelecttoolShareInfo::kIid, &found)))
            m_shareInfo = static_cast<SelecttoolShareInfo*>(found);
    }
    // Registration waits until the record is active and happens once; after Reset lowers the flag,
    // the next call made while active registers again.
    if (m_shareInfo && !m_filterRegistered && m_shareInfo->isActive()) {
        m_shareInfo->registerFilter(this);
        m_filterRegistered = true;
    }
    return m_shareInfo;
}

TextFmtPainterShareInfo* ZSelectTool::_textPainterRecord() {
    IZApplication* app = _GetApplication();
    GlobalFilterMgr* mgr = app ? app->getGlobalFilterMgr() : nullptr;
    if (!mgr && m_layer) mgr = m_layer->getGlobalFilterMgr();
    return TextFmtPainterShareInfo::from(mgr);
}

// Asking is not free of side effects: getShareInfo registers the filter when it first finds the
// record active.
bool ZSelectTool::_isOn() {
    SelecttoolShareInfo* info = getShareInfo();
    return info && info->isActive();
}

// Uses the cached pointer without a lookup, so nothing is reported until getShareInfo has found
// the record.
void ZSelectTool::_setCaptureState(bool on) {
    if (m_shareInfo) m_shareInfo->setCaptureState(on);
}

void ZSelectTool::_dropGesture() {
    // A second press before the band's release ends that band with it.
    if (m_session.dragging()) {
        m_session.endPaint();
        _setCaptureState(false);
    }
    m_session.cancel();
}

// An open session is left as it is, which keeps the start point and button of the press already
// running.
void ZSelectTool::_holdButton(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (!m_session.isOpen()) m_session.begin(ev, ss, QPoint(x, y));
}

// ---- hit testing -----------------------------------------------------------------------

bool ZSelectTool::_capturedByOther() {
    // hasMouseCapture does not tell whose capture it is. The tool's own band or drag query is
    // ruled out first, or its own capture could make it ignore the rest of its gesture.
    if (m_session.dragging() || m_session.holds(ZGestureSession::kMouseCapture)) return false;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return ctl && ctl->hasMouseCapture();
}

bool ZSelectTool::_inputModeTakes(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return ctl && ctl->queryInputMode(ev, ss, QPointF(x, y)) != 0;
}

HRESULT ZSelectTool::_hitTest(VUX_ShiftState ss, int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit) {
    *shape = nullptr;
    *hit = VUX_HitTest();
    // Handles are tested before shapes, and a hook may then adjust the raw hit before it is
    // translated. The outputs are emptied first, so they are valid on the early returns as well.
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    const QPointF pt(x, y);
    zv_comptr<IZOpWorkSpace> workspace;
    ctl->getOpWorkSpace(pt, workspace.put());
    // Off any workspace the hit gets its own code and skips both the hook and the translation; the
    // call still succeeds.
    if (!workspace) {
        hit->code = kNoWorkspaceCode;
        return status::S_OK_;
    }
    VuxHitTest handle;
    ctl->hitTestHandle(pt, &handle);
    VUX_HitTest raw;
    HRESULT hr = status::S_OK_;
    // Family 0 means no handle lies under the point, and only then are the shapes themselves
    // searched.
    if (handle.family == 0) {
        hr = HitTestShapes2(x, y, workspace.get(), shape, &raw, nullptr);
    } else {
        raw.code = handle.code();
        raw.object = handle.object;
        raw.object2 = handle.object2;
        zv_comptr<IVuxShapeContainer> container;
        if (handle.object2 &&
            SUCCEEDED(handle.object2->QueryInterface(iids::IVuxShapeContainer, container.putVoid())) && container)
            container->GetVuxShape(getCoreShape(handle.object), shape);
        // A handle hit ends in kFail with the hit still filled in below. The callers in this file
        // read the hit record and not this result.
        hr = status::kFail;
    }
    // The hook receives pointers to the shape and the raw hit, so it has to run before the
    // translation for its changes to count.
    if (IZHitTestHook* hook = ctl->getHitTestHook()) hook->OnHitTest(shape, &raw);
    TranslateHitTestCode(toRaw(raw), ss, hit);
    return hr;
}

bool ZSelectTool::_onEmptyOwnLayer(const VUX_HitTest& hit) {
    // Free page means that nothing was hit but a container was: object is null and object2 is set.
    if (hit.object || !hit.object2) return false;
    zv_comptr<IVuxShapeContainer> container;
    if (FAILED(hit.object2->QueryInterface(iids::IVuxShapeContainer, container.putVoid())) || !container)
        return false;
    // The container may belong to another layer, whose free area must not count as this one's.
    return container->GetShapeTreeControl() == getShapeTreeControl();
}

// Claims the point only when a handle lies there, the tool is on, and neither an input mode nor a
// creation filter has priority.
bool ZSelectTool::HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl || ctl->queryInputMode(ev, ss, pt) != 0) return false;
    GlobalFilterMgr* mgr = ctl->getGlobalFilterMgr();
    if (mgr && mgr->isActive(kCreationFilterClass)) return false;
    if (!_isOn()) return false;
    VuxHitTest raw;
    ctl->hitTestHandle(pt, &raw);
    return raw.family != 0;
}

// result is written only when a registry was found, so callers may read it only after true.
bool ZSelectTool::_enterLocalTool(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y,
                                  HRESULT* result) {
    LayerUilControl* uil = GetUilControl();
    IZMouseLocalUils* registry = nullptr;
    if (uil) uil->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (!registry) return false;
    *result = registry->EnterLocalUil(hit, ev, ss, x, y);
    // The registry's reference is held across EnterLocalUil and given back only afterwards.
    registry->Release();
    return true;
}

// ---- switching off ----------------------------------------------------------------------

HRESULT ZSelectTool::_cancel() {
    // Only the tool's own captures go: a character typed during another
    // tool's drag must not take that tool's capture away.
    m_session.cancel();
    _setCaptureState(false);
    m_session.endPaint();
    // _isOn reads this record, so clearing it is the step that switches the tool off, after the
    // gesture has been wound up.
    if (SelecttoolShareInfo* info = getShareInfo()) info->clear();
    return status::S_OK_;
}

// Forgets the gesture, the hover state and the registration, but keeps the cached record and the
// band colours for the next use.
HRESULT ZSelectTool::Reset() {
    m_session.cancel();
    m_lastMousePos = QPoint();
    m_cursorSaved = 0;
    m_pressedInside = 0;
    if (!m_filterRegistered) return status::S_OK_;
    // Lowered before the call, so that a nested Reset would not unregister again.
    m_filterRegistered = false;
    return m_shareInfo ? m_shareInfo->unregisterFilter(this) : status::S_OK_;
}

// Only the band's drawing stops here; the session itself is not cancelled.
void ZSelectTool::OnLeaveUIL() { m_session.endPaint(); }

HRESULT ZSelectTool::OnWideChar(uint32_t) {
    // Switched off, the tool is transparent to characters too.
    if (m_cancelByUser && _isOn()) _cancel();
    // The character goes on to the other handlers even when it has just cancelled the mode.
    return status::kNotHandled;
}

HRESULT ZSelectTool::OnCommand(const GUID&, uint32_t, OLECMDEXECOPT, IDataPump*) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // While the control holds the mouse, commands are answered without being passed on. This test
    // precedes _isOn, so it applies with the tool switched off too.
    if (ctl && ctl->hasMouseCapture()) return status::S_OK_;
    if (!_isOn()) return status::kNotHandled;
    m_session.endPaint();
    return status::kNotHandled;
}

// No key is consumed: each path returns kNotHandled, also after Esc has cancelled the mode.
HRESULT ZSelectTool::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (!_isOn()) return status::kNotHandled;
    if (_capturedByOther()) return status::kNotHandled;
    if (ev != keyev::kKeyDown) return status::kNotHandled;
    if (key == vk::kEscape) {
        if (m_cancelByUser) _cancel();
    } else if (key == vk::kControl) {
        // Pressing Ctrl can change the cursor without a mouse move, so the last hover point is
        // tested again with the new shift state. That point is updated only by hovers that reach
        // _hover, not by band moves or while m_passOnInput is set.
        zv_comptr<oldapi::VuxShape> shape;
        VUX_HitTest hit;
        _hitTest(ss, m_lastMousePos.x(), m_lastMousePos.y(), shape.put(), &hit);
        if (hit::family(hit.code) == hit::kFamilyShape)
            SetMouseCursor(GetResizeHandle(hit.code, shape.get()), ss, shape.get());
    }
    return status::kNotHandled;
}

// ---- the mouse ------------------------------------------------------------------------------

HRESULT ZSelectTool::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (!_isOn() || _capturedByOther()) return status::kNotHandled;
    // A hit-test-only event is answered without touching the gesture. The keyboard context menu
    // state is compared as a whole value and exempted, whether or not it includes that bit.
    if (ss != shift::kKeyboardContextMenu && (ss & shift::kHitTestOnly)) return status::S_OK_;
    switch (ev) {
    case mouse::kLButtonDown:
    case mouse::kRButtonDown:
        autoTest_UilTool_Record(kPressRecordAction);
        if (ss & shift::kNoSelect) return status::kNotHandled;
        break;
    case mouse::kLDoubleClick:
        // Without cancelling by the user a double click means nothing to this tool and passes on.
        if (!m_cancelByUser) return status::kNotHandled;
        break;
    case mouse::kMove:
    case mouse::kLButtonUp:
    case mouse::kRButtonUp:
    case mouse::kDragQuery:
    case mouse::kRDragQuery:
        break;
    default:
        return status::kNotHandled;
    }
    // Bands stay within the host's layer range, so their extent cannot
    // overflow; the other button's events change nothing while a sequence runs.
    return m_session.route(ev, ss, x, y);
}

HRESULT ZSelectTool::gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    // With the default m_passOnInput of 1, a band press also returns kNotHandled. The button is
    // then released below while dragging() stays true, which keeps the band alive.
    const HRESULT r = OnButtonDown(ev, ss, pt.x(), pt.y(), false);
    // A press passed on holds no button; a band it started runs on.
    if (r == status::kNotHandled) m_session.releaseButton();
    return r;
}

HRESULT ZSelectTool::gestureQuery(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    // The query's button holds the sequence until its release, taken or not.
    _holdButton(ev, ss, pt.x(), pt.y());
    return ev == mouse::kDragQuery ? OnLButtonDragQuery(ss, pt.x(), pt.y()) : OnRButtonDragQuery(ss, pt.x(), pt.y());
}

// Drag and hover share OnMouseMove, which tells them apart by dragging().
HRESULT ZSelectTool::gestureDrag(VUX_ShiftState ss, const QPoint& pt) { return OnMouseMove(ss, pt.x(), pt.y()); }

HRESULT ZSelectTool::gestureHover(VUX_ShiftState ss, const QPoint& pt) { return OnMouseMove(ss, pt.x(), pt.y()); }

HRESULT ZSelectTool::gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    if (ev == mouse::kLButtonUp) {
        // The selection needs the session's workspace and start point, so OnLButtonUp must run
        // before the gesture is dropped.
        const HRESULT r = OnLButtonUp(ss, pt.x(), pt.y());
        _setCaptureState(false);
        _dropGesture();
        return r;
    }
    if (m_pressedInside) m_session.endPaint();
    // A left band whose press was passed on outlives a right release.
    if (m_session.dragging())
        m_session.releaseButton();
    else
        _dropGesture();
    return status::kNotHandled;
}

HRESULT ZSelectTool::gestureOther(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    autoTest_UilTool_Record(kPressRecordAction);
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hit;
    // Tested before _cancel clears the mode, because the return value depends on what was
    // double-clicked.
    _hitTest(ss, pt.x(), pt.y(), shape.put(), &hit);
    const HRESULT r = _cancel();
    // The selection handler opens what was double-clicked.
    return hit::family(hit.code) == hit::kFamilyShape ? status::kNotHandled : r;
}

// A press takes one of three ways: outside the visible workspace it is stopped, on free page or a
// non-shape hit it opens a band sequence, and on a shape or handle it goes to the local tool. With
// noBand set the second way is closed and such presses go to the local tool too.
HRESULT ZSelectTool::OnButtonDown(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, bool noBand) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    // Comes before any state changes, so a press that belongs to an input mode leaves the painter
    // record and the session untouched.
    if (_inputModeTakes(ev, ss, x, y)) return status::kNotHandled;
    // A press outside the text ends a text painting that was not locked.
    if (TextFmtPainterShareInfo* painter = _textPainterRecord())
        if (painter->isActive() && !painter->isLocked()) painter->clear();

    // The adopted reference is released on return unless the band branch detaches it into the
    // session.
    auto workspace = zv_comptr<IZOpWorkSpace>::adopt(m_session.workspaceAt(QPoint(x, y)));
    IZView* view = ctl->getView();
    if (!view) return status::kFail;
    QRect visible;
    view->getVisibleRect(&visible);
    if (!workspace || !visible.contains(QPoint(x, y))) {
        // Zero makes the later drag queries and the left release decline, so a press outside
        // cannot end in a selection.
        m_pressedInside = 0;
        _dropGesture();
        _holdButton(ev, ss, x, y);
        return status::kHandledStop;
    }
    m_pressedInside = 1;

    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hit;
    _hitTest(ss, x, y, shape.put(), &hit);
    const bool emptyOwnLayer = _onEmptyOwnLayer(hit);
    // Makes the next hover show the shape-body cursor once without a new hit test; _hover sets it
    // back to 0.
    if (!emptyOwnLayer && hit.code == kBodyCode) m_cursorSaved = 1;
    const uint32_t family = hit::family(hit.code);

    HRESULT entered = status::S_OK_;
    if (!noBand && (emptyOwnLayer || (family != hit::kFamilyShape && family != kFamilyShapePart))) {
        // detach passes the workspace reference to the session, so the local pointer must not be
        // used after this.
        m_session.begin(ev, ss, QPoint(x, y), workspace.detach());
        doRubber();
        // With Shift the old selection stays, because the release toggles the covered shapes in
        // it. The count avoids a needless clear and repaint when nothing is selected.
        if (!(ss & shift::kShift) && selectedCount(ctl) > 0) {
            ctl->clearSelection();
            ctl->paintSelection();
        }
        // Here the sequence has begun but no band is dragging. If a registry exists, its tool
        // takes over and the sequence is dropped; otherwise the press ends as an ordinary one
        // without a band.
        if (hit.code == kHostToolCode || family == kFamilyHostTool) {
            if (_enterLocalTool(hit, ev, ss, x, y, &entered)) {
                _dropGesture();
                return entered;
            }
        } else {
            VUX_HitTest claimed;
            // A right press gets this far and clears the selection too, but only a left press on a
            // point the layer does not claim starts a band.
            if (!ctl->claimsPoint(QPointF(x, y), &claimed) && ev == mouse::kLButtonDown) {
                m_session.capture(ZGestureSession::kMouseCapture, x, y);
                _setCaptureState(true);
                // gesturePaint draws nothing unless dragging is set, so the flag goes up before
                // painting begins.
                m_session.setDragging(true);
                m_session.beginPaint();
            }
        }
        return m_passOnInput ? status::kNotHandled : status::S_OK_;
    }

    // A handle or a shape: the layer's local tool takes the press.
    _dropGesture();
    // When no local tool can be entered, the button is still held so that its release finds an
    // open sequence.
    if ((ss & shift::kNoSelect) || !_enterLocalTool(hit, ev, ss, x, y, &entered)) {
        _holdButton(ev, ss, x, y);
        return status::S_OK_;
    }
    doRubber();
    return entered;
}

// The order sets the priority: input mode, text painting, a running band, then plain hover.
HRESULT ZSelectTool::OnMouseMove(VUX_ShiftState ss, int x, int y) {
    if (_inputModeTakes(mouse::kMove, ss, x, y)) return status::kNotHandled;
    if (TextFmtPainterShareInfo* painter = _textPainterRecord(); painter && painter->isActive()) {
        SetCursor(kTextPaintingCursor);
        return status::S_OK_;
    }
    if (m_session.dragging()) {
        SetCursor(cursorcode::kLocked);
        // Scrolling repeats only while IsScrolling reports the pointer in a scroll position; the
        // release switches it off.
        SetScrollRepeat(IsScrolling(x, y) != 0);
        doRubber();
        return m_passOnDragMoves ? status::kNotHandled : status::S_OK_;
    }
    // With m_passOnInput set, hovers go straight to the host and the tool sets no cursor.
    if (m_passOnInput) return status::kNotHandled;
    const HRESULT hr = _hover(ss, x, y);
    m_lastMousePos = QPoint(x, y);
    return hr;
}

HRESULT ZSelectTool::_hover(VUX_ShiftState ss, int x, int y) {
    // The first hover after a press on a shape body uses up the mark left by OnButtonDown and
    // skips the hit test.
    if (m_cursorSaved > 0) {
        if (m_cursorSaved == 1) SetCursor(cursorcode::kShapeBody);
        m_cursorSaved = 0;
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hit;
    _hitTest(ss, x, y, shape.put(), &hit);
    if (_onEmptyOwnLayer(hit) || hit::family(hit.code) != hit::kFamilyShape) {
        SetCursor(cursorcode::kLocked);
        return status::S_OK_;
    }
    const uint32_t code = GetResizeHandle(hit.code, shape.get());
    drawing::AbstractShape* core = getCoreShape(shape.get());
    IZApplication* app = _GetApplication();
    // The application's event handlers are asked only when the shape's queryExtension succeeds.
    if (core && app && SUCCEEDED(core->queryExtension())) {
        const int32_t count = app->getShapeEventHandlerCount();
        for (int32_t i = 0; i < count; ++i) {
            IZShapeEventHandler* handler = app->getShapeEventHandler(i);
            if (!handler) continue;
            // The first answer other than kNotHandled, even an error code, ends the search and
            // leaves the cursor to that handler.
            if (handler->OnMouseMove(getShapeTreeControl(), code, ss, core) != status::kNotHandled)
                return status::S_OK_;
        }
    }
    // No handler took the hover: the cursor of what lies under the pointer.
    SetMouseCursor(code, ss, shape.get());
    return status::S_OK_;
}

// Selects first and stops scrolling and painting afterwards. The selection's result is dropped,
// and the release passes on in either case.
HRESULT ZSelectTool::OnLButtonUp(VUX_ShiftState ss, int x, int y) {
    if (!m_pressedInside) return status::kNotHandled;
    OnLButtonEndDrag(ss, x, y);
    SetScrollRepeat(false);
    m_session.endPaint();
    doRubber();
    return status::kNotHandled;
}

HRESULT ZSelectTool::OnLButtonDragQuery(VUX_ShiftState ss, int x, int y) {
    if (_inputModeTakes(mouse::kDragQuery, ss, x, y) || !m_pressedInside) return status::kNotHandled;
    // Taken through the gesture, so that the release gives it back even when
    // no band runs (a claimed point, a tool press the registry refused).
    m_session.capture(ZGestureSession::kMouseCapture, x, y);
    return status::kAcceptDrag;
}

// Unlike the left query, this takes no capture and only reports that the press was inside.
HRESULT ZSelectTool::OnRButtonDragQuery(VUX_ShiftState ss, int x, int y) {
    if (!_inputModeTakes(mouse::kRDragQuery, ss, x, y) && m_pressedInside) return status::S_OK_;
    return status::kNotHandled;
}

// Turns the finished band into a selection. A release without a band succeeds and selects nothing.
HRESULT ZSelectTool::OnLButtonEndDrag(VUX_ShiftState ss, int x, int y) {
    if (_inputModeTakes(mouse::kDragEnd, ss, x, y) || !m_pressedInside) return status::kNotHandled;
    if (!m_session.dragging()) return status::S_OK_;
    // Lowered before any selecting, so repaints caused by the loop below no longer draw the band.
    m_session.setDragging(false);
    _setCaptureState(false);

    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Borrowed from the session, so conclude() must come after its last use.
    IZOpWorkSpace* workspace = m_session.workspace();
    const QPoint start = m_session.start();
    if (!ctl || !workspace) {
        m_session.conclude();
        return status::S_OK_;
    }
    zv_comptr<oldapi::VuxShapeRange> shapes;
    HRESULT hr = workspace->GetShapeRange(shapes.put());
    int32_t count = 0;
    if (SUCCEEDED(hr) && shapes) hr = shapes->get_Count(count);
    // An empty workspace is a success, while a failed range or count passes its error on; the
    // session is concluded either way.
    if (FAILED(hr) || !shapes || count <= 0) {
        m_session.conclude();
        return FAILED(hr) ? hr : status::S_OK_;
    }

    // Dragging up or to the left gives the corners in reverse order, and normalising makes the
    // direction irrelevant.
    const QRect band = rectFromTwoPoints(start, QPoint(x, y)).normalized();
    IZApplication* app = _GetApplication();
    // Decides whether a shape must lie fully inside the band or only touch it; without an
    // application it must lie inside. For a band from x = 0 to 100, a shape from 80 to 120 is
    // skipped in the first case and selected in the second, if the heights overlap.
    const bool contain = app ? app->isBandSelectContain() : true;
    // Without Shift the press has already cleared the old selection, so the same value can be
    // passed for each covered shape.
    const oldapi::VuxTriState how = (ss & shift::kShift) ? oldapi::kVuxToggle : oldapi::kVuxFalse;
    AbstractContext* context = ctl->getContext();
    HRESULT last = status::S_OK_;
    // Items are numbered from 1 to count inclusive; one that cannot be fetched is skipped and does
    // not end the loop.
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(shapes->Item(i, shape.put())) || !shape) continue;
        QRect bounds;
        getShapeViewBounds(bounds, shape.get(), context);
        // The false argument lets a shape whose edge lies on the band's edge count as inside.
        if (contain ? !band.contains(bounds, false) : !band.intersects(bounds)) continue;
        last = workspace->SelectShape(shape.get(), how);
        // A workspace that does not implement SelectShape leaves the selecting to the shape
        // itself.
        if (last == status::kNotImpl) last = shape->Select(how);
        ctl->paintSelection();
    }
    m_session.conclude();
    // This is the result for the last shape tried; an earlier failure is overwritten, and a band
    // that covers nothing returns S_OK.
    return last;
}

// ---- the band --------------------------------------------------------------------------------

void ZSelectTool::rubberColours(QColor* border, QColor* fill) {
    // The host is asked once. The flag goes up before reading, so a colour that cannot be read
    // keeps its initial value and is not asked for again.
    if (!m_coloursLoaded) {
        m_coloursLoaded = true;
        IZApplication* app = _GetApplication();
        IZShellService* services = app ? app->getShellService() : nullptr;
        uint32_t argb = 0;
        if (services && SUCCEEDED(services->getOption(kBandOutlineOption, &argb)))
            m_bandBorderColour = QColor::fromRgba(argb);
        if (services && SUCCEEDED(services->getOption(kBandFillOption, &argb)))
            m_bandFillColour = QColor::fromRgba(argb);
    }
    // Either pointer may be null when only one colour is wanted.
    if (border) *border = m_bandBorderColour;
    if (fill) *fill = m_bandFillColour;
}

HRESULT ZSelectTool::gesturePaint(zpt::PainterExt* painter) {
    const QPoint start = m_session.start();
    const QPoint cur = m_session.cur();
    // A press that has not moved yet has no area, so nothing is drawn until the pointer leaves the
    // start point.
    if (!painter || !m_session.dragging() || start == cur) return status::kNotHandled;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (IZView* view = ctl ? ctl->getView() : nullptr) view->preparePainter(painter);
    if (IZOpWorkSpace* workspace = m_session.workspace()) workspace->preparePainter(painter);

    // The painter is shared with other drawing, so its pen and brush are kept here and put back at
    // the end.
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    QColor border, fill;
    rubberColours(&border, &fill);
    QPen pen(Qt::DashLine);
    // Width 0 is Qt's cosmetic pen, one pixel wide at any zoom.
    pen.setWidth(0);
    // Square caps would lengthen each dash by half a pen width at both ends and close the one-unit
    // gap.
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern(QVector<qreal>(std::begin(kBandDash), std::end(kBandDash)));
    pen.setColor(border);
    painter->setPen(pen);
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    // Drawn from the press point as dragged, not normalised.
    const QRectF band(start, QSizeF(cur.x() - start.x(), cur.y() - start.y()));
    // A drag from (50, 40) to (10, 20) gives a size of -40 by -20, so the outline starts at the
    // press point in any direction.
    painter->drawRects(&band, 1);
    painter->setPen(oldPen);
    painter->setBrush(oldBrush);
    return status::kNotHandled;
}
