// What inserts a SmartArt graphic of a layout into the active document.
#pragma once
#include <cstdint>

#include "com.h"

namespace iids {
constexpr GUID IZSmartArtInserter = GUID::parse("{991862B8-62C2-4C6C-8CEC-C9F823474C87}");
}

struct IZSmartArtInserter : IUnknown {
    // Inserts a graphic of the layout; newShape gets its shape with a
    // reference (null when none was made). reserved is 0; select makes the
    // new shape the selection.
    virtual HRESULT insertSmartArt(int32_t layout, IUnknown** newShape, int32_t reserved, bool select) = 0;
};

namespace hostcmd {
// The host's choice of an organisation-chart layout outside the presentation
// application (which asks kTextToSmartArtLayout): the layout value comes back.
constexpr uint32_t kOrgChartLayout = 20605;
}  // namespace hostcmd
