/*
 * Draws a straight line or arrow by dragging and makes it a shape in one undo step. The session
 * calls gesturePress, the moves, gestureDrop and gestureDropped in that order; _adjustLine keeps
 * m_lineStart and m_lineEnd up to date with snapping and the modifiers, and both the rubber and
 * CreateLine read them. gestureDrop leaves its outcome in m_dropped and m_lineMade for
 * gestureDropped, which repaints and exits. The share-info record decides between a gallery item
 * and a plain line, and whether the tool stays armed; OnCommand and Get answer the host's buttons
 * from the same record.
 */
#include "create/create_line_filter.h"

#include <algorithm>
#include <cstdlib>

#include "frame/dg_trans_caption.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/connector_edit.h"
#include "host/cursor_codes.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/line_format.h"
#include "host/painter.h"
#include "host/popup_shape.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/shape_factory.h"
#include "host/workspace.h"

namespace {

constexpr char kContext[] = "vux_dguil";
constexpr VUX_ShiftState kResetCursorShift = 0x8;
constexpr uint32_t kRubberColor = 0xFF000000;
constexpr int32_t kFlipH = 0;
constexpr int32_t kFlipV = 1;
// The frame kind of a line's frame: it keeps the line's own geometry.
constexpr int32_t kLineFrameKind = 7;

// The gallery commands carry their item in the data pump: group << 16 | item.
bool isGalleryCommand(uint32_t id) { return id == cmdid::kDynamicShape || id == cmdid::kGalleryItem; }

// The button of each command: the record's gallery group and item that stand for it.
struct ButtonRow {
    uint32_t cmdId;
    int32_t grpIdx, itemIdx;
};

// Item 0 is the plain line and item 1 the arrow, which agrees with the caption test in CreateLine.
constexpr ButtonRow kButtons[] = {
    {cmdid::kInsertLine, 0, 0},
    {cmdid::kInsertArrow, 0, 1},
};

// Turns a successful query that yields null into kNoInterface, so callers may use the pointer
// after testing the result alone.
template <class T>
HRESULT queryNonNull(IUnknown* from, const GUID& iid, T** out) {
    *out = nullptr;
    const HRESULT hr = from->QueryInterface(iid, reinterpret_cast<void**>(out));
    if (FAILED(hr)) return hr;
    return *out ? hr : status::kNoInterface;
}

}  // namespace

ZCreateLineFilter::ZCreateLineFilter() = default;

ZCreateLineFilter::~ZCreateLineFilter() { m_session.cancel(); }

HRESULT ZCreateLineFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMsgHandler<IZSharedMsgHandler>::_InternalQueryInterface(iid, out);
}

// Finding a workspace is not enough: the point, rounded to whole units, must also lie in its
// rectangle. Any failed call counts as a miss.
bool ZCreateLineFilter::hitsWorkspace(ZUilBase& filter, const QPointF& pt) {
    drawing::ShapeTreeControl* ctl = filter.getShapeTreeControl();
    zv_comptr<IZOpWorkSpace> workspace;
    if (!ctl || FAILED(ctl->getOpWorkSpace(pt, workspace.put())) || !workspace) return false;
    QRect area;
    return SUCCEEDED(workspace->GetWorkSpaceRect(area)) && area.contains(pt.toPoint());
}

QPen ZCreateLineFilter::rubberPen() {
    QPen pen{QColor::fromRgba(kRubberColor)};
    // Width 0 makes a cosmetic pen in Qt, one pixel wide at every zoom.
    pen.setWidth(0);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

bool ZCreateLineFilter::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) {
    return _checkShareInfoValid() && hitsWorkspace(*this, pt);
}

// ---- mouse -------------------------------------------------------------------------------

HRESULT ZCreateLineFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    SetCursor(cursorcode::kCross);
    return m_session.route(ev, ss, x, y);
}

HRESULT ZCreateLineFilter::gesturePress(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    // A press while a line is drawn changes nothing.
    if (m_session.isOpen()) return status::S_OK_;
    autoTest_UilTool_Record(kPressRecordAction);
    IZOpWorkSpace* workspace = m_session.workspaceAt(pt);
    m_session.holdWorkspace(workspace);
    if (!workspace) return ExitFilter();
    OnLRButtonDown(ss, pt.x(), pt.y());
    return status::S_OK_;
}

