/*
 * Runs the drag of one adjustment handle, from the press to the written value. Entry fixes the
 * handle index, the layer transform and the handle's starting point. After that the session takes
 * the mouse events, and both the rubber and the drop get the handle's position from handleAt
 * rather than from their arguments. The drop asks the workspace, opens an undoable step, writes
 * the value and repaints the old and new areas. Each ending goes through _leave, which releases
 * the shape.
 */
#include "tools/control_handle_drag.h"

#include <QPainter>

#include "frame/shape_helpers.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/painter.h"
#include "host/resize.h"
#include "host/rubber_record.h"
#include "host/shape.h"
#include "host/text_frame.h"
#include "host/visual.h"
#include "host/workspace.h"

namespace {

// The commit's margin around the shape at 100 % zoom: what its handles cover.
constexpr double kDirtyMargin = 540.0;
// The shape extension is told that its geometry changed.
constexpr int32_t kUpdateGeometry = 1;
constexpr int32_t kUpdateNow = 1;
// Whatever the render hints, the rubber is drawn without them.
constexpr uint32_t kAllRenderHints = 0xFFFFFFFFu;

}  // namespace

ZControlHandleDrag::ZControlHandleDrag() = default;

ZControlHandleDrag::~ZControlHandleDrag() = default;

// ---- entry ----------------------------------------------------------------------------

HRESULT ZControlHandleDrag::OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // The index picks a pair of the rubber record's adjustment block.
    const int32_t index = int32_t(hit.code & 0xFFFFu) - int32_t(hit::kAdjust0);
    // A code below kAdjust0 gives a negative index. The check comes before the common entry, so a
    // wrong code enters nothing.
    if (index < 0 || index >= kAdjustHandles) return status::kInvalidArg;
    const HRESULT entered = enterUilCommon(hit, ev, ss, x, y);
    // Without a workspace at the press the tool never took the mouse.
    if (FAILED(entered)) {
        m_shape.reset();
        return entered;
    }
    // The index and the layer transform must be set before _onTextFrame is asked below, since it
    // reads both.
    m_adjustIndex = index;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::ShapeVisual* visual = getShapeVisual(hit.object, ctl ? ctl->getContext() : nullptr);
    // Without a visual the transform is the identity and the handle starts at the origin.
    m_layerTransform = visual ? visual->transform(drawing::transformkind::kToLayer) : QTransform();
    QPointF start;
    if (visual) {
        if (_onTextFrame(visual))
            start = visual->textFrameVisual()->getControlPoint(m_adjustIndex);
        else
            start = visual->getControlPoint(m_adjustIndex);
    }
    // The point is rounded in the visual's coordinates and again in the layer's, because handleAt
    // adds whole pointer steps to it.
    m_handleStart = layerunit::round(m_layerTransform.map(QPointF(layerunit::round(start))));
    return status::S_OK_;
}

// The index is not checked against the range here; drawAdjustRubber and _onTextFrame do that
// through _indexValid.
void ZControlHandleDrag::addHitShape(oldapi::VuxShape* shape) {
    m_shape = zv_comptr<oldapi::VuxShape>(shape);
    m_adjustIndex = hitHandle() - int32_t(hit::kAdjust0);
}

// ---- events ---------------------------------------------------------------------------

void ZControlHandleDrag::OnLeaveUIL() { m_session.endPaint(); }

// Invalidates without working out an area from the visual, then leaves the tool without writing
// anything.
void ZControlHandleDrag::OnModelRemoved(AbstractModel*) {
    Invalidate(nullptr);
    _leave();
}

HRESULT ZControlHandleDrag::OnCommand(const GUID&, uint32_t, OLECMDEXECOPT, IDataPump*) { return status::S_OK_; }

HRESULT ZControlHandleDrag::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    SetCursor(cursorcode::kAdjust);
    // A further button press during the drag is refused and does not reach the session, so it
    // cannot start a second gesture.
    if (ev == mouse::kLButtonDown || ev == mouse::kRButtonDown) return status::kFail;
    return m_session.route(ev, ss, x, y);
}

HRESULT ZControlHandleDrag::gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint&) {
    m_session.beginPaint();
    return status::S_OK_;
}

// The rubber takes its place from the current pointer through handleAt; pt serves just to decide
// whether the view keeps scrolling.
HRESULT ZControlHandleDrag::gestureDrag(VUX_ShiftState, const QPoint& pt) {
    doRubber();
    SetScrollRepeat(IsScrolling(pt.x(), pt.y()) != 0);
    return status::S_OK_;
}

