#pragma once
#include "../src/host/drawing_extension.h"
#include "ref_counted.h"

namespace hostsim {

// The text frame of a whole range: it holds text when a shape of the range
// has a text frame (prop textframe).
class RangeTextFrame final : public RefCounted<oldapi::VuxTextFrame2> {
public:
    explicit RangeTextFrame(oldapi::VuxShapeRange* range);
    // A text range object of its own; 0x80004005 when no shape has a text
    // frame; fault TextFrame2.get_TextRange.
    HRESULT get_TextRange(IUnknown** out) override;

private:
    ~RangeTextFrame() override;
    oldapi::VuxShapeRange* m_range;
};

}  // namespace hostsim
