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

// Keeps the document's macro controller off for the guard's life when it is
// on and running; it is switched on again at the end.
class vuxMacroBlockObj {
public:
    explicit vuxMacroBlockObj(IZMacroController* controller) {
        if (controller && controller->isEnabled() && controller->isRunning()) {
            m_controller = controller;
            m_controller->setEnabled(false);
        }
    }
    ~vuxMacroBlockObj() {
        if (m_controller) m_controller->setEnabled(true);
    }
    vuxMacroBlockObj(const vuxMacroBlockObj&) = delete;
    vuxMacroBlockObj& operator=(const vuxMacroBlockObj&) = delete;

private:
    IZMacroController* m_controller = nullptr;
};
