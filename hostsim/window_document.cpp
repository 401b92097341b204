/*
 * Answers the chain from document to content to range to equations with one object: content and
 * mathRange return this same object through another interface and add a reference to it.
 */
#include "window_document.h"

#include "document_omaths.h"
#include "host.h"

namespace hostsim {

namespace {
constexpr GUID kWindowDocumentIID = GUID::parse("{1B7F4A2C-3D60-4E89-A5B2-C94E0D6F8A31}");
}  // namespace

HRESULT WindowDocument::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != kWindowDocumentIID) return status::kNoInterface;
    *out = static_cast<IZWindowDocument*>(this);
    AddRef();
    return 0;
}

// With hasContent off, out becomes null and no reference is taken.
HRESULT WindowDocument::content(IZDocContent** out) {
    if (!out) return status::kPointer;
    *out = hasContent ? static_cast<IZDocContent*>(this) : nullptr;
    if (!*out) return status::kFail;
    AddRef();
    return 0;
}

HRESULT WindowDocument::mathRange(IZDocMathRange** out) {
    if (!out) return status::kPointer;
    *out = hasMathRange ? static_cast<IZDocMathRange*>(this) : nullptr;
    if (!*out) return status::kFail;
    AddRef();
    return 0;
}

HRESULT WindowDocument::oMaths(int32_t start, int32_t length, IZDocOMaths** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Recorded before the checks, so a refused query shows its arguments too.
    askedStart = start;
    askedLength = length;
    // Callers count from 1 and the equations from 0: start 1 with length 5 becomes 0 and 5. A
    // length of 0 is accepted.
    if (start < 1 || length < 0 || m_host->faults.shouldFail(QStringLiteral("WindowDocument.oMaths")))
        return status::kInvalidArg;
    *out = new DocumentOMaths(m_host, m_host->textServices.editingShape(), start - 1, length);
    return 0;
}

}  // namespace hostsim
