#pragma once
#include "../src/host/effect_formats.h"
#include "../src/host/range_queries.h"

namespace hostsim {

class ShapeRef;

// A drawing shape's object-model face: its restore is logged. Its geometry
// face answers for a shape with a prop geomkind, geomoutline or geomframe.
class ShapeFace final : public IZShape, public IZShapeGeometry {
public:
    explicit ShapeFace(ShapeRef* ref);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT restore(int32_t what) override;
    bool isOutlineOnly() override;
    bool isFrame() override;
    int32_t presetKind() override;

private:
    ~ShapeFace() override;
    bool _hasGeometry() const;
    ShapeRef* m_shape;  // with a reference
    int32_t m_ref = 1;
};

}  // namespace hostsim
