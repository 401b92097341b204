// The locales' resource strings behind zrt::l10n::getString (process-wide).
#pragma once
#include <QHash>
#include <QString>

namespace hostsim {

class L10nStrings {
public:
    static L10nStrings& instance();
    // The default tables: the user's DEFAULT_WORDART_TEXT_FONT is "Sans Serif";
    // en_US, ja_JP and ru_RU hold their quotation marks (README).
    L10nStrings();
    // A key of a locale (empty: the user's own); an empty text removes it.
    void set(const QString& key, const QString& text, const QString& locale = QString());
    // The text, or fallback when the locale has none.
    QString get(const QString& key, const QString& locale = QString(), const QString& fallback = QString()) const;

private:
    QHash<QString, QHash<QString, QString>> m_tables;  // locale -> key -> text
};

}  // namespace hostsim
