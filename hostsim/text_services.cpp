#include "text_services.h"

#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

TextFrameLayer* TextServices::textFrameLayer(int shapeId) {
    const Shape* s = m_host->model.find(shapeId);
    if (!s || intProp(*s, "textframe") == 0) return nullptr;
    std::unique_ptr<TextFrameLayer>& layer = m_layers[shapeId];
    if (!layer) layer = std::make_unique<TextFrameLayer>(m_host, shapeId);
    return layer.get();
}

IZCommandParamStore* Host::getCommandParamStore() {
    return textServices.hasParamStore ? &textServices.paramStore : nullptr;
}

}  // namespace hostsim
