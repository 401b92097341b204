/*
 * Answers which handle of a shape range lies under a point. The range is reduced to shape ids,
 * Host::handleHitAt does the geometry, and its result is turned into a hit code with the shape
 * hit.
 */
#include "handle_tester.h"

#include "../src/host/hit_codes.h"
#include "host.h"
#include "shape_ref.h"

namespace hostsim {

namespace {

// The ids of a range's shapes that are stand-in shapes, in range order.
QVector<int> idsOf(oldapi::VuxShapeRange* range) {
    QVector<int> ids;
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count))) return ids;
    // Item counts from 1, so the last index is count itself.
    for (int32_t i = 1; i <= count; ++i) {
        oldapi::VuxShape* s = nullptr;
        if (FAILED(range->Item(i, &s)) || !s) continue;
        if (const int id = Host::shapeIdOf(s)) ids.append(id);
        // Item's reference is given back once the id is read; only ids leave this function.
        s->Release();
    }
    return ids;
}

}  // namespace

HRESULT HandleTester::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZHandleTester) return status::kNoInterface;
    *out = static_cast<IZHandleTester*>(this);
    AddRef();
    return 0;
}

HRESULT HandleTester::HitTestHandles(oldapi::VuxShapeRange* range, int x, int y, float scale, oldapi::VuxShape** shape,
                                     int, int, VUX_HitTest* out) {
    if (!out) return status::kPointer;
    *out = VUX_HitTest();
    if (shape) *shape = nullptr;
    const VuxHitTest raw = m_host->handleHitAt(QPointF(x, y), idsOf(range), double(scale));
    // Family 0 means no handle was hit; out and shape have already been cleared by then.
    if (raw.family == 0) return status::kFail;
    out->code = raw.code();
    out->object = raw.object;
    out->object2 = raw.object2;
    if (shape) {
        ShapeRef* r = m_host->shapeRef(Host::shapeIdOf(raw.object));
        // The caller gets its own reference and has to release it.
        r->AddRef();
        *shape = r;
    }
    return 0;
}

}  // namespace hostsim
