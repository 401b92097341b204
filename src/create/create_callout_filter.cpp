/*
 * Draws a callout interactively. The press opens a transaction through m_session and has the
 * layer's factory make a provisional callout, whose tracker turns snapped pointer positions into
 * the geometry in m_rubber; gesturePaint shows that geometry, and the release has the factory turn
 * the dummy into the final callout. Finishing takes two calls: gestureDrop does the writes, and
 * gestureDropped repaints and leaves the tool once the step has ended. ExitFilter and Reset drop
 * the session's step, the tracker, the dummy and the geometry together, so no later event finds
 * half of a gesture.
 */
#include "create/create_callout_filter.h"

#include <algorithm>

#include "frame/dg_trans_caption.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/layer_units.h"
#include "host/painter.h"
#include "host/popup_shape.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/shape_factory.h"
#include "host/snap.h"
#include "host/visual.h"
#include "host/workspace.h"

namespace {

constexpr char kContext[] = "vux_dguil";
constexpr VUX_ShiftState kResetCursorShift = 0x8;
constexpr double kRubberOpacity = 0.5;
constexpr int32_t kNoGroup = -1;
// The dummy of a gallery item or a callout kind is made for the tool (the factory's option).
constexpr int32_t kDummyOption = 1;
// The made callout becomes the active shape.
constexpr int32_t kActivateOn = 1, kActivateOption = 0;

bool isGalleryCommand(uint32_t id) { return id == cmdid::kDynamicShape || id == cmdid::kGalleryItem; }

}  // namespace

ZCreateCalloutFilter::ZCreateCalloutFilter() = default;

// Cancelling comes first, so an open step ends while the tracker and the dummy are still held.
ZCreateCalloutFilter::~ZCreateCalloutFilter() {
    m_session.cancel();
    m_tracker.reset();
    m_dummy.reset();
}

HRESULT ZCreateCalloutFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    // What the session does not answer falls through to the message handler.
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMsgHandler<IZSharedMsgHandler>::_InternalQueryInterface(iid, out);
}

// Fails when there is no dummy, and turns a successful query that yields null into kNoInterface,
// so a caller that has checked the result can use the shape without a null test.
HRESULT ZCreateCalloutFilter::_dummyShape(oldapi::VuxShape** out) {
    *out = nullptr;
    if (!m_dummy) return status::kFail;
    HRESULT hr = m_dummy->QueryInterface(iids::VuxShape, reinterpret_cast<void**>(out));
    if (SUCCEEDED(hr) && !*out) hr = status::kNoInterface;
    return hr;
}

// ---- mouse -------------------------------------------------------------------------------

HRESULT ZCreateCalloutFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    // A mere hit test is answered before the cursor or the gesture is touched.
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    SetCursor(cursorcode::kCross);
    // The session's driver comes back through gesturePress, gestureHover, gestureDrag and
    // gestureDrop.
    return m_session.route(ev, ss, x, y);
}

HRESULT ZCreateCalloutFilter::gestureHover(VUX_ShiftState ss, const QPoint& pt) {
    _track(ss, pt.x(), pt.y());
    return status::S_OK_;
}

GestureDrop ZCreateCalloutFilter::gestureDrop(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt, bool dragged) {
    m_calloutMade = false;
    // Without an open step there is no provisional callout to finish.
    if (!m_session.isOpen()) return GestureDrop::unchanged();
    const HRESULT hr = _onRelease(ss, pt.x(), pt.y(), dragged);
    // Tells gestureDropped, which runs after the step has ended, whether there is a callout to
    // repaint.
    m_calloutMade = hr == status::S_OK_;
    return GestureDrop::ofWrite(hr);
}

HRESULT ZCreateCalloutFilter::gestureDropped(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&, HRESULT settled) {
    if (m_calloutMade) {
        m_calloutMade = false;
        // The captures go as soon as the callout's step is ended.
        m_session.conclude();
        // The writes succeeded, but ending the step can still have failed; only a callout that was
        // kept is repainted and recorded.
        if (SUCCEEDED(settled)) {
            _repaintMade(m_previousRange.get(), m_madeCallout.get());
            recordInsertEvent();
        }
    }
    // Released on every path, so a failed drop carries nothing over into the next one.
    m_previousRange.reset();
    m_madeCallout.reset();
    ExitFilter();
    // The host also handles the right button's release.
    return ev == mouse::kRButtonUp ? status::kNotHandled : status::S_OK_;
}

