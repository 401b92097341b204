#include "create/create_polygon_filter.h"

#include "frame/dg_trans_caption.h"
#include "host/cursor_codes.h"
#include "host/layer_units.h"

namespace {

constexpr char kContext[] = "vux_dguil";
constexpr VUX_ShiftState kResetCursorShift = 0x8;
constexpr int kReleaseNotify = 771;

}  // namespace

ZCreatePolygonFilter::ZCreatePolygonFilter() = default;

ZCreatePolygonFilter::~ZCreatePolygonFilter() { m_session.cancel(); }

HRESULT ZCreatePolygonFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMsgHandler<IZSharedMsgHandler>::_InternalQueryInterface(iid, out);
}

// ---- mouse -------------------------------------------------------------------------------

HRESULT ZCreatePolygonFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // A release the host refused is asked for again once the drawing is over.
    m_session.releaseKeptGrab();
    if (!_checkShareInfoValid()) return status::kNotHandled;
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    SetCursor(cursorcode::kCross);
    m_placing = layerunit::clampPoint(x, y);
    return m_session.route(ev, ss, x, y);
}

HRESULT ZCreatePolygonFilter::gestureHover(VUX_ShiftState ss, const QPoint& pt) {
    OnMouseMove(ss, pt.x(), pt.y());
    return status::S_OK_;
}

GestureDrop ZCreatePolygonFilter::gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool) {
    if (ev == ZGestureDriver::kOwnDrop) return _endFreeform();
    if (m_endOnRelease) {
        m_endOnRelease = false;
        return _endFreeform();
    }
    OnLRButtonUp(ss, pt.x(), pt.y());
    if (m_closing) {
        m_closing = false;
        return _endFreeform();
    }
    return GestureDrop::unchanged();
}

HRESULT ZCreatePolygonFilter::gestureDropped(VUX_MouseEvent, VUX_ShiftState, const QPoint&, HRESULT settled) {
    if (!m_ending) return settled;
    m_ending = false;
    _afterFreeform(settled);
    _end();
    PolygonCreateShareInfo* record = _shareInfo();
    if (record && !record->isLock()) record->clear();
    // A freeform the host refused ends the drawing as one that was made.
    return status::S_OK_;
}

HRESULT ZCreatePolygonFilter::gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    if (create_document::refusesCreation(boundLayer())) {
        // Nothing is made of what was drawn.
        m_session.endPaint();
        _end();
        PolygonCreateShareInfo* record = _shareInfo();
        if (record && !record->isLock()) record->clear();
        return status::S_OK_;
    }
    autoTest_UilTool_Record(kVertexRecordAction);
    if (ss & shift::kNoSelect) m_endOnRelease = true;
    IZOpWorkSpace* workspace = m_session.workspaceAt(pt);
    if (!workspace || !_inDrawingArea(m_placing)) {
        if (workspace) workspace->Release();
        finishFreeform();
        return status::S_OK_;
    }
    if (m_session.isOpen())
        m_session.holdWorkspace(workspace);
    else
        m_session.begin(ev, ss, pt, workspace);
    OnLRButtonDown(ss, pt.x(), pt.y());
    return status::S_OK_;
}

HRESULT ZCreatePolygonFilter::OnLRButtonDown(VUX_ShiftState ss, int x, int y) {
    m_session.beginPaint();
    if (m_points.isEmpty()) {
        _prepareInsert();
        // The first vertex is where the press is, never snapped.
        m_points.append(layerunit::clampPoint(x, y));
        m_session.capture(ZGestureSession::kMouseGrab, x, y);
        m_session.capture(ZGestureSession::kMouseCapture, x, y);
        m_session.enterCaptureState(GetUilControl());
        ResetSnapTool(x, y, VuxShapeIdSet());
    } else {
        _adjustPoint(ss, m_placing, m_points);
        if (_isNearFirstVertex(m_placing)) {
            _append(m_points.first());
            finishFreeform();
            return status::S_OK_;
        }
        _append(m_placing);
        m_placing = m_session.cur();
    }
    return status::kNotHandled;
}

HRESULT ZCreatePolygonFilter::OnLRButtonUp(VUX_ShiftState, int, int) {
    if (!m_session.isOpen()) return status::S_OK_;
    SetCursor(cursorcode::kCross);
    // Closed: the release's drop makes the freeform.
    if (_isNearFirstVertex(m_points.last())) {
        _append(m_points.first());
        m_closing = true;
    }
    return status::S_OK_;
}