GestureDrop ZCreateLineFilter::gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool) {
    m_dropped = Dropped::Nothing;
    m_lineMade = false;
    if (!m_session.isOpen()) return GestureDrop::unchanged();
    HRESULT hr = status::S_FALSE_;
    if (ev == ZGestureDriver::kKeyDrop) {
        m_dropped = Dropped::ByKey;
        // Enter or Space: the line as drawn; before any move, the press point's.
        if (!m_moved) _adjustLine(ss, pt);
        // With the pointer on the line's start there is nothing to make: hr stays S_FALSE and only
        // the view is repainted.
        if (pt == m_session.start())
            Invalidate(nullptr);
        else
            hr = CreateLine();
    } else {
        m_dropped = Dropped::Released;
        hr = OnLRButtonUp(ss, pt.x(), pt.y());
    }
    // S_FALSE also passes SUCCEEDED but means no line was made, so the result is compared with
    // S_OK itself.
    m_lineMade = hr == status::S_OK_;
    return GestureDrop::ofWrite(hr);
}

HRESULT ZCreateLineFilter::gestureDropped(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&, HRESULT settled) {
    const Dropped dropped = m_dropped;
    m_dropped = Dropped::Nothing;
    if (m_lineMade) {
        m_lineMade = false;
        // The captures go as soon as the line's step is ended.
        m_session.conclude();
        if (SUCCEEDED(settled)) _repaintMade(m_previousRange.get(), m_madeLine.get());
    }
    // Released on every outcome, so no shape or selection range is held after the gesture.
    m_previousRange.reset();
    m_madeLine.reset();
    if (dropped == Dropped::Released) SetScrollRepeat(false);
    ExitFilter();
    // The host also handles the right button's release.
    return ev == mouse::kRButtonUp ? status::kNotHandled : status::S_OK_;
}

HRESULT ZCreateLineFilter::OnLRButtonDown(VUX_ShiftState ss, int x, int y) {
    m_session.beginPaint();
    m_session.capture(ZGestureSession::kMouseCapture, x, y);
    ResetSnapTool(x, y, VuxShapeIdSet());
    QPoint press(x, y);
    m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
    m_snapTool.AdjustPoint(press, nullptr, nullptr, 0);
    // The line starts at the snapped press; the pointer stays where it is.
    m_session.beginAt(press, ZGestureDriver::PressPlaces::Start);
    // Nothing is drawn until the first move.
    m_lineStart = m_lineEnd = m_session.start();
    // While this is false _adjustLine has not run for the drag, so the drop has to call it first.
    m_moved = false;

    // Preparing the factory is optional: if a query fails, the line is still drawn.
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IUnknown> layerShape;
    zv_comptr<IZShapeFactory> factory;
    if (ctl && SUCCEEDED(ctl->getLayerShape(layerShape.put())) && layerShape &&
        SUCCEEDED(layerShape->QueryInterface(iids::IZShapeFactory, factory.putVoid())) && factory)
        factory->PrepareConnectorInsert();
    m_session.enterCaptureState(GetUilControl());
    return status::S_OK_;
}

void ZCreateLineFilter::_adjustLine(VUX_ShiftState ss, const QPoint& pt) {
    // Read afresh from the session rather than from m_lineStart, which Ctrl may have moved;
    // otherwise the mirrored start would drift with each move.
    QPoint start = m_session.start();
    QPoint end = pt;
    m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
    m_snapTool.AdjustPoint(end, nullptr, nullptr, 0);
    m_snapTool.AdjustPoint(start, nullptr, nullptr, 0);
    // Shift comes after the snap, so the angle wins over the snapped place, and before Ctrl, so
    // the mirrored half keeps the same angle.
    if (ss & shift::kShift) end = constrainLineAngle(start, end);
    // Ctrl: the press point is the middle of the line.
    if (ss & shift::kCtrl) start = layerunit::clampPoint(2LL * start.x() - end.x(), 2LL * start.y() - end.y());
    // With Ctrl, a press at (100, 100) and an end at (160, 130) give a start at (40, 70). The sum
    // is done in 64 bits and then clamped, so doubling a large coordinate does not overflow an
    // int.
    m_lineStart = start;
    m_lineEnd = end;
}

