// The locale's resource strings behind zrt::l10n::getString (process-wide).
#pragma once
#include <QHash>
#include <QString>

namespace hostsim {

class L10nStrings {
public:
    static L10nStrings& instance();
    // The default table: DEFAULT_WORDART_TEXT_FONT is "Sans Serif".
    L10nStrings();
    // An empty text removes the key (getString then answers empty).
    void set(const QString& key, const QString& text);
    QString get(const QString& key) const { return m_table.value(key); }

private:
    QHash<QString, QString> m_table;
};

}  // namespace hostsim
