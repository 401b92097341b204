// A shape's line format: the arrowheads at the line's two ends.
#pragma once
#include <cstdint>

#include "com.h"
#include "status.h"
#include "tri_state.h"

namespace drawing { class Color; }

namespace iids {
constexpr GUID VuxLineFormat = GUID::parse("{4B7E2C90-1D35-4A86-9F0B-6C2E8D413A57}");
constexpr GUID VuxLineFormatEx = GUID::parse("{C31A8F64-72D9-4E0B-B5A1-90E4D26C7F13}");
}  // namespace iids

namespace oldapi {

// Arrowhead styles, lengths and widths as the object model numbers them.
namespace arrowhead {
constexpr int32_t kNone = 1;
constexpr int32_t kTriangle = 2;
constexpr int32_t kMedium = 2;  // length and width
}  // namespace arrowhead

struct VuxColorFormat;

struct VuxLineFormat : IUnknown {
    virtual HRESULT get_BeginArrowheadStyle(int32_t& style) = 0;
    virtual HRESULT put_BeginArrowheadStyle(int32_t style) = 0;
    virtual HRESULT get_EndArrowheadStyle(int32_t& style) = 0;
    virtual HRESULT put_EndArrowheadStyle(int32_t style) = 0;
    virtual HRESULT put_EndArrowheadLength(int32_t length) = 0;
    virtual HRESULT put_EndArrowheadWidth(int32_t width) = 0;
    // The rest of the line, for a shape or a range (whose getters read -2
    // when its shapes differ): the arrowhead sizes, dash style, compound
    // style, weight in points, visibility (tri-state) and the colour format
    // of its foreground, with a reference.
    virtual HRESULT get_BeginArrowheadWidth(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_BeginArrowheadWidth(int32_t v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_BeginArrowheadLength(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_BeginArrowheadLength(int32_t v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_EndArrowheadWidth(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_EndArrowheadLength(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_DashStyle(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_DashStyle(int32_t v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_Style(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_Style(int32_t v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_Weight(float& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_Weight(float v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_Visible(VuxTriState& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_Visible(VuxTriState v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_ForeColor(VuxColorFormat** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
};

// A line's colour: set to a colour of the drawing model.
struct VuxColorFormat : IUnknown {
    virtual HRESULT SetColor(const drawing::Color& color) = 0;
};

// The line format's extension (iids::VuxLineFormatEx): the kind of the
// line's fill (0 none set yet) and the compound style and weight in one call.
struct VuxLineFormatEx : IUnknown {
    virtual HRESULT get_FillKind(int32_t& kind) = 0;
    virtual HRESULT put_FillKind(int32_t kind) = 0;
    virtual HRESULT SetCompoundStyleAndWeight(int32_t style, float weight) = 0;
};

}  // namespace oldapi
