// The control of an off-screen web-extension layer: it renders in the context
// it was made with and has no view, services or interaction control of its own.
#include "../src/host/filter_mgr.h"
#include "../src/host/hit_test.h"
#include "../src/host/layer.h"
#include "../src/host/layer_uil_control.h"
#include "../src/host/status.h"
#include "../src/host/transaction.h"
#include "../src/host/web_extension.h"

namespace drawing {

WebExtensionOsrControl::WebExtensionOsrControl(DefaultLayer* layer, AbstractContext* context)
    : m_layer(layer), m_context(context) {}

WebExtensionOsrControl::~WebExtensionOsrControl() = default;

void WebExtensionOsrControl::setOsrEnabled(bool on) { m_enabled = on; }

bool WebExtensionOsrControl::osrEnabled() const { return m_enabled; }

DefaultLayer* WebExtensionOsrControl::osrLayer() const { return m_layer; }

LayerUilControl* WebExtensionOsrControl::getUilControl() { return nullptr; }

IZView* WebExtensionOsrControl::getView() { return nullptr; }

AbstractContext* WebExtensionOsrControl::getContext() { return m_context; }

GlobalFilterMgr* WebExtensionOsrControl::getGlobalFilterMgr() { return nullptr; }

IZTransactionTool* WebExtensionOsrControl::getTransactionTool() { return nullptr; }

int WebExtensionOsrControl::layerType() const { return 13; }

HRESULT WebExtensionOsrControl::hitTest(double, double, int, VuxHitTest* out) {
    if (out) *out = VuxHitTest();
    return status::S_OK_;
}

void* WebExtensionOsrControl::layerCookie() { return nullptr; }

}  // namespace drawing
