/*
 * Answers up to two interface ids chosen at construction, besides IUnknown, all with the same
 * pointer.
 */
#include "format_part.h"

namespace hostsim {

HRESULT FormatPart::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // A null id means none was given, so a query for the null id is refused.
    const bool answers = iid == iids::IUnknown || (!m_iid.isNull() && iid == m_iid) ||
                         (m_hasPart && !m_partIid.isNull() && iid == m_partIid);
    if (!answers) return status::kNoInterface;
    *out = this;
    AddRef();
    return 0;
}

uint32_t FormatPart::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

}  // namespace hostsim
