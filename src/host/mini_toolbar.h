// The mini toolbar shown beside a context menu.
#pragma once
#include <QString>

#include "com.h"

struct IZMiniToolBar : IUnknown {
    // request 1 shows the toolbar; the two further arguments are the host's (0).
    virtual HRESULT Show(int32_t request, int32_t a, int32_t b) = 0;
    // Where it is shown (view pixels), and whether it comes for selected text
    // (else beside a context menu).
    virtual HRESULT SetPosition(int32_t x, int32_t y) {
        (void)x, (void)y;
        return status::kNotImpl;
    }
    virtual HRESULT SetForSelectedText(bool on) {
        (void)on;
        return status::kNotImpl;
    }
};

struct IZMiniToolBarService : IUnknown {
    virtual bool IsEnabled() = 0;
    // Whether the toolbar may come after a release over selected text, and beside a context menu.
    virtual bool MayShowForSelectedText() { return IsEnabled(); }
    virtual bool MayShowForContextMenu() { return IsEnabled(); }
    // The toolbar named after a menu, with a reference; null with status 1 when none.
    virtual HRESULT FindToolBar(const QString& name, IZMiniToolBar** out) = 0;
};
