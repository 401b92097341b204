// A document's macro controller: recorded or running macros see the calls the
// user interface makes unless the controller is switched off for a while.
#pragma once
#include "com.h"

struct IZMacroController {
    virtual ~IZMacroController() = default;
    virtual bool isEnabled() = 0;
    virtual bool isRunning() = 0;
    // Switches the controller on or off.
    virtual void setEnabled(bool on) = 0;
};
