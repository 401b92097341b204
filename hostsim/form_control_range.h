#pragma once
#include "../src/host/shape.h"
#include "ref_counted.h"

namespace hostsim {

// A range's format-control dialog, handed out by its QueryInterface: a new
// object each time, holding the range.
class FormControlRange final : public RefCounted<IVuxFormControlRange> {
public:
    explicit FormControlRange(oldapi::VuxShapeRange* range);  // with one reference
    // Logs `format control A,B` with the shapes' names; fault FormatControl;
    // fails for an empty range.
    HRESULT FormatControl() override;

private:
    ~FormControlRange() override;
    oldapi::VuxShapeRange* m_range;
};

}  // namespace hostsim
