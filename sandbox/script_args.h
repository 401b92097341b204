// What the sandbox's object lines (SmartArt, charts) share: the error of a
// bad line and a bounded count from its words.
#pragma once
#include <QString>

#include "script.h"

namespace dgsandbox {

[[noreturn]] inline void failLine(const QString& message) { throw ScriptError{message}; }

// A number from low to high (decimal or 0x...), else the line fails naming what it is.
inline int countArg(const QString& text, const char* what, int low, int high) {
    bool ok = false;
    const int v = text.toInt(&ok, 0);
    if (!ok || v < low || v > high)
        failLine(QStringLiteral("bad %1 \"%2\" (%3 to %4)").arg(QLatin1String(what), text).arg(low).arg(high));
    return v;
}

}  // namespace dgsandbox