HRESULT ZCreateCalloutFilter::gesturePress(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    // One phase of a replayed touch gesture.
    if (ss & shift::kNoSelect) return status::S_OK_;
    // A press while a callout is drawn changes nothing.
    if (m_session.isOpen()) return status::S_OK_;
    IZOpWorkSpace* workspace = m_session.workspaceAt(pt);
    // A press outside the workspaces draws nothing and disarms the tool unless it is locked.
    if (!workspace) {
        ExitFilter();
        return status::S_OK_;
    }
    // The gesture opens at the snapped press, once the provisional callout
    // the snapping leaves out exists; a failure before that ends the step
    // opened for it through the driver's cancel.
    m_session.holdWorkspace(workspace);
    autoTest_UilTool_Record(kPressRecordAction);
    if (FAILED(_beginCallout(ss, pt.x(), pt.y()))) ExitFilter();
    return status::S_OK_;
}

// Builds the gesture in the order its parts depend on each other: the factory comes from the
// layer, the dummy is made inside the open step, the tracker comes from the dummy, and tracking
// starts at the snapped press. A failure returns at once and leaves the undoing to the caller's
// ExitFilter.
HRESULT ZCreateCalloutFilter::_beginCallout(VUX_ShiftState ss, int x, int y) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IUnknown> layerShape;
    zv_comptr<IZShapeFactory> factory;
    HRESULT hr = ctl->getLayerShape(layerShape.put());
    if (FAILED(hr) || !layerShape) return FAILED(hr) ? hr : status::kFail;
    hr = layerShape->QueryInterface(iids::IZShapeFactory, factory.putVoid());
    if (FAILED(hr) || !factory) return FAILED(hr) ? hr : status::kNoInterface;
    // Without its transaction the provisional callout could not be taken back.
    hr = m_session.openStep(ZDgTransCaption::tr(kContext, "Insert Shape", "DgUil_InsertShape"),
                            VuxCommitTrans_Normal);
    if (FAILED(hr)) return hr;
    hr = _makeDummy(factory.get());
    if (FAILED(hr)) return hr;

    zv_comptr<oldapi::VuxShape> shape;
    zv_comptr<IUnknown> callout;
    hr = _dummyShape(shape.put());
    if (FAILED(hr)) return hr;
    hr = shape->get_Callout(callout.put());
    if (FAILED(hr) || !callout) return FAILED(hr) ? hr : status::kFail;
    hr = callout->QueryInterface(iids::IVuxCalloutTracker, m_tracker.putVoid());
    if (FAILED(hr) || !m_tracker) return FAILED(hr) ? hr : status::kNoInterface;

    ResetSnapTool(x, y, VuxShapeIdSet());
    // The Alt state is handed over again before each AdjustPoint in this class, so pressing or
    // releasing Alt in mid-drag counts from the next point on.
    m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
    QPoint press(x, y);
    m_snapTool.AdjustPoint(press, nullptr, nullptr, 0);
    // AdjustPoint has changed press in place, so the session and the tracker both start from the
    // snapped point.
    m_session.beginAt(press, ZGestureDriver::PressPlaces::Start);
    hr = m_tracker->StartTrack(m_session.start());
    if (FAILED(hr)) return hr;

    // Starts without geometry: flags stays 0 until something is tracked, which is how _onRelease
    // recognises a click and Escape knows there is no band to erase.
    m_rubber = VuxRubberStruct();
    m_session.capture(ZGestureSession::kMouseCapture, x, y);
    m_session.beginPaint();
    return status::S_OK_;
}

