// What the picture reset and the command-state questions ask of a range
// beyond its shapes: the core range's drawing shapes and the host's gathering
// of them, a drawing shape's object-model face, the range's 3-D format and
// the running edition.
#pragma once
#include <vector>

#include "com.h"
#include "fwd.h"
#include "status.h"
#include "tri_state.h"

namespace drawing {
struct Shape3D;
}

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
    // Shadow and 3-D commands: visible; preset 3-D format (1-based); depth
    // (points, 9600 infinite); the x- and y-rotation (degrees) read and
    // stepped; extrusion direction (1-9), perspective (tri-state), lighting
    // direction (1-9) and softness (1-3), material (1-4). Getters give -2
    // when the shapes differ; setters write every shape.
    virtual HRESULT put_Visible(VuxTriState v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_PresetThreeDFormat(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT SetThreeDFormat(int32_t preset) { return (void)preset, status::kNotImpl; }
    virtual HRESULT get_Depth(float& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_Depth(float v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_RotationX(float& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_RotationY(float& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT IncrementRotationX(float d) { return (void)d, status::kNotImpl; }
    virtual HRESULT IncrementRotationY(float d) { return (void)d, status::kNotImpl; }
    virtual HRESULT SetExtrusionDirection(int32_t preset) { return (void)preset, status::kNotImpl; }
    virtual HRESULT put_Perspective(VuxTriState v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_PresetLightingDirection(int32_t v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_PresetLightingSoftness(int32_t v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_PresetMaterial(int32_t v) { return (void)v, status::kNotImpl; }
    // Command state: the settings read back, and the shapes' 3-D description.
    virtual HRESULT get_ExtrusionDirection(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_Perspective(VuxTriState& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_PresetLightingDirection(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_PresetLightingSoftness(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_PresetMaterial(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT getShape3D(drawing::Shape3D* out) { return (void)out, status::kNotImpl; }
};
}  // namespace oldapi

namespace drawing {
// The 3-D description a format fills in; an empty one has no settings of its own.
struct Shape3D {
    bool empty = true;
    bool isEmpty() const { return empty; }
};
}  // namespace drawing

namespace ZXQUtils {
// Whether the running edition is the XQ one.
bool IsXQVersion();
}  // namespace ZXQUtils
