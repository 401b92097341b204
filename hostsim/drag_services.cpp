// What the move tool asks of the host: the workspace's selection and drag
// calls, the range's kind, properties and transfer data, shape containers
// and lists, the insertion of transfer data, placement checks, notifiers and
// the answers a drag reads.
#include "drag_services.h"

#include "../src/host/layer_units.h"
#include "host.h"
#include "ref_counted.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"

namespace hostsim {

const char* const kShapesMimeType = "application/x-vuxsim-shapes";

// A shape with the property `placement` answers the placement check with it.
class PlacementCheck final : public RefCounted<IVuxPlacementCheck> {
public:
    explicit PlacementCheck(ShapeRef* shape) : RefCounted(iids::IVuxPlacementCheck), m_shape(shape) { m_shape->AddRef(); }
    int32_t CheckPlacement(const QRect&) override {
        const Shape* s = m_shape->readShape();
        return s ? intProp(*s, "placement", 1) : 0;
    }

private:
    ~PlacementCheck() { m_shape->Release(); }
    ShapeRef* m_shape;
};

HRESULT queryPlacementCheck(ShapeRef* shape, void** out) {
    const Shape* s = shape->readShape();
    if (!s || !s->props.contains(QStringLiteral("placement"))) return status::kNoInterface;
    *out = static_cast<IVuxPlacementCheck*>(new PlacementCheck(shape));
    return 0;
}

bool refusesShapeEx(const ShapeRef* shape) { return shape->refusesExtension(); }

}  // namespace hostsim

HRESULT SortShapeByIdex(oldapi::VuxShapeRange* range, std::map<int32_t, oldapi::VuxShape*>& out, bool) {
    out.clear();
    int32_t count = 0;
    if (!range) return status::kInvalidArg;
    HRESULT hr = range->get_Count(count);
    if (FAILED(hr)) return hr;
    for (int32_t i = 1; i <= count; ++i) {
        oldapi::VuxShape* shape = nullptr;
        if (FAILED(range->Item(i, &shape)) || !shape) continue;
        void* p = nullptr;
        if (SUCCEEDED(shape->QueryInterface(hostsim::kShapeRefIID, &p)) && p) {
            auto* ref = static_cast<hostsim::ShapeRef*>(p);
            if (hostsim::Host* host = ref->host()) out[int32_t(host->model.indexOf(ref->shapeId()))] = shape;
            ref->Release();
        }
        shape->Release();  // the range keeps its own reference
    }
    return 0;
}