HRESULT ZCreateCalloutFilter::_makeDummy(IZShapeFactory* factory) {
    CalloutCreateShareInfo* record = _shareInfo();
    m_dummy.reset();
    HRESULT hr = status::S_OK_;
    // A gallery item needs both indexes; with group 2 and item -1 the shape type picks the callout
    // kind instead.
    if (record->getGrpIdx() != kNoGroup && record->getItemIdx() != -1) {
        zv_comptr<IZPopupShape> source(record->getPopupShape());  // held for the call
        zv_comptr<IZPopupShapeImpEx> ext;
        if (!source) return status::kFail;
        hr = source->QueryInterface(iids::IZPopupShapeImpEx, ext.putVoid());
        if (FAILED(hr) || !ext) return FAILED(hr) ? hr : status::kNoInterface;
        ext->GetShapeCount(record->getGrpIdx(), record->getItemIdx());  // readies the item's shapes
        hr = factory->CreateGalleryDummyShape(record->getGrpIdx(), record->getItemIdx(), 0, source.get(),
                                              kDummyOption, m_dummy.put());
    } else {
        hr = factory->CreateCalloutDummy(record->getShapeType(), kDummyOption, m_dummy.put());
    }
    if (FAILED(hr)) return hr;
    // Success without an object counts as a failure, so after a successful return m_dummy is set.
    return m_dummy ? status::S_OK_ : status::kFail;
}

void ZCreateCalloutFilter::_track(VUX_ShiftState ss, int x, int y) {
    // Moves before the drag has started are ignored, which leaves m_rubber.flags at 0 for a click.
    if (!m_session.isOpen() || !m_session.dragging() || !m_tracker) return;
    m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
    QPoint snapped(x, y);
    m_snapTool.AdjustPoint(snapped, nullptr, nullptr, 0);
    // Cleared so that no flag of the previous point survives into this one's result.
    m_rubber.flags = 0;
    m_tracker->Track(layerunit::clamp(snapped), m_rubber);
    doRubber();
    // Scrolling goes by the raw pointer position; snapping affects only the geometry.
    SetScrollRepeat(IsScrolling(x, y) != 0);
}

HRESULT ZCreateCalloutFilter::_onRelease(VUX_ShiftState ss, int x, int y, bool dragged) {
    // Ends the repeat that _track may have started, however the release turns out.
    SetScrollRepeat(false);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IUnknown> layerShape;
    zv_comptr<IZShapeFactory> factory;
    // Its handles are repainted once the callout stands.
    m_previousRange.reset();
    if (ctl) {
        // Read before Activate below makes the callout the active shape, so this is the selection
        // from before it. A failure here only leaves the range empty and does not stop the
        // callout.
        zv_comptr<IZSelection> selection;
        if (SUCCEEDED(ctl->getSelection(selection.put())) && selection)
            selection->get_ShapeRange(m_previousRange.put());
        ctl->getLayerShape(layerShape.put());
    }
    // From here on each step runs only while hr is a success, so the first failure skips the rest
    // and is what the method returns.
    HRESULT hr = layerShape ? layerShape->QueryInterface(iids::IZShapeFactory, factory.putVoid()) : status::kFail;
    if (SUCCEEDED(hr) && !factory) hr = status::kFail;
    zv_comptr<oldapi::VuxShape> shape;
    if (SUCCEEDED(hr)) hr = _dummyShape(shape.put());
    // Nothing tracked since the press (a click): the release point gives the geometry.
    if (SUCCEEDED(hr) && m_rubber.flags == 0) {
        m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
        QPoint snapped(x, y);
        m_snapTool.AdjustPoint(snapped, nullptr, nullptr, 0);
        hr = m_tracker->Track(snapped, m_rubber);
    }
    // Must come before CreateShapeFromDummy, which makes the final callout from the adjusted
    // dummy. A click skips it, and the dummy keeps the adjustments it was made with.
    if (SUCCEEDED(hr) && dragged) _applyAdjustments();
    if (SUCCEEDED(hr)) {
        QRect frame = m_rubber.frame;
        hr = factory->CreateShapeFromDummy(m_dummy.get(), frame);
    }
    zv_comptr<IVuxShapeEx> ex;
    if (SUCCEEDED(hr)) {
        hr = shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
        if (SUCCEEDED(hr) && !ex) hr = status::kNoInterface;
    }
    // Made: the callout stands even when the host cannot make it the active shape.
    if (FAILED(hr)) return hr;
    ex->Activate(kActivateOn, kActivateOption);
    m_madeCallout = ex;
    return status::S_OK_;
}

