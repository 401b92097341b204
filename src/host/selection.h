// The document's selection and the document that holds it.
#pragma once
#include "com.h"
#include "fwd.h"
#include "tri_state.h"

namespace oldapi { struct VuxShapeRange; }

namespace iids {
constexpr GUID IZSelection = GUID::parse("{3F79606E-2419-4DFC-9AFE-C878AA0BC8B0}");
}

struct IZSelection : IUnknown {
    // The selected top-level shapes, in selection order (may be empty).
    virtual HRESULT get_ShapeRange(oldapi::VuxShapeRange** out) = 0;
    // The shapes chosen inside a selected group; 0x80004005 when there are none.
    virtual HRESULT get_ChildShapeRange(oldapi::VuxShapeRange** out) = 0;
    virtual HRESULT get_HasChildShapeRange(oldapi::VuxTriState& v) = 0;
};

struct IZDocument {
    virtual ~IZDocument() = default;
    // With a reference.
    virtual HRESULT GetSelection(IZSelection** out) = 0;
    // The document's security information, with a reference; null when it has none.
    virtual HRESULT getSecurityInfo(IZSecurityInfo** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
};
