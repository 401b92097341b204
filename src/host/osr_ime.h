// The input method as an off-screen-rendered layer meets it: the strings of
// a composition by index, the cursor, whether a composition is on, and the
// placing of the IME's windows.
#pragma once
#include <cstdint>

namespace ime {
// Composition-string indexes and flags beyond the text frame's.
constexpr uint32_t kCompClause = 0x20;     // 32-bit clause offsets
constexpr uint32_t kNoMoveCaret = 0x4000;  // the cursor is left where it is
}  // namespace ime

struct IIme {
    virtual ~IIme() = default;
    // Places the IME's windows where the layer's caret is.
    virtual void moveWindow() = 0;
    // The composition string of an index (0x8 the text, 0x10 its attributes
    // a byte a character, 0x20 its clause offsets, 0x800 the result): up to
    // bufferBytes of it into buffer (none with a null buffer), answering its
    // whole length in bytes; for 0x80 the cursor. Negative: the IME's error.
    virtual int32_t getCompositionString(uint32_t index, void* buffer, uint32_t bufferBytes) = 0;
    // Non-zero while a composition is on.
    virtual int32_t compositionState() = 0;
};
