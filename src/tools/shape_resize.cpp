/*
 * Resizes the selected shapes by a dragged handle. Mouse events go through the gesture session: a
 * drag repaints half-transparent rubbers, a drop writes the frames inside one step. Each paint
 * turns the snapped pointer displacement into m_scale, and the drop takes its sizes from that same
 * m_scale, so the shapes get what was last drawn. Record 0 is the hit shape and supplies the
 * scale, records 1 onward are the selection that is drawn and written; a line is handled through
 * record 0 alone. endResize clears records and scale once the gesture is over.
 */
#include "tools/shape_resize.h"

#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/layer_units.h"
#include "host/connector_route.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/painter.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "tools/connector_rubber_helper.h"
#include "tools/resize_geometry.h"
#include "tools/shape_change_recorder.h"

namespace {

// One tolerance for sides, angles, slopes and frame differences: it catches values that are zero
// but for rounding error.
constexpr double kEpsilon = 1e-12;
constexpr int kFirstHandle = 10;
constexpr int kRingSize = 8;
// The shape-tree control's frame request of a resize.
constexpr int32_t kResizeFrameRequest = 2;
// A document of this kind keeps no incremental backup of tool changes.
constexpr int32_t kNoBackupDocument = 2;
// A host object that fixes one side of the shapes it holds.
constexpr int32_t kTextFlowHost = 2;
// Bits of the change mask: a frame that differs in both sides gives 6.
constexpr int32_t kChangeWidth = 2;
constexpr int32_t kChangeHeight = 4;
// The adjustment block goes to the host as this many int32 values.
constexpr int32_t kAdjustValueCount = 8;
// What the operation delegate is told after the tool resized itself.
constexpr int32_t kResizeDone = 1;
// The flip record's direction argument.
constexpr int32_t kFlipHorizontal = 0;
constexpr int32_t kFlipVertical = 1;

using Edges = ZShapeResize::HandleEdges;

// Handles 10..17, clockwise from the top-left corner.
constexpr Edges kHandleEdges[kRingSize] = {
    {ZShapeResize::kEdgeLeft, ZShapeResize::kEdgeTop},     {ZShapeResize::kEdgeNone, ZShapeResize::kEdgeTop},
    {ZShapeResize::kEdgeRight, ZShapeResize::kEdgeTop},    {ZShapeResize::kEdgeRight, ZShapeResize::kEdgeNone},
    {ZShapeResize::kEdgeRight, ZShapeResize::kEdgeBottom}, {ZShapeResize::kEdgeNone, ZShapeResize::kEdgeBottom},
    {ZShapeResize::kEdgeLeft, ZShapeResize::kEdgeBottom},  {ZShapeResize::kEdgeLeft, ZShapeResize::kEdgeNone},
};

// A side within kEpsilon of 0 counts as 1.
double nonZeroSide(int v) { return std::abs(double(v)) <= kEpsilon ? 1.0 : double(v); }

// Half up: the largest integer not above v + 0.5.
// One axis of keepInRange: the span [lo, lo + size) brought into the range.
void keepSpanInRange(int64_t& lo, int64_t& size, int64_t minSide) {
    // Taking m as 100 and minSide as 10: lo -130 with size 50 ends at -80, which leaves 20 inside,
    // so the span is cut to [-100, -80). With size 35 only 5 would be left, so the size stays and
    // the whole span starts at -100.
    const int64_t m = layerunit::kMax;
    if (lo < -m) {
        const int64_t hi = lo + size;
        if (hi - -m >= minSide) size = hi + m;
        lo = -m;
    }
    // Tested with the lo and size the first step left. With the same numbers, lo 80 and size 50 is
    // cut to 20, while lo 95 leaves only 5, so the span moves to start at 50.
    if (lo + size > m) {
        if (m - lo >= minSide)
            size = m - lo;
        else
            lo = m - size;
    }
}

// The axes are handled independently, in 64 bits: an edge plus a side of two large ints could
// overflow an int.
void keepInRange(QRect& frame, int64_t minSide) {
    int64_t x = frame.left(), w = frame.width(), y = frame.top(), h = frame.height();
    keepSpanInRange(x, w, minSide);
    keepSpanInRange(y, h, minSide);
    frame = QRect(int(x), int(y), int(w), int(h));
}

int roundHalfUp(double v) { return v >= 0 ? layerunit::clamp(v + 0.5) : layerunit::clamp(std::floor(v + 0.5)); }

// Without a visual the result is a null rect with sides of 0, which nonZeroSide turns into 1
// before anything is divided by them.
QRect visualFrame(const drawing::ShapeVisual* visual) {
    return visual ? drawing::QRectF2Rect(visual->boundingRect()) : QRect();
}

bool hasTableIn(const ResizeShapeRecord& r) {
    drawing::AbstractShape* core = r.drawingObject();
    return core && core->hasTable();
}

// Every child passes: groups recursively, SmartArt parts by their own answer.
// Groups nested past the bound do not.
bool isSmartArtGroupResizable(drawing::GroupShape* group, int depth = 0) {
    // The outermost group is depth 0, so groups at depths 0 to kMaxGroupDepth are read. The bound
    // also limits the recursion.
    if (depth > kMaxGroupDepth) return false;
    for (int32_t i = 0; i < group->childCount(); ++i) {
        drawing::AbstractShape* child = group->childAt(i);
        // A missing child is passed over and does not refuse the group.
        if (!child) continue;
        if (drawing::GroupShape* g = child->toGroupShape()) {
            if (!isSmartArtGroupResizable(g, depth + 1)) return false;
        } else if (child->hasSmartArt() && !child->isSmartArtPartResizable()) {
            return false;
        }
    }
    // A group without children gets here too and passes.
    return true;
}

// The longer axis decides, and equal distances count as vertical: from (0, 0), a target at (50,
// -20) is Right and one at (30, 30) is Down.
ZOPLDirection routeDirection(const QPointF& from, const QPointF& to) {
    if (std::abs(to.x() - from.x()) > std::abs(to.y() - from.y()))
        return to.x() < from.x() ? ZOPLDirection_Left : ZOPLDirection_Right;
    return to.y() < from.y() ? ZOPLDirection_Up : ZOPLDirection_Down;
}

// An edge of the other axis, or none, comes back unchanged.
int mirrored(int edge, bool horizontal) {
    if (horizontal) return edge == ZShapeResize::kEdgeLeft ? ZShapeResize::kEdgeRight
                         : edge == ZShapeResize::kEdgeRight ? ZShapeResize::kEdgeLeft : edge;
    return edge == ZShapeResize::kEdgeTop ? ZShapeResize::kEdgeBottom
         : edge == ZShapeResize::kEdgeBottom ? ZShapeResize::kEdgeTop : edge;
}

// A found guide of the guide-line object's answer.
bool isGuide(uint32_t id) { return id != IVuxGuideLine::kNoGuide; }

}  // namespace

ZShapeResize::ZShapeResize() = default;

ZShapeResize::~ZShapeResize() = default;

// ---- events -------------------------------------------------------------------------

void ZShapeResize::OnLeaveUIL() { m_session.endPaint(); }

// Ends the gesture without writing a frame, whichever model was removed, because the records still
// refer to shapes and their visuals.
void ZShapeResize::OnModelRemoved(AbstractModel*) { endResize(1); }

HRESULT ZShapeResize::OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    layerunit::clampInPlace(x, y);
    // Tested before the cursor, entry point and guide line are set up, so a refused entry has
    // nothing to undo.
    if (ss & shift::kNoSelect) return status::S_FALSE_;
    SetCursor(cursorcode::kCross);
    // Kept until endResize; _onMouseMove reports the drag as coming from here rather than from the
    // press.
    m_entryPoint = std::make_unique<QPoint>(x, y);
    InitGuideLine();
    return enterUilCommon(hit, ev, ss, x, y);
}

