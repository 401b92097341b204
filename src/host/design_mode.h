// A document's design mode for its controls: in run mode the controls act,
// in design mode they are edited as shapes.
#pragma once
#include "com.h"

struct IZDesignMode {
    virtual ~IZDesignMode() = default;
    virtual bool isRunMode() = 0;
    // Enters run mode (true) or design mode (false).
    virtual HRESULT setRunMode(bool run) = 0;
};
