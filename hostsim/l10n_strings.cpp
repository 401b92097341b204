#include "l10n_strings.h"

#include "../src/host/l10n.h"

namespace hostsim {

L10nStrings& L10nStrings::instance() {
    static L10nStrings s_strings;
    return s_strings;
}

L10nStrings::L10nStrings() { m_table.insert(QStringLiteral("DEFAULT_WORDART_TEXT_FONT"), QStringLiteral("Sans Serif")); }

void L10nStrings::set(const QString& key, const QString& text) {
    if (text.isEmpty())
        m_table.remove(key);
    else
        m_table.insert(key, text);
}

}  // namespace hostsim

namespace zrt {
namespace l10n {
QString getString(const char* key) { return hostsim::L10nStrings::instance().get(QString::fromUtf8(key ? key : "")); }
}  // namespace l10n
}  // namespace zrt
