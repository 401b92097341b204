#include <cmath>

#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

drawing::TextFrameControl* TextFrameImpl::getControl(AbstractContext*) { return m_ref->shape() ? this : nullptr; }

// The library's filter of the frame's layer once it has one, else the logging one.
IZTextEditFilter* TextFrameImpl::getTextEditFilter() {
    Host* host = m_ref->host();
    if (!host) return nullptr;
    TextFrameLayer* layer = host->textServices.textFrameLayer(m_ref->shapeId());
    if (IZTextEditFilter* filter = layer ? layer->textEditFilter() : nullptr) return filter;
    return host->touch.hasTextEditFilter ? &host->touch.textEditFilter : nullptr;
}

bool TextFrameImpl::isEditing() const {
    const Shape* s = m_ref->shape();
    return s && intProp(*s, "editing") != 0;
}

QRectF TextFrameImpl::rect() const {
    const Shape* s = m_ref->shape();
    return s ? s->frame : QRectF();
}

QTransform TextFrameImpl::transform() const {
    const Shape* s = m_ref->shape();
    return s ? shapeToLayer(*s) : QTransform();
}

HRESULT DrawingShape::addTextFrame() {
    Shape* s = m_ref->shape();
    if (!s || m_ref->host()->faults.shouldFail(QStringLiteral("addTextFrame"))) return status::kFail;
    s->props.insert(QStringLiteral("textframe"), 1);
    m_ref->host()->log.add(QStringLiteral("text-frame added %1").arg(s->name));
    return 0;
}

}  // namespace hostsim

namespace drawing {

// A shape that takes text (canHoldText) and has no frame yet.
bool canAddText(AbstractShape* shape) { return shape && shape->canHoldText() && !shape->getTextFrame(); }

// The stand-in's views: one device pixel is View::unitsPerPixel layer units.
double HitTestDrawHelper::calcLogicLengthPerDeviceUnit(AbstractContext* ctx) {
    if (!ctx) return 0.0;
    return std::abs(ctx->deviceToLayer(QPointF(1, 0)).x() - ctx->deviceToLayer(QPointF(0, 0)).x());
}

}  // namespace drawing
