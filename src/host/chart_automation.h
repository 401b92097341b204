// The automation objects of a chart: the chart, its selection and the
// element objects that select an element.
#pragma once
#include <cstdint>

#include "com.h"

namespace chart {

namespace iids {
constexpr GUID IZCTApiElement = GUID::parse("{000C1732-C0D3-46AB-C000-000000000046}");
constexpr GUID IZCTApiSelection = GUID::parse("{6F0C4D21-93B7-4E5A-A1C8-2D7E90B35F14}");
constexpr GUID IZCTApiChart = GUID::parse("{000C1709-C0D3-46AB-C000-000000000046}");
}  // namespace iids

// An element's automation object.
struct IZCTApiElement : IUnknown {
    // Makes the element the chart's selection (replace 0: as a click does).
    virtual HRESULT Select(int32_t replace) = 0;
};

// The chart's selection.
struct IZCTApiSelection : IUnknown {
    // The selection's type (0x800000A2 a legend, 0x800000A6 a plot area ...); -1 when none.
    virtual int32_t type() = 0;
    // Takes the selected element's formatting away, respectively the element itself.
    virtual HRESULT Clear(int32_t flags) = 0;
    virtual HRESULT Delete(int32_t flags) = 0;
};

struct IZCTApiChart : IUnknown {
    virtual HRESULT get_Selection(IZCTApiSelection** out) = 0;
};

}  // namespace chart
