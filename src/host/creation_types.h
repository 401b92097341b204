// The host's enumerations that arm the creation tools.
#pragma once
#include <cstdint>

// An OfficeArt shape type: a callout's kind.
using ZOPLShapeType = int32_t;

// The direction of a text box's text: 1 horizontal, 4 vertical.
using VuxTextOrientation = int32_t;
namespace textorientation {
constexpr VuxTextOrientation kHorizontal = 1;
constexpr VuxTextOrientation kVertical = 4;
}  // namespace textorientation

// The form control a command creates; -1 none.
using VuxFormControlType = int32_t;

// The host's own control kind a script-control command creates; -1 none.
using VuxJdeControlType = int32_t;
