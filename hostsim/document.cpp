#include "hostsim.h"

#include <algorithm>

namespace hostsim {

HRESULT Document::GetSelection(IZSelection** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("GetSelection"))) return status::kFail;
    m_host->selection.AddRef();
    *out = &m_host->selection;
    return 0;
}

}  // namespace hostsim
