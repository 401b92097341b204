// Event codes, modifier bits and key codes the host delivers to handlers.
#pragma once
#include <cstdint>

using VUX_MouseEvent = uint32_t;
using VUX_ShiftState = uint32_t;
using VUX_KeyEvent = uint32_t;

namespace mouse {
constexpr VUX_MouseEvent kLButtonDown = 0x101;
constexpr VUX_MouseEvent kLButtonUp = 0x102;
constexpr VUX_MouseEvent kMove = 0xFFFF0103u;
constexpr VUX_MouseEvent kClickAfterTap = 0x104;
constexpr VUX_MouseEvent kLDoubleClick = 0x105;
constexpr VUX_MouseEvent kDragStart = 0x106;
constexpr VUX_MouseEvent kDragEnd = 0x107;
constexpr VUX_MouseEvent kDragQuery = 0x10A;
// A press within the double-click time and distance after a double click.
constexpr VUX_MouseEvent kLTripleClick = 0x10B;
constexpr VUX_MouseEvent kRightFamily = 0x10000;  // added to a left-button code for the right button
constexpr VUX_MouseEvent kRButtonDown = 0x10101;
constexpr VUX_MouseEvent kRButtonUp = 0x10102;
constexpr VUX_MouseEvent kRDoubleClick = 0x10105;
constexpr VUX_MouseEvent kRDragStart = 0x10106;
constexpr VUX_MouseEvent kRDragEnd = 0x10107;
constexpr VUX_MouseEvent kRDragQuery = 0x1010A;
constexpr uint16_t kNoButton = 0xFFFF;
inline constexpr uint16_t button(VUX_MouseEvent e) { return uint16_t(e >> 16); }
}  // namespace mouse

namespace shift {
constexpr VUX_ShiftState kShift = 0x1;
constexpr VUX_ShiftState kAlt = 0x2;
constexpr VUX_ShiftState kCtrl = 0x4;
constexpr VUX_ShiftState kTouchReplay = 0x8;
constexpr VUX_ShiftState kLongPressReplay = 0x10;
constexpr VUX_ShiftState kNoSelect = 0x40;
constexpr VUX_ShiftState kHitTestOnly = 0x100;
constexpr VUX_ShiftState kTouch = 0x200;
constexpr VUX_ShiftState kKeyboardContextMenu = 0x7FFFFFFF;
}  // namespace shift

namespace keyev {
constexpr VUX_KeyEvent kKeyDown = 0x201;
constexpr VUX_KeyEvent kKeyUp = 0x202;
}  // namespace keyev

// Windows virtual-key codes.
namespace vk {
constexpr uint32_t kBack = 8;
constexpr uint32_t kTab = 9;
constexpr uint32_t kReturn = 13;
constexpr uint32_t kShift = 16;
constexpr uint32_t kControl = 17;
constexpr uint32_t kMenu = 18;
constexpr uint32_t kEscape = 27;
constexpr uint32_t kSpace = 32;
constexpr uint32_t kPrior = 33;
constexpr uint32_t kNext = 34;
constexpr uint32_t kEnd = 35;
constexpr uint32_t kHome = 36;
constexpr uint32_t kLeft = 37;
constexpr uint32_t kUp = 38;
constexpr uint32_t kRight = 39;
constexpr uint32_t kDown = 40;
constexpr uint32_t kInsert = 45;
constexpr uint32_t kDelete = 46;
constexpr uint32_t kApps = 93;
constexpr uint32_t kF1 = 112;  // F1..F24 follow in order
constexpr uint32_t kF2 = 113;
constexpr uint32_t kF4 = 115;
}  // namespace vk

// Touch gestures and paint requests.
struct tagVUX_TouchGesture {
    uint32_t kind = 0;   // gesture kind, the host's numbers
    uint32_t phase = 0;  // begin / update / end
    int x = 0, y = 0;    // layer units
    int dx = 0, dy = 0;
    double scale = 1.0;
    double angle = 0.0;
    uint32_t flags = 0;
    uint32_t count = 0;  // the gesture's value: its taps (or touch points), a rotation's step in whole degrees (signed)
    bool pen = false;        // the input came from a pen
    double pressure = -1.0;  // the pen's pressure 0..1; -1 when the input reports none
};

struct tagVUX_PaintStruct {
    int left = 0, top = 0, right = 0, bottom = 0;  // the dirty area, device pixels
    uint32_t flags = 0;
};