// Flattens the record's adjustment pairs into one array for the callout's format interface. When
// an interface is missing or the callout has no points, it returns quietly and the callout is made
// without them.
void ZCreateCalloutFilter::_applyAdjustments() {
    zv_comptr<oldapi::VuxShape> shape;
    zv_comptr<IUnknown> callout;
    zv_comptr<IVuxCalloutFormat> format;
    if (FAILED(_dummyShape(shape.put())) || FAILED(shape->get_Callout(callout.put())) || !callout ||
        FAILED(callout->QueryInterface(iids::IVuxCalloutFormat, format.putVoid())) || !format)
        return;
    int32_t points = 0;
    if (FAILED(format->get_PointCount(points)) || points <= 0) return;
    // Two pairs a point (its x and y), and never more than the record holds.
    const int32_t pairs = int32_t(std::min<int64_t>(2 * int64_t(points), VuxRubberStruct::kAdjustPairs));
    int32_t values[2 * VuxRubberStruct::kAdjustPairs];
    for (int32_t i = 0; i < pairs; ++i) {
        // The present mark goes first, then its value: pair 1 fills values[2] and values[3].
        values[2 * i] = m_rubber.adjust[i].present;
        values[2 * i + 1] = m_rubber.adjust[i].value;
    }
    format->SetAdjustValues(values, 2 * pairs);
}

void ZCreateCalloutFilter::ExitFilter() {
    // Painting stops before the geometry and the dummy it draws are dropped.
    m_session.endPaint();
    ResetMouseCursor(kResetCursorShift, m_session.cur().x(), m_session.cur().y());
    m_rubber = VuxRubberStruct();
    m_tracker.reset();
    // Uncommitted unless the release finished it: the provisional callout goes.
    m_session.cancel();
    m_dummy.reset();
    CalloutCreateShareInfo* record = _shareInfo();
    // A locked record stays active, so the next press draws another callout; an unlocked one is
    // disarmed after a single use.
    if (record && !record->isLock()) record->clear();
}

// ---- drawing -------------------------------------------------------------------------------

void ZCreateCalloutFilter::_eraseWithDummy() {
    zv_comptr<oldapi::VuxShape> shape;
    zv_comptr<IVuxShapeEx> ex;
    if (FAILED(_dummyShape(shape.put())) || FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex)
        return;
    zpt::PainterExt* painter = nullptr;
    if (FAILED(GetGpHandle(&painter, false)) || !painter) return;
    ex->DrawDummyRubber(painter, m_rubber);
    // Pairs with the successful GetGpHandle above and passes the same flag; the earlier returns
    // hold no painter.
    ReleaseGpHandle(painter, false);
}

HRESULT ZCreateCalloutFilter::gesturePaint(zpt::PainterExt* painter) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!painter || !ctl) return status::S_FALSE_;
    AbstractContext* context = ctl->getContext();
    drawing::ShapeVisual* visual = m_dummy ? getShapeVisual(m_dummy.get(), context) : nullptr;
    if (!visual) return status::S_FALSE_;
    // The callout is drawn only where its workspace is.
    zv_comptr<IZOpWorkSpace> workspace;
    QRect area;
    // The clip is the workspace under the press point, not under the pointer, so a callout dragged
    // past its edge is cut off there. When that workspace or its area cannot be had, the callout
    // is painted unclipped.
    const bool clipped = SUCCEEDED(ctl->getOpWorkSpace(QPointF(m_session.start()), workspace.put())) && workspace &&
                         SUCCEEDED(workspace->GetWorkSpaceRect(area));
    // The clip is narrowed before painter->save(), so restore() does not undo it; the old one is
    // kept here and put back by hand at the end.
    const QPainterPath savedClip = clipped ? painter->clipPath() : QPainterPath();
    if (clipped) painter->setClipRect(QRectF(area), Qt::IntersectClip);
    // The painter serves every drawer of the band: the opacity stays ours.
    painter->save();
    painter->setOpacity(kRubberOpacity);
    DelegateRubberRenderModel model(visual, context, nullptr, m_rubber);
    model.paint(painter, ZDrawingEnvParam());
    painter->restore();
    if (clipped) painter->setClipPath(savedClip, Qt::ReplaceClip);
    return status::kNotHandled;
}

// ---- keyboard, characters, commands ----------------------------------------------------------

