#pragma once
#include "../src/host/omath_document.h"

namespace hostsim {

class Host;

// The document of the active window as the text menus ask it: the document
// is also its own content and the content's range object, whose equations
// are the top-level equations of the edited frame's story (document_omaths.h).
// hasContent and hasMathRange take the two steps away; fault
// WindowDocument.oMaths.
class WindowDocument final : public IZWindowDocument, public IZDocContent, public IZDocMathRange {
public:
    explicit WindowDocument(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT content(IZDocContent** out) override;
    HRESULT mathRange(IZDocMathRange** out) override;
    HRESULT oMaths(int32_t start, int32_t length, IZDocOMaths** out) override;

    bool hasContent = true, hasMathRange = true;
    // The last query's one-based start and length.
    int32_t askedStart = 0, askedLength = -1;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