// The hit shape has to be added ahead of the selection that beginResize appends: the scale, the
// aspect lock and the line test all read the first record.
void ZShapeResize::addHitShape(oldapi::VuxShape* shape) { m_records.emplace_back(shape, getShapeTreeControl()); }

HRESULT ZShapeResize::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // A mere hit test stays out of the session, so it can neither start nor move a gesture.
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    return m_session.route(ev, ss, x, y);
}

HRESULT ZShapeResize::gestureHover(VUX_ShiftState, const QPoint& pt) { return _onMouseMove(pt.x(), pt.y()); }

HRESULT ZShapeResize::gestureDrag(VUX_ShiftState, const QPoint& pt) { return _onMouseMove(pt.x(), pt.y()); }

HRESULT ZShapeResize::_onMouseMove(int x, int y) {
    // Serves hovering as well as dragging, so the workspace is told of moves before a drag has
    // begun. The shape is null while there are no records.
    if (IZOpWorkSpace* ws = workspace()) {
        const QPoint from = m_entryPoint ? *m_entryPoint : startPoint();
        ws->OnDragging(from, curPoint(), m_records.empty() ? nullptr : m_records.front().shape.get());
    }
    // A move to the same point only keeps the view scrolling.
    if (isDragging() && curPoint() != prevPoint()) doRubber();
    SetScrollRepeat(IsScrolling(x, y) != 0);
    return status::S_OK_;
}

HRESULT ZShapeResize::gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint& pt) {
    // The selection has to be in the records before painting starts: with the hit shape alone the
    // rubber loop, which begins at record 1, would have nothing to draw.
    beginResize(pt.x(), pt.y());
    m_session.beginPaint();
    return status::S_OK_;
}

GestureDrop ZShapeResize::gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) {
    // Enter and Space write the frames at the pointer, dragged or not.
    if (ev == ZGestureDriver::kKeyDrop) return applyResize(ss, pt);
    // A press released without a drag opens no step.
    if (!dragged) return GestureDrop::unchanged();
    return dropResize();
}

HRESULT ZShapeResize::gestureRelease(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&) {
    SetScrollRepeat(false);
    // Only the right button's release leaves without the leave flag.
    endResize(ev == mouse::kRButtonUp ? 0 : 1);
    return status::kNotHandled;
}

HRESULT ZShapeResize::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    const bool down = ev == keyev::kKeyDown;
    if (down && (key == vk::kReturn || key == vk::kSpace)) {
        // The write comes first: endResize clears the records and the scale that applyResize works
        // from.
        m_session.dropBy(ZGestureDriver::kKeyDrop, ss, curPoint());
        endResize(1);
    } else if (down && key == vk::kEscape) {
        // Nothing has to be taken back on Escape, as frames are written only at a drop.
        endResize(1);
    } else if ((key == vk::kShift || key == vk::kControl || key == vk::kMenu) && isDragging()) {
        // Modifiers take effect without a move of the mouse.
        m_session.trackModifiers(ss);
        doRubber();
    }
    return status::S_OK_;
}

// ---- start and end of the drag ----------------------------------------------------------

void ZShapeResize::beginResize(int x, int y) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    VuxShapeIdSet resized;
    zv_comptr<oldapi::VuxShapeRange> range;
    // The whole selection goes in after the hit shape, so a selected hit shape is listed twice.
    // Resizing one shape therefore gives two records, the count _guidesApply looks for.
    if (workspace() && SUCCEEDED(workspace()->GetSelectedShapeRange(range.put())) && range) {
        int32_t count = 0;
        range->get_Count(count);
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<oldapi::VuxShape> shape;
            // A shape that cannot be fetched is left out, and the others are still resized.
            if (FAILED(range->Item(i, shape.put())) || !shape) continue;
            m_records.emplace_back(shape.get(), ctl);
            int32_t id = 0;
            // A shape whose id cannot be read is resized all the same; it is just not excluded
            // from the snap targets.
            if (SUCCEEDED(shape->get_ID(id))) resized.insert(id);
        }
    }
    m_attached.clear();
    // The resized shapes are no snap targets.
    ResetSnapTool(x, y, resized);
    if (ISmartGuidesService* guides = getSmartGuidesService()) {
        drawing::ShapeTreeControl* target = ctl;
        // Inside SmartArt the guides work on the host's control. The id set is widened only now,
        // after ResetSnapTool has been given the plain one.
        if (dg_utils::isSmartartShapeTreeControl(ctl)) {
            addSmartArtLayerIdToSet(ctl, resized);
            target = getSmartArtHostShapeTreeControl(ctl);
        }
        guides->ResetService(target, resized, false);
    }
}

GestureDrop ZShapeResize::dropResize() {
    m_session.endPaint();
    // Both sets must be taken before applyResize changes the visuals. The drawn frames are those
    // the last rubber paint left in the records; gestureDropped reads both sets later.
    m_dropFrames = std::make_unique<DropFrames>(DropFrames{_framesBefore(), _framesDrawn()});
    // The workspace may shift the drop point, but that affects only the guide lookup in
    // applyResize: the sizes come from m_scale, not from this point.
    QPoint drop = curPoint();
    if (IZOpWorkSpace* ws = workspace())
        ws->AdjustDropPoint(drop, m_records.empty() ? nullptr : m_records.front().shape.get());
    return applyResize(curShiftState(), drop);
}

HRESULT ZShapeResize::gestureDropped(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&, HRESULT settled) {
    // A key drop goes straight to applyResize and fills no m_dropFrames, so the observer is not
    // told of it.
    if (ev == ZGestureDriver::kKeyDrop) return settled;
    // Moved into a local so that the frames are gone after this call, whichever return is taken.
    const std::unique_ptr<DropFrames> frames = std::move(m_dropFrames);
    // A resize taken back is no news for the observer, and the drag end
    // answers as handled either way.
    if (!frames || FAILED(settled)) return status::S_OK_;
    // Read once the write has settled, so the same function that gave the frames before the drop
    // now gives the new ones.
    const VuxResizeFrames after = _framesBefore();
    IZApplication* app = _GetApplication();
    IZResizeObserver* observer = app ? app->getResizeObserver() : nullptr;
    // All three sets need at least one frame; they stay empty when no record has a drawing object,
    // for example.
    if (observer && !frames->before.isEmpty() && !frames->drawn.isEmpty() && !after.isEmpty())
        observer->OnShapesResized(startPoint(), QPointF(curPoint()), frames->before, frames->drawn, after);
    return status::S_OK_;
}

// Every way out: a gesture not finished by a drop or Enter is cancelled.
void ZShapeResize::endResize(uint32_t leave) {
    ResetMouseCursor(prevShiftState(), prevPoint().x(), prevPoint().y());
    m_entryPoint.reset();
    // applyResize does not compute the scale itself, so a value left here would size the next
    // resize if it were dropped before its first paint.
    m_scale = ResizeScale();
    m_session.setDragging(false);
    m_records.clear();
    m_dropFrames.reset();
    m_attached.clear();
    EndDrag();
    m_session.endPaint();
    // Dragging is off and the records are gone by now, so this repaint draws no rubber and the
    // last one leaves the screen.
    doRubber();
    if (LayerUilControl* uil = GetUilControl()) uil->LeaveLocalUil(leave);
    if (ISmartGuidesService* guides = getSmartGuidesService()) guides->ClearCache();
}

