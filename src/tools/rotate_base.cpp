/*
 * Turns the selected shapes about their pivots while the pointer drags, then writes the angles at
 * the drop. The drag start takes the pivot and sizes one record per selected shape; each move
 * measures the pointer's angle, fills the records' angles and asks for a repaint; the drop writes
 * those same records inside an undoable step. Records and selection are matched by position alone,
 * item i to record i - 1, so the selection must keep its order during a drag. m_state decides what
 * a move or drop does: outside kRotating a move just sets the cursor and a drop writes nothing.
 */
#include "tools/rotate_base.h"

#include <QPainterPath>
#include <QTransform>
#include <cmath>

#include "frame/shape_helpers.h"
#include "host/cursor_codes.h"
#include "host/hit_codes.h"
#include "host/layer.h"
#include "host/layer_units.h"
#include "host/painter.h"
#include "host/resize.h"
#include "host/selection.h"
#include "host/visual.h"
#include "tools/rotate_geometry.h"

namespace {

// The shape-tree control's frame request of a rotation.
constexpr int32_t kRotateFrameRequest = 3;
// Qt's fuzzy comparison, as the host compares frames.
bool differs(double p, double q) { return std::abs(p - q) * 1e12 > std::min(std::abs(p), std::abs(q)); }
// The tolerance is relative to the smaller value: at 100 a gap of 1e-11 passes as equal (10
// against 100), while next to an exact 0 the smallest gap counts as a difference.
bool differs(const QRectF& a, const QRectF& b) {
    return differs(a.x(), b.x()) || differs(a.y(), b.y()) || differs(a.width(), b.width()) ||
           differs(a.height(), b.height());
}

using rotategeometry::reduced;

}  // namespace

// m_rotatedShape is a plain pointer with a counted reference, so it has to be given back by hand.
template <class T>
ZRotateBase<T>::~ZRotateBase() {
    releaseRotatedShape();
}

template <class T>
HRESULT ZRotateBase<T>::_InternalQueryInterface(const GUID& iid, void** out) {
    // The session's drawer is asked first; interfaces it does not answer fall through to the host
    // base.
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return T::_InternalQueryInterface(iid, out);
}

// ---- the geometry ---------------------------------------------------------------------

template <class T>
int32_t ZRotateBase<T>::angleAtPoint(int x, int y) const {
    return rotategeometry::angleAt(m_pivot, QPointF(x, y));
}

template <class T>
int32_t ZRotateBase<T>::sweepOf(int32_t start, int32_t current) {
    return rotategeometry::sweepOf(start, current);
}

template <class T>
double ZRotateBase<T>::turnedAngle(double rotation, int32_t sweep, bool shiftStep, bool* snapped) {
    return rotategeometry::turnedAngle(rotation, sweep, shiftStep, snapped);
}

template <class T>
VuxRubberStruct ZRotateBase<T>::rubberOf(drawing::ShapeVisual* visual, const RotateShapeRecord& record) const {
    // The rubber's rotation is relative to what the visual shows now: a visual at 30 with a record
    // angle of 75 gives 45. It must therefore be computed before the new rotation is written to
    // the shape.
    VuxRubberStruct rubber;
    rubber.flags = rubberflag::kRotation;
    rubber.rotation = record.angle - visual->rotation();
    // A shape turning about another point than its own centre moves with the turn.
    const QRectF page = calcCurShapeRect2LayerRect(visual, visual->boundingRect());
    const QPointF centre = page.center();
    // The shape's centre is carried round the record's centre by the same turn. With the pivot at
    // (0, 0) and a turn of 90, a centre at (100, 0) lands on (0, 100), clockwise on a page whose y
    // grows downwards. When both centres coincide nothing moves and the frame flag stays off.
    const QPointF turned = record.centre + QTransform().rotate(rubber.rotation).map(centre - record.centre);
    if (differs(turned.x(), centre.x()) || differs(turned.y(), centre.y())) {
        // The frame is shifted, not turned, so its size is kept; the turn itself travels in
        // rubber.rotation.
        const QRectF moved = page.translated(turned - centre);
        rubber.flags |= rubberflag::kFrame;
        // Turned about a corner near the end of the layer range, the frame stays in it.
        rubber.frame = layerunit::rect(calcObjlayerRect2CurShapeRect(visual, moved));
    }
    return rubber;
}

