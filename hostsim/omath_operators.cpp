// The host's omath calls of the equation commands: binary operators, the
// justification that runs on through line breaks, and the script of a code
// point above 0xFFFF.
#include "../src/host/omath_functions.h"
#include "omath_manager.h"
#include "text_story.h"

namespace omath {

namespace {

struct Operator {
    char16_t ch;
    int32_t precedence;
};
// Relations bind loosest, then sums, then products.
constexpr Operator kOperators[] = {
    {u'=', 1},   {u'<', 1},   {u'>', 1},   {0x2260, 1}, {0x2264, 1}, {0x2265, 1}, {0x2248, 1}, {0x2261, 1},
    {u'+', 2},   {u'-', 2},   {0x00B1, 2}, {0x2213, 2}, {0x2212, 2}, {u'*', 3},   {u'/', 3},   {0x00D7, 3},
    {0x00F7, 3}, {0x22C5, 3}, {0x2219, 3}, {0x2229, 3}, {0x222A, 2},
};

}  // namespace

bool isBinaryOperator(char16_t ch, int32_t* precedence) {
    for (const Operator& o : kOperators)
        if (o.ch == ch) {
            if (precedence) *precedence = o.precedence;
            return true;
        }
    return false;
}

HRESULT setSucceedingMathsJc(IZOMathMgr* manager, IZOMath* math, int32_t jc) {
    auto* m = dynamic_cast<hostsim::OMathManager*>(manager);
    if (!m) return status::kInvalidArg;
    hostsim::TextStory* story = m->story();
    hostsim::MathZone* zone = story ? m->zone(hostsim::OMathManager::idOf(math)) : nullptr;
    if (!math) return status::S_OK_;
    if (!zone || zone->start < 0) return status::kInvalidArg;
    const QString text = story->text();
    bool any = false;
    for (int32_t at = zone->end(); at < text.size() && text[at] == QChar(11);) {
        hostsim::MathZone* next = nullptr;
        for (hostsim::MathZone& z : story->maths)
            if (z.parent == 0 && z.start == at + 1) next = &z;
        if (!next) break;
        if (next->justification != jc) {
            next->justification = jc;
            any = true;
        }
        at = next->end();
    }
    if (any) m->changed();
    return status::S_OK_;
}

bool getCharScript(char32_t cp, int32_t* type, int32_t* style) {
    if (!type || !style) return false;
    if (cp <= 0xFFFF) return getCharScript(char16_t(cp), type, style);
    // Mathematical alphanumerics: letter alphabets of 52 from U+1D400 in the
    // order bold, italic, bold italic, then the other scripts; then Greek
    // and digits.
    if (cp >= 0x1D400 && cp <= 0x1D6A3) {
        const int32_t alphabet = int32_t((cp - 0x1D400) / 52);
        static constexpr int32_t kStyles[3] = {1, 2, 3};
        *type = alphabet < 3 ? 0 : alphabet;
        *style = alphabet < 3 ? kStyles[alphabet] : 0;
        return true;
    }
    if (cp >= 0x1D6A8 && cp <= 0x1D7CB) {
        const int32_t alphabet = int32_t((cp - 0x1D6A8) / 58);
        *type = 0;
        *style = alphabet < 4 ? alphabet + 1 : 1;
        return true;
    }
    return false;
}

}  // namespace omath