HRESULT ZCreateLineFilter::OnMouseMove(VUX_ShiftState ss, int x, int y) {
    if (!m_session.isOpen()) return status::S_OK_;
    // A modifier change counts as a move even with the pointer still, which is how OnKeyboard gets
    // the line redrawn.
    if (m_session.cur() == m_session.prev() && ss == m_session.prevModifiers()) return status::S_OK_;
    m_moved = true;
    _adjustLine(ss, m_session.cur());
    if (m_lineStart != m_lineEnd) doRubber();
    _followAutoScroll(x, y);
    return status::S_OK_;
}

HRESULT ZCreateLineFilter::OnLRButtonUp(VUX_ShiftState ss, int x, int y) {
    // Without a move the line is still the press point's: it joins the release point.
    if (!m_moved) _adjustLine(ss, QPoint(x, y));
    QPoint snapped = layerunit::clamp(QPoint(x, y));
    m_snapTool.AdjustPoint(snapped, nullptr, nullptr, 0);
    const QPoint press = m_session.start();
    // Both the snapped and the plain release must differ from the start, so a click makes no line.
    // If a press at (103, 98) snapped to (100, 100), a release at the same place snaps there again
    // and S_FALSE is returned.
    if (snapped != press && layerunit::clamp(QPoint(x, y)) != press) return CreateLine();
    return status::S_FALSE_;
}

HRESULT ZCreateLineFilter::ExitFilter() {
    m_session.endPaint();
    // Uncommitted unless CreateLine finished the gesture; the captures go with it.
    m_session.cancel();
    m_moved = false;
    LineCreateShareInfo* record = _shareInfo();
    // A locked tool keeps its cursor and record, ready for the next line.
    if (record && !record->isLock()) {
        ResetMouseCursor(kResetCursorShift, m_session.cur().x(), m_session.cur().y());
        record->clear();
    }
    return status::S_OK_;
}

// ---- the line -------------------------------------------------------------------------------

HRESULT ZCreateLineFilter::CreateLine() {
    LineCreateShareInfo* record = _shareInfo();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!record || !ctl || !m_session.isOpen()) return status::kFail;
    // Left before the step is opened, so a line without length adds no undo step.
    if (m_lineStart == m_lineEnd) return status::S_FALSE_;

    // Its handles are repainted once the line stands.
    m_previousRange.reset();
    {
        // Read before the new line is selected below, as that changes the selection. If no
        // selection can be had, the range stays null and creation goes on.
        zv_comptr<IZSelection> selection;
        if (SUCCEEDED(ctl->getSelection(selection.put())) && selection)
            selection->get_ShapeRange(m_previousRange.put());
    }
    zv_comptr<IUnknown> layerShape;
    HRESULT hr = ctl->getLayerShape(layerShape.put());
    if (FAILED(hr)) return hr;
    if (!layerShape) return status::kFail;

    const bool arrow = record->getItemIdx() != 0;
    hr = m_session.openStep(arrow ? ZDgTransCaption::tr(kContext, "Insert Arrow", "DgUil_InsertArrow")
                                  : ZDgTransCaption::tr(kContext, "Insert Line", "DgUil_InsertLine"),
                            VuxCommitTrans_Normal);
    // From here on a plain return is enough on failure: the step is not concluded, and ExitFilter
    // cancels the gesture.
    if (FAILED(hr)) return hr;

    // The corners are sorted, whatever way the drag went. From (300, 50) to (100, 200) the box
    // runs from (100, 50) to (300, 200), and only the horizontal flip follows.
    const QRectF box(QPointF(std::min(m_lineStart.x(), m_lineEnd.x()), std::min(m_lineStart.y(), m_lineEnd.y())),
                     QPointF(std::max(m_lineStart.x(), m_lineEnd.x()), std::max(m_lineStart.y(), m_lineEnd.y())));
    zv_comptr<oldapi::VuxShape> shape;
    hr = _makeShape(layerShape.get(), box, shape.put());
    if (FAILED(hr)) return hr;
    zv_comptr<IVuxShapeEx> ex;
    hr = queryNonNull(shape.get(), iids::IVuxShapeEx, ex.put());
    if (FAILED(hr)) return hr;

    // Made from the box's top-left to its bottom-right, then flipped into the drag's direction.
    if (m_lineEnd.x() < m_lineStart.x() && FAILED(hr = shape->Flip(kFlipH))) return hr;
    if (m_lineEnd.y() < m_lineStart.y() && FAILED(hr = shape->Flip(kFlipV))) return hr;
    // For that drag the frame is 200 wide and 150 high. The differences are taken in 64 bits
    // because two int coordinates can lie further apart than an int holds.
    QRect frame = layerunit::rect(int64_t(box.left()), int64_t(box.top()),
                                  std::abs(int64_t(m_lineEnd.x()) - m_lineStart.x()),
                                  std::abs(int64_t(m_lineEnd.y()) - m_lineStart.y()));
    // A level or upright line has a side of zero length, which would make the frame empty.
    ensureRectNotEmpty(frame);
    hr = ex->SetRect(frame, kLineFrameKind);
    if (FAILED(hr)) return hr;
    IZOpWorkSpace* workspace = m_session.workspace();
    hr = workspace ? workspace->SelectShape(shape.get(), oldapi::kVuxTrue) : shape->Select(oldapi::kVuxTrue);
    if (FAILED(hr)) return hr;

    // Stored only after every call has succeeded, so a failed line leaves nothing for
    // gestureDropped to repaint.
    m_madeLine = ex;
    return status::S_OK_;
}

