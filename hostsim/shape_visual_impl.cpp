#include "hostsim.h"

#include "shape_props.h"

namespace hostsim {

drawing::AbstractShape* ShapeVisualImpl::shape() const { return m_ref->drawingShape(); }

double ShapeVisualImpl::rotation() const {
    const Shape* s = m_ref->shape();
    return s ? s->rot : 0.0;
}

bool ShapeVisualImpl::isFlipH() const {
    const Shape* s = m_ref->shape();
    return s && s->flipH;
}

bool ShapeVisualImpl::isFlipV() const {
    const Shape* s = m_ref->shape();
    return s && s->flipV;
}

QRectF ShapeVisualImpl::boundingRect() const {
    const Shape* s = m_ref->readShape();
    return s ? s->frame : QRectF();
}

QTransform ShapeVisualImpl::transform(unsigned kind) const {
    const Shape* s = m_ref->readShape();
    if (!s) return QTransform();
    if (kind == drawing::transformkind::kToDevice) return shapeToLayer(*s) * m_ref->host()->view.layerToDeviceTransform();
    if (kind != drawing::transformkind::kToLayer) return QTransform();
    return shapeToLayer(*s);
}

QRectF ShapeVisualImpl::clipBounds(unsigned) const { return boundingRect(); }

bool ShapeVisualImpl::checkState() const {
    const Shape* s = m_ref->shape();
    return s && intProp(*s, "vstate") != 0;
}

int32_t ShapeVisualImpl::kind() const {
    const Shape* s = m_ref->shape();
    return s ? intProp(*s, "vkind") : 0;
}

QRectF ShapeVisualImpl::frameHook(const QRectF& frame) const {
    Host* host = m_ref->host();
    const Shape* s = m_ref->shape();
    if (!host || !s || !host->resize.frameHook) return frame;
    return host->resize.frameHook(*s, frame);
}

bool ShapeVisualImpl::acceptsChangeMask(int32_t mask, int32_t) const {
    const Shape* s = m_ref->shape();
    return !s || (mask & intProp(*s, "fixmask")) == 0;
}

HRESULT ShapeVisualImpl::setLayerFrame(const QRectF& frame, bool keepTopLeft, int32_t flags) {
    Shape* s = m_ref->shape();
    Host* host = m_ref->host();
    if (!s || host->faults.shouldFail(QStringLiteral("setLayerFrame"))) return status::kFail;
    if (frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    // Exactly the frame given: the library placed it.
    s->frame = frame;
    host->resize.layerFrames.append({s->id, frame, keepTopLeft, flags});
    return 0;
}

HRESULT ShapeVisualImpl::setShapeRect(const QRectF& frame, int32_t) {
    Shape* s = m_ref->shape();
    if (!s || m_ref->host()->faults.shouldFail(QStringLiteral("setShapeRect"))) return status::kFail;
    if (frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    s->frame = frame;  // a shape's own coordinates are layer units here
    return 0;
}

void ShapeVisualImpl::setPosition(const QPointF& topLeft) {
    const Shape* s = m_ref->shape();
    if (s) m_ref->host()->moveShape(s->id, topLeft - s->frame.topLeft());
}

int32_t ShapeVisualImpl::connectionSiteCount() const {
    const Shape* s = m_ref->shape();
    return (s && hasConnectionSites(s->type)) ? kFrameConnectionSites : 0;
}

QVector<drawing::ConnectionSite> ShapeVisualImpl::connectionSites(double) const {
    return connectionSiteCount() ? frameConnectionSites(boundingRect()) : QVector<drawing::ConnectionSite>();
}

}  // namespace hostsim