HRESULT ZCreatePolygonFilter::OnMouseMove(VUX_ShiftState ss, int, int) {
    if (!m_session.isOpen()) return status::kNotHandled;
    // Freehand sampling while the button is down, before any drag start.
    if (m_session.buttonHeld()) {
        SetCursor(cursorcode::kScribble);
        if (!m_points.isEmpty() && isNextSample(m_points.last(), m_placing)) {
            // Freehand vertices are where the pointer went, never snapped.
            _append(m_placing);
            doRubber();
            autoTest_UilTool_Record(kVertexRecordAction);
            return status::S_OK_;
        }
    } else {
        SetCursor(cursorcode::kCross);
    }
    _adjustPoint(ss, m_placing, m_points);
    doRubber();
    return status::S_OK_;
}

void ZCreatePolygonFilter::_append(const QPoint& pt) {
    m_points.append(layerunit::clamp(pt));
    m_types.append(freeform::kStraight);
}

// ---- the freeform ---------------------------------------------------------------------------------

void ZCreatePolygonFilter::finishFreeform() { _dropFreeform(); }

GestureDrop ZCreatePolygonFilter::_endFreeform() {
    m_ending = true;
    m_session.endPaint();
    // A trailing duplicate, from a double click say, is no segment.
    if (m_points.size() > 1 && m_points.last() == m_points[m_points.size() - 2]) {
        m_points.removeLast();
        m_types.removeLast();
    }
    return m_points.size() > 1 ? CreateFreeform() : GestureDrop::unchanged();
}

GestureDrop ZCreatePolygonFilter::CreateFreeform() {
    if (!m_session.isOpen() || m_points.size() < 2) return GestureDrop::unchanged(status::S_FALSE_);
    return _makeFreeform(ZDgTransCaption::tr(kContext, "Insert Freeform", "DgUil_InsertFreeForm"), m_points, m_types,
                         0);
}

void ZCreatePolygonFilter::_end() {
    // Uncommitted unless the freeform was made; the grab and the captures go with it.
    m_session.cancel();
    m_points.clear();
    m_types.clear();
    m_endOnRelease = m_closing = false;
}

HRESULT ZCreatePolygonFilter::gesturePaint(zpt::PainterExt* painter) {
    if (!painter) return status::kPointer;
    if (!m_session.isOpen() || m_points.isEmpty()) return status::S_FALSE_;
    const RubberScope rubber = _rubberScope(painter);
    painter->setPen(rubberPen());
    painter->drawPolyline(QPolygonF(QPolygon(m_points)));
    if (m_placing != m_points.last()) painter->drawLine(QLineF(m_placing, m_points.last()));
    return status::kNotHandled;
}

// ---- keyboard, notifications, reset ------------------------------------------------------------------

HRESULT ZCreatePolygonFilter::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    // A release the host refused is asked for again once the drawing is over.
    m_session.releaseKeptGrab();
    if (!_checkShareInfoValid()) return status::kNotHandled;
    switch (key) {
    case vk::kShift:
        // The pointer's vertex follows the new modifiers at once.
        if (m_session.isOpen() && ss != m_session.modifiers()) {
            m_placing = m_session.cur();
            m_session.trackModifiers(ss);
            OnMouseMove(ss, m_placing.x(), m_placing.y());
        }
        break;
    case vk::kReturn:
    case vk::kEscape:
        // Both make what was drawn and disarm the tool.
        if (ev != keyev::kKeyUp) break;
        if (PolygonCreateShareInfo* record = _shareInfo()) record->unLock();
        finishFreeform();
        break;
    case vk::kBack:
    case vk::kDelete:
        if (ev != keyev::kKeyUp) break;
        if (!m_session.isOpen()) return status::kNotHandled;
        // The vertex goes with the type of the segment ending there.
        if (m_points.size() > 1) {
            m_points.removeLast();
            m_types.removeLast();
            _adjustPoint(ss, m_placing, m_points);
            doRubber();
        }
        break;
    default:
        break;
    }
    return status::S_OK_;
}

HRESULT ZCreatePolygonFilter::OnNotify(int code, uint64_t, int64_t) {
    if (!_checkShareInfoValid() || code != kReleaseNotify || !m_session.isOpen()) return status::kNotHandled;
    _append(_isNearFirstVertex(m_placing) ? m_points.first() : m_placing);
    finishFreeform();
    return status::S_OK_;
}

HRESULT ZCreatePolygonFilter::Reset() {
    // Disarmed while drawing: no transaction, capture or band is left behind.
    if (m_session.isOpen()) m_session.endPaint();
    _end();
    if (_unregisterFilter()) ResetMouseCursor(kResetCursorShift, m_placing.x(), m_placing.y());
    return status::S_OK_;
}