HRESULT ZCreateCalloutFilter::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    switch (key) {
    case vk::kBack:
    case vk::kDelete:
        // While a callout is drawn the key is swallowed; otherwise it is passed on as not handled
        // after the tool has been left.
        if (m_session.isOpen()) return status::S_OK_;
        // A locked tool stays armed.
        ExitFilter();
        return status::kNotHandled;
    case vk::kReturn:
    case vk::kSpace:
        // Only the key's release finishes the callout, at the last pointer position and through
        // the same gestureDrop as the mouse; the key's press is just swallowed.
        if (ev == keyev::kKeyUp && m_session.isOpen()) m_session.dropBy(ZGestureDriver::kKeyDrop, ss, m_session.cur());
        return status::S_OK_;
    case vk::kMenu:
        // Alt changes the snapping without a pointer move, so the geometry is computed again at
        // once for the current point.
        if (m_session.isOpen()) {
            m_session.trackModifiers(ss);
            _track(ss, m_session.cur().x(), m_session.cur().y());
        }
        return status::S_OK_;
    case vk::kEscape:
        if (ev != keyev::kKeyUp) return status::S_OK_;
        // Needs the dummy and the tracked geometry, so it runs before the tool is cancelled.
        if (m_session.isOpen() && m_rubber.flags != 0) _eraseWithDummy();
        _cancelTool();
        return status::S_OK_;
    default:
        // An armed tool keeps the other keys from the selection.
        return status::S_OK_;
    }
}

HRESULT ZCreateCalloutFilter::OnWideChar(uint32_t) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    // A typed character gives up the tool unless a drag is running; it is consumed in both cases.
    if (!m_session.dragging()) _cancelTool();
    return status::S_OK_;
}

HRESULT ZCreateCalloutFilter::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    // Commands are swallowed while a callout is being drawn, so none can run inside its open step.
    if (m_session.isOpen()) return status::S_OK_;
    if (!pump) return status::S_FALSE_;
    // The gallery item whatever the command: only choosing the armed one again is the tool's.
    QVariant value(0);
    pump->GetData(&group, pumpkey::value(cmdid::kDynamicShape), 0, &value);
    const uint32_t item = value.toUInt();
    CalloutCreateShareInfo* record = _shareInfo();
    // The item value carries the group in its high 16 bits and the item in its low 16: 0x00020005
    // is group 2, item 5. Any other choice is passed on as not handled.
    if (id != cmdid::kDynamicShape || int32_t(item >> 16) != record->getGrpIdx() ||
        int32_t(item & 0xFFFF) != record->getItemIdx())
        return status::kNotHandled;
    // Choosing the armed item again with this option locks the record, so ExitFilter no longer
    // clears it.
    if (opt == cmdopt::kKeepArmed) record->lock();
    return status::S_OK_;
}

HRESULT ZCreateCalloutFilter::Get(const GUID&, uint32_t id, void*, void* out) {
    if (!out || !_checkShareInfoValid() || !isGalleryCommand(id & 0xFFFF)) return status::kNotHandled;
    // Packs the armed item the way OnCommand unpacks it: group 2, item 5 gives 0x00020005. The
    // mask keeps an item of -1 from overwriting the group's bits.
    CalloutCreateShareInfo* record = _shareInfo();
    *static_cast<int32_t*>(out) =
        int32_t((uint32_t(record->getGrpIdx()) << 16) | (uint32_t(record->getItemIdx()) & 0xFFFF));
    return status::kNotHandled;
}

bool ZCreateCalloutFilter::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) {
    CalloutCreateShareInfo* record = _shareInfo();
    // Tested before the workspace lookup, so an idle tool does not block the handle tools.
    if (!record || !record->isActive()) return false;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IZOpWorkSpace> workspace;
    if (!ctl || FAILED(ctl->getOpWorkSpace(pt, workspace.put())) || !workspace) return false;
    QRect area;
    return SUCCEEDED(workspace->GetWorkSpaceRect(area)) && area.contains(pt.toPoint());
}

// ---- reset -------------------------------------------------------------------------------------

HRESULT ZCreateCalloutFilter::Reset() {
    // Disarmed while drawing: no transaction, capture or band is left behind.
    if (m_session.isOpen()) {
        m_session.endPaint();
        m_session.cancel();
    }
    m_rubber = VuxRubberStruct();
    m_tracker.reset();
    m_dummy.reset();
    m_calloutMade = false;
    m_previousRange.reset();
    m_madeCallout.reset();
    // Unlike ExitFilter, this takes the filter out whether or not the record is locked, and only
    // after the gesture's references are gone.
    _unregisterFilter();
    return status::S_OK_;
}
