#include "range_text_frame.h"

#include "hostsim.h"
#include "range_formatting.h"
#include "shape_props.h"

namespace hostsim {

namespace {

// The frame's text range: the stand-in keeps no text model of a range, so
// the object only stands for it.
class RangeTextRange final : public RefCounted<IUnknown> {
public:
    RangeTextRange() = default;

private:
    ~RangeTextRange() override = default;
};

}  // namespace

RangeTextFrame::RangeTextFrame(oldapi::VuxShapeRange* range) : RefCounted(iids::VuxTextFrame2), m_range(range) {
    m_range->AddRef();
}

RangeTextFrame::~RangeTextFrame() { m_range->Release(); }

HRESULT RangeTextFrame::get_TextRange(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const std::vector<ShapeRef*> refs = liveRangeShapes(m_range);
    if (refs.empty() || refs.front()->host()->faults.shouldFail(QStringLiteral("TextFrame2.get_TextRange")))
        return status::kFail;
    for (ShapeRef* r : refs) {
        if (intProp(*r->shape(), "textframe") != 0) {
            *out = new RangeTextRange();
            return 0;
        }
    }
    return status::kFail;
}

}  // namespace hostsim
