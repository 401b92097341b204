#pragma once
#include <map>
#include <string>
#include <vector>

#include "../src/host/ime.h"
#include "../src/host/osr_ime.h"

namespace hostsim {

class Host;

// The IME context of a text-frame layer, and the IME of a web-extension
// layer, in place of the platform's input method: the property words of
// indexes 4 and 20, the composition strings by index (0x8 the composition,
// 0x10 its attributes a byte a character, 0x20 its clause offsets, 0x800 the
// result) with their byte lengths, or any bytes a test puts for an index,
// the cursor (0x80), and a byte length a test has the length query report
// in place of a string's own (negative: an IME error); the composition
// state and the window moves, logged; the composition font; mode and update
// calls, logged; the window's context, which takes the reconversion records
// (the last one kept) and answers false when hasWindowContext is off or on
// fault ImeContext.setWindowCompositionString.
class ImeContext final : public IZImeContext, public IIme {
public:
    explicit ImeContext(Host* host) : m_host(host) {}
    uint32_t getProperty(uint32_t index) override;
    // Copies at most bufferBytes of the string and never past its end.
    int32_t getCompositionString(uint32_t index, void* buffer, uint32_t bufferBytes) override;
    HRESULT setCompositionFont(const ImeLogFont& font) override;
    HRESULT getCompositionFont(ImeLogFont* font) override;
    HRESULT setMode(int32_t mode) override;
    HRESULT update(IZTextSelectionRange* range) override;
    bool acquireWindowContext() override;
    bool setWindowCompositionString(uint32_t what, const void* record, uint32_t bytes) override;
    void releaseWindowContext() override;
    void moveWindow() override;
    int32_t compositionState() override;

    // The face of the composition font, up to its terminator.
    std::u16string faceName() const;

    uint32_t property = 0, setCompStr = 0;  // words 4 and 20
    std::u16string composition, result;
    std::vector<uint8_t> attributes;
    std::vector<uint32_t> clauses;
    // Served for an index in place of its string, as they are.
    std::map<uint32_t, std::vector<uint8_t>> rawBytes;
    int32_t state = 0;
    int windowMoves = 0;
    int32_t cursor = 0;
    std::map<uint32_t, int32_t> reportedBytes;  // by index
    ImeLogFont font;
    int fontSets = 0, modeCalls = 0, updates = 0;
    bool hasWindowContext = true;
    int windowHeld = 0;  // takes less releases
    std::vector<uint8_t> reconversion;
    // The sandbox's own: a composition's first string was announced (810).
    bool announced = false;

private:
    Host* m_host;
};

}  // namespace hostsim
