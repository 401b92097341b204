// Cursor codes: the host's numbers for the cursors it draws.
#pragma once
#include <cstdint>

#include "hit_codes.h"

namespace cursorcode {
constexpr int kPopup = -2;  // while a popup menu is up: back to the host's default
constexpr int kNone = 0;
constexpr int kShapeBody = 1;
constexpr int kMove = 2;
constexpr int kLocked = 3;  // also when the host cannot name one
constexpr int kCopy = 4;
constexpr int kSegment = 5;
constexpr int kControlHandle = 7;  // control handles and vertices
constexpr int kVertexWithCtrl = 8;
constexpr int kAdjust = 10;
constexpr int kRotate = 11;
constexpr int kRotating = 12;         // a rotation under way
constexpr int kFreeRotateHover = 29;  // over a shape in the free-rotation mode
constexpr int kResizeVertical = 13;        // top and bottom handles
constexpr int kResizeHorizontal = 14;      // left and right handles
constexpr int kResizeFallingDiagonal = 15;  // top-left and bottom-right corners
constexpr int kResizeRisingDiagonal = 16;   // top-right and bottom-left corners
constexpr int kCross = 17;                 // creation, connector ends, a resize under way
constexpr int kOverConnectorTarget = 18;   // a connector being drawn over a shape it may attach to
constexpr int kScribble = 19;              // drawing freehand
constexpr int kFormatPainter = 20;
constexpr int kEqualSpacingRow = 111;
constexpr int kEqualSpacingColumn = 112;

// By resize handle, clockwise from the top-left corner: opposite handles
// (k and k + 4) share a cursor.
constexpr int kResizeHandles[] = {
    kResizeFallingDiagonal, kResizeVertical, kResizeRisingDiagonal, kResizeHorizontal,
    kResizeFallingDiagonal, kResizeVertical, kResizeRisingDiagonal, kResizeHorizontal,
};
static_assert(sizeof(kResizeHandles) / sizeof(kResizeHandles[0]) == hit::kResizeLast - hit::kResizeFirst + 1,
              "one cursor per resize handle");

// handle: the low 16 bits of a resize hit code.
inline constexpr int ofResizeHandle(uint32_t handle) { return kResizeHandles[handle - hit::kResizeFirst]; }
}  // namespace cursorcode
