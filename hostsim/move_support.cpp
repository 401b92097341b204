// What the move records ask of the stand-in's workspace and shape tree: the
// move of a shape to a point, the frame adjustment of a move, and the
// object-layer mapping (the stand-in has no transformed hosts).
#include "hostsim.h"

QRectF calcObjlayerRect2CurShapeRect(drawing::ShapeVisual*, const QRectF& rect) { return rect; }

QRectF calcCurShapeRect2LayerRect(drawing::ShapeVisual*, const QRectF& rect) { return rect; }

namespace hostsim {

HRESULT Workspace::MoveShapeTo(oldapi::VuxShape* shape, int x, int y) {
    const int id = Host::shapeIdOf(shape);
    const Shape* s = m_host->model.find(id);
    if (!s || m_host->faults.shouldFail(QStringLiteral("MoveShapeTo"))) return status::kFail;
    m_host->moveShape(id, QPointF(x, y) - s->frame.topLeft());
    return 0;
}

HRESULT Layer::adjustFrame(drawing::FrameAdjustRequest& request) {
    frameAdjustRequests.append(request);
    if (!keepInWorkspace || request.kind != 1) return 0;
    const QRectF area = m_host->workspace();
    QRectF& r = request.rect;
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.top() < area.top()) r.moveTop(area.top());
    return 0;
}

}  // namespace hostsim
