// What the select tool asks of the host beyond shapes: the visible part of the
// view, the capture query, the shape-tree control's point claim and the band
// colours.
#include "hostsim.h"

namespace hostsim {

HRESULT View::getVisibleRect(QRect* out) {
    if (!out) return status::kPointer;
    *out = QRect();
    if (m_host->faults.shouldFail(QStringLiteral("getVisibleRect"))) return status::kFail;
    *out = visibleLayerRect().toAlignedRect();
    return 0;
}

HRESULT ShellService::getOption(int32_t option, uint32_t* out) {
    if (!out) return status::kPointer;
    *out = 0;
    if (m_host->faults.shouldFail(QStringLiteral("getOption"))) return status::kFail;
    const auto it = m_host->keys.options.constFind(option);
    if (it == m_host->keys.options.constEnd()) return status::kInvalidArg;
    *out = it.value();
    return 0;
}

}  // namespace hostsim
