#pragma once
#include "sub_layer.h"
#include "web_extension_object.h"

namespace hostsim {

// The layer of a web-extension object (kind 13) and its host object.
class WebExtensionSubLayer final : public SubLayer<drawing::WebExtensionLayerControl> {
public:
    explicit WebExtensionSubLayer(Host* host) : SubLayer(host, 13) {}
    drawing::WebExtensionLayer* getWebExtensionLayer() override { return hasObject ? &object : nullptr; }
    drawing::WebExtensionOsrVisual* getOsrVisual() override { return nullptr; }

    WebExtensionObject object;
    bool hasObject = true;
};

}  // namespace hostsim
