/*
 * Builds a freeform curve from a series of clicks while a share-info record arms the tool. The
 * first press opens the session and places a point at once; later points are placed at the
 * release. OnMouse stores the event's point in m_placing, and the handlers adjust and use that
 * member rather than their own coordinates. m_points and m_types grow and shrink together, one
 * type per point. Each way of finishing passes through gestureDrop, where the shape is written,
 * and gestureDropped, which then clears the drawing.
 */
#include "create/create_curve_filter.h"

#include "frame/dg_trans_caption.h"
#include "host/cursor_codes.h"
#include "host/layer_units.h"

namespace {

constexpr char kContext[] = "vux_dguil";
constexpr VUX_ShiftState kResetCursorShift = 0x8;
constexpr int kReleaseNotify = 771;
// With this mode CreateCurve adds the pointer's position as a last point; with 0 the points are
// used as placed.
constexpr int32_t kEndAtPointer = 1;

// Ctrl makes the segment that ends at the new point straight.
int32_t segmentType(VUX_ShiftState ss) { return (ss & shift::kCtrl) ? freeform::kStraight : freeform::kCurved; }

}  // namespace

ZCreateCurveFilter::ZCreateCurveFilter() = default;

ZCreateCurveFilter::~ZCreateCurveFilter() { m_session.cancel(); }

HRESULT ZCreateCurveFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMsgHandler<IZSharedMsgHandler>::_InternalQueryInterface(iid, out);
}

// ---- mouse -------------------------------------------------------------------------------

HRESULT ZCreateCurveFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // A release the host refused is asked for again once the drawing is over.
    m_session.releaseKeptGrab();
    if (!_checkShareInfoValid()) return status::kNotHandled;
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    SetCursor(cursorcode::kCross);
    // Taken afresh from each event, so an earlier adjustment does not build up. It must be set
    // before routing, since the handlers read it.
    m_placing = layerunit::clampPoint(x, y);
    return m_session.route(ev, ss, x, y);
}

HRESULT ZCreateCurveFilter::gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    // This is checked on every press, so a refusal in the middle of a curve also drops the points
    // placed so far.
    if (create_document::refusesCreation(boundLayer())) {
        _discard();
        ExitFilter();
        return status::S_OK_;
    }
    autoTest_UilTool_Record(kPressRecordAction);
    // gestureDrop reads this at the release and ends the curve there instead of placing another
    // point.
    if (ss & shift::kNoSelect) m_endOnRelease = true;
    if (!m_session.isOpen()) {
        IZOpWorkSpace* workspace = m_session.workspaceAt(pt);
        if (!workspace) {
            ExitFilter();
            return status::S_OK_;
        }
        m_session.begin(ev, ss, pt, workspace);
        m_session.capture(ZGestureSession::kMouseCapture, pt.x(), pt.y());
        // Keeps the release of this press from placing the same point twice. The next press inside
        // the drawing area clears it.
        m_firstPress = true;
        return OnLRButtonDown(ss, pt.x(), pt.y());
    }
    // Inside the drawing area the point is placed at the release.
    if (_inDrawingArea(m_placing)) {
        m_firstPress = false;
        return status::S_OK_;
    }
    // The curve must be finished before ExitFilter, which discards the points.
    finishCurve(kEndAtPointer);
    ExitFilter();
    return status::S_OK_;
}

GestureDrop ZCreateCurveFilter::gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool) {
    // This drop comes from finishCurve, which has already stored the wanted mode in m_endMode.
    if (ev == ZGestureDriver::kOwnDrop) return _endCurve(m_endMode);
    // Takes priority over placing a point. If the very first press asked for this, only one point
    // exists, so nothing is made and the tool is left.
    if (m_endOnRelease) {
        m_endOnRelease = false;
        if (m_session.isOpen()) {
            m_exitAfterDrop = true;
            return _endCurve(0);
        }
    } else if (m_session.isOpen() && !m_firstPress) {
        // May set m_closing, which is why the flag is tested straight after the call.
        OnLRButtonDown(ss, pt.x(), pt.y());
        if (m_closing) {
            m_closing = false;
            m_exitAfterDrop = true;
            return _endCurve(0);
        }
    }
    return GestureDrop::unchanged();
}

HRESULT ZCreateCurveFilter::gestureDropped(VUX_MouseEvent, VUX_ShiftState, const QPoint&, HRESULT settled) {
    // The drop only placed a point, so the drawing goes on and its points are kept.
    if (!m_ending) return settled;
    m_ending = false;
    _afterFreeform(settled);
    _discard();
    // Set only when a mouse release ends the curve. The callers of finishCurve call ExitFilter
    // themselves.
    if (m_exitAfterDrop) {
        m_exitAfterDrop = false;
        ExitFilter();
    }
    // A curve the host refused ends the drawing as one that was made.
    return status::S_OK_;
}

