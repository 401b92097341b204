/*
 * Samples the pointer's path while the button is down and turns it into a freeform shape. OnMouse
 * checks the record and hands events to the session, which calls back gesturePress, the moves,
 * gestureDrop and gestureDropped. They share m_points: the press stores the first sample, moves
 * add more, gestureDrop builds the shape from them, and ExitFilter or Reset empties the list.
 * Enter and the host's notice end the drawing through finishScribble instead of a release.
 */
#include "create/create_free_curve_filter.h"

#include <QPolygon>

#include "frame/dg_trans_caption.h"
#include "host/cursor_codes.h"
#include "host/layer_units.h"

namespace {

constexpr char kContext[] = "vux_dguil";
constexpr VUX_ShiftState kResetCursorShift = 0x8;
constexpr int kReleaseNotify = 771;

}  // namespace

ZCreateFreeCurveFilter::ZCreateFreeCurveFilter() = default;

ZCreateFreeCurveFilter::~ZCreateFreeCurveFilter() { m_session.cancel(); }

HRESULT ZCreateFreeCurveFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMsgHandler<IZSharedMsgHandler>::_InternalQueryInterface(iid, out);
}

// ---- mouse -------------------------------------------------------------------------------

HRESULT ZCreateFreeCurveFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // A release the host refused is asked for again once the drawing is over.
    m_session.releaseKeptGrab();
    // Checked after the grab is released, so a grab kept from an earlier drawing is asked for
    // again even once the tool is disarmed.
    if (!_checkShareInfoValid()) return status::kNotHandled;
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    SetCursor(cursorcode::kScribble);
    return m_session.route(ev, ss, x, y);
}

HRESULT ZCreateFreeCurveFilter::gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    // A press while a scribble is drawn changes nothing.
    if (m_session.isOpen()) return status::S_OK_;
    if (create_document::refusesCreation(boundLayer())) return ExitFilter();
    autoTest_UilTool_Record(kSampleRecordAction);
    IZOpWorkSpace* workspace = m_session.workspaceAt(pt);
    if (!workspace) {
        finishScribble();
        return status::S_OK_;
    }
    m_session.begin(ev, ss, pt, workspace);
    OnLRButtonDown(ss, pt.x(), pt.y());
    return status::S_OK_;
}

GestureDrop ZCreateFreeCurveFilter::gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool) {
    // A drop marked kOwnDrop skips OnLRButtonUp, so the scribble is not closed onto its first
    // sample and the points are used as they stand.
    if (ev != ZGestureDriver::kOwnDrop) OnLRButtonUp(ss, pt.x(), pt.y());
    return m_points.size() > 1 ? CreateScribble() : GestureDrop::unchanged();
}

HRESULT ZCreateFreeCurveFilter::gestureDropped(VUX_MouseEvent, VUX_ShiftState, const QPoint&, HRESULT settled) {
    _afterFreeform(settled);
    ExitFilter();
    // A scribble the host refused ends the drawing as one that was made.
    return status::S_OK_;
}

HRESULT ZCreateFreeCurveFilter::OnLRButtonDown(VUX_ShiftState, int x, int y) {
    m_session.beginPaint();
    m_session.capture(ZGestureSession::kMouseCapture, x, y);
    m_session.capture(ZGestureSession::kMouseGrab, x, y);
    // The list is empty here because ExitFilter and Reset clear it, so this becomes the first
    // sample, the one OnLRButtonUp closes to.
    m_points.append(layerunit::clampPoint(x, y));
    _prepareInsert();
    m_session.enterCaptureState(GetUilControl());
    return status::S_OK_;
}

HRESULT ZCreateFreeCurveFilter::OnMouseMove(VUX_ShiftState, int x, int y) {
    if (!m_session.isOpen()) return status::S_OK_;
    doRubber();
    const QPoint pt = layerunit::clampPoint(x, y);
    // Distance is taken from the last stored sample, not the last event, so small moves add up:
    // with a step of 101 units, moves to 40 and 80 along one axis are skipped and 120 is stored.
    if (!m_points.isEmpty() && isNextSample(m_points.last(), pt)) {
        m_points.append(pt);
        autoTest_UilTool_Record(kSampleRecordAction);
    }
    return status::S_OK_;
}

