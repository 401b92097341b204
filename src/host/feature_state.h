// The host core's numbered feature switches.
#pragma once
#include <cstdint>

namespace featureid {
constexpr uint32_t kLockFormatPainter = 0x100000a;  // the armed painter's command with keep-armed locks it
}

// Whether the host has the numbered feature on.
extern "C" bool _vux_QueryFeatureState(uint32_t feature);
