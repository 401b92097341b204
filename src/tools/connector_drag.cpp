/*
 * Runs the mouse and keyboard gesture that drags one end of an existing connector. Entering
 * collects the layer's shapes as targets, and beginConnectorDrag loads their sites before the drag
 * info reads the connector's current ends. During the drag each rubber paint also advances the
 * state: it picks the hovered target, moves the end, routes and draws. The drop writes the last
 * painted state in one undo step, and the release clears the info and the targets. The drag info
 * is null whenever there is nothing that may be written, and painting and committing both test for
 * that.
 */
#include "tools/connector_drag.h"

#include "frame/dg_trans_caption.h"
#include "host/cursor_codes.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/painter.h"
#include "host/resize.h"
#include "host/shape.h"
#include "host/workspace.h"

namespace {

constexpr uint32_t kRubberColor = 0xFF000000;

}  // namespace

ZConnectorDrag::ZConnectorDrag() = default;

ZConnectorDrag::~ZConnectorDrag() {
    m_info.reset();
    m_targets.clear();
}

// ---- entering ----------------------------------------------------------------------------

HRESULT ZConnectorDrag::OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    layerunit::clampInPlace(x, y);
    // The info keeps plain pointers to entries of the target list, so it must go before the list
    // is collected anew. endConnectorDrag and the destructor keep the same order.
    m_info.reset();
    HRESULT hr = m_targets.collectLayer(getShapeTreeControl());
    if (SUCCEEDED(hr)) hr = enterUilCommon(hit, ev, ss, x, y);
    // When either call fails the list is emptied, so no targets stay behind from an entry that did
    // not succeed. The snap tool is reset in both cases.
    if (FAILED(hr)) m_targets.clear();
    ResetSnapTool(x, y, VuxShapeIdSet());
    return hr;
}

void ZConnectorDrag::addHitShape(oldapi::VuxShape* shape) {
    // With no shape the info stays null: gesturePaint then draws nothing and _commit fails without
    // opening a step.
    m_info.reset();
    if (shape) m_info = std::make_unique<ConnectorDragInfo>(shape, hitHandle());
}

// ---- the driver's answers ----------------------------------------------------------------

HRESULT ZConnectorDrag::gesturePress(VUX_MouseEvent, VUX_ShiftState, const QPoint&) {
    GetCursor(&m_savedCursor);
    SetCursor(cursorcode::kCross);
    return status::S_OK_;
}

// No auto-scrolling: the drag stays in view.
HRESULT ZConnectorDrag::gestureDrag(VUX_ShiftState, const QPoint&) {
    doRubber();
    return status::S_OK_;
}

HRESULT ZConnectorDrag::gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint&) {
    GetCursor(&m_savedCursor);
    SetCursor(cursorcode::kCross);
    return beginConnectorDrag();
}

GestureDrop ZConnectorDrag::gestureDrop(VUX_MouseEvent, VUX_ShiftState, const QPoint&, bool dragged) {
    SetCursor(m_savedCursor);
    // A press and release without a drag must not open a step, or it would rewrite ends the user
    // never moved.
    if (!dragged) return GestureDrop::unchanged();
    const GestureDrop drop = _commit();
    // The host is told the drop was taken, whatever became of the step.
    return {status::S_OK_, drop.changed && SUCCEEDED(drop.hr), false};
}

HRESULT ZConnectorDrag::gestureRelease(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&) {
    endConnectorDrag(ev == mouse::kRButtonUp ? 1 : 0);
    SetCursor(m_savedCursor);
    return status::kNotHandled;
}

// The end is to be free while Alt is held, and also when the list reports no hit at the pointer.
bool ZConnectorDrag::_detach() const {
    return (curShiftState() & shift::kAlt) || !m_targets.hit(curPoint());
}

HRESULT ZConnectorDrag::beginConnectorDrag() {
    m_session.setDragging(true);
    // The sites are loaded before the info begins, because begin checks the connector's stored
    // site numbers against each target's site count.
    m_targets.loadSites();
    m_snapTool.SetOverridingSetting((curShiftState() & shift::kAlt) != 0);
    // A connector whose ends could not be read is not dragged: its drop would
    // write ends that were never read.
    if (m_info &&
        FAILED(m_info->begin(&m_targets, &m_snapTool, _detach(), (curShiftState() & shift::kShift) != 0, nullptr)))
        m_info.reset();
    // The end follows the pointer only as its rubber is drawn: without the
    // rubber the drop would write the end at the press.
    if (FAILED(m_session.beginPaint())) m_info.reset();
    return status::S_OK_;
}