// Closing needs three samples, since two would only give a line back over itself. The first point
// is added again exactly, so three samples become four points and three segments.
HRESULT ZCreateFreeCurveFilter::OnLRButtonUp(VUX_ShiftState, int, int) {
    // Released near its first sample the scribble closes; the release's drop makes it.
    if (m_points.size() >= 3 && isNear(m_points.first(), m_session.cur())) m_points.append(m_points.first());
    return status::S_OK_;
}

// ---- the scribble --------------------------------------------------------------------------------

void ZCreateFreeCurveFilter::finishScribble() { _dropFreeform(); }

GestureDrop ZCreateFreeCurveFilter::CreateScribble() {
    if (!m_session.isOpen() || m_points.size() < 2) return GestureDrop::unchanged(status::S_FALSE_);
    // One curved segment joins each pair of neighbouring points, so the segment list is one
    // shorter than the points: five samples give four entries.
    return _makeFreeform(ZDgTransCaption::tr(kContext, "Insert Scribble", "DgUil_InsertScribble"), m_points,
                         QVector<int32_t>(m_points.size() - 1, freeform::kCurved), 0);
}

HRESULT ZCreateFreeCurveFilter::ExitFilter() {
    m_session.endPaint();
    // Uncommitted unless the scribble was made; the grab and the captures go with it.
    m_session.cancel();
    m_points.clear();
    FreeCurveCreateShareInfo* record = _shareInfo();
    // A locked record stays armed, so the next press can start another scribble; an unlocked one
    // is cleared after a single drawing.
    if (record && !record->isLock()) record->clear();
    return status::S_OK_;
}

HRESULT ZCreateFreeCurveFilter::gesturePaint(zpt::PainterExt* painter) {
    if (!painter) return status::kPointer;
    if (!m_session.isOpen() || m_points.isEmpty()) return status::S_FALSE_;
    const RubberScope rubber = _rubberScope(painter);
    painter->setPen(rubberPen());
    // The rubber joins the samples with straight lines, while the shape that is made gets curved
    // segments.
    painter->drawPolyline(QPolygonF(QPolygon(m_points)));
    return status::kNotHandled;
}

// ---- keyboard, notifications, reset ------------------------------------------------------------------

HRESULT ZCreateFreeCurveFilter::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState) {
    // A release the host refused is asked for again once the drawing is over.
    m_session.releaseKeptGrab();
    if (!_checkShareInfoValid()) return status::kNotHandled;
    if (ev != keyev::kKeyUp) return status::S_OK_;
    switch (key) {
    case vk::kReturn:
        if (m_session.isOpen()) finishScribble();
        break;
    case vk::kEscape: {
        // Nothing is made, and a locked tool is disarmed.
        if (FreeCurveCreateShareInfo* record = _shareInfo()) record->unLock();
        QRect area;
        // The record is unlocked above so that ExitFilter clears it; the workspace is read before
        // ExitFilter cancels the gesture.
        IZOpWorkSpace* workspace = m_session.workspace();
        if (workspace && SUCCEEDED(workspace->GetWorkSpaceRect(area))) Invalidate(&area);
        ExitFilter();
        break;
    }
    case vk::kBack:
    case vk::kDelete:
        return m_session.isOpen() ? status::S_OK_ : status::kNotHandled;
    default:
        break;
    }
    return status::S_OK_;
}

HRESULT ZCreateFreeCurveFilter::OnWideChar(uint32_t) {
    return _checkShareInfoValid() ? status::S_OK_ : status::kNotHandled;
}

HRESULT ZCreateFreeCurveFilter::OnNotify(int code, uint64_t, int64_t) {
    if (!_checkShareInfoValid() || code != kReleaseNotify || !m_session.isOpen()) return status::kNotHandled;
    finishScribble();
    return status::S_OK_;
}

HRESULT ZCreateFreeCurveFilter::Reset() {
    // Disarmed while drawing: no transaction, capture or band is left behind.
    if (m_session.isOpen()) m_session.endPaint();
    m_session.cancel();
    m_points.clear();
    // True only if the filter was still registered, so a repeated Reset leaves the cursor alone.
    if (_unregisterFilter()) ResetMouseCursor(kResetCursorShift, m_session.cur().x(), m_session.cur().y());
    return status::S_OK_;
}