template <class T>
VuxHitTest ZRotateBase<T>::rawHit(const VUX_HitTest& hit) {
    VuxHitTest raw;
    raw.handle = uint16_t(hit::handle(hit.code));
    raw.family = uint16_t(hit::family(hit.code));
    raw.object = hit.object;
    raw.object2 = hit.object2;
    return raw;
}

// ---- records --------------------------------------------------------------------------

template <class T>
oldapi::VuxShapeRange* ZRotateBase<T>::selectedRange() {
    // The reference that GetSelectedShapeRange hands out passes to the caller, which has to adopt
    // it; wrapping it in the ordinary constructor would leak one.
    IZOpWorkSpace* workspace = m_session.workspace();
    oldapi::VuxShapeRange* range = nullptr;
    if (!workspace || FAILED(workspace->GetSelectedShapeRange(&range))) return nullptr;
    return range;
}

template <class T>
bool ZRotateBase<T>::computeShapeCentres(VUX_ShiftState ss, oldapi::VuxShapeRange* given) {
    // A range given by the caller is borrowed and gets a reference of its own here, while one read
    // afresh already carries its reference and is adopted.
    zv_comptr<oldapi::VuxShapeRange> range(given);
    if (!range) range = zv_comptr<oldapi::VuxShapeRange>::adopt(selectedRange());
    if (!range) return false;
    int32_t count = 0;
    range->get_Count(count);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    // Items count from 1 and records from 0. The second bound matters because the range may have
    // been read again since the records were sized: with 3 records and 5 items the loop stops
    // after the third.
    for (int32_t i = 1; i <= count && size_t(i) <= m_records.size(); ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(range->Item(i, shape.put())) || !shape) continue;
        // A shape whose pivot the host cannot give turns about its own centre.
        if (SUCCEEDED(getShapeCentre(ss, shape.get(), &m_records[i - 1].centre))) continue;
        if (drawing::ShapeVisual* visual = getShapeVisual(shape.get(), ctx))
            m_records[i - 1].centre = calcCurShapeRect2LayerRect(visual, visual->boundingRect()).center();
    }
    return true;
}

template <class T>
void ZRotateBase<T>::fillRecords(VUX_ShiftState ss) {
    auto range = zv_comptr<oldapi::VuxShapeRange>::adopt(selectedRange());
    // The records no longer follow the pointer: a drop now changes nothing.
    if (!range) {
        m_recordsFilled = false;
        return;
    }
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    // The sweep runs from the drag's start, not from the previous move, and is added to the
    // rotation the visual still has. Rounding to whole degrees therefore does not build up over
    // many moves.
    const int32_t sweep = sweepOf(m_startAngle, m_currentAngle);
    const bool step = (ss & shift::kShift) != 0;
    int32_t count = 0;
    range->get_Count(count);
    for (int32_t i = 1; i <= count && size_t(i) <= m_records.size(); ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(range->Item(i, shape.put())) || !shape) continue;
        drawing::AbstractShape* core = getCoreShape(shape.get());
        drawing::ShapeVisual* visual = core ? core->getVisual(ctx) : nullptr;
        // Drawing and commit skip shapes by this same test, so a record passed over here keeps its
        // old angle without that angle being shown or written while the answer stays the same.
        if (!canRotate(core) || !visual) continue;
        m_records[i - 1].angle = turnedAngle(visual->rotation(), sweep, step);
    }
    m_recordsFilled = true;
}

