// Hit codes: high 16 bits the family, low 16 bits the handle.
#pragma once
#include <cstdint>

namespace hit {
constexpr uint32_t kFamilyShape = 0x5;
constexpr uint32_t kFamilySmartArt = 0x9;
constexpr uint32_t kFamilyTextFrame = 0x3;  // the text frame of a drawing shape
constexpr uint32_t kFamilyWebExtension = 0xD;  // a web-extension object's body
inline constexpr uint32_t make(uint32_t family, uint32_t handle) { return (family << 16) | (handle & 0xFFFF); }
inline constexpr uint32_t family(uint32_t code) { return code >> 16; }
inline constexpr uint32_t handle(uint32_t code) { return code & 0xFFFF; }

// Low 16 bits. The move tool's codes: the body, the move border, the body
// pressed with Shift or Ctrl, and two more: one without a cursor of its own,
// one whose registered cursor is the host's default.
constexpr uint32_t kBody = 0x0;
constexpr uint32_t kMoveBorder = 0x1;
constexpr uint32_t kBodyShift = 0x100;
constexpr uint32_t kBodyCtrl = 0x400;
constexpr uint32_t kMoveWithoutCursor = 0x15;
constexpr uint32_t kMoveDefaultCursor = 0x23;
constexpr uint32_t kRotate = 0x2;
constexpr uint32_t kConnectorStart = 0x3;
constexpr uint32_t kConnectorEnd = 0x4;
constexpr uint32_t kAdjust0 = 0x5;  // 0x5..0x9: adjustment handles 0..4
constexpr uint32_t kAdjust4 = 0x9;
constexpr uint32_t kResizeFirst = 0xA;  // 0xA..0x11 clockwise from the top-left corner
constexpr uint32_t kResizeLast = 0x11;
constexpr uint32_t kControlHandle = 0x12;
constexpr uint32_t kVertex = 0x13;
constexpr uint32_t kSegment = 0x14;
constexpr uint32_t kNoCursorFirst = 0x17;  // 0x17..0x1E: no cursor of their own either
constexpr uint32_t kNoCursorLast = 0x1E;
constexpr uint32_t kDiagramNode = 0x24;
constexpr uint32_t kDiagramNode2 = 0x25;
constexpr uint32_t kEqualSpacingRow = 0x30;
constexpr uint32_t kEqualSpacingColumn = 0x31;
}  // namespace hit