HRESULT ZCreateLineFilter::_makeShape(IUnknown* layerShape, const QRectF& box, oldapi::VuxShape** out) {
    LineCreateShareInfo* record = _shareInfo();
    IZPopupShape* item = record->getPopupShape();
    // Without a complete gallery choice the host's plain line is used, and its arrowheads are set
    // from the command. A gallery item keeps the ones it comes with. The record is not tested for
    // null, since CreateLine has done so.
    if (record->getGrpIdx() == -1 || record->getItemIdx() == -1 || !item) {
        zv_comptr<IVuxLayerShapes> shapes;
        HRESULT hr = queryNonNull(layerShape, iids::IVuxLayerShapes, shapes.put());
        if (FAILED(hr)) return hr;
        hr = shapes->AddLine(float(box.left()), float(box.top()), float(box.right()), float(box.bottom()), out);
        if (FAILED(hr)) return hr;
        if (!*out) return status::kFail;
        return _setArrowheads(*out);
    }
    zv_comptr<IZShapeFactory> factory;
    HRESULT hr = queryNonNull(layerShape, iids::IZShapeFactory, factory.put());
    if (FAILED(hr)) return hr;
    zv_comptr<IZPopupShape> held(item);  // held for the call
    zv_comptr<IUnknown> made;
    hr = factory->AddGalleryItem(record->getGrpIdx(), record->getItemIdx(), 0, item, 0, &box, made.put());
    if (FAILED(hr)) return hr;
    if (!made) return status::kFail;
    return queryNonNull(made.get(), iids::VuxShape, out);
}

HRESULT ZCreateLineFilter::_setArrowheads(oldapi::VuxShape* shape) {
    const uint32_t cmd = _shareInfo()->getCmdID();
    // Other commands keep the host's arrowheads.
    if (cmd != cmdid::kInsertLine && cmd != cmdid::kInsertArrow) return status::S_OK_;
    zv_comptr<oldapi::VuxLineFormat> line;
    HRESULT hr = shape->get_Line(line.put());
    if (FAILED(hr)) return hr;
    if (!line) return status::kNoInterface;
    if (cmd == cmdid::kInsertLine) {
        hr = line->put_EndArrowheadStyle(oldapi::arrowhead::kNone);
        return FAILED(hr) ? hr : line->put_BeginArrowheadStyle(oldapi::arrowhead::kNone);
    }
    hr = line->put_BeginArrowheadStyle(oldapi::arrowhead::kNone);
    if (FAILED(hr)) return hr;
    // An end arrowhead the host gives lines already is kept.
    int32_t end = oldapi::arrowhead::kNone;
    hr = line->get_EndArrowheadStyle(end);
    if (FAILED(hr) || end != oldapi::arrowhead::kNone) return hr;
    if (FAILED(hr = line->put_EndArrowheadLength(oldapi::arrowhead::kMedium))) return hr;
    if (FAILED(hr = line->put_EndArrowheadStyle(oldapi::arrowhead::kTriangle))) return hr;
    return line->put_EndArrowheadWidth(oldapi::arrowhead::kMedium);
}

HRESULT ZCreateLineFilter::gesturePaint(zpt::PainterExt* painter) {
    if (!painter) return status::kPointer;
    // The ends are equal after the press until a move, so nothing is drawn for a plain click.
    if (!m_session.isOpen() || m_lineStart == m_lineEnd) return status::S_FALSE_;
    const RubberScope rubber = _rubberScope(painter);
    painter->setPen(rubberPen());
    painter->drawLine(QLineF(m_lineStart, m_lineEnd));
    return status::kNotHandled;
}