template <class T>
void ZRotateBase<T>::holdRotatedShape(oldapi::VuxShape* shape) {
    // The new reference is taken before the old one is released; otherwise holding the same shape
    // again could destroy it in between.
    if (shape) shape->AddRef();
    releaseRotatedShape();
    m_rotatedShape = shape;
}

template <class T>
void ZRotateBase<T>::releaseRotatedShape() {
    if (oldapi::VuxShape* shape = m_rotatedShape) {
        // The field is cleared before Release, so code that runs during the release and comes back
        // here finds nothing to release twice.
        m_rotatedShape = nullptr;
        shape->Release();
    }
}

template <class T>
bool ZRotateBase<T>::canRotate(drawing::AbstractShape* shape) {
    // Null is accepted, so callers can pass the result of getCoreShape unchecked.
    return shape && shape->canRotate();
}

template <class T>
void ZRotateBase<T>::resetRotateState() {
    // The state changes before the callback, so an override already sees the rotation as finished.
    m_state = kFinished;
    onRotateStateChanged(0);
    releaseRotatedShape();
    m_pivot = QPointF();
    m_startAngle = m_previousAngle = 0;
    m_records.clear();
    m_recordsFilled = false;
    m_attached.clear();
    m_session.cancel();
}

// ---- the drag ---------------------------------------------------------------------------

template <class T>
HRESULT ZRotateBase<T>::gestureBegin(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    return startRotate(ss, pt.x(), pt.y());
}

template <class T>
HRESULT ZRotateBase<T>::gestureDrag(VUX_ShiftState ss, const QPoint& pt) {
    return rotateMouseMove(ss, pt.x(), pt.y());
}

template <class T>
HRESULT ZRotateBase<T>::gestureHover(VUX_ShiftState ss, const QPoint& pt) {
    // Hover and drag share one handler, which tells them apart by m_state and not by which answer
    // was called.
    return rotateMouseMove(ss, pt.x(), pt.y());
}

template <class T>
GestureDrop ZRotateBase<T>::gestureDrop(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt, bool) {
    return dropRotate(ss, pt.x(), pt.y());
}

template <class T>
HRESULT ZRotateBase<T>::gestureDropped(VUX_MouseEvent, VUX_ShiftState, const QPoint&, HRESULT settled) {
    // dropRotate sets kDropped once it has tried to write the turn, so drops that were refused or
    // came outside a rotation skip this. The turn is finished even when settling failed, and the
    // failure is still passed on.
    if (m_state == kDropped) {
        // The step is ended: the capture goes with the gesture.
        m_session.cancel();
        finishRotate();
    }
    return FAILED(settled) ? settled : status::S_OK_;
}

template <class T>
HRESULT ZRotateBase<T>::gestureOther(VUX_MouseEvent, VUX_ShiftState, const QPoint&) {
    return status::kNotHandled;
}

template <class T>
HRESULT ZRotateBase<T>::startRotate(VUX_ShiftState ss, int x, int y) {
    // A wrong state or a closed session is a failure, but the later exits return success with the
    // state still kArmed; the drop then finds no rotation and cancels the gesture.
    if (m_state != kArmed || !m_session.isOpen()) return status::kFail;
    m_records.clear();
    m_recordsFilled = false;
    m_attached.clear();
    // What the rotation turns and about which points, read once: without
    // them it would turn about the page's origin, so it does not start and
    // the drop makes no step.
    auto range = zv_comptr<oldapi::VuxShapeRange>::adopt(selectedRange());
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count))) return status::S_OK_;
    // A negative count would become a huge size_t, so it is cut to 0 first.
    m_records.resize(size_t(std::max(count, 0)));
    HRESULT pivot = getShapeCentre(ss, m_rotatedShape, &m_pivot);
    // Ctrl off a corner turns about the centre.
    if (FAILED(pivot) && (ss & shift::kCtrl)) pivot = getShapeCentre(ss & ~shift::kCtrl, m_rotatedShape, &m_pivot);
    if (FAILED(pivot) || !computeShapeCentres(ss, range.get())) {
        m_records.clear();
        return status::S_OK_;
    }
    // The mouse is captured after the last early exit, so a rotation that does not start leaves no
    // capture from here.
    m_session.capture(ZGestureSession::kMouseCapture, x, y);
    m_state = kRotating;
    onRotateStateChanged(1);
    const QPoint pt = layerunit::clamp(QPoint(x, y));
    // All three angles start equal, which makes the first sweep 0 until the pointer moves.
    m_startAngle = m_currentAngle = m_previousAngle = angleAtPoint(pt.x(), pt.y());
    m_session.reanchor();
    return status::S_OK_;
}

