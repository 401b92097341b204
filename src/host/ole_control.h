// A shape's OLE control (an ActiveX control or the host's own control kind):
// its macro code view and its activation.
#pragma once
#include <QString>

#include "com.h"

namespace iids {
constexpr GUID IZOleControlCodeView = GUID::parse("{6E0B8C55-91A4-4B1E-9C8F-2D7A4F3B1C01}");
constexpr GUID IZJdeControl = GUID::parse("{257702D4-2C90-4FCB-9BF3-E2618AFC7ACC}");
}  // namespace iids

// Opens the macro code of the control in the host's code view.
struct IZOleControlCodeView : IUnknown {
    virtual HRESULT OpenCodeView(int32_t mode) = 0;
};

// The host's own control kind: activated unless its state says otherwise.
struct IZJdeControl : IUnknown {
    virtual int32_t queryState() = 0;  // 0: the control may be activated
    virtual HRESULT Activate() = 0;
};

// Registered controls and the document's script controls.
namespace ole {
// A class identifier from its braced text form; 0x800401F3 for a malformed text.
HRESULT CLSIDFromString(const QString& text, CLSID* out);
// The ProgID a registered class is known by; 0x80040154 for a class not registered.
HRESULT ProgIDFromCLSID(const CLSID& clsid, QString* out);
}  // namespace ole

// The document's script-control object (IZDocument::getScriptControl).
struct IZScriptControl : IUnknown {
    virtual HRESULT Reset(int32_t mode) = 0;
};

// A shape's script (offered by a shape that is no OLE control): the host's
// view of the script code behind it.
namespace iids {
constexpr GUID IZShapeScript = GUID::parse("{E44B7673-260F-4363-80A7-A836D6F3DBC4}");
}  // namespace iids

struct IZShapeScript : IUnknown {
    virtual HRESULT OpenScriptView() = 0;
};
