// The shadow of shapes and ranges, the host's 3-D test of a drawing shape and
// the geometry face of a drawing shape's object-model face.
#pragma once
#include <QVariant>

#include "com.h"
#include "fwd.h"
#include "status.h"
#include "tri_state.h"

namespace iids {
constexpr GUID IZShapeGeometry = GUID::parse("{8B1E4D27-6C30-4A95-B2F1-7D09E3A5C614}");
}  // namespace iids

namespace oldapi {

// A shadow: visible (tri-state), preset type (1-based), transparency
// (0..1) and offsets (points). A range's getters answer -2 when its shapes
// differ; its setters write every shape.
struct VuxShadowFormat : IUnknown {
    virtual HRESULT get_Visible(VuxTriState& v) = 0;
    virtual HRESULT put_Visible(VuxTriState v) = 0;
    virtual HRESULT get_Type(int32_t& type) = 0;
    virtual HRESULT put_Type(int32_t type) = 0;
    virtual HRESULT get_Transparency(float& v) = 0;
    virtual HRESULT put_Transparency(float v) = 0;
    virtual HRESULT IncrementOffsetX(float dx) = 0;
    virtual HRESULT IncrementOffsetY(float dy) = 0;
};

}  // namespace oldapi

// The geometry face of an IZShape (QueryInterface(iids::IZShapeGeometry)):
// the host's two geometry flags and its preset geometry kind.
struct IZShapeGeometry : IUnknown {
    // The geometry is drawn by its outline alone (it takes no fill).
    virtual bool isOutlineOnly() = 0;
    // The geometry frames content of its own.
    virtual bool isFrame() = 0;
    virtual int32_t presetKind() = 0;
};

namespace ThreeDFormat_Imp {
// Whether a drawing shape carries 3-D properties (a boolean; invalid when the host cannot tell).
QVariant _has3dProp(drawing::AbstractShape* shape);
}  // namespace ThreeDFormat_Imp