template <class T>
HRESULT ZRotateBase<T>::rotateMouseMove(VUX_ShiftState ss, int x, int y) {
    if (m_state != kRotating) {
        zv_comptr<oldapi::VuxShape> shape;
        VUX_HitTest hit;
        HitTest(x, y, shape.put(), &hit, false);
        if (!shape) HitTestTextFrame(x, y, shape.put(), &hit);
        VUX_HitTest translated;
        TranslateHitTestCode(rawHit(hit), ss, &translated);
        // The handle is stored before isRotateHandleHit is asked, so an implementation that reads
        // m_hitHandle sees the current pointer position.
        m_hitHandle = int32_t(translated.code & 0xFFu);
        if (isRotateHandleHit()) {
            SetCursor(cursorcode::kRotate);
        } else if (hit::family(translated.code) == hit::kFamilyShape) {
            SetCursor(cursorcode::kShapeBody);
        } else if (hit::family(translated.code) == 0x7) {
            SetMouseCursor(translated.code, ss, shape.get());
        } else {
            // A flag of 0 gives the shape-body cursor for one such move; the reset to -1 brings
            // the free-rotation cursor back on the next.
            SetCursor(m_cursorFlag != 0 ? cursorcode::kFreeRotateHover : cursorcode::kShapeBody);
            m_cursorFlag = -1;
        }
        return status::S_OK_;
    }
    SetCursor(cursorcode::kRotating);
    SetScrollRepeat(IsScrolling(x, y) != 0);
    // The order matters: fillRecords reads m_currentAngle, and the repaint asked for by doRubber
    // draws the records.
    m_currentAngle = angleAtPoint(x, y);
    fillRecords(ss);
    doRubber();
    m_previousAngle = m_currentAngle;
    return status::S_OK_;
}

template <class T>
GestureDrop ZRotateBase<T>::dropRotate(VUX_ShiftState ss, int x, int y) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (IZOperationDelegate* delegate = ctl ? ctl->getOperationDelegate() : nullptr) {
        // Both delegate exits leave m_state as it was, so gestureDropped does not finish the
        // rotation for them.
        if (delegate->IsBusy()) return GestureDrop::unchanged();
        if (delegate->TakesOver()) {
            delegate->Run();
            return GestureDrop::unchanged();
        }
    }
    if (m_state != kRotating) {
        m_session.cancel();
        return GestureDrop::unchanged();
    }
    const GestureDrop drop = applyRotation(ss, x, y);
    // Set whether the writes succeeded or failed, so that gestureDropped finishes the turn in both
    // cases.
    m_state = kDropped;
    return drop;
}

template <class T>
HRESULT ZRotateBase<T>::afterRotateCommit() {
    m_rubberPending = 0;
    releaseRotatedShape();
    SetScrollRepeat(false);
    m_session.cancel();
    // A turn begun on the rotation handle ends with its drop; otherwise the mode goes on and waits
    // in kHovering.
    if (m_state == kFinished || m_hitHandle == int32_t(hit::kRotate)) {
        endRotate();
    } else {
        m_state = kHovering;
        onRotateStateChanged(0);
        SetCursor(isRotateHandleHit() ? cursorcode::kRotate : cursorcode::kShapeBody);
    }
    return status::S_OK_;
}

