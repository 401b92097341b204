/*
 * Hands out a COM object that remembers only the host and a shape id. GetWebExtension looks the
 * layer up again on each call, so a shape deleted since the query gives null, not a stale pointer.
 */
#include "web_extension_model.h"

#include "host.h"
#include "web_extension_sub_layer.h"

namespace hostsim {

WebExtensionModel::WebExtensionModel(Host* host, int shapeId) : m_host(host), m_shapeId(shapeId) {}

// The object starts with a count of 1, so the caller gets that first reference without an AddRef
// here.
HRESULT WebExtensionModel::query(Host* host, int shapeId, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The lookup also makes the shape's layer if it has none yet.
    if (!host || !host->webExtensions.layer(shapeId)) return status::kNoInterface;
    *out = static_cast<IZWebExtensionModel*>(new WebExtensionModel(host, shapeId));
    return status::S_OK_;
}

HRESULT WebExtensionModel::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZWebExtensionModel) return status::kNoInterface;
    *out = static_cast<IZWebExtensionModel*>(this);
    AddRef();
    return status::S_OK_;
}

uint32_t WebExtensionModel::AddRef() { return uint32_t(++m_ref); }

uint32_t WebExtensionModel::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

IZWebExtension* WebExtensionModel::GetWebExtension() {
    WebExtensionSubLayer* layer = m_host->webExtensions.layer(m_shapeId);
    return layer ? layer->object.GetWebExtension() : nullptr;
}

}  // namespace hostsim
