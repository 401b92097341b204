/*
 * Reads a script file and splits it into command lines. load passes each line to _parseLine and
 * keeps those with words; a quoting error thrown there is caught per line and stored in its place,
 * so the lines after it still load.
 */
#include "script.h"

#include <QFile>
#include <QStringList>

namespace dgsandbox {

// Cuts the line by the first word's length, so quotes and inner spacing survive: type "a  b" gives
// "a  b" with its quotes.
QString ScriptLine::tail() const
{
    if (words.isEmpty())
        return QString();
    // The command word is never quoted in a valid line, so its text is the
    // line's first characters.
    return text.mid(words.first().text.size()).trimmed();
}

ScriptLine Script::_parseLine(const QString& text, int number)
{
    ScriptLine line;
    line.number = number;
    QString content;  // the line up to its comment
    Word word;
    bool inWord = false, inQuote = false;
    // The inWord flag decides, not the text, so "" yields an empty quoted word while repeated
    // spaces yield nothing.
    auto endWord = [&]() {
        if (inWord)
            line.words.append(word);
        word = Word();
        inWord = false;
    };
    for (QChar c : text) {
        // Inside quotes, spaces and # are plain text. Quoted and bare parts that touch form one
        // word: a"b c"d becomes ab cd.
        if (inQuote) {
            content += c;
            if (c == QLatin1Char('"'))
                inQuote = false;
            else
                word.text += c;
            continue;
        }
        if (c == QLatin1Char('#'))
            break;
        content += c;
        if (c.isSpace()) {
            endWord();
        } else if (c == QLatin1Char('"')) {
            inQuote = true;
            inWord = true;
            word.quoted = true;
        } else {
            inWord = true;
            word.text += c;
        }
    }
    if (inQuote)
        throw ScriptError{QStringLiteral("unterminated quote")};
    endWord();
    line.text = content.trimmed();
    return line;
}

bool Script::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    const QStringList texts = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Cleared only once the file is open, so a failed load keeps the earlier lines.
    m_lines.clear();
    for (int i = 0; i < texts.size(); ++i) {
        QString text = texts[i];
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        try {
            ScriptLine line = _parseLine(text, i + 1);
            if (!line.words.isEmpty())
                m_lines.append(line);
        } catch (const ScriptError& e) {
            // Its words stay empty, so error must be checked before words[0] is used.
            ScriptLine bad;
            bad.number = i + 1;
            bad.text = text.trimmed();
            bad.error = e.message;
            m_lines.append(bad);
        }
    }
    return true;
}

}  // namespace dgsandbox
