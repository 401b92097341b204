// A shape's line format: the arrowheads at the line's two ends.
#pragma once
#include <cstdint>

#include "com.h"
#include "status.h"
#include "tri_state.h"

namespace oldapi {

// Arrowhead styles, lengths and widths as the object model numbers them.
namespace arrowhead {
constexpr int32_t kNone = 1;
constexpr int32_t kTriangle = 2;
constexpr int32_t kMedium = 2;  // length and width
}  // namespace arrowhead

struct VuxLineFormat : IUnknown {
    virtual HRESULT get_BeginArrowheadStyle(int32_t& style) = 0;
    virtual HRESULT put_BeginArrowheadStyle(int32_t style) = 0;
    virtual HRESULT get_EndArrowheadStyle(int32_t& style) = 0;
    virtual HRESULT put_EndArrowheadStyle(int32_t style) = 0;
    virtual HRESULT put_EndArrowheadLength(int32_t length) = 0;
    virtual HRESULT put_EndArrowheadWidth(int32_t width) = 0;
    // Whether the line is drawn (tri-state).
    virtual HRESULT get_Visible(VuxTriState& v) { return (void)v, status::kNotImpl; }
};

}  // namespace oldapi
