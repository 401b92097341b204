#pragma once
#include <QString>
#include <cstdint>

#include "../src/host/com.h"

namespace hostsim {

// What the host's WordArt dialogs do with the parameters a run hands over:
// the gallery (20481) picks an entry through the effect object, the text
// dialog (20482) shows and fills the text object. Tests play them from
// DialogServices::onRun; the sandbox's `answer` lines through the appliers.
class WordArtDialogs {
public:
    struct Text {
        QString text, font;
        int32_t size = 0;
        bool bold = false, italic = false;
    };
    // The parameter's answer, or the failure of reaching its object.
    static HRESULT pick(IUnknown* param, uint32_t index);
    static HRESULT read(IUnknown* param, Text* out);
    static HRESULT enter(IUnknown* param, const Text& text);
};

}  // namespace hostsim
