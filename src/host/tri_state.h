// The object model's tri-state values.
#pragma once
#include <cstdint>

namespace oldapi {
using VuxTriState = int32_t;
constexpr VuxTriState kVuxTrue = -1;
constexpr VuxTriState kVuxFalse = 0;
constexpr VuxTriState kVuxMixed = -2;
constexpr VuxTriState kVuxToggle = -3;
}  // namespace oldapi
