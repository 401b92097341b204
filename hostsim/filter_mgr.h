#pragma once
#include <QMap>

#include "../src/host/filter_mgr.h"

namespace hostsim {

class Host;

class FilterMgr final : public GlobalFilterMgr {
public:
    explicit FilterMgr(Host* host);
    ~FilterMgr() override;
    IFilterShareInfo* getShareInfo(uint32_t type) override;
    void deActive(uint32_t cls) override;
    bool isActive(uint32_t cls) override;
    HRESULT registerShareInfoFactory(uint32_t type, Factory factory) override;

    // Types with a factory, ascending; the records made so far.
    QList<uint32_t> factoryTypes() const { return m_factories.keys(); }
    const QMap<uint32_t, IFilterShareInfo*>& records() const { return m_records; }
    // Deletes every record made so far (host teardown; also run by the destructor).
    void destroyRecords();

private:
    Host* m_host;
    QMap<uint32_t, Factory> m_factories;
    QMap<uint32_t, IFilterShareInfo*> m_records;  // owned
};

}  // namespace hostsim
