#pragma once
#include <vector>

#include "../src/host/drawing_extension.h"
#include "../src/host/shape.h"
#include "ref_counted.h"

namespace hostsim {

class Host;
class ShapeRef;

// The stand-in shapes of a range that are still in the model, in order; not
// referenced (the range holds them).
std::vector<ShapeRef*> liveRangeShapes(oldapi::VuxShapeRange* range);

// A range's formatting questions, handed out by its QueryInterface: a new
// object each time, holding the range. The text frame and the drawing
// extension answer from the range's shapes as they are when asked.
class RangeFormatting final : public RefCounted<oldapi::IVuxRangeFormatting> {
public:
    explicit RangeFormatting(oldapi::VuxShapeRange* range);
    // Faults get_TextFrame2, get_DrawingExtension; none for an empty range.
    HRESULT get_TextFrame2(oldapi::VuxTextFrame2** out) override;
    HRESULT get_DrawingExtension(oldapi::IVuxDrawingExtension** out) override;
    // The drawing shapes' getShapeKind when they agree, -2 when not, 0 for
    // an empty range; fault get_ShapeKind.
    HRESULT get_ShapeKind(int32_t& kind) override;

private:
    ~RangeFormatting() override;
    bool _fails(const char* op) const;
    oldapi::VuxShapeRange* m_range;
};

}  // namespace hostsim
