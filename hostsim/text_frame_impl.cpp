#include "text_frame_impl.h"

#include <cmath>

#include "../src/host/layer_units.h"
#include "host.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_props.h"
#include "text_frame_layer.h"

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

HRESULT TextFrameImpl::setSizingOption(int32_t option) {
    Shape* s = m_ref->shape();
    if (!s || m_ref->host()->faults.shouldFail(QStringLiteral("setSizingOption"))) return status::kFail;
    s->props.insert(QStringLiteral("autosize"), option);
    return 0;
}

}  // namespace hostsim

namespace drawing {

// A shape that takes text (canHoldText) and has no frame yet.
bool canAddText(AbstractShape* shape) { return shape && shape->canHoldText() && !shape->getTextFrame(); }

}  // namespace drawing
