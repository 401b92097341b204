#pragma once
#include <QVector>

#include "../src/host/effect_formats.h"

namespace hostsim {

class Host;

// The shadow of a range or of one shape, kept in the props shadow (visible),
// shadowType, shadowTransparency, shadowX and shadowY (all 0 when absent).
// Each write is logged `shadow OP VALUE NAMES` and fails by the name Shadow.OP.
class ShadowFormat final : public oldapi::VuxShadowFormat {
public:
    ShadowFormat(Host* host, const QVector<int>& ids) : m_host(host), m_ids(ids) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_Visible(oldapi::VuxTriState& v) override;
    HRESULT put_Visible(oldapi::VuxTriState v) override;
    HRESULT get_Type(int32_t& type) override;
    HRESULT put_Type(int32_t type) override;
    HRESULT get_Transparency(float& v) override;
    HRESULT put_Transparency(float v) override;
    HRESULT IncrementOffsetX(float dx) override;
    HRESULT IncrementOffsetY(float dy) override;

private:
    ~ShadowFormat() override = default;
    Host* m_host;
    QVector<int> m_ids;
    int32_t m_ref = 1;
};

}  // namespace hostsim
