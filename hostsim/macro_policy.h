#pragma once
#include <cstdint>

#include "design_mode.h"

namespace hostsim {

class Host;

// What the control commands ask of the host about macros, beyond the
// runtime's features and policies: the document's design mode, its macro
// mode and the presentation application's three document queries.
struct MacroPolicy {
    explicit MacroPolicy(Host* host) : designMode(host) {}
    DesignMode designMode;
    bool hasDesignMode = true;  // IZDocument::getDesignMode answers null when off
    int32_t macroMode = 0;      // IZDocument::getMacroMode
    int32_t docStates[3] = {0, 0, 0};  // IZDocument::queryControlDocState(1..3)
};

}  // namespace hostsim