// Places m_placing, adjusted against the points already there; x and y serve only the snap tool
// and the grab. Called for the first press and for later releases.
HRESULT ZCreateCurveFilter::OnLRButtonDown(VUX_ShiftState ss, int x, int y) {
    m_session.beginPaint();
    if (m_points.isEmpty()) ResetSnapTool(x, y, VuxShapeIdSet());
    _adjustPoint(ss, m_placing, m_points);
    const int32_t type = segmentType(ss);
    if (m_points.isEmpty()) {
        _prepareInsert();
        _append(m_placing, type);
        m_session.capture(ZGestureSession::kMouseGrab, x, y);
        m_session.enterCaptureState(GetUilControl());
    } else if (_isNearFirstPoint(m_placing)) {
        // Closed: the release that placed it ends the curve.
        _append(m_points.first(), type);
        // The exact first point was appended, not the nearby click: A, B, C and a click near A
        // give A, B, C, A. At least three points must already stand for this branch.
        m_closing = true;
    } else {
        _append(m_placing, type);
    }
    return status::S_OK_;
}

HRESULT ZCreateCurveFilter::OnLRButtonUp(VUX_ShiftState, int, int) {
    return m_session.isOpen() ? status::S_OK_ : status::kNotHandled;
}

HRESULT ZCreateCurveFilter::OnMouseMove(VUX_ShiftState ss, int, int) {
    if (!m_session.isOpen()) return status::S_OK_;
    _adjustPoint(ss, m_placing, m_points);
    doRubber();
    return status::S_OK_;
}

// The only place that adds points, which keeps both lists the same length. The type belongs to the
// segment that ends at the point.
void ZCreateCurveFilter::_append(const QPoint& pt, int32_t type) {
    m_points.append(layerunit::clamp(pt));
    m_types.append(type);
}

// ---- the curve ---------------------------------------------------------------------------------

void ZCreateCurveFilter::finishCurve(int32_t endMode) {
    if (!m_session.isOpen()) return;
    // Stored before the drop is started, because gestureDrop reads it from there.
    m_endMode = endMode;
    _dropFreeform();
}

GestureDrop ZCreateCurveFilter::_endCurve(int32_t endMode) {
    if (!m_session.isOpen()) return GestureDrop::unchanged();
    // Set even when there are too few points for a curve, so that gestureDropped still clears the
    // drawing.
    m_ending = true;
    return m_points.size() > 1 ? CreateCurve(endMode) : GestureDrop::unchanged();
}

// Needs two placed points in either mode; the pointer's point added by kEndAtPointer does not
// count towards them.
GestureDrop ZCreateCurveFilter::CreateCurve(int32_t endMode) {
    if (!m_session.isOpen() || m_points.size() < 2) return GestureDrop::unchanged(status::S_FALSE_);
    if (endMode == kEndAtPointer) {
        _adjustPoint(m_session.modifiers(), m_placing, m_points);
        _append(m_placing, freeform::kStraight);
    }
    // No segment ends at the first point, so its type is left out: three points with types 1, 1, 0
    // pass on 1, 0 for their two segments.
    return _makeFreeform(ZDgTransCaption::tr(kContext, "Insert Curve", "DgUil_InsertCurve"), m_points,
                         m_types.mid(1), endMode);
}

void ZCreateCurveFilter::_discard() {
    m_points.clear();
    m_types.clear();
    // Uncommitted unless the curve was made; the grab and the captures go with it.
    m_session.cancel();
}

// Clears the drawing in every case but disarms only an unlocked tool, so a locked one is ready for
// the next curve.
HRESULT ZCreateCurveFilter::ExitFilter() {
    m_session.endPaint();
    _discard();
    m_firstPress = m_endOnRelease = m_closing = false;
    CurveCreateShareInfo* record = _shareInfo();
    if (record && !record->isLock()) record->clear();
    return status::S_OK_;
}

// ---- rubber ---------------------------------------------------------------------------------------

