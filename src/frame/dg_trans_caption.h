// The caption of an undo transaction: the translation key that identifies it
// and the text the user sees.
#pragma once
#include <QString>

class ZDgTransCaption {
public:
    ZDgTransCaption() = default;
    ZDgTransCaption(const QString& key, const QString& text) : m_key(key), m_text(text) {}

    // Translated through the runtime; the identifier-like one of a and b is the
    // key, whichever order the call writes them in.
    static ZDgTransCaption tr(const char* context, const char* a, const char* b);

    const QString& key() const { return m_key; }
    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_key.isEmpty() && m_text.isEmpty(); }
    bool operator==(const ZDgTransCaption& o) const { return m_key == o.m_key && m_text == o.m_text; }
    bool operator!=(const ZDgTransCaption& o) const { return !(*this == o); }

private:
    QString m_key;
    QString m_text;
};
