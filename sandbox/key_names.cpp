/*
 * Turns a word into a virtual-key code by trying a table of names, then a single letter or digit,
 * then a number. The order decides the meaning of short words: 7 is the digit key with code 55,
 * while code 7 has to be written 07 or 0x7.
 */
#include "key_names.h"

#include "host/events.h"

namespace dgsandbox {

namespace {

struct KeyRow {
    const char* name;
    uint32_t code;
};

// Function keys follow one another from F1, so F12 is F1 plus 11.
constexpr KeyRow kKeys[] = {
    {"Enter", vk::kReturn},   {"Esc", vk::kEscape},     {"Tab", vk::kTab},
    {"Delete", vk::kDelete},  {"Backspace", vk::kBack}, {"Space", vk::kSpace},
    {"Left", vk::kLeft},      {"Right", vk::kRight},    {"Up", vk::kUp},
    {"Down", vk::kDown},      {"Home", vk::kHome},      {"End", vk::kEnd},
    {"PageUp", vk::kPrior},   {"PageDown", vk::kNext},  {"Insert", vk::kInsert},
    {"Shift", vk::kShift},    {"Ctrl", vk::kControl},   {"Alt", vk::kMenu},
    {"Apps", vk::kApps},      {"CapsLock", 20},         {"LWin", 91},
    {"RWin", 92},
    {"F1", vk::kF1},          {"F2", vk::kF1 + 1},      {"F3", vk::kF1 + 2},
    {"F4", vk::kF1 + 3},      {"F5", vk::kF1 + 4},      {"F6", vk::kF1 + 5},
    {"F7", vk::kF1 + 6},      {"F8", vk::kF1 + 7},      {"F9", vk::kF1 + 8},
    {"F10", vk::kF1 + 9},     {"F11", vk::kF1 + 10},    {"F12", vk::kF1 + 11},
};

}  // namespace

// The output is written only when the result is true; on failure the caller's value is left alone.
bool keyCodeOf(const QString& name, uint32_t* code)
{
    for (const KeyRow& row : kKeys) {
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) {
            *code = row.code;
            return true;
        }
    }
    // Letters and digits are their own upper-case character codes.
    if (name.size() == 1) {
        // Upper-casing first makes a and A the same key, code 65. The range test keeps out other
        // letters.
        const QChar c = name.at(0).toUpper();
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            *code = c.unicode();
            return true;
        }
    }
    bool ok = false;
    // Without 0x the base is fixed at 10, so 010 is ten and not octal, while 0x1B is 27. An empty
    // name fails to parse and gives false.
    const uint value = name.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                   : name.toUInt(&ok, 10);
    if (ok)
        *code = value;
    return ok;
}

}  // namespace dgsandbox
