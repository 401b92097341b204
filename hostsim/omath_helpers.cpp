// The host's omath helpers: mathematical symbols of typed letters, the
// script of a character, the equation type by position, and the guards
// the text engine keeps alive around insertions into equations.
#include "../src/host/omath.h"
#include "omath_manager.h"
#include "text_story.h"

namespace omath {

namespace {

// The first small and capital letter of each style's mathematical alphabet
// (0 plain and 2 italic write letters in italic, as equations do).
struct Alphabet {
    char32_t small, capital;
};
constexpr Alphabet kAlphabets[4] = {
    {0x1D44E, 0x1D434}, {0x1D41A, 0x1D400}, {0x1D44E, 0x1D434}, {0x1D482, 0x1D468}};
// The italic small h has its own code point outside the run.
constexpr char32_t kItalicSmallH = 0x210E;
constexpr char32_t kItalicSmallAlpha = 0x1D6FC;

}  // namespace

bool convertToMathSymbol(char16_t ch, int32_t type, int32_t style, char32_t* out) {
    if (!out || type != 0 || style < 0 || style > 3) return false;
    const Alphabet& a = kAlphabets[style];
    if (ch >= u'a' && ch <= u'z') {
        *out = (ch == u'h' && a.small == 0x1D44E) ? kItalicSmallH : a.small + char32_t(ch - u'a');
        return true;
    }
    if (ch >= u'A' && ch <= u'Z') {
        *out = a.capital + char32_t(ch - u'A');
        return true;
    }
    // Small Greek letters have an italic alphabet too (final sigma is part of the run).
    if ((style == 0 || style == 2) && ch >= 0x03B1 && ch <= 0x03C9) {
        *out = kItalicSmallAlpha + char32_t(ch - 0x03B1);
        return true;
    }
    return false;
}

bool getCharScript(char16_t ch, int32_t* type, int32_t* style) {
    if (!type || !style) return false;
    const bool digit = ch >= u'0' && ch <= u'9';
    const bool sign = ch < 0x80 && QChar(ch).isPunct();
    const bool letter = QChar(ch).isLetter();
    if (!digit && !sign && !letter) return false;
    // Digits and signs are upright; letters the engine did not convert are italic.
    *type = letter ? 0 : 1;
    *style = letter ? 2 : 0;
    return true;
}

bool IsMathTextFunction(IZOMath* math) { return math && math->kind() == 20; }

HRESULT changeMathType(IZOMathMgr* manager, IZOMath* math) {
    auto* m = dynamic_cast<hostsim::OMathManager*>(manager);
    hostsim::MathZone* zone = m ? m->zone(hostsim::OMathManager::idOf(math)) : nullptr;
    const hostsim::TextStory* story = m ? m->story() : nullptr;
    if (!zone || !story || zone->start < 0) return status::kInvalidArg;
    const QString text = story->text();
    auto isBreak = [&](int32_t at) { return at >= 0 && at < text.size() && (text[at] == QChar(13) || text[at] == QChar(11)); };
    // Alone between line starts and ends: a display equation.
    const bool display = (zone->start == 0 || isBreak(zone->start - 1)) && isBreak(zone->end());
    if (display != zone->display) {
        zone->display = display;
        m->changed();
    }
    return status::S_OK_;
}

BlockDataChangeNotifyGuard::BlockDataChangeNotifyGuard(IZOMathMgr* manager, int32_t) : m_manager(manager) {
    if (m_manager) m_manager->blockChangeNotify(true);
}

BlockDataChangeNotifyGuard::~BlockDataChangeNotifyGuard() {
    if (m_manager) m_manager->blockChangeNotify(false);
}

ZCustomExtendStrategyHelper::ZCustomExtendStrategyHelper(IZOMathMgr* manager, int32_t mathRule, int32_t functionRule)
    : m_manager(manager) {
    IZOMathExtendStrategy* s = strategy();
    if (!s) return;
    m_saved[0] = s->mathRule();
    m_saved[1] = s->functionRule();
    s->switchMathRule(mathRule);
    s->switchFunctionRule(functionRule);
}

ZCustomExtendStrategyHelper::~ZCustomExtendStrategyHelper() {
    IZOMathExtendStrategy* s = strategy();
    if (!s) return;
    s->switchMathRule(m_saved[0]);
    s->switchFunctionRule(m_saved[1]);
}

IZOMathExtendStrategy* ZCustomExtendStrategyHelper::strategy() const {
    return m_manager ? m_manager->strategy() : nullptr;
}

ZOMathCreateMathHelper::ZOMathCreateMathHelper(IZOMathMgr* manager, const GCPRange& range, int32_t length)
    : m_manager(manager), m_range(range), m_length(length) {
    if (m_manager) m_manager->beginJoin(m_range);
}

ZOMathCreateMathHelper::~ZOMathCreateMathHelper() {
    if (m_manager) m_manager->endJoin(m_length);
}

}  // namespace omath

bool _TxIsSelectingOMathOnly(IZOMathMgr* manager, int32_t start, int32_t length) {
    auto* m = dynamic_cast<hostsim::OMathManager*>(manager);
    const hostsim::TextStory* story = m ? m->story() : nullptr;
    if (!story || start < 0 || length < 0) return false;
    const int32_t end = start + std::max(length, 1);
    for (int32_t p = start; p < end;) {
        int32_t reach = -1;
        for (const hostsim::MathZone& z : story->maths)
            if (z.parent == 0 && z.start >= 0 && z.start <= p && p < z.end()) reach = std::max(reach, z.end());
        if (reach < 0) return false;
        p = reach;
    }
    return true;
}
