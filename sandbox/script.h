// A scenario script: lines of words, `#` comments, "quoted" words.
#pragma once
#include <QString>
#include <QVector>

namespace dgsandbox {

// A bad line; the runner prefixes it with the file and line number.
struct ScriptError {
    QString message;
};

struct Word {
    QString text;         // quotes removed
    bool quoted = false;  // the word held a "quoted" part
};

struct ScriptLine {
    int number = 0;       // 1-based line number in the file
    QString text;         // the line without its comment, trimmed
    QVector<Word> words;  // words[0] is the command
    QString error;        // why the line cannot be split; reported when it is reached
    // The raw text after the command word, trimmed (for `type`).
    QString tail() const;
};

class Script {
public:
    // Reads and splits a script; false with a message when the file cannot
    // be read. A malformed line is kept with its error.
    bool load(const QString& path, QString* error);
    const QVector<ScriptLine>& lines() const { return m_lines; }

private:
    // Splits one line of text; throws ScriptError on an unterminated quote.
    static ScriptLine _parseLine(const QString& text, int number);

    QVector<ScriptLine> m_lines;  // command lines only: blanks and comments dropped
};

}  // namespace dgsandbox
