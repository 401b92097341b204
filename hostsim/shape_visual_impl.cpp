#include "hostsim.h"

#include <QtMath>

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
    const Shape* s = m_ref->shape();
    return s ? s->frame : QRectF();
}

QTransform ShapeVisualImpl::transform(unsigned kind) const {
    const Shape* s = m_ref->shape();
    if (!s || kind != drawing::transformkind::kToLayer) return QTransform();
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

}  // namespace hostsim
