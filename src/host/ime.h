// The input method as the text of a drawing object meets it: the IME context
// of a text-frame layer (its property words, composition strings, composition
// font, mode and update calls, and the context of the frame's window that
// takes a reconversion record), the font and reconversion records it
// exchanges, and the IME handler's entry points as the host calls them.
#pragma once
#include <cstdint>

#include "com.h"

struct IZTextSelectionRange;

namespace ime {
// Composition-string indexes.
constexpr uint32_t kCompStr = 0x8;
constexpr uint32_t kCompAttr = 0x10;
constexpr uint32_t kCursorPos = 0x80;
constexpr uint32_t kResultStr = 0x800;
// Property words by index, and their bits.
constexpr uint32_t kPropertyWord = 4;
constexpr uint32_t kSetCompStrWord = 20;
constexpr uint32_t kPropAtCaret = 0x10000;
constexpr uint32_t kPropSpecialUi = 0x20000;
constexpr uint32_t kCapSetReconvertString = 0x4;
// Requests of the IME.
constexpr int64_t kRequestReconvertString = 4;
constexpr int64_t kRequestConfirmReconvertString = 5;
constexpr int64_t kRequestCanReconvert = -1;
constexpr int64_t kRequestStartReconvert = -2;
// What a reconversion record set on the window's context asks.
constexpr uint32_t kSetReconvertString = 0x10000;
constexpr uint32_t kQueryReconvertString = 0x20000;
constexpr int kFaceUnits = 32;
}  // namespace ime

// The composition window's font.
struct ImeLogFont {
    int32_t lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
    uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
    uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
    char16_t lfFaceName[ime::kFaceUnits] = {};
};

// The head of a reconversion record; the string follows it at dwStrOffset.
struct ImeReconvertString {
    uint32_t dwSize = 0, dwVersion = 0;
    uint32_t dwStrLen = 0, dwStrOffset = 0;
    uint32_t dwCompStrLen = 0, dwCompStrOffset = 0;
    uint32_t dwTargetStrLen = 0, dwTargetStrOffset = 0;
};
static_assert(sizeof(ImeReconvertString) == 32, "the record's head is eight 32-bit fields");

// The IME context of a text-frame layer.
struct IZImeContext {
    virtual ~IZImeContext() = default;
    // A property word (ime::kPropertyWord, ime::kSetCompStrWord); 0 for another index.
    virtual uint32_t getProperty(uint32_t index) = 0;
    // The composition string of an index: up to bufferBytes of it into buffer
    // (none with a null buffer), answering its whole length in bytes; for
    // ime::kCursorPos the cursor position. Negative: the IME's error.
    virtual int32_t getCompositionString(uint32_t index, void* buffer, uint32_t bufferBytes) = 0;
    virtual HRESULT setCompositionFont(const ImeLogFont& font) = 0;
    virtual HRESULT getCompositionFont(ImeLogFont* font) = 0;
    virtual HRESULT setMode(int32_t mode) = 0;
    // The IME places its windows at the range (null: where the caret is).
    virtual HRESULT update(IZTextSelectionRange* range) = 0;
    // The context of the frame's window, taken, handed a record, let go;
    // false when the window has none.
    virtual bool acquireWindowContext() = 0;
    virtual bool setWindowCompositionString(uint32_t what, const void* record, uint32_t bytes) = 0;
    virtual void releaseWindowContext() = 0;
};

// The IME handler of a text edit filter, as the host hands it the IME's
// notifications.
struct IZTextIMEHandler {
    virtual ~IZTextIMEHandler() = default;
    virtual HRESULT OnIMEInputChange() = 0;
    virtual HRESULT OnIMEStartComposition(uint64_t w, int64_t l) = 0;
    virtual HRESULT OnIMEComposition(uint64_t w, int64_t flags) = 0;
    virtual HRESULT OnIMEEndComposition(uint64_t w, int64_t l) = 0;
    virtual HRESULT OnIMENotify(uint64_t w, int64_t l) = 0;
    // data: the caller's record, or 0.
    virtual HRESULT OnIMERequest(uint64_t request, int64_t data) = 0;
};

// a * b / c in 64 bits, rounded half away from zero; -1 when c is 0 or the
// result does not fit 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);
