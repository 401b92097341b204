#include "range_formatting.h"

#include "drawing_extension.h"
#include "host.h"
#include "range_text_frame.h"
#include "range_answers.h"
#include "ref_counted.h"
#include "shape_props.h"
#include "shape_range.h"
#include "shape_ref.h"

namespace hostsim {

std::vector<ShapeRef*> liveRangeShapes(oldapi::VuxShapeRange* range) {
    std::vector<ShapeRef*> refs;
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count))) return refs;
    for (int32_t i = 1; i <= count; ++i) {
        oldapi::VuxShape* shape = nullptr;
        if (FAILED(range->Item(i, &shape)) || !shape) continue;
        void* p = nullptr;
        if (SUCCEEDED(shape->QueryInterface(kShapeRefIID, &p)) && p) {
            auto* ref = static_cast<ShapeRef*>(p);
            if (ref->readShape()) refs.push_back(ref);
            ref->Release();  // the range keeps it
        }
        shape->Release();
    }
    return refs;
}

namespace {

// The host of the range's first live shape; null for an empty range or a gone host.
Host* _hostOf(oldapi::VuxShapeRange* range) {
    const std::vector<ShapeRef*> refs = liveRangeShapes(range);
    return refs.empty() ? nullptr : refs.front()->host();
}

}  // namespace

RangeFormatting::RangeFormatting(oldapi::VuxShapeRange* range)
    : RefCounted(iids::IVuxRangeFormatting), m_range(range) {
    m_range->AddRef();
}

RangeFormatting::~RangeFormatting() { m_range->Release(); }

bool RangeFormatting::_fails(const char* op) const {
    Host* host = _hostOf(m_range);
    return !host || host->faults.shouldFail(QLatin1String(op));
}

HRESULT RangeFormatting::get_TextFrame2(oldapi::VuxTextFrame2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (_fails("get_TextFrame2")) return status::kFail;
    *out = new RangeTextFrame(m_range);
    return 0;
}

HRESULT RangeFormatting::get_DrawingExtension(oldapi::IVuxDrawingExtension** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (_fails("get_DrawingExtension")) return status::kFail;
    *out = new DrawingExtension(m_range);
    return 0;
}

HRESULT RangeFormatting::get_ShapeKind(int32_t& kind) {
    kind = 0;
    const std::vector<ShapeRef*> refs = liveRangeShapes(m_range);
    if (refs.empty()) return 0;
    if (refs.front()->host()->faults.shouldFail(QStringLiteral("get_ShapeKind"))) return status::kFail;
    kind = refs.front()->drawingShape()->getShapeKind();
    for (ShapeRef* r : refs)
        if (r->drawingShape()->getShapeKind() != kind) kind = -2;
    return 0;
}

}  // namespace hostsim

// The stand-in's rule: a shape with the nocommand property refuses commands.
// A range of the stand-in's keeps its answer while its shapes stay (a refresh
// of the command states asks it in several queries).
bool IsCommandEnable(IZDocument* document, oldapi::VuxShapeRange* range) {
    if (!document || !range) return false;
    const auto ask = [range] {
        const std::vector<hostsim::ShapeRef*> refs = hostsim::liveRangeShapes(range);
        bool refused = false;
        for (hostsim::ShapeRef* r : refs)
            if (hostsim::intProp(*r->readShape(), "nocommand") != 0) {
                refused = true;
                break;
            }
        // gave: some shape of the range is there (the failure is asked only then).
        return hostsim::RangeAnswers::Answer{0, !refs.empty(), refused ? 1.0 : 0.0};
    };
    auto* own = dynamic_cast<hostsim::ShapeRange*>(range);
    hostsim::Host* host = own ? own->host() : nullptr;
    const hostsim::RangeAnswers::Answer a =
        host ? host->rangeAnswers.get(host->model.shapes.version(), own->ids(), "IsCommandEnable", "nocommand", 0.0, ask)
             : ask();
    if (a.gave) {
        hostsim::Host* asked = host ? host : hostsim::liveRangeShapes(range).front()->host();
        if (asked->faults.shouldFail(QStringLiteral("IsCommandEnable"))) return false;
    }
    return a.value == 0.0;
}
