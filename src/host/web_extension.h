// Web-extension objects: the layer of such an object (kind 13) and the
// off-screen-rendered layer and control the library builds for it.
#pragma once
#include "layer.h"
#include "osr_caret.h"
#include "osr_ime.h"

namespace drawing {

// A layer of the host's model, shown through a layer control.
class DefaultLayer {
public:
    virtual ~DefaultLayer() = default;
};

// The layer a web extension is rendered into off screen.
class WebExtensionOsrLayer : public DefaultLayer {
public:
    WebExtensionOsrLayer();
    ~WebExtensionOsrLayer() override;
};

// The host object of a web-extension layer; off-screen layers are attached to it.
class WebExtensionLayer {
public:
    virtual ~WebExtensionLayer() = default;
    // Not owned; the caller keeps the layer alive while it is attached.
    virtual void attachOsrLayer(DefaultLayer* layer) = 0;
};

class WebExtensionLayerControl : public AbstractLayerControl {
public:
    // The layer's host object; null when none.
    virtual WebExtensionLayer* getWebExtensionLayer() = 0;
    // The input method serving the layer and the caret it follows.
    virtual IIme* getIme() = 0;
    virtual ICaret* getCaret() = 0;
};

// The control of an off-screen layer, in the context of the view it renders for.
class WebExtensionOsrControl : public AbstractLayerControl {
public:
    WebExtensionOsrControl(DefaultLayer* layer, AbstractContext* context);
    ~WebExtensionOsrControl() override;

    // Rendering starts when switched on.
    void setOsrEnabled(bool on);
    bool osrEnabled() const;
    DefaultLayer* osrLayer() const;

    LayerUilControl* getUilControl() override;
    IZView* getView() override;
    AbstractContext* getContext() override;
    GlobalFilterMgr* getGlobalFilterMgr() override;
    IZTransactionTool* getTransactionTool() override;
    int layerType() const override;
    HRESULT hitTest(double x, double y, int depth, VuxHitTest* out) override;
    void* layerCookie() override;

private:
    DefaultLayer* m_layer;  // not owned: shared with the control's owner
    AbstractContext* m_context;
    bool m_enabled = false;
};

}  // namespace drawing
