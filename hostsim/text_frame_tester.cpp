/*
 * Finds the topmost shape with a text frame under a point by walking the model's shapes from last
 * to first, so the later of two overlapping shapes wins. The scale plays no part in the test.
 */
#include "text_frame_tester.h"

#include "../src/host/command.h"
#include "../src/host/hit_codes.h"
#include "host.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_ref.h"

namespace hostsim {

HRESULT TextFrameTester::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZTextFrameTester) return status::kNoInterface;
    *out = static_cast<IZTextFrameTester*>(this);
    AddRef();
    return 0;
}

// A miss is kFail with a cleared result, unlike TextFrameLayer::hitTest, which reports it as
// success. The shape output may be null; when given, it is nulled first and on a hit carries a
// reference the caller must release.
HRESULT TextFrameTester::HitTest(int x, int y, float, VUX_HitTest* out, oldapi::VuxShape** shape) {
    if (!out) return status::kPointer;
    *out = VUX_HitTest();
    if (shape) *shape = nullptr;
    const QVector<Shape>& shapes = m_host->model.shapes;
    for (int i = shapes.size() - 1; i >= 0; --i) {
        const Shape& s = shapes[i];
        // A text box, or any shape that holds text, has a text frame over its frame.
        if (s.type != shapetype::kTextbox && s.text.isEmpty()) continue;
        if (!shapeContains(s, QPointF(x, y))) continue;
        ShapeRef* r = m_host->shapeRef(s.id);
        out->code = hit::make(hit::kFamilyTextFrame, 0);
        out->object = r->unknown();
        if (shape) {
            r->AddRef();
            *shape = r;
        }
        return 0;
    }
    return status::kFail;
}

}  // namespace hostsim
