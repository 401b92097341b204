#pragma once
#include "ime_context.h"
#include "osr_caret.h"
#include "sub_layer.h"
#include "web_extension_object.h"

namespace hostsim {

// The layer of a web-extension object (kind 13), its host object, and the
// IME and caret that serve it.
class WebExtensionSubLayer final : public SubLayer<drawing::WebExtensionLayerControl> {
public:
    explicit WebExtensionSubLayer(Host* host) : SubLayer(host, 13), ime(host), caret(host) {}
    drawing::WebExtensionLayer* getWebExtensionLayer() override { return hasObject ? &object : nullptr; }
    drawing::WebExtensionOsrVisual* getOsrVisual() override { return nullptr; }
    IIme* getIme() override { return &ime; }
    ICaret* getCaret() override { return &caret; }

    WebExtensionObject object;
    bool hasObject = true;
    ImeContext ime;
    OsrCaret caret;
};

}  // namespace hostsim
