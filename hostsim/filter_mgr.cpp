// The global filter manager: owner of the share-info records.
#include "filter_mgr.h"

#include "host.h"

namespace hostsim {

FilterMgr::FilterMgr(Host* host) : m_host(host) {}

FilterMgr::~FilterMgr() { destroyRecords(); }

void FilterMgr::destroyRecords() {
    QMap<uint32_t, IFilterShareInfo*> recs;
    recs.swap(m_records);
    for (IFilterShareInfo* r : recs) delete r;
}

HRESULT FilterMgr::registerShareInfoFactory(uint32_t type, Factory factory) {
    if (m_host->faults.shouldFail(QStringLiteral("registerShareInfoFactory"))) return status::kFail;
    if (!factory) return status::kInvalidArg;
    // A record already made stays; the new factory serves only a type not made yet.
    m_factories.insert(type, std::move(factory));
    return 0;
}

IFilterShareInfo* FilterMgr::getShareInfo(uint32_t type) {
    if (m_host->faults.shouldFail(QStringLiteral("getShareInfo"))) return nullptr;
    auto rec = m_records.constFind(type);
    if (rec != m_records.constEnd()) return rec.value();
    auto f = m_factories.constFind(type);
    if (f == m_factories.constEnd()) return nullptr;
    IFilterShareInfo* made = f.value()();
    if (!made) return nullptr;
    m_records.insert(type, made);
    made->setFilterMgr(this);
    return made;
}

void FilterMgr::deActive(uint32_t cls) {
    // Records by type; a Reset may make or clear records, so walk a copy.
    const QList<IFilterShareInfo*> recs = m_records.values();
    for (IFilterShareInfo* r : recs) {
        if (shareFilterClass(r->type()) != cls || !r->isActive()) continue;
        r->clear();
        auto* base = dynamic_cast<DefaultFilterShareInfo*>(r);
        if (!base) continue;
        // Copied first: Reset unregisters the filter from this very list.
        const std::vector<IZSharedMsgHandler*> filters = base->registeredFilters();
        for (IZSharedMsgHandler* f : filters) f->Reset();
    }
}

bool FilterMgr::isActive(uint32_t cls) {
    for (IFilterShareInfo* r : m_records)
        if (shareFilterClass(r->type()) == cls && r->isActive()) return true;
    return false;
}

}  // namespace hostsim
