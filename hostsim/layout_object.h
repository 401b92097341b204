#pragma once
#include "../src/host/layout_object.h"

namespace hostsim {

// The host object of _Dg_RegisterLayoutObject: its answer is whatever a test
// sets (false by default); every question is counted.
class LayoutObject final : public IZLayoutObject {
public:
    bool HandlesLayout() override;
    bool handlesLayout = false;
    int asked = 0;
};

}  // namespace hostsim