HRESULT ZConnectorDrag::gesturePaint(zpt::PainterExt* painter) {
    if (!isDragging() || !painter || !m_info) return status::kNotHandled;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (IZView* view = ctl ? ctl->getView() : nullptr) view->preparePainter(painter);
    QPen pen{QColor::fromRgba(kRubberColor)};
    // Width 0 makes a cosmetic pen: the line stays one pixel wide at every zoom.
    pen.setWidth(0);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::RoundJoin);

    ConnectorTarget* hover = m_targets.targetAt(curPoint());
    if (hover) hover->drawSites(painter);
    // The order matters from here on. The hovered target is only a candidate until moveEnd keeps
    // it, when the pointer is near one of its sites, or drops it; routePath then puts an attached
    // end on its site, and drawPath needs that route.
    m_info->setEndTarget(hover);
    m_snapTool.SetOverridingSetting((curShiftState() & shift::kAlt) != 0);
    oldapi::VuxTriState locked = oldapi::kVuxFalse;
    if (oldapi::VuxShape* connector = m_info->connector()) connector->get_LockAspectRatio(locked);
    // A connector with a locked aspect ratio is constrained as if Shift were held.
    const bool constrain = (curShiftState() & shift::kShift) || locked == oldapi::kVuxTrue;
    m_info->moveEnd(curPoint(), &m_snapTool, _detach(), constrain);
    m_info->routePath(false);
    m_info->drawPath(painter, pen);
    return status::kNotHandled;
}

// ---- the change ----------------------------------------------------------------------------

QRect ZConnectorDrag::_updateRect() {
    QRect rect;
    oldapi::VuxShape* connector = m_info ? m_info->connector() : nullptr;
    zv_comptr<IVuxShapeEx> ex;
    if (connector && SUCCEEDED(connector->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex)
        ex->GetHandleRect(GetViewScale(), rect);
    // The attached shapes are included even when the connector's own area could not be read;
    // uniting with a null rectangle simply gives the other one.
    addConnectedBounds(rect);
    return rect;
}

void ZConnectorDrag::addConnectedBounds(QRect& rect) {
    oldapi::VuxShape* connector = m_info ? m_info->connector() : nullptr;
    zv_comptr<oldapi::VuxConnectorFormat> format;
    if (!connector || FAILED(connector->get_ConnectorFormat(format.put())) || !format) return;
    for (int end = 0; end < 2; ++end) {
        zv_comptr<oldapi::VuxShape> shape;
        // An end with no connected shape is skipped and the loop goes on, so a connector attached
        // only at its end still adds that shape's area.
        if (FAILED(end == 0 ? format->get_BeginConnectedShape(shape.put()) : format->get_EndConnectedShape(shape.put())) ||
            !shape)
            continue;
        zv_comptr<IVuxShapeEx> ex;
        QRect area;
        if (SUCCEEDED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex &&
            SUCCEEDED(ex->GetHandleRect(GetViewScale(), area)))
            rect |= area;
    }
}

GestureDrop ZConnectorDrag::_commit() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl || !m_info) return GestureDrop::failed(status::kFail);
    IZOperationDelegate* delegate = ctl->getOperationDelegate();
    // A delegate that takes over runs in place of the step: the dragged end is not written here
    // and the drop reports no change.
    if (delegate && delegate->TakesOver()) {
        delegate->Run();
        return GestureDrop::unchanged();
    }
    // Measured before anything is written. When the end leaves shape A for shape B, this area
    // covers A and the one taken afterwards covers B, so their union repaints both.
    const QRect before = _updateRect();
    const HRESULT opened = m_session.openStep(
        ZDgTransCaption::tr("vux_dguil", "Resize Object", "DgUil_ResizeObject"), VuxCommitTrans_Normal);
    if (FAILED(opened)) return GestureDrop::failed(opened);
    // A half-written end would leave the connector glued where it is not drawn: all or nothing.
    const HRESULT hr = m_info->apply(workspace());
    const QRect after = _updateRect() | before;
    if (!after.isEmpty()) Invalidate(&after);
    // The ends stand as written.
    return {hr, true, false};
}

HRESULT ZConnectorDrag::endConnectorDrag(uint32_t leave) {
    m_session.endPaint();
    m_session.setDragging(false);
    m_info.reset();
    m_targets.clear();
    EndDrag();
    if (LayerUilControl* uil = GetUilControl()) uil->LeaveLocalUil(leave);
    return status::S_OK_;
}

// ---- keys ----------------------------------------------------------------------------------

HRESULT ZConnectorDrag::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if ((key == vk::kShift || key == vk::kMenu) && isDragging()) {
        // Constraint and detaching follow the keys without a move of the mouse.
        m_session.trackModifiers(ss);
        doRubber();
    } else if (key == vk::kEscape && ev == keyev::kKeyDown) {
        // Escape ends the drag without _commit, so the connector keeps its stored ends.
        endConnectorDrag(0);
    }
    return status::S_OK_;
}