// Record 0 counts only with a workspace; a shape resized twice keeps its last frame.
VuxResizeFrames ZShapeResize::_framesBefore() const {
    VuxResizeFrames frames;
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (i == 0 && !workspace()) continue;
        drawing::AbstractShape* core = m_records[i].drawingObject();
        // Both a drawing object and a visual are needed: the object is the key, the visual's
        // present bounding rect the value.
        if (core && m_records[i].visual) frames.insert(core, m_records[i].visual->boundingRect());
    }
    return frames;
}

VuxResizeFrames ZShapeResize::_framesDrawn() const {
    VuxResizeFrames frames;
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (i == 0 && !workspace()) continue;
        // In a drag of anything but a line the rubber sets layerFrame from record 1 on; the entry
        // made here from record 0 is then replaced by the hit shape's own later record.
        if (drawing::AbstractShape* core = m_records[i].drawingObject()) frames.insert(core, m_records[i].layerFrame);
    }
    return frames;
}

// ---- helpers ------------------------------------------------------------------------

bool ZShapeResize::isCentreResize(VUX_ShiftState ss) { return (ss & shift::kCtrl) != 0; }

bool ZShapeResize::canResize(oldapi::VuxShape* shape) {
    if (!shape) return false;
    zv_comptr<IVuxShapeEx> ex;
    shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    // When the interface query fails ex stays null, which isResizeAllowed refuses.
    return isResizeAllowed(ex.get());
}

bool ZShapeResize::isResizeAllowed(IVuxShapeEx* shapeEx) {
    if (!shapeEx) return false;
    drawing::AbstractShape* core = getCoreShape(shapeEx);
    // A shape with no drawing object passes, since there is nothing to ask; the tests below all
    // need one.
    if (!core) return true;
    if (core->isXQFlagShape()) return false;
    if (drawing::GroupShape* group = core->toGroupShape())
        if (group->hasSmartArtChildShape()) return isSmartArtGroupResizable(group);
    // A group without a SmartArt child also arrives here and is judged by its own answer.
    if (core->hasSmartArt()) return core->isSmartArtPartResizable();
    return true;
}

bool ZShapeResize::_lockAspect() const {
    // The hit shape's lock decides for the whole selection, whatever the other shapes have set.
    if (m_records.empty() || !m_records.front().shape) return false;
    oldapi::VuxTriState locked = oldapi::kVuxFalse;
    m_records.front().shape->get_LockAspectRatio(locked);
    // Only a plain true locks; every other tri-state value leaves the sides free.
    return locked == oldapi::kVuxTrue;
}

int32_t ZShapeResize::_draggedType() const {
    // The type stays 0 when there is no record to ask.
    int32_t type = 0;
    if (!m_records.empty() && m_records.front().shape) m_records.front().shape->get_Type(type);
    return type;
}

IZDocument* ZShapeResize::_document() {
    return getLayerDocument(getShapeTreeControl());
}

// Low 32 bits x, high 32 bits y; zero after InitGuideLine.
QPoint ZShapeResize::_guideOffset() const {
    // Each half passes through uint32_t and then int32_t, which brings negative offsets back: a y
    // of -3 is held as 0xFFFFFFFD in the high half.
    return QPoint(int32_t(uint32_t(m_guideState & 0xFFFFFFFFu)), int32_t(uint32_t(m_guideState >> 32)));
}

bool ZShapeResize::_guidesApply(VUX_ShiftState ss) const {
    // Two records are the hit shape and a single selected one, so guides serve the resize of one
    // shape. Alt turns them off.
    return m_guideLine && !(ss & shift::kAlt) && m_records.size() == 2;
}

// ---- the geometry -------------------------------------------------------------------

ZShapeResize::HandleEdges ZShapeResize::resizeEdges(int handle) {
    // The range test also guards the table index. Handle 12 gives index 2, the right and top
    // edges; a code outside 10 to 17 gets the default edges.
    if (handle < kFirstHandle || handle >= kFirstHandle + kRingSize) return HandleEdges();
    return kHandleEdges[handle - kFirstHandle];
}

int ZShapeResize::resizeEdgeSigns(int edge) {
    // The sign is that of a displacement which enlarges the shape: +1 for right and bottom, -1 for
    // left and top. An edge that does not move gives 0.
    switch (edge) {
    case kEdgeRight:
    case kEdgeBottom:
        return 1;
    case kEdgeLeft:
    case kEdgeTop:
        return -1;
    default:
        return 0;
    }
}

void ZShapeResize::calcResizeScale(const ResizeShapeRecord& dragged, int handle, const QPoint& d,
                                   ResizeScale& scale) {
    // Stays the identity without a visual, so the displacement is then used unturned.
    QTransform toLayer;
    if (dragged.visual) toLayer = dragged.visual->transform(drawing::transformkind::kToLayer);
    // A displacement has no origin, so only the four linear terms of the inverse are used. On a
    // shape turned 90 degrees clockwise a drag of (0, 40) becomes lx 40 and ly 0: pulling down on
    // the screen widens the shape.
    const QTransform inv = toLayer.inverted();
    // Turned into the shape's frame a displacement can be longer than the range is wide.
    const int lx = layerunit::clampOffset(d.x() * inv.m11() + d.y() * inv.m21());
    const int ly = layerunit::clampOffset(d.x() * inv.m12() + d.y() * inv.m22());
    const QRect frame = visualFrame(dragged.visual);
    // The scale is the fraction of the side that is added, not the ratio of new to old: a frame of
    // 200 by 100 with lx 50 and ly -20 gives 0.25 and -0.2.
    scale.scaleX = lx / nonZeroSide(frame.width());
    scale.scaleY = ly / nonZeroSide(frame.height());
    const HandleEdges e = resizeEdges(handle);
    // The direction is 1 when the drag enlarges and -1 when it shrinks, with no movement counted
    // as enlarging. The left handle 17 with lx -30 gives -30 * -1 = 30, hence 1. An axis the
    // handle does not move keeps the direction it came with.
    if (e.horizontal) scale.dirX = lx * resizeEdgeSigns(e.horizontal) >= 0 ? 1 : -1;
    if (e.vertical) scale.dirY = ly * resizeEdgeSigns(e.vertical) >= 0 ? 1 : -1;
}

// Finds the handle of the target that faces the same way on the screen as the dragged one, so that
// shapes with other rotations or flips grow in the same direction. A missing visual counts as not
// flipped.
int ZShapeResize::mapResizeHandleCode(const ResizeShapeRecord& target, int handle,
                                      const ResizeShapeRecord& dragged) {
    const bool dragH = dragged.visual && dragged.visual->isFlipH();
    const bool dragV = dragged.visual && dragged.visual->isFlipV();
    const bool targetH = target.visual && target.visual->isFlipH();
    const bool targetV = target.visual && target.visual->isFlipV();
    int ring[kRingSize];
    for (int i = 0; i < kRingSize; ++i) ring[i] = kFirstHandle + i;
    drawing::adjustResizeHandle(ring, dragH, dragV);
    const int* at = std::find(ring, ring + kRingSize, handle);
    // A code that is not one of the ring's eight is returned as it came.
    if (at == ring + kRingSize) return handle;
    const int k = int(at - ring);
    // Mirrored against the dragged shape, the ring is mirrored once more.
    drawing::adjustResizeHandle(ring, drawing::dgXor(targetH, dragH), drawing::dgXor(targetV, dragV));
    // The difference is rounded to quarter turns, and each quarter is two steps of the ring. With
    // no flips, handle 13 (right, k = 3) and a target turned by 90 degrees give ring[1] = 11: the
    // target's top edge is the one facing right.
    const int d = int(target.rotation - dragged.rotation);
    const int a = std::abs(d);
    int q = a < 45 ? 0 : a < 135 ? 1 : a < 225 ? 2 : a < 315 ? 3 : 0;
    if (d < 0) q = -q;
    // The remainder is taken twice because k - 2 * q can be negative: k = 0 and q = 1 give -2,
    // which becomes 6 and so handle 16.
    return ring[((k - 2 * q) % kRingSize + kRingSize) % kRingSize];
}

