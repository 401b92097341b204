/*
 * Holds the process-wide keyboard locale and translates between locale identifiers and names
 * through one fixed table. The zrt::locale functions read the same singleton, so a successful
 * setName shows up in the next keyboardLCID call.
 */
#include "keyboard_locale.h"

#include <iterator>

#include "../src/host/zrt.h"

namespace hostsim {

namespace {

struct LocaleName {
    uint32_t lcid;
    const char* name;
};

constexpr LocaleName kLocales[] = {
    {0x0407, "de_DE"}, {0x0409, "en_US"}, {0x040C, "fr_FR"}, {0x0411, "ja_JP"}, {0x0419, "ru_RU"},
    {0x041E, "th_TH"}, {0x042A, "vi_VN"}, {0x0804, "zh_CN"}, {0x0850, "mn_CN"}, {0x0416, "pt_BR"},
};

}  // namespace

KeyboardLocale& KeyboardLocale::instance() {
    static KeyboardLocale s_locale;
    return s_locale;
}

// Matches the full identifier: 0x0407 gives "de_DE", and an identifier outside the table gives an
// empty string.
QString KeyboardLocale::nameOf(uint32_t lcid) {
    for (const LocaleName& l : kLocales)
        if (l.lcid == lcid) return QString::fromLatin1(l.name);
    return QString();
}

// The comparison is exact and case-sensitive, so "en_us" finds nothing. Zero can mean "not found"
// because no table entry uses it.
uint32_t KeyboardLocale::lcidOf(const QString& name) {
    for (const LocaleName& l : kLocales)
        if (name == QLatin1String(l.name)) return l.lcid;
    return 0;
}

bool KeyboardLocale::setName(const QString& name) {
    const uint32_t id = lcidOf(name);
    if (!id) return false;
    lcid = id;
    return true;
}

}  // namespace hostsim

namespace zrt {
namespace locale {
uint32_t keyboardLCID() { return hostsim::KeyboardLocale::instance().lcid; }
QString toLocaleName(uint32_t lcid) { return hostsim::KeyboardLocale::nameOf(lcid); }
}  // namespace locale
}  // namespace zrt
