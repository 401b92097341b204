// The application's command bars and their popup (context) menus, by name.
#pragma once
#include <QString>
#include <QVariant>

#include "com.h"

namespace iids {
constexpr GUID IZCommandBars = GUID::parse("{2B8F0E61-5D3C-4A77-9E14-C6A05B9D3F21}");
constexpr GUID IZCommandBarPopups = GUID::parse("{9D44A0B2-71E8-4C5F-8B03-E2F6C1A7D548}");
constexpr GUID IZCommandBarPopup = GUID::parse("{E5A3C917-0B6D-4F2E-A48C-5F19D7B2E063}");
}  // namespace iids

struct IZCommandBarPopup : IUnknown {
    // x and y are 32-bit integer variants in screen coordinates.
    virtual HRESULT ShowPopup(const QVariant& x, const QVariant& y) = 0;
};

// The popup-collection interface.
struct IZCommandBarPopups : IUnknown {
    // name is a string variant; null with status 1 when there is no such popup.
    virtual HRESULT Item(const QVariant& name, IZCommandBarPopup** out) = 0;
};

struct IZCommandBars : IUnknown {
    // The collection of popups (answers iids::IZCommandBarPopups), with a reference.
    virtual HRESULT GetPopups(IUnknown** out) = 0;
};