// Turns the dragged shape's scale into a displacement in the target's own axes; despite the name
// the result is not the new size.
QPoint ZShapeResize::calcShapeSize(const ResizeShapeRecord& record, const ResizeShapeRecord& dragged,
                                   const ResizeScale& scale, int handle) {
    const float r = std::fabs(std::fmod(record.rotation - dragged.rotation, 360.0f));
    // A target nearer to a quarter turn than to the dragged shape's own direction takes the scales
    // crosswise. With scaleX 0.25 and scaleY 0, a turned target of 80 by 40 gets sx 0 and sy 10.
    const bool turned = (r >= 45.0f && r < 135.0f) || (r >= 225.0f && r < 315.0f);
    const QRect frame = visualFrame(record.visual);
    const float w = float(nonZeroSide(frame.width()));
    const float h = float(nonZeroSide(frame.height()));
    const float scaleX = float(scale.scaleX), scaleY = float(scale.scaleY);
    // A scale from a side of nearly nothing can be huge: the size stays in the layer's range.
    int sx = layerunit::clamp(double((turned ? scaleY : scaleX) * w));
    int sy = layerunit::clamp(double((turned ? scaleX : scaleY) * h));
    const HandleEdges e = resizeEdges(handle);
    // The sign is rebuilt from the target's own edge and from whether the drag enlarged. The
    // turned target above, mapped to handle 11, gets 10 * -1 * dirX 1 = -10: its top edge goes up
    // and it grows. An axis its handle does not move keeps the plain product.
    if (e.horizontal) sx = std::abs(sx) * resizeEdgeSigns(e.horizontal) * (turned ? scale.dirY : scale.dirX);
    if (e.vertical) sy = std::abs(sy) * resizeEdgeSigns(e.vertical) * (turned ? scale.dirX : scale.dirY);
    return QPoint(sx, sy);
}

QRect ZShapeResize::calcResizeRect(const ResizeShapeRecord& record, QPoint size, int handle, bool centre,
                                   bool keep, bool& flipH, bool& flipV) {
    flipH = flipV = false;
    const HandleEdges e = resizeEdges(handle);
    // A callout is never resized about its centre, because the branch further down keeps its
    // unmoved edges.
    centre = centre && !record.calloutFormat;
    QRect base = visualFrame(record.visual);
    ensureRectNotEmpty(base);
    const bool table = hasTableIn(record);
    const resizegeom::Sides sides = resizegeom::resizedSides(base.size(), size, resizeEdgeSigns(e.horizontal),
                                                             resizeEdgeSigns(e.vertical), centre, keep, table);
    // From here on the displacement is the one resizedSides answers and no longer the size passed
    // in, so that the centre and the sides agree.
    int width = sides.width, height = sides.height;
    const int sx = sides.dx, sy = sides.dy;
    flipH = sides.flipH;
    flipV = sides.flipV;
    const QPointF p = centre ? QPointF(float(base.left()) + float(base.width()) * 0.5f,
                                       float(base.top()) + float(base.height()) * 0.5f)
                             : calcAnchorCentre(record, QPoint(sx, sy), e);
    // The frame is laid out around the centre found above, which suits a turned shape too, since
    // it turns about that centre. A centre of 100 with width 75 gives 62.5, rounded up to 63.
    int left = roundHalfUp(p.x() - width * 0.5);
    int top = roundHalfUp(p.y() - height * 0.5);
    if (record.calloutFormat) {
        // A callout keeps its edges that did not move.
        if (e.horizontal == kEdgeRight) {
            // With the base at left 100 and a result at left 104, width 60, the width becomes 64
            // and left goes back to 100: the right end stays at 164.
            width = std::max(layerunit::clamp(int64_t(width) + left - base.left()), kMinSide);
            left = base.left();
        } else if (e.horizontal == kEdgeLeft) {
            // The right end is what stays. A base at 100 with width 50 and a new left of 80 gives
            // width 70; left is then worked out again from 150, since the minimum side may have
            // raised the width.
            width = std::max(layerunit::clamp(int64_t(base.width()) + base.left() - left), kMinSide);
            left = layerunit::clamp(int64_t(base.left()) + base.width() - width);
        }
        if (e.vertical == kEdgeBottom) {
            height = std::max(layerunit::clamp(int64_t(height) + top - base.top()), kMinSide);
            top = base.top();
        } else if (e.vertical == kEdgeTop) {
            height = std::max(layerunit::clamp(int64_t(base.height()) + base.top() - top), kMinSide);
            top = layerunit::clamp(int64_t(base.top()) + base.height() - height);
        }
        // Rebuilt from its kept edges with at least the minimum side, a callout's frame has no
        // crossed side to mirror.
        flipH = flipV = false;
    }
    drawing::AbstractShape* core = record.drawingObject();
    // Tables, charts and shapes that cannot be mirrored keep the new frame but drop the flips.
    // Without a drawing object the flips stand.
    if (core && (core->hasTable() || core->hasChart() || !core->canMirror())) flipH = flipV = false;
    return QRect(left, top, width, height);
}

// Answers where the frame's centre lands in the layer when the handle's edges move by size. The
// centre alone is enough, as calcResizeRect lays the sides around it.
QPointF ZShapeResize::calcAnchorCentre(const ResizeShapeRecord& record, QPoint size, HandleEdges e) {
    if (!record.visual) return QPointF(0, 0);
    QRect base = visualFrame(record.visual);
    ensureRectNotEmpty(base);
    const int w = base.width(), h = base.height();
    const bool table = hasTableIn(record);
    int64_t ox = 0, oy = 0, right = w, bottom = h;
    // The box runs from 0 to w and 0 to h, and only the moved edges shift. With w 100, a right
    // edge moved by 40 gives a centre at 70, and a left edge moved by 30 gives 65. A move of -150
    // takes the right edge to -50, past the left one, but a table's edge stops at 0.
    if (e.horizontal == kEdgeRight) right = table ? std::max<int64_t>(int64_t(size.x()) + w, 0) : int64_t(w) + size.x();
    if (e.horizontal == kEdgeLeft) ox = table ? std::min(size.x(), w) : size.x();
    if (e.vertical == kEdgeBottom) bottom = table ? std::max<int64_t>(int64_t(size.y()) + h, 0) : int64_t(h) + size.y();
    if (e.vertical == kEdgeTop) oy = table ? std::min(size.y(), h) : size.y();
    const float cx = float(ox + right) * 0.5f;
    const float cy = float(oy + bottom) * 0.5f;
    // Through the shape's turn, so that the opposite edge stays in the layer.
    const QTransform toLayer = QTransform::fromTranslate(base.left(), base.top()) *
                               record.visual->transform(drawing::transformkind::kToLayer);
    return toLayer.map(QPointF(cx, cy));
}

