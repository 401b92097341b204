// The script's `set NAME VALUE...` lines: each name is a typed setting of the
// stand-in host, its document or the process-wide runtime.
#pragma once
#include <QVector>

#include "script.h"

namespace hostsim { class Host; }

namespace dgsandbox {

class Settings {
public:
    // Applies the words after `set`; throws ScriptError for an unknown name
    // or a bad value. hostsim/README.md lists the names.
    static void apply(hostsim::Host& host, const QVector<Word>& words);

private:
    // on/off, 1/0, true/false (any case).
    static bool _onOff(const QString& word, bool* out);
};

}  // namespace dgsandbox
