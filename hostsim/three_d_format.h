#pragma once
#include <QVector>

#include "../src/host/range_queries.h"

namespace hostsim {

class Host;

// The 3-D format of a range: whether its shapes show in 3-D (prop threed).
class ThreeDFormat final : public oldapi::VuxThreeDFormat {
public:
    ThreeDFormat(Host* host, const QVector<int>& ids) : m_host(host), m_ids(ids) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_Visible(oldapi::VuxTriState& v) override;

private:
    ~ThreeDFormat() override = default;
    Host* m_host;
    QVector<int> m_ids;
    int32_t m_ref = 1;
};

}  // namespace hostsim