// The one calculation behind the rubber, the smart guides and the written frame; all three have to
// use it so that they agree.
VuxRubberStruct ZShapeResize::calcResizedShapeFrame(const ResizeShapeRecord& record, QPoint size, int handle,
                                                    bool centre, bool keep) {
    VuxRubberStruct rubber;
    bool flipH = false, flipV = false;
    rubber.frame = calcResizeRect(record, size, handle, centre, keep, flipH, flipV);
    // Where the moved edge crossed the opposite one, that one is now the frame's far side.
    const bool crossedH = flipH, crossedV = flipV;
    drawing::AbstractShape* core = record.drawingObject();
    // SmartArt is not mirrored, but crossedH and crossedV were saved before this and still say
    // which edge stays.
    if (core && core->hasSmartArt()) flipH = flipV = false;
    if (record.calloutFormat) {
        // Called before the minimum side and the range are applied, so whatever the callout makes
        // of the frame passes through both.
        record.calloutFormat->AmendResize(rubber.frame, rubber);
        flipH = flipV = false;
    }
    rubber.flags |= rubberflag::kFrame;
    int32_t type = 0;
    if (record.shape) record.shape->get_Type(type);
    QRect& frame = rubber.frame;
    // A line may be thinner than the minimum side, and in the other branch only a side of exactly
    // 0 is raised, to 1.
    if (type != oldapi::shapetype::kLine) {
        // The minimum side grows away from what stays: the centre from the
        // centre, else the edge opposite the moved one.
        const HandleEdges e = resizeEdges(handle);
        const bool fromCentre = centre && !record.calloutFormat;
        if (frame.width() < kMinSide) {
            // Taken before setWidth, which holds the left edge and would move the right one.
            const int keptRight = frame.left() + frame.width();
            const double middle = frame.left() + frame.width() * 0.5;
            frame.setWidth(kMinSide);
            // The right edge stays for a left handle that did not cross and for a right handle
            // that did: after crossing, the old left edge is the frame's right side. In the
            // remaining cases left is already the edge that stays.
            if (fromCentre && e.horizontal)
                frame.moveLeft(roundHalfUp(middle - kMinSide * 0.5));
            else if ((e.horizontal == kEdgeLeft) != (crossedH && !record.calloutFormat))
                frame.moveLeft(keptRight - kMinSide);
        }
        if (frame.height() < kMinSide) {
            // The same choice for the height: a frame at top 50 with height 0, pulled by its top
            // handle without crossing, keeps its bottom at 50 and so starts at 50 - kMinSide.
            const int keptBottom = frame.top() + frame.height();
            const double middle = frame.top() + frame.height() * 0.5;
            frame.setHeight(kMinSide);
            if (fromCentre && e.vertical)
                frame.moveTop(roundHalfUp(middle - kMinSide * 0.5));
            else if ((e.vertical == kEdgeTop) != (crossedV && !record.calloutFormat))
                frame.moveTop(keptBottom - kMinSide);
        }
    } else {
        if (frame.width() == 0) frame.setWidth(1);
        if (frame.height() == 0) frame.setHeight(1);
    }
    // An edge past the layer's range is cut back to it; where that would leave
    // less than the minimum side, the frame moves back inside instead.
    keepInRange(frame, type == oldapi::shapetype::kLine ? 1 : kMinSide);
    if (flipH) {
        rubber.flags |= rubberflag::kFlipH;
        rubber.flipH = 1;
    }
    if (flipV) {
        rubber.flags |= rubberflag::kFlipV;
        rubber.flipV = 1;
    }
    return rubber;
}

// snapPoint hands this to the smart guides as a callback: it answers which area the dragged shape
// would cover with the pointer at pt, and leaves the tool's fields alone.
ZResizeInfoStruct ZShapeResize::resizeInfoAt(const QPointF& pt, bool keep, bool centre) {
    if (m_records.empty()) return ZResizeInfoStruct();
    const ResizeShapeRecord& dragged = m_records.front();
    keep = keep || _lockAspect();
    const int handle = mapResizeHandleCode(dragged, hitHandle(), dragged);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    const bool smartArt = dg_utils::isSmartartShapeTreeControl(ctl);
    // In SmartArt pt arrives in the host's coordinates, so the press has to be mapped there before
    // the two are subtracted.
    const QPoint press = smartArt ? mapPointBySmartArtHostTransform(ctl, startPoint()) : startPoint();
    ResizeScale scale;  // the tool's own fields stay as the rubber left them
    calcResizeScale(dragged, handle, pt.toPoint() - press, scale);
    const QPoint size = calcShapeSize(dragged, dragged, scale, handle);
    const VuxRubberStruct rubber = calcResizedShapeFrame(dragged, size, handle, centre, keep);
    if (!dragged.visual) return ZResizeInfoStruct();
    const QRectF frame = calcCurShapeRect2LayerRect(dragged.visual, QRectF(rubber.frame));
    QTransform turn;
    // Qt applies the call added last first: the centre goes to the origin, the turn is made there,
    // and the centre goes back.
    turn.translate(frame.center().x(), frame.center().y());
    turn.rotate(dragged.rotation);
    turn.translate(-frame.center().x(), -frame.center().y());
    // The pair is the area covered after the resize and the one covered now, both as upright boxes
    // around the turned shape.
    QRectF first = turn.mapRect(frame);
    QRectF second =
        dragged.visual->transform(drawing::transformkind::kToLayer).mapRect(dragged.visual->boundingRect());
    if (smartArt) {
        first = mapRectBySmartArtHostTransform(ctl, first);
        second = mapRectBySmartArtHostTransform(ctl, second);
    }
    ZResizeInfoStruct info(first, second);
    info.code = handle;
    return info;
}

// ---- snapping and the rubber ------------------------------------------------------------

QPoint ZShapeResize::snapPoint(VUX_ShiftState ss, const QPoint& pt, zpt::PainterExt* painter, bool& paintGuides) {
    paintGuides = false;
    m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);

    // Stays (0, 0) when the guides do not apply, which choose below reads as no offer.
    QPoint guide;
    if (_guidesApply(ss)) {
        uint32_t ids[2] = {IVuxGuideLine::kNoGuide, IVuxGuideLine::kNoGuide};
        m_guideLine->SnapRect(QRect(pt - _guideOffset(), QSize(0, 0)), nullptr, guide, ids);
    }

    QPoint snapped = pt;
    const uint32_t snapFlags = m_snapTool.AdjustPoint(snapped, nullptr, nullptr, 0);
    // The three sources are all put as offsets from pt, so that their lengths can be compared.
    const QPoint snap = snapped - pt;

    uint32_t smartFlags = 0;
    QPoint smart;
    ISmartGuidesService* service = getSmartGuidesService();
    // Asked only when a selected shape follows the hit shape in the records; the callback then
    // answers for the hit shape.
    if (service && m_records.size() >= 2) {
        const bool keep = (ss & shift::kShift) != 0, centre = isCentreResize(ss);
        QPointF adjusted(pt);
        smartFlags = service->AdjustPoint(
            adjusted, [this, keep, centre](const QPointF& c) { return resizeInfoAt(c, keep, centre); }, &m_snapTool,
            painter);
        smart = adjusted.toPoint() - pt;
    }

    const bool grid = m_snapTool.IsSnapToGridEnabled();
    // The shortest offset wins and 0 means no offer: with g 6, s -4 and a 3 on an axis where all
    // apply, chosen goes from 6 to -4 to 3. The smart guides are painted only if their offset was
    // taken, also one of 0 where nothing else was on offer.
    auto choose = [&](int g, int s, int a, bool snapAxis, bool smartAxis) {
        int chosen = g;
        if ((snapAxis || grid) && (std::abs(s) < std::abs(g) || g == 0)) chosen = s;
        if (smartAxis && (std::abs(a) < std::abs(chosen) || chosen == 0)) {
            chosen = a;
            paintGuides = true;
        }
        return chosen;
    };
    // The axes are chosen separately, so x may follow a guide while y follows the grid.
    const int dx = choose(guide.x(), snap.x(), smart.x(), snapFlags & snapflag::kX, smartFlags & snapflag::kX);
    const int dy = choose(guide.y(), snap.y(), smart.y(), snapFlags & snapflag::kY, smartFlags & snapflag::kY);
    return pt + QPoint(dx, dy);
}

