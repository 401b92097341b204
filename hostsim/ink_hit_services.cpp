// What the ink erasers ask of the layer: the hit-test service and the
// workspace's transactions.
#include "hostsim.h"

namespace hostsim {

HRESULT Layer::hitTestService(const QPointF& pt, uint32_t mask, VuxHitTest* out) {
    if (!out) return status::kPointer;
    *out = VuxHitTest();
    lastHitMask = mask;
    if (m_host->faults.shouldFail(QStringLiteral("hitTestService"))) return status::kFail;
    *out = m_host->bodyHitAt(pt.x(), pt.y());
    if (out->object) out->object2 = static_cast<IZOpWorkSpace*>(&m_host->workspaceObject);
    return 0;
}

IZTransactionTool* Workspace::GetTransactionTool() { return &m_host->transactions; }

}  // namespace hostsim
