// Reading an IME composition for a web extension: its text, cursor and
// clauses, the result string, and placing the IME and the caret.
#pragma once
#include <cstdint>
#include <vector>

#include <QRect>
#include <QString>

#include "host/osr_caret.h"
#include "host/osr_ime.h"
#include "host/web_extension.h"

namespace drawing {

class ZOsrImeHandler {
public:
    // The composition of the flags' strings: its text, cursor and clauses.
    // Every buffer the IME hands over is read with the length it reports, and
    // a length that is negative or beyond what a composition holds gives
    // false; clauses and the cursor lie within the text.
    static bool GetComposition(IIme* ime, int64_t flags, QString* text, int32_t* cursor,
                               std::vector<OsrImeClause>* clauses);
    // The result string, when the flags carry it.
    static bool GetResult(IIme* ime, int64_t flags, QString* text);
    static bool IsCompositionState(IIme* ime);
    static void MoveImeWindow(IIme* ime);
    static void SetCaretPosition(ICaret* caret, const QRect& rect);
};

}  // namespace drawing
