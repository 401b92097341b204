#include "hostsim.h"

#include <QtMath>

namespace hostsim {

Layer::Layer(Host* host) : m_host(host) {}

LayerUilControl* Layer::getUilControl() { return &m_host->uil; }

IZView* Layer::getView() { return &m_host->view; }

AbstractContext* Layer::getContext() { return &m_host->view; }

GlobalFilterMgr* Layer::getGlobalFilterMgr() { return &m_host->filterMgr; }

IZTransactionTool* Layer::getTransactionTool() { return &m_host->transactions; }

HRESULT Layer::hitTest(double x, double y, int depth, VuxHitTest* out) {
    if (!out) return status::kPointer;
    if (m_host->faults.shouldFail(QStringLiteral("hitTest"))) return status::kFail;
    *out = m_host->hitTestAt(x, y);
    if (depth == 0 && out->object2) {  // depth 0: top level only, the group itself
        out->object = out->object2;
        out->object2 = nullptr;
    }
    return 0;
}

}  // namespace hostsim
