// The codes the text engine's layout searches share: how a position is
// located, the characters that close a line, and the mode word of special frames.
#pragma once
#include <cstdint>

namespace txcode {
// Locate the character at a position, or the one before it (a caret at a
// line boundary then belongs to the upper line).
constexpr unsigned kLocateAt = 0x1000;
constexpr unsigned kLocateBefore = 0x2000;
constexpr char16_t kLineBreak = 11;
constexpr char16_t kParagraphMark = 13;
// The flags of a hit record: on a list marker, at a line's start, on a
// placeholder (an object that stands for what the text will hold).
constexpr uint32_t kHitOnMarker = 0x1;
constexpr uint32_t kHitLineStart = 0x2;
constexpr uint32_t kHitPlaceholder = 0x4;
// The cursor over selected text.
constexpr int kCursorOnSelection = 3;
// From this mode word up a frame is a special one.
constexpr uint32_t kSpecialFrameMode = 0x10000000u;
}  // namespace txcode
