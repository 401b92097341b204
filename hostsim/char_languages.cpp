// The host's language of a character, by the script block it belongs to.
#include "../src/host/input_language.h"
#include "../src/host/status.h"

namespace {

struct ScriptLanguage {
    char16_t first, last;
    uint16_t lang;
};

constexpr ScriptLanguage kScripts[] = {
    {0x0400, 0x04FF, 0x0419},  // Cyrillic: Russian
    {0x0590, 0x05FF, 0x040D},  // Hebrew
    {0x0600, 0x06FF, 0x0401},  // Arabic
    {0x0E00, 0x0E7F, 0x041E},  // Thai
    {0x1800, 0x18AF, 0x0850},  // Mongolian: traditional Mongolian
    {0x3040, 0x30FF, 0x0411},  // kana: Japanese
    {0x4E00, 0x9FFF, 0x0804},  // CJK ideographs: Chinese, PRC
    {0xAC00, 0xD7AF, 0x0412},  // Hangul: Korean
};

}  // namespace

HRESULT _GetCharLanguageID(void*, uint16_t* out, char16_t ch, int32_t) {
    if (!out) return status::kPointer;
    *out = 0;
    for (const ScriptLanguage& s : kScripts)
        if (ch >= s.first && ch <= s.last) {
            *out = s.lang;
            break;
        }
    return status::S_OK_;
}

int _IsMongolianPunc(char16_t ch) { return ch >= 0x1800 && ch <= 0x180A ? 1 : 0; }
