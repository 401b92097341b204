#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

drawing::TextFrameControl* TextFrameImpl::getControl(AbstractContext*) { return m_ref->shape() ? this : nullptr; }

IZTextEditFilter* TextFrameImpl::getTextEditFilter() {
    Host* host = m_ref->host();
    return host && host->touch.hasTextEditFilter ? &host->touch.textEditFilter : nullptr;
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

}  // namespace hostsim