HRESULT ZShapeResize::gesturePaint(zpt::PainterExt* painter) {
    if (!isDragging() || !painter) return status::kNotHandled;
    if (IZView* view = m_layer ? m_layer->getView() : nullptr) view->preparePainter(painter);
    return drawResizeRubber(painter, curShiftState(), curPoint());
}

HRESULT ZShapeResize::drawResizeRubber(zpt::PainterExt* painter, VUX_ShiftState ss, const QPoint& pt) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZDocument* document = _document();
    const bool clip = document && document->isClipNeeded() && workspace();
    QPainterPath savedClip;
    if (clip) {
        // Put back at the end of the method, so no return may be added in between: the painter
        // would keep the narrowed clip.
        savedClip = painter->clipPath();
        QRect area;
        workspace()->GetWorkSpaceRect(area);
        painter->setClipRect(QRectF(area), Qt::IntersectClip);
    }

    const bool smartArt = dg_utils::isSmartartShapeTreeControl(ctl);
    // Pointer and press are mapped alike, so their difference is a displacement in the host's
    // coordinates.
    const QPoint point = smartArt ? mapPointBySmartArtHostTransform(ctl, pt) : pt;
    const QPoint press = smartArt ? mapPointBySmartArtHostTransform(ctl, startPoint()) : startPoint();
    bool paintGuides = false;
    QPoint d = snapPoint(ss, point, painter, paintGuides) - press;
    ISmartGuidesService* guides = getSmartGuidesService();
    if (paintGuides && guides) {
        if (smartArt) {
            painter->save();
            // The guides were found in the host's coordinates, so they pass through the inverse of
            // the host transform first and then through the painter's own.
            painter->setTransform(getSmartArtHostTransform(ctl).inverted() * painter->transform(), false);
            guides->Paint(painter);
            painter->restore();
        } else {
            guides->Paint(painter);
        }
    }

    const bool centre = isCentreResize(ss);
    const bool keep = (ss & shift::kShift) != 0;
    if (!m_records.empty() && m_records.front().visual) {
        ResizeShapeRecord& dragged = m_records.front();
        const bool lockAspect = _lockAspect();
        if (_draggedType() != oldapi::shapetype::kLine) {
            // Kept in the member because applyResize sizes the shapes from it at the drop.
            calcResizeScale(dragged, hitHandle(), d, m_scale);
            m_paint.clear();
            // Record 0 is skipped: the hit shape comes again among the selected ones and would
            // otherwise be drawn twice.
            for (size_t i = 1; i < m_records.size(); ++i) {
                ResizeShapeRecord& r = m_records[i];
                if (!canResize(r.shape.get())) continue;
                const int handle = mapResizeHandleCode(r, hitHandle(), dragged);
                VuxRubberStruct rubber;
                drawShapeRubber(r, painter, calcShapeSize(r, dragged, m_scale, handle), handle, centre,
                                lockAspect || keep, rubber);
                m_paint.add(r.shape.get(), rubber);
            }
            // Done after the loop, so that the helper has the rubbers of all the shapes in m_paint
            // and not just the first few.
            if (!m_paint.shapes.empty())
                m_paint.draw(painter, ConnectorRubberHelper::kModeResize, isDragging() ? &m_attached : nullptr);
        } else {
            // A dragged line is resized alone.
            if (keep || lockAspect) d = _constrainToLine(dragged, d);
            // The constrained displacement has to go into the scale, as this is how the drop
            // learns of it; keep is therefore passed as false both here and in applyResize.
            calcResizeScale(dragged, hitHandle(), d, m_scale);
            VuxRubberStruct rubber;
            drawShapeRubber(dragged, painter, calcShapeSize(dragged, dragged, m_scale, hitHandle()), hitHandle(),
                            centre, false, rubber);
        }
    }

    if (clip) painter->setClipPath(savedClip, Qt::ReplaceClip);
    return status::S_OK_;
}

// Bends a displacement so that the dragged end stays on the line's own direction, with the shape's
// transform taken into account.
QPoint ZShapeResize::_constrainToLine(const ResizeShapeRecord& line, QPoint d) const {
    QRect frame = visualFrame(line.visual);
    ensureRectNotEmpty(frame);
    QTransform toLayer;
    if (line.shapeEx) line.shapeEx->GetTransform(toLayer);
    // The line's ends are taken as the frame's top-left and bottom-right corners, carried through
    // the transform.
    QPoint p1 = toLayer.map(QPointF(0, 0)).toPoint();
    QPoint p2 = toLayer.map(QPointF(frame.width(), frame.height())).toPoint();
    if (hitHandle() == kFirstHandle) std::swap(p1, p2);  // p1 is the end that stays
    // A frame no wider than 1 is an upright line and can only change its length vertically; the
    // next test does the same for a flat one.
    if (frame.width() <= 1) return QPoint(0, d.y());
    if (frame.height() <= 1) return QPoint(d.x(), 0);
    // A line turned upright or flat by its rotation has no finite slope to divide by.
    if (p2.x() == p1.x()) return QPoint(0, d.y());
    const double slope = double(p2.y() - p1.y()) / double(p2.x() - p1.x());
    if (std::abs(slope) <= kEpsilon) return QPoint(d.x(), 0);
    // One candidate follows the pointer's x, the other its y, and the one that leaves the line
    // shorter is taken. From p1 (0, 0) to p2 (100, 50) the slope is 0.5, so d (40, 10) gives a
    // (40, 20) and b (20, 10); b ends at (120, 60) and wins over (140, 70).
    const QPoint a(d.x(), layerunit::clamp(d.x() * slope));
    const QPoint b(layerunit::clamp(d.y() / slope), d.y());
    return pointDistanceF(QPointF(p2) + QPointF(a), QPointF(p1)) > pointDistanceF(QPointF(p2) + QPointF(b), QPointF(p1))
               ? b
               : a;
}

void ZShapeResize::drawShapeRubber(ResizeShapeRecord& record, zpt::PainterExt* painter, QPoint size, int handle,
                                   bool centre, bool keep, VuxRubberStruct& rubber) {
    // A shape the view does not show has nothing to draw.
    if (!isResizeAllowed(record.shapeEx.get()) || !record.visual) return;
    rubber = calcResizedShapeFrame(record, size, handle, centre, keep);
    // Stored in the record because _framesDrawn reports it to the observer after the drop.
    record.layerFrame = calcCurShapeRect2LayerRect(record.visual, QRectF(rubber.frame));
    if (std::abs(record.rotation) <= kEpsilon && record.control) {
        drawing::FrameAdjustRequest request;
        request.kind = kResizeFrameRequest;
        request.rect = record.layerFrame;
        request.angle = record.rotation;
        record.control->adjustFrame(request);
        record.layerFrame = request.rect;
    }
    // Converted back since adjustFrame may have changed the layer frame; hook and rubber must both
    // see the adjusted one.
    rubber.frame = drawing::QRectF2Rect(calcObjlayerRect2CurShapeRect(record.visual, record.layerFrame));
    // The last argument is 0 for a rubber; resizeShape passes 1 when it writes.
    if (record.resizeHook) record.resizeHook->OnResize(handle, rubber, 0);

    painter->save();
    painter->setOpacity(0.5);
    // Connectors are drawn by the connector rubber helper.
    drawing::AbstractShape* core = record.drawingObject();
    if (!core || !core->isConnector()) {
        DelegateRubberRenderModel model(record.visual, record.control ? record.control->getContext() : nullptr,
                                        nullptr, rubber);
        model.paint(painter, ZDrawingEnvParam());
    }
    painter->restore();
}

