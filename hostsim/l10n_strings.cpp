/*
 * Stores localised strings in one table per locale and serves them to zrt::l10n::getString through
 * a process-wide singleton. The constructor fills in the defaults, and later calls to set replace
 * or remove them for every reader.
 */
#include "l10n_strings.h"

#include "../src/host/l10n.h"

namespace hostsim {

L10nStrings& L10nStrings::instance() {
    static L10nStrings s_strings;
    return s_strings;
}

// Seeds a font name under set's default locale and four quotation marks for each listed locale.
// For "ja_JP", LEFT_DOUBLE_QUOTATION becomes U+300C.
L10nStrings::L10nStrings() {
    set(QStringLiteral("DEFAULT_WORDART_TEXT_FONT"), QStringLiteral("Sans Serif"));
    struct Quotes {
        const char* locale;
        char16_t leftDouble, rightDouble, leftSingle, rightSingle;
    };
    static constexpr Quotes kQuotes[] = {
        {"en_US", 0x201C, 0x201D, 0x2018, 0x2019},
        {"ja_JP", 0x300C, 0x300D, 0x300E, 0x300F},
        {"ru_RU", 0x00AB, 0x00BB, 0x201E, 0x201C},
    };
    for (const Quotes& q : kQuotes) {
        const QString locale = QString::fromLatin1(q.locale);
        set(QStringLiteral("LEFT_DOUBLE_QUOTATION"), QString(QChar(q.leftDouble)), locale);
        set(QStringLiteral("RIGHT_DOUBLE_QUOTATION"), QString(QChar(q.rightDouble)), locale);
        set(QStringLiteral("LEFT_SINGLE_QUOTATION"), QString(QChar(q.leftSingle)), locale);
        set(QStringLiteral("RIGHT_SINGLE_QUOTATION"), QString(QChar(q.rightSingle)), locale);
    }
}

// Empty text removes the key, so get answers with the fallback again. Removal uses find, since
// operator[] would create a table for an unknown locale.
void L10nStrings::set(const QString& key, const QString& text, const QString& locale) {
    if (text.isEmpty()) {
        auto table = m_tables.find(locale);
        if (table != m_tables.end())
            table->remove(key);
    } else {
        m_tables[locale].insert(key, text);
    }
}

// Looks in the one locale's table only; a missing table or key gives the caller's fallback, not
// another locale's text.
QString L10nStrings::get(const QString& key, const QString& locale, const QString& fallback) const {
    const auto table = m_tables.constFind(locale);
    if (table == m_tables.constEnd())
        return fallback;
    return table->value(key, fallback);
}

}  // namespace hostsim

namespace zrt {
namespace l10n {
QString getString(const char* key, const QString& locale, const QString& fallback) {
    return hostsim::L10nStrings::instance().get(QString::fromUtf8(key ? key : ""), locale, fallback);
}
}  // namespace l10n
}  // namespace zrt
