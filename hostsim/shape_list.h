#pragma once
#include <QVector>
#include <cstdint>

#include "../src/host/visual.h"

namespace hostsim {

class Host;

// A list of shapes turned into a range (RootGroup::createShapeList); it dies
// with its last reference.
class ShapeList final : public IVuxShapeList {
public:
    explicit ShapeList(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT Clear() override;
    HRESULT Add(oldapi::VuxShape* shape) override;
    HRESULT GetRange(oldapi::VuxShapeRange** out) override;

private:
    ~ShapeList() = default;
    Host* m_host;
    QVector<int> m_ids;
    int32_t m_ref = 1;
};

}  // namespace hostsim
