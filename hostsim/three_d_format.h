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
    // Shadow and 3-D commands: the props threedPreset, threedDepth,
    // threedRotX, threedRotY, threedExtrusion, threedPerspective,
    // threedLighting, threedSoftness and threedMaterial (0 when absent); each
    // write logged `threed OP VALUE NAMES`, failing by the name ThreeD.OP.
    HRESULT put_Visible(oldapi::VuxTriState v) override;
    HRESULT get_PresetThreeDFormat(int32_t& v) override;
    HRESULT SetThreeDFormat(int32_t preset) override;
    HRESULT get_Depth(float& v) override;
    HRESULT put_Depth(float v) override;
    HRESULT get_RotationX(float& v) override;
    HRESULT get_RotationY(float& v) override;
    HRESULT IncrementRotationX(float d) override;
    HRESULT IncrementRotationY(float d) override;
    HRESULT SetExtrusionDirection(int32_t preset) override;
    HRESULT put_Perspective(oldapi::VuxTriState v) override;
    HRESULT put_PresetLightingDirection(int32_t v) override;
    HRESULT put_PresetLightingSoftness(int32_t v) override;
    HRESULT put_PresetMaterial(int32_t v) override;
    // Read back from the same props; the description is empty when every
    // shape has a non-zero threedEmpty (failing by the name ThreeD.getShape3D).
    HRESULT get_ExtrusionDirection(int32_t& v) override;
    HRESULT get_Perspective(oldapi::VuxTriState& v) override;
    HRESULT get_PresetLightingDirection(int32_t& v) override;
    HRESULT get_PresetLightingSoftness(int32_t& v) override;
    HRESULT get_PresetMaterial(int32_t& v) override;
    HRESULT getShape3D(drawing::Shape3D* out) override;

private:
    ~ThreeDFormat() override = default;
    HRESULT _read(const QString& fault, const char* key, double& v);
    HRESULT _preset(const char* op, const char* key, int32_t v, int32_t last);
    HRESULT _readInt(const QString& fault, const char* key, int32_t& v);
    Host* m_host;
    QVector<int> m_ids;
    int32_t m_ref = 1;
};

}  // namespace hostsim
