// The application's command bars and their popup (context) menus, by name.
#pragma once
#include <QString>
#include <QVariant>

#include "com.h"

namespace iids {
constexpr GUID IZCommandBars = GUID::parse("{2B8F0E61-5D3C-4A77-9E14-C6A05B9D3F21}");
constexpr GUID IZCommandBarPopups = GUID::parse("{9D44A0B2-71E8-4C5F-8B03-E2F6C1A7D548}");
constexpr GUID IZCommandBarPopup = GUID::parse("{E5A3C917-0B6D-4F2E-A48C-5F19D7B2E063}");
constexpr GUID IZCommandBarPopupsEx = GUID::parse("{0002EB0D-FFFE-0000-C000-000000111146}");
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

// Who listens for a popup menu about to open.
struct IZPopupListener : IUnknown {
    virtual HRESULT Notify(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) = 0;
};

struct IZPopupListeners : IUnknown {
    virtual bool hasListeners() = 0;
    // The listener entry of a menu, with a reference; null when none listens for it.
    virtual HRESULT listenerFor(const QString& menuName, IZPopupListener** out) = 0;
};

struct IZCommandBars : IUnknown {
    // The collection of popups (answers iids::IZCommandBarPopups, and
    // iids::IZCommandBarPopupsEx as the chart's menus ask for it), with a reference.
    virtual HRESULT GetPopups(IUnknown** out) = 0;
    // The popup-listener service, with a reference; null when the bars keep none.
    virtual HRESULT GetPopupListeners(IZPopupListeners** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
};