GestureDrop ZControlHandleDrag::gestureDrop(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt, bool) {
    return writeAdjust(ss, pt.x(), pt.y());
}

HRESULT ZControlHandleDrag::gestureRelease(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    return endAdjust(ss, pt.x(), pt.y());
}

// Return and Space write the value and then leave, whatever the write answered. Escape leaves
// without writing. Other keys are swallowed, and so are events other than key down.
HRESULT ZControlHandleDrag::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (ev != keyev::kKeyDown) return status::S_OK_;
    if (key == vk::kReturn || key == vk::kSpace) {
        commitAdjust(ss, prevPoint().x(), prevPoint().y());
        endAdjust(ss, prevPoint().x(), prevPoint().y());
    } else if (key == vk::kEscape) {
        // The area must be invalidated before endAdjust, because _leave releases the shape and
        // _visual would then find nothing.
        if (drawing::ShapeVisual* visual = _visual()) {
            const QRect area = _integral(_dirtyArea(visual, 0.0));
            Invalidate(&area);
        }
        endAdjust(ss, prevPoint().x(), prevPoint().y());
    }
    return status::S_OK_;
}

// ---- drawing --------------------------------------------------------------------------

HRESULT ZControlHandleDrag::gesturePaint(zpt::PainterExt* painter) {
    if (!painter) return status::kNotHandled;
    if (IZView* view = m_layer ? m_layer->getView() : nullptr) view->preparePainter(painter);
    drawAdjustRubber(painter, curShiftState());
    return status::kNotHandled;
}

void ZControlHandleDrag::drawAdjustRubber(zpt::PainterExt* painter, VUX_ShiftState) {
    drawing::ShapeVisual* visual = _visual();
    if (!painter || !visual || !_indexValid()) return;
    const QPointF q = handleAt();
    VuxRubberStruct rubber;
    rubber.flags = rubberflag::kAdjust;
    // Each handle owns two neighbouring entries, x then y: handle 3 fills entries 6 and 7. The
    // remaining entries stay as constructed.
    rubber.adjust[2 * m_adjustIndex] = VuxRubberAdjust{1, layerunit::clampOffset(q.x())};
    rubber.adjust[2 * m_adjustIndex + 1] = VuxRubberAdjust{1, layerunit::clampOffset(q.y())};

    painter->save();
    painter->setRenderHints(kAllRenderHints, false);
    painter->setOpacity(0.5);
    // A text frame's control point is previewed by the word art model, any other handle by the
    // shape's own rubber model, which also gets the parent's visual when there is one.
    if (_onTextFrame(visual)) {
        DelegateWordArtRenderModel model(visual, rubber);
        model.paint(painter, ZDrawingEnvParam());
    } else {
        drawing::ShapeTreeControl* ctl = getShapeTreeControl();
        AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
        drawing::AbstractShape* core = visual->shape();
        drawing::AbstractShape* parent = core ? core->parent() : nullptr;
        DelegateRubberRenderModel model(visual, ctx, parent ? parent->getVisual(ctx) : nullptr, rubber);
        model.paint(painter, ZDrawingEnvParam());
    }
    painter->restore();
}

// ---- commit and end -------------------------------------------------------------------

HRESULT ZControlHandleDrag::commitAdjust(VUX_ShiftState ss, int x, int y) {
    // Dragging is switched off before the drop is sent through the session, which settles the step
    // that writeAdjust opened.
    m_session.setDragging(false);
    return m_session.dropBy(ZGestureDriver::kKeyDrop, ss, QPoint(x, y));
}

