#pragma once
#include "ime_context.h"
#include "osr_caret.h"
#include "sub_layer.h"
#include "web_extension_object.h"
#include "web_extension_visual.h"

namespace hostsim {

// The layer of a web-extension object (kind 13), its host object, its visual,
// and the IME and caret that serve it. A shape's layer is named after the
// shape and lies over its frame.
class WebExtensionSubLayer final : public SubLayer<drawing::WebExtensionLayerControl> {
public:
    explicit WebExtensionSubLayer(Host* host, const QString& name = QStringLiteral("webext"), int shape = 0)
        : SubLayer(host, 13), object(host, name), visual(host, name), ime(host), caret(host), shapeId(shape) {}
    drawing::WebExtensionLayer* getWebExtensionLayer() override { return hasObject ? &object : nullptr; }
    drawing::WebExtensionOsrVisual* getOsrVisual() override { return hasVisual ? &visual : nullptr; }
    IIme* getIme() override { return &ime; }
    ICaret* getCaret() override { return &caret; }

    WebExtensionObject object;
    WebExtensionVisual visual;
    bool hasObject = true;
    bool hasVisual = true;
    ImeContext ime;
    OsrCaret caret;
    int shapeId;  // 0: no shape's
};

}  // namespace hostsim