// ---- the commit ---------------------------------------------------------------------

GestureDrop ZShapeResize::applyResize(VUX_ShiftState ss, const QPoint& pt) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZOperationDelegate* delegate = ctl ? ctl->getOperationDelegate() : nullptr;
    // A delegate that takes over replaces the whole write: no step is opened and no shape is
    // touched here.
    if (delegate && delegate->TakesOver()) {
        delegate->Run();
        return GestureDrop::unchanged();
    }
    m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);

    // The guides under the drop point are looked up before any shape changes. Only their ids are
    // wanted; the snapped offset is thrown away, since the size is already settled in m_scale.
    const bool guides = _guidesApply(ss);
    uint32_t guideIds[2] = {IVuxGuideLine::kNoGuide, IVuxGuideLine::kNoGuide};
    if (guides) {
        QPoint unused;
        m_guideLine->SnapRect(QRect(pt - _guideOffset(), QSize(0, 0)), nullptr, unused, guideIds);
    }

    const bool centre = isCentreResize(ss);
    // Without its transaction the resize could not be taken back.
    const HRESULT opened = m_session.openStep(
        ZDgTransCaption::tr("vux_dguil", "Resize Object", "DgUil_ResizeObject"), VuxCommitTrans_Normal);
    if (FAILED(opened)) return GestureDrop::failed(opened);
    // One failed write rolls every shape of the resize back.
    bool changed = false;
    // Notes whether a shape really changed and passes the status on. S_FALSE is neither a change
    // nor a failure, so a refused shape does not stop the others.
    auto apply = [&changed](HRESULT hr) {
        changed = changed || hr == status::S_OK_;
        return hr;
    };
    if (!m_records.empty()) {
        ResizeShapeRecord& dragged = m_records.front();
        if (_draggedType() == oldapi::shapetype::kLine) {
            // The aspect was already kept by _constrainToLine during the last paint, hence the
            // false for keep.
            const HRESULT hr = apply(resizeShape(dragged, workspace(),
                                                 calcShapeSize(dragged, dragged, m_scale, hitHandle()), hitHandle(),
                                                 centre, false));
            if (FAILED(hr)) return GestureDrop::failed(_endGuides(hr));
        } else {
            const bool keep = _lockAspect() || (ss & shift::kShift);
            struct Entry {
                QPoint size;
                int handle;
                size_t record;
            };
            // Sizes and handles are all worked out before the first write. The hit shape is
            // normally one of these records, and resizing it would change the frame and flips the
            // others are measured against.
            std::vector<Entry> entries;
            for (size_t i = 1; i < m_records.size(); ++i) {
                ResizeShapeRecord& r = m_records[i];
                const int handle = mapResizeHandleCode(r, hitHandle(), dragged);
                entries.push_back({calcShapeSize(r, dragged, m_scale, handle), handle, i});
            }
            for (const Entry& e : entries) {
                ResizeShapeRecord& r = m_records[e.record];
                const HRESULT hr = apply(resizeShape(r, workspace(), e.size, e.handle, centre, keep));
                // Leaves at the first failure, with the guide move ended and the remaining shapes
                // not attempted.
                if (FAILED(hr)) return GestureDrop::failed(_endGuides(hr));
                if (r.shapeEx) r.shapeEx->UpdateShape(0, 1);
            }
            // The guides follow only a resize that was made whole: the host
            // keeps them outside the undo step.
            if (guides) {
                for (const Entry& e : entries) {
                    oldapi::VuxShape* shape = m_records[e.record].shape.get();
                    m_guideLine->ShapeChanged(-1, shape);
                    for (const uint32_t id : guideIds)
                        if (isGuide(id)) m_guideLine->ShapeChanged(int32_t(id), shape);
                }
            }
        }
    }
    _endGuides(status::S_OK_);
    // Told also when no shape changed; a failed write has already returned above.
    if (delegate) delegate->NotifyObserver(kResizeDone);
    // A resize that changed no shape (clamped back, refused) makes no step.
    return changed ? GestureDrop::changedBy() : GestureDrop::unchanged();
}

HRESULT ZShapeResize::_endGuides(HRESULT hr) {
    // The status passes through untouched, so the call can wrap a returned value.
    if (m_guideLine) m_guideLine->EndMove();
    return hr;
}