// The checks come before the step is opened, so a refusal by the workspace leaves no step behind.
// The position comes from handleAt, hence the unnamed arguments.
GestureDrop ZControlHandleDrag::writeAdjust(VUX_ShiftState, int, int) {
    // Only a tool that entered has a workspace to ask.
    IZOpWorkSpace* ws = workspace();
    if (!ws) return GestureDrop::failed(status::kFail);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // When the shape may not be changed, an operation delegate that takes over is run in place of
    // the write; the drop fails either way.
    if (!ws->CanChangeShape(m_shape.get())) {
        IZOperationDelegate* delegate = ctl ? ctl->getOperationDelegate() : nullptr;
        if (delegate && delegate->TakesOver()) delegate->Run();
        return GestureDrop::failed(status::kFail);
    }
    // Without its transaction the change could not be taken back.
    const HRESULT opened = m_session.openStep(
        ZDgTransCaption::tr("vux_dguil", "Adjust Object", "DgUil_AdjustObject"), VuxCommitTrans_Normal);
    if (FAILED(opened)) return GestureDrop::failed(opened);
    drawing::ShapeVisual* visual = _visual();
    // The step is already open here, so the drop is reported as unchanged and not as a failure.
    if (!visual) return GestureDrop::unchanged(status::S_FALSE_);

    // The margin shrinks as the view is enlarged: at a scale of 2 it is 540 / 2 = 270 layer units,
    // the same size on screen.
    const double margin = double(layerunit::clamp(kDirtyMargin / GetViewScale()));
    // Measured before the write, since the new geometry may be smaller and would leave the old
    // outline on screen.
    const QRectF before = _dirtyArea(visual, margin);
    const QPointF q = handleAt();
    const HRESULT written = _onTextFrame(visual) ? visual->textFrameVisual()->updateAdjustValue(q, m_adjustIndex)
                                                 : visual->updateAdjustValue(q, m_adjustIndex);
    if (FAILED(written)) return GestureDrop::failed(written);
    zv_comptr<IVuxShapeEx> ex;
    if (m_shape) m_shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    // The extension is told of the new geometry before the second area is measured below.
    if (ex) ex->UpdateShape(kUpdateGeometry, kUpdateNow);
    if (ex) ex->CompleteChange();
    m_session.endPaint();
    const QRect area = _integral(before | _dirtyArea(visual, margin));
    Invalidate(&area);
    // The adjustment stands as written, whether or not its value moved.
    return GestureDrop::changedBy();
}

HRESULT ZControlHandleDrag::endAdjust(VUX_ShiftState, int, int) {
    _leave();
    return status::kNotHandled;
}

// Every way out: a gesture not committed is cancelled.
void ZControlHandleDrag::_leave() {
    EndDrag();
    m_session.endPaint();
    m_shape.reset();
    // Comes last: nothing of this object is touched after the control has been told to leave the
    // tool.
    if (LayerUilControl* uil = GetUilControl()) uil->LeaveLocalUil(1);
}

// ---- helpers --------------------------------------------------------------------------

QPointF ZControlHandleDrag::handleAt() const {
    // With the handle at (1000, 500), a press at (200, 200) and the pointer at (260, 180), the
    // layer point is (1060, 480). The sums are made in 64 bits and then clamped, so they cannot
    // overflow. A transform that cannot be inverted yields the identity in Qt, so the layer point
    // then comes back unchanged.
    const QPoint d = curPoint() - startPoint();
    const QPoint at = layerunit::clampPoint(int64_t(m_handleStart.x()) + d.x(), int64_t(m_handleStart.y()) + d.y());
    return m_layerTransform.inverted().map(QPointF(at));
}

// Looked up at each call and not kept, so callers must expect null, for instance once _leave has
// released the shape.
drawing::ShapeVisual* ZControlHandleDrag::_visual() {
    if (!m_shape) return nullptr;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return getShapeVisual(m_shape.get(), ctl ? ctl->getContext() : nullptr);
}

// Tests the press and not the current pointer, so that entry, rubber and drop choose between text
// frame and shape from the same point however far the handle has moved.
bool ZControlHandleDrag::_onTextFrame(drawing::ShapeVisual* visual) {
    drawing::AbstractTextframeVisual* text = visual ? visual->textFrameVisual() : nullptr;
    if (!text) return false;
    const QVector<QPointF> points = text->getControlPts();
    // A frame without a point at the index would be written where it has none.
    if (points.isEmpty() || !_indexValid() || m_adjustIndex >= points.size()) return false;
    const QPointF press(layerunit::round(m_layerTransform.inverted().map(QPointF(startPoint()))));
    VuxHitTest hit;
    return drawing::HitTestDrawHelper::hitTestControlHandles(press, points, visual->calcTransFromCurrent2Top(), &hit,
                                                             drawing::HitTestExtraArgs());
}

bool ZControlHandleDrag::_indexValid() const { return m_adjustIndex >= 0 && m_adjustIndex < kAdjustHandles; }

// Rounded within the layer range, so that a frame at its end with the margin still fits an int.
QRect ZControlHandleDrag::_integral(const QRectF& area) {
    const double m = layerunit::kMax;
    return drawing::QRectF2Rect(area.intersected(QRectF(-m, -m, 2 * m, 2 * m)));
}

QRectF ZControlHandleDrag::_dirtyArea(drawing::ShapeVisual* visual, double margin) const {
    // The margin is added after the mapping, so it is in layer units and is not stretched by the
    // shape's own transform.
    return m_layerTransform.mapRect(visual->boundingRect()).adjusted(-margin, -margin, margin, margin);
}
