// What the picture reset and the command-state questions ask of a range
// beyond its shapes: the core range's drawing shapes and the host's gathering
// of them, a drawing shape's object-model face, the range's 3-D format and
// the running edition.
#pragma once
#include <vector>

#include "com.h"
#include "fwd.h"
#include "tri_state.h"

namespace iids {
constexpr GUID IZShape = GUID::parse("{5D2B7C61-0E4A-4F38-9B1C-3A6E8D04F217}");
constexpr GUID VuxThreeDFormat = GUID::parse("{000C0321-FFFF-0000-C000-000000000046}");
}  // namespace iids

// The drawing shapes of a core range, 0-based (IVuxCoreRange::getDrawingShapeList).
struct IVuxDrawingShapeList : IUnknown {
    virtual int32_t count() = 0;
    // Not referenced; lives as long as the shape. Null outside 0..count-1.
    virtual drawing::AbstractShape* at(int32_t index) = 0;
};

// The host's gathering of a list's drawing shapes from index start on, in
// the host's order, appended to out (not referenced).
HRESULT gatherShapes(IVuxDrawingShapeList* list, int32_t start, std::vector<drawing::AbstractShape*>& out);

// A drawing shape's object-model face (AbstractShape::getZShape).
struct IZShape : IUnknown {
    // The host's restore of the shape's own state.
    virtual HRESULT restore(int32_t what) = 0;
};

namespace oldapi {
// A range's 3-D format (QueryInterface of get_ThreeD's object).
struct VuxThreeDFormat : IUnknown {
    // -1 when the shapes show in 3-D, 0 when not, -2 when they differ.
    virtual HRESULT get_Visible(VuxTriState& v) = 0;
};
}  // namespace oldapi

namespace ZXQUtils {
// Whether the running edition is the XQ one.
bool IsXQVersion();
}  // namespace ZXQUtils