// ---- keyboard, commands ------------------------------------------------------------------------

HRESULT ZCreateLineFilter::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    switch (key) {
    case vk::kReturn:
    case vk::kSpace:
        // The line is made when the key is let go; the key-down is still answered S_OK, as
        // handled.
        if (ev != keyev::kKeyUp) break;
        m_session.dropBy(ZGestureDriver::kKeyDrop, m_session.modifiers(), m_session.cur());
        break;
    case vk::kShift:
    case vk::kControl:
    case vk::kMenu:
        // The line follows the new modifiers at once.
        if (m_session.isOpen()) {
            m_session.trackModifiers(ss);
            OnMouseMove(ss, m_session.cur().x(), m_session.cur().y());
        }
        break;
    case vk::kEscape:
        // Esc acts on any event of the key, unlike Enter and Space, which wait for its release.
        Invalidate(nullptr);
        _cancelTool();
        break;
    default:
        break;
    }
    return status::S_OK_;
}

bool ZCreateLineFilter::_isArmedItem(const GUID& group, uint32_t id, IDataPump* pump) {
    LineCreateShareInfo* record = _shareInfo();
    QVariant value(0);
    // Without a pump the value stays 0, which reads as group 0, item 0.
    if (pump) pump->GetData(&group, pumpkey::value(id), 0, &value);
    // The group is in the high half: 196613 is 0x00030005, so group 3 and item 5.
    const uint32_t item = value.toUInt();
    return int32_t(item >> 16) == record->getGrpIdx() && int32_t(item & 0xFFFF) == record->getItemIdx();
}

HRESULT ZCreateLineFilter::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) {
    if (!_checkShareInfoValid()) return status::kNotHandled;
    if (m_session.isOpen()) return status::S_OK_;
    LineCreateShareInfo* record = _shareInfo();
    const uint32_t armedBy = record->getCmdID();
    bool consumed = false;
    if (id == cmdid::kDynamicShape || (id == cmdid::kGalleryItem && armedBy != cmdid::kDynamicShape)) {
        // The armed gallery item again is the tool's; another one re-arms it through the host.
        consumed = _isArmedItem(group, id, pump);
    } else if (isGalleryCommand(armedBy)) {
        int32_t checked = 0;
        // Get returns kNotHandled even when it has filled in checked, so the value decides. It
        // starts at 0 because Get leaves it alone when no button matches.
        consumed = Get(group, id, nullptr, &checked) == status::kNotHandled && checked != 0;
    } else {
        consumed = id == armedBy;
    }
    if (!consumed) return status::kNotHandled;
    // ExitFilter does not clear a locked record, so the tool outlives the line being made.
    if (opt == cmdopt::kKeepArmed) record->lock();
    return status::S_OK_;
}

// Writes the state through out, which must point to an int32_t, yet answers kNotHandled on every
// path; the caller has to set a default before.
HRESULT ZCreateLineFilter::Get(const GUID&, uint32_t id, void*, void* out) {
    if (!out || !_checkShareInfoValid()) return status::kNotHandled;
    LineCreateShareInfo* record = _shareInfo();
    const uint32_t cmd = id & 0xFFFF;
    if (isGalleryCommand(cmd)) {
        *static_cast<int32_t*>(out) =
            int32_t((uint32_t(record->getGrpIdx()) << 16) | (uint32_t(record->getItemIdx()) & 0xFFFF));
        return status::kNotHandled;
    }
    for (const ButtonRow& row : kButtons)
        if (row.cmdId == cmd && record->getGrpIdx() == row.grpIdx && record->getItemIdx() == row.itemIdx)
            *static_cast<int32_t*>(out) = 1;
    return status::kNotHandled;
}

// ---- reset ---------------------------------------------------------------------------------------

HRESULT ZCreateLineFilter::Reset() {
    // Disarmed while drawing: no transaction, capture or band is left behind.
    if (m_session.isOpen()) {
        m_session.endPaint();
        m_session.cancel();
    }
    m_lineStart = m_lineEnd = QPoint();
    m_moved = false;
    m_dropped = Dropped::Nothing;
    m_lineMade = false;
    m_previousRange.reset();
    m_madeLine.reset();
    // With the registration dropped, the next _shareInfo call that finds the record armed
    // registers the filter again.
    _unregisterFilter();
    return status::S_OK_;
}