template <class T>
void ZRotateBase<T>::recentre(VUX_ShiftState ss) {
    if (m_state != kRotating || !m_rotatedShape) return;
    m_rubberPending = 1;
    getShapeCentre(m_session.keyModifiers(), m_rotatedShape, &m_pivot);
    computeShapeCentres(m_session.keyModifiers());
    // The start angle belongs to the old pivot and has to be measured again, or the sweep would
    // mix angles about two points. For a start at (100, 0), the pivot (0, 0) gives 90, while the
    // pivot (100, 100) gives 0.
    m_startAngle = angleAtPoint(m_session.start().x(), m_session.start().y());
    // The last pointer position is replayed, so the rubber follows the new pivot without waiting
    // for a mouse move.
    rotateMouseMove(ss, m_session.prev().x(), m_session.prev().y());
}

// ---- the rubber ---------------------------------------------------------------------------

template <class T>
HRESULT ZRotateBase<T>::gesturePaint(zpt::PainterExt* painter) {
    // The answer is kNotHandled in every case, even after the rubber was drawn.
    if (!painter) return status::kNotHandled;
    if (IZView* view = this->layer() ? this->layer()->getView() : nullptr) view->preparePainter(painter);
    if (m_state == kRotating) drawRotateRubber(painter, m_currentAngle);
    return status::kNotHandled;
}

template <class T>
HRESULT ZRotateBase<T>::drawRotateRubber(zpt::PainterExt* painter, int32_t currentAngle) {
    // Straight above the pivot the turn is not shown.
    if (m_state != kRotating || currentAngle == 0 || !m_recordsFilled) return status::S_OK_;
    auto range = zv_comptr<oldapi::VuxShapeRange>::adopt(selectedRange());
    if (!range) return status::S_OK_;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    IZDocument* document = getLayerDocument(ctl);
    const bool clip = document && document->isClipNeeded() && m_session.workspace();
    QPainterPath savedClip;
    if (clip) {
        // This clip is set outside any save and restore pair, so it is kept here and put back by
        // hand at the end; a return added in between would have to restore it too.
        savedClip = painter->clipPath();
        QRect area;
        m_session.workspace()->GetWorkSpaceRect(area);
        painter->setClipRect(QRectF(area), Qt::IntersectClip);
    }
    // The connector helper receives plain pointers, so these references keep the shapes alive
    // until it has drawn; each loop's own pointer would let go too early.
    std::vector<zv_comptr<oldapi::VuxShape>> held;
    std::vector<oldapi::VuxShape*> shapes;
    std::vector<VuxRubberStruct> frames;
    int32_t count = 0;
    range->get_Count(count);
    for (int32_t i = 1; i <= count && size_t(i) <= m_records.size(); ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(range->Item(i, shape.put())) || !shape) continue;
        drawing::AbstractShape* core = getCoreShape(shape.get());
        drawing::ShapeVisual* visual = core ? core->getVisual(ctx) : nullptr;
        if (!canRotate(core) || !visual) continue;
        const VuxRubberStruct rubber = rubberOf(visual, m_records[i - 1]);
        // Saving and restoring per shape keeps the half opacity away from the connectors drawn
        // afterwards.
        painter->save();
        painter->setOpacity(0.5);
        DelegateRubberRenderModel model(visual, ctx, nullptr, rubber);
        model.paint(painter, ZDrawingEnvParam());
        painter->restore();
        // The plain pointer must be read before the move below empties the smart one. Shapes and
        // frames grow together, so equal positions belong to the same shape.
        shapes.push_back(shape.get());
        frames.push_back(rubber);
        held.push_back(std::move(shape));
    }
    if (!shapes.empty()) {
        ConnectorRubberHelper helper(shapes, frames, &m_attached);
        helper.draw(painter, ConnectorRubberHelper::kModeMove);
    }
    if (clip) painter->setClipPath(savedClip, Qt::ReplaceClip);
    m_rubberPending = 0;
    return status::S_OK_;
}