QPainterPath ZCreateCurveFilter::rubberPath(const QVector<QPoint>& placed, const QVector<int32_t>& types,
                                            const QPoint& cur, bool ctrl) {
    // At least one placed point is required, since last() is read below; gesturePaint returns
    // early when there is none.
    QVector<QPointF> points;
    QVector<int32_t> kinds;
    if (placed.size() == 1) {
        points = {placed[0], cur};
        kinds = {freeform::kStraight, freeform::kStraight};
    } else if (placed.size() == 2 && placed[1] == cur) {
        // With the pointer still on the second point there are only two distinct points, so a
        // plain line is enough.
        points = {placed[0], placed[1]};
        kinds = {freeform::kStraight, freeform::kStraight};
    } else {
        for (int i = 0; i < placed.size(); ++i) {
            points.append(placed[i]);
            kinds.append(types.value(i, freeform::kCurved));
        }
        // Skipped when the pointer rests on the last point, which would otherwise add a segment of
        // zero length.
        if (placed.last() != cur) {
            points.append(cur);
            kinds.append(ctrl ? freeform::kStraight : freeform::kCurved);
        }
    }
    QPainterPath path;
    if (points.size() < 2) return path;
    path.moveTo(points[0]);
    if (points.size() == 2) {
        path.lineTo(points[1]);
        return path;
    }
    // The chain holds the start point, then two control points and an end point per segment. For i
    // = 2, at is 3, so the controls are chain[4] and chain[5] and the end is chain[6]. It is
    // computed through all the points, including those joined by straight segments.
    const QVector<QPointF> chain = zpt::convert2Beziers(points);
    for (int i = 1; i < points.size(); ++i) {
        const int at = 3 * (i - 1);
        if (kinds[i] == freeform::kStraight)
            path.lineTo(points[i]);
        else
            path.cubicTo(chain[at + 1], chain[at + 2], chain[at + 3]);
    }
    return path;
}

HRESULT ZCreateCurveFilter::gesturePaint(zpt::PainterExt* painter) {
    if (!painter) return status::kPointer;
    if (!m_session.isOpen() || m_points.isEmpty()) return status::S_FALSE_;
    const RubberScope rubber = _rubberScope(painter);
    const QBrush savedBrush = painter->brush();
    painter->setPen(rubberPen());
    // drawPath would otherwise fill the area the open curve encloses.
    painter->setBrush(QBrush(Qt::NoBrush));
    painter->drawPath(rubberPath(m_points, m_types, m_placing, (m_session.modifiers() & shift::kCtrl) != 0));
    painter->setBrush(savedBrush);
    return status::kNotHandled;
}

// ---- keyboard, notifications, reset ------------------------------------------------------------------

HRESULT ZCreateCurveFilter::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    // A release the host refused is asked for again once the drawing is over.
    m_session.releaseKeptGrab();
    if (!_checkShareInfoValid()) return status::kNotHandled;
    switch (key) {
    case vk::kShift:
    case vk::kControl:
        // The pointer's point follows the new modifiers at once.
        if (m_session.isOpen() && ss != m_session.modifiers()) {
            // Starts again from the pointer's own position, because m_placing was already adjusted
            // under the old modifiers. The comparison above keeps key repeats from redrawing.
            m_placing = m_session.cur();
            m_session.trackModifiers(ss);
            OnMouseMove(ss, m_placing.x(), m_placing.y());
        }
        break;
    case vk::kBack:
    case vk::kDelete:
        if (ev != keyev::kKeyUp) break;
        if (!m_session.isOpen()) return status::kNotHandled;
        // The first point cannot be removed this way. After a removal the pointer's point is
        // adjusted again, since the point before it has changed.
        if (m_points.size() > 1) {
            m_points.removeLast();
            m_types.removeLast();
            _adjustPoint(ss, m_placing, m_points);
            doRubber();
        }
        break;
    case vk::kEscape:
        if (ev != keyev::kKeyUp) break;
        // The curve placed so far is still made; a locked tool is disarmed.
        if (CurveCreateShareInfo* record = _shareInfo()) record->unLock();
        // ExitFilter comes second because it discards the points, and it disarms the tool here
        // because the record has just been unlocked.
        finishCurve(kEndAtPointer);
        ExitFilter();
        break;
    case vk::kReturn:
        if (ev != keyev::kKeyUp) break;
        // Ends the curve like Esc but leaves the lock alone, so a locked tool stays armed.
        finishCurve(kEndAtPointer);
        ExitFilter();
        break;
    default:
        break;
    }
    return status::S_OK_;
}

// Appends the pointer's point itself and therefore finishes with mode 0; kEndAtPointer would add
// that point a second time. One placed point is enough here, as this one makes two.
HRESULT ZCreateCurveFilter::OnNotify(int code, uint64_t, int64_t) {
    if (!_checkShareInfoValid() || code != kReleaseNotify || !m_session.isOpen()) return status::kNotHandled;
    _adjustPoint(m_session.modifiers(), m_placing, m_points);
    _append(_isNearFirstPoint(m_placing) ? m_points.first() : m_placing, segmentType(m_session.modifiers()));
    finishCurve(0);
    ExitFilter();
    return status::S_OK_;
}

HRESULT ZCreateCurveFilter::Reset() {
    // Disarmed while drawing: no transaction, capture or band is left behind.
    if (m_session.isOpen()) m_session.endPaint();
    // Nothing is made from the points, unlike with Esc or Enter.
    _discard();
    m_firstPress = m_endOnRelease = m_closing = false;
    if (_unregisterFilter()) ResetMouseCursor(kResetCursorShift, m_placing.x(), m_placing.y());
    return status::S_OK_;
}