// Writes one shape: flips first, then rotation and adjustments, the frame last. S_OK means
// something changed, S_FALSE that nothing did, and a failure may come after some of the writes, so
// the caller has to take the step back.
HRESULT ZShapeResize::resizeShape(ResizeShapeRecord& record, IZOpWorkSpace* workspace, QPoint size, int handle,
                                  bool centre, bool keep) {
    oldapi::VuxShape* shape = record.shape.get();
    if (workspace && !workspace->CanChangeShape(shape)) return status::S_FALSE_;
    if (!isResizeAllowed(record.shapeEx.get()) || !record.visual) return status::S_FALSE_;
    drawing::ShapeVisual* visual = record.visual;

    // The steps are those of drawShapeRubber, from the same size and handle, except that
    // adjustFrame is asked here for turned shapes too.
    VuxRubberStruct rubber = calcResizedShapeFrame(record, size, handle, centre, keep);
    drawing::FrameAdjustRequest request;
    request.kind = kResizeFrameRequest;
    request.rect = calcCurShapeRect2LayerRect(visual, QRectF(rubber.frame));
    request.angle = record.rotation;
    if (record.control) record.control->adjustFrame(request);
    rubber.frame = drawing::QRectF2Rect(calcObjlayerRect2CurShapeRect(visual, request.rect));
    if (record.resizeHook) record.resizeHook->OnResize(handle, rubber, 1);

    drawing::AbstractShape* core = record.drawingObject();
    // A connector with neither end attached gets a new route between its ends instead of a new
    // frame; with one end attached it goes on like any other shape.
    if (core && core->isConnector() && !core->hasStartConnection() && !core->hasEndConnection()) {
        return rerouteFreeConnector(core, rubber);
    }

    IZDocument* document = _document();
    // Settled once, ahead of the writes: the flips and the frame below are recorded only if the
    // document keeps a backup and its recorder is enabled.
    bool recording = false;
    if (document && document->documentKind() != kNoBackupDocument) {
        zv_comptr<IZIncRecoverFuncProxy> recorder;
        document->getIncRecoverFuncProxy(recorder.put());
        recording = recorder && recorder->IsRecordEnabled() != 0;
    }
    IVuxShapeEx* ex = record.shapeEx.get();
    const bool ink = ex && ex->IsInk();
    HRESULT hr = status::S_OK_;
    bool changed = false;
    if (rubber.flags & rubberflag::kFlipH) {
        if (recording) {
            std::optional<ApiCallRecordScope> scope;
            recordFlipForIncBackup(scope, shape, document, "VuxShape", "Flip", kFlipHorizontal);
            // Closes the record before the flip itself is made.
            scope.reset();
        }
        // For ink the trace is flipped as well as the drawing object; if that fails, the object's
        // own flip has not been touched yet.
        if (ink && FAILED(hr = ex->flipTraceVec(true, false))) return hr;
        // Toggled rather than set: a shape already mirrored that is pulled across again ends up
        // unmirrored.
        if (core) core->setFlipH(!visual->isFlipH());
        changed = true;
    }
    if (rubber.flags & rubberflag::kFlipV) {
        if (recording) {
            std::optional<ApiCallRecordScope> scope;
            recordFlipForIncBackup(scope, shape, document, "VuxShape", "Flip", kFlipVertical);
            scope.reset();
        }
        if (ink && FAILED(hr = ex->flipTraceVec(false, true))) return hr;
        if (core) core->setFlipV(!visual->isFlipV());
        changed = true;
    }
    if ((rubber.flags & rubberflag::kRotation) && ex) {
        if (FAILED(hr = ex->SetRotation(float(rubber.rotation)))) return hr;
        changed = true;
    }
    if ((rubber.flags & (rubberflag::kAdjust | rubberflag::kAdjustExtra)) && ex) {
        int32_t values[kAdjustValueCount];
        for (int i = 0; i < kAdjustValueCount / 2; ++i) {
            // The eight values are four pairs of present and value: adjust[1] fills values[2] and
            // values[3].
            values[2 * i] = rubber.adjust[i].present;
            values[2 * i + 1] = rubber.adjust[i].value;
        }
        if (FAILED(hr = ex->SetAdjustValues(values, kAdjustValueCount))) return hr;
        changed = true;
    }
    // When the frame is refused further down, flips, rotation or adjustments already written must
    // still count as a change.
    const HRESULT unchanged = changed ? status::S_OK_ : status::S_FALSE_;
    if (!(rubber.flags & rubberflag::kFrame)) return unchanged;

    if (workspace && !workspace->CanMoveShapeTo(shape, int(request.rect.x()), int(request.rect.y()))) return unchanged;
    const HandleEdges e = resizeEdges(handle);
    QRectF frame = visual->frameHook(QRectF(rubber.frame));
    // What the host's frame hook took off goes off the moved side.
    if (e.horizontal == kEdgeLeft) frame.translate(int(rubber.frame.width() - frame.width()), 0);
    // A rubber height of 80 cut to 70 by the hook moves the frame down by 10, so the bottom edge
    // stays where it was.
    if (e.vertical == kEdgeTop) frame.translate(0, int(rubber.frame.height() - frame.height()));
    QRectF layerFrame = calcCurShapeRect2LayerRect(visual, frame);
    QRectF bounds;
    if (workspace && workspace->GetBounds(bounds) == status::S_OK_) {
        // Each edge is cut separately, so a frame reaching outside the bounds gets smaller instead
        // of being pushed back in.
        layerFrame.setLeft(std::max(layerFrame.left(), bounds.left()));
        layerFrame.setTop(std::max(layerFrame.top(), bounds.top()));
        layerFrame.setRight(std::min(layerFrame.right(), bounds.right()));
        layerFrame.setBottom(std::min(layerFrame.bottom(), bounds.bottom()));
    }

    int32_t mask = 0;
    const QRectF current = visual->boundingRect();
    if (std::abs(layerFrame.width() - current.width()) > kEpsilon) mask |= kChangeWidth;
    if (std::abs(layerFrame.height() - current.height()) > kEpsilon) mask |= kChangeHeight;
    // A text flow fixes the height of what it holds across, or the width along it.
    if (!visual->acceptsChangeMask(mask, handle) && core && core->hostObjectKind() == kTextFlowHost) {
        const bool along = core->hostObjectDirection();
        // Handles 11 and 15 move only the top or bottom, 13 and 17 only a side. Just these are
        // turned away, each pair for one direction of the flow; a corner handle goes on.
        if ((!along && (handle == 11 || handle == 15)) || (along && (handle == 13 || handle == 17))) return unchanged;
    }
    // The frame is noted before it is written, and after the hook and the bounds have had their
    // say.
    if (recording && ex) ex->NoteBackupFrame(drawing::QRectF2Rect(layerFrame));

    bool keepTopLeft = false;
    if (!(rubber.flags & (rubberflag::kFlipH | rubberflag::kFlipV))) {
        // A mirrored shape has its edges exchanged: handle 14 moves right and bottom and keeps the
        // top-left corner, but on a horizontally flipped shape right becomes left and the corner
        // is not kept. After a flip made by this very resize it stays false.
        const int h = visual->isFlipH() ? mirrored(e.horizontal, true) : e.horizontal;
        const int v = visual->isFlipV() ? mirrored(e.vertical, false) : e.vertical;
        keepTopLeft = h != kEdgeLeft && v != kEdgeTop;
    }
    // Compared with the frame read before the write; a frame that ends where it started counts as
    // no change.
    const bool moved = std::abs(layerFrame.x() - current.x()) > kEpsilon ||
                       std::abs(layerFrame.y() - current.y()) > kEpsilon || mask != 0;
    if (FAILED(hr = visual->setLayerFrame(layerFrame, keepTopLeft, rubber.flags))) return hr;
    // The visual takes the same frame twice, first in the layer's coordinates and then in the
    // shape's own.
    if (FAILED(hr = visual->setShapeRect(calcObjlayerRect2CurShapeRect(visual, layerFrame), 0))) return hr;
    return changed || moved ? status::S_OK_ : status::S_FALSE_;
}

HRESULT ZShapeResize::rerouteFreeConnector(drawing::AbstractShape* connector, const VuxRubberStruct& rubber) {
    // The ends sit at the corners the connector's flips name, after the resize's
    // own flips: a rising connector stays rising.
    const QRectF frame(rubber.frame);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::ShapeVisual* visual = connector->getVisual(ctl ? ctl->getContext() : nullptr);
    // Frame and flips are read before the reset below clears them; they give the new ends and, at
    // the end, tell whether anything changed.
    const bool wasFlipH = visual && visual->isFlipH(), wasFlipV = visual && visual->isFlipV();
    const QRectF wasFrame = visual ? visual->boundingRect() : QRectF();
    // A flip of the resize cancels one the connector already had, since two bools differ only when
    // exactly one is set.
    const bool flipH = wasFlipH != bool(rubber.flags & rubberflag::kFlipH);
    const bool flipV = wasFlipV != bool(rubber.flags & rubberflag::kFlipV);
    // A connector flipped only vertically in a frame of 100 by 50 at the origin starts at (0, 50)
    // and ends at (100, 0), so it still rises.
    const QPointF start(flipH ? frame.right() : frame.left(), flipV ? frame.bottom() : frame.top());
    const QPointF end(flipH ? frame.left() : frame.right(), flipV ? frame.top() : frame.bottom());
    ZConnectRouter2 router;
    // Each end leaves toward the other along the longer axis, and a unit square at the point
    // stands in for the shape that is not attached there.
    router.SetParameter(start, end, routeDirection(start, end), routeDirection(end, start),
                        QRectF(start, QSizeF(1, 1)), QRectF(end, QSizeF(1, 1)));
    router.SetConnectorStyle(getCxnStyleFrom(connector));
    router.Arrange();
    connector->resetPath();
    connector->removeExtents();
    // The start and end points already carry the orientation, so flips left on would mirror the
    // route a second time.
    connector->setFlipH(false);
    connector->setFlipV(false);
    connector->removeOffset();
    // A refused route leaves the connector half reset: the resize's step takes it back.
    const HRESULT hr = router.ConvertToShape(connector, true, false);
    if (FAILED(hr)) return hr;
    // Routed along the same frame the connector is as it was.
    const bool same = visual && visual->boundingRect() == wasFrame && visual->isFlipH() == wasFlipH &&
                      visual->isFlipV() == wasFlipV;
    // S_FALSE keeps applyResize from counting a connector that was routed back onto itself.
    return same ? status::S_FALSE_ : status::S_OK_;
}
