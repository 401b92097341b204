// The host's conversion of a text selection into a SmartArt graphic.
#pragma once
#include "com.h"

namespace oldapi { struct VuxShapeRange; }

namespace texttosmartarthelper {
// Whether the range's text may become a SmartArt graphic.
bool isTextToSmartArtEnable(oldapi::VuxShapeRange* range);
// Converts it, with the state the layout command handed back.
HRESULT textToSmartArt(oldapi::VuxShapeRange* range, int32_t state);
}  // namespace texttosmartarthelper

// The host command that lets the user choose the SmartArt layout.
namespace hostcmd {
constexpr uint32_t kTextToSmartArtLayout = 20601;
}
