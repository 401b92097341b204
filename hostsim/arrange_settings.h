#pragma once

namespace hostsim {

// What the arranging and editing calls do where a test chooses.
struct ArrangeSettings {
    // A range's Serialize: each shape's own state in turn, nothing at all, or
    // 0x80004001 (the range does not serialise itself).
    enum class RangeSerial { kShapes, kNothing, kNotImpl };
    RangeSerial rangeSerial = RangeSerial::kShapes;
};

}  // namespace hostsim
