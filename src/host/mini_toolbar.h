// The mini toolbar shown beside a context menu.
#pragma once
#include <QString>

#include "com.h"

struct IZMiniToolBar : IUnknown {
    // request 1 shows the toolbar; the two further arguments are the host's (0).
    virtual HRESULT Show(int32_t request, int32_t a, int32_t b) = 0;
};

struct IZMiniToolBarService : IUnknown {
    virtual bool IsEnabled() = 0;
    // The toolbar named after a menu, with a reference; null with status 1 when none.
    virtual HRESULT FindToolBar(const QString& name, IZMiniToolBar** out) = 0;
};