// ---- the commit ---------------------------------------------------------------------------

template <class T>
GestureDrop ZRotateBase<T>::applyRotation(VUX_ShiftState, int x, int y) {
    IZOpWorkSpace* held = m_session.workspace();
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT got = held ? held->GetSelectedShapeRange(range.put()) : status::kFail;
    if (FAILED(got)) return GestureDrop::failed(got);
    if (!range) return GestureDrop::failed(status::kFail);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Without its transaction the rotation could not be taken back.
    const HRESULT opened = m_session.openStep(
        ZDgTransCaption::tr("vux_dguil", "Rotate Object", "DgUil_RotateObject"), VuxCommitTrans_Normal);
    if (FAILED(opened)) return GestureDrop::failed(opened);
    zv_comptr<IZOpWorkSpace> there;
    // The drop point serves just to find a workspace under it; the angles come from the records.
    if (ctl) ctl->getOpWorkSpace(QPointF(x, y), there.put());
    if (!there && !held) return GestureDrop::unchanged(status::S_FALSE_);
    // Nothing was shown: nothing changes.
    if (!m_recordsFilled) return GestureDrop::unchanged();

    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    bool changed = false;
    int32_t count = 0;
    range->get_Count(count);
    for (int32_t i = 1; i <= count && size_t(i) <= m_records.size(); ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(range->Item(i, shape.put())) || !shape) continue;
        drawing::AbstractShape* core = getCoreShape(shape.get());
        drawing::ShapeVisual* visual = core ? core->getVisual(ctx) : nullptr;
        if (!canRotate(core) || !visual) continue;
        const RotateShapeRecord& record = m_records[i - 1];
        // The rubber, the old frame and the comparison for changed all read the visual as it was,
        // so they must stay ahead of put_Rotation.
        const VuxRubberStruct rubber = rubberOf(visual, record);
        const double angle = drawing::calcAccumulatedAngle(visual, reduced(record.angle));
        const QRectF before = calcCurShapeRect2LayerRect(visual, visual->boundingRect());
        changed = changed || differs(reduced(visual->rotation()), angle) || (rubber.flags & rubberflag::kFrame);
        const HRESULT hr = shape->put_Rotation(float(angle));
        // Earlier shapes already carry their new angles when this fails; the failed drop leaves
        // the open step to the session to settle.
        if (FAILED(hr)) return GestureDrop::failed(hr);

        // The rubber's frame is in the shape's own coordinates and goes back to the page here, as
        // the request and the old frame are on the page.
        const QRectF frame = (rubber.flags & rubberflag::kFrame)
                                 ? calcCurShapeRect2LayerRect(visual, QRectF(rubber.frame))
                                 : before;
        drawing::FrameAdjustRequest request;
        request.kind = kRotateFrameRequest;
        request.rect = frame;
        request.angle = angle;
        if (ctl) ctl->adjustFrame(request);
        // adjustFrame can alter the request's rectangle. The position is written if the turn moved
        // the shape or the host adjusted it, so a shape turning in place is not shifted by
        // rounding.
        if ((rubber.flags & rubberflag::kFrame) || differs(request.rect, frame)) {
            const QPointF at = calcObjlayerRect2CurShapeRect(visual, request.rect).topLeft();
            visual->setPosition(QPointF(layerunit::round(at.x()), layerunit::round(at.y())));
            changed = changed || differs(request.rect, before);
        }
        // Completion is announced after both rotation and position are written.
        zv_comptr<IVuxShapeEx> ex;
        if (SUCCEEDED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex) ex->CompleteChange();
    }
    // A rotation that lands where the shapes were makes no step.
    return changed ? GestureDrop::changedBy() : GestureDrop::unchanged();
}

// The template's bodies live in this source file, so a further host base needs its own
// instantiation here to link.
template class ZRotateBase<ZMouseLocalUil>;
template class ZRotateBase<ZFilterUil>;
