#pragma once
#include "../src/host/omath_document.h"
#include "window_document.h"

namespace hostsim {

class Host;

// The application's active window. It shows its document, or with
// protectedView set its protected-view document, which a window has only
// with hasProtectedDocument. Both are the one document of the edited text.
class ActiveWindow final : public IZAppWindow {
public:
    explicit ActiveWindow(Host* host) : m_document(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    bool showsProtectedView() override { return protectedView; }
    HRESULT document(IZWindowDocument** out) override;
    HRESULT protectedViewDocument(IZWindowDocument** out) override;

    bool protectedView = false, hasProtectedDocument = false;
    WindowDocument& windowDocument() { return m_document; }
    int32_t refCount() const { return m_ref; }

private:
    WindowDocument m_document;
    int32_t m_ref = 1;
};

}  // namespace hostsim
