// The object that hands out the painter of the shell drawing context.
#pragma once
#include "com.h"
#include "fwd.h"

namespace iids {
constexpr GUID IZPainterSource = GUID::parse("{7C1E52D3-90B4-4F0A-B6E2-4D8A31C7F950}");
}

struct IZPainterSource : IUnknown {
    // One painter at a time from each of the two calls; the source keeps it.
    virtual HRESULT getPainter(zpt::PainterExt** out) = 0;
    // The alternate painter (drawn over what the view shows, not into it).
    virtual HRESULT getAltPainter(zpt::PainterExt** out) = 0;
    // Fails with 0x80004005 for a painter this source did not hand out.
    virtual HRESULT releasePainter(zpt::PainterExt* painter) = 0;
    virtual HRESULT releaseAltPainter(zpt::PainterExt* painter) = 0;
};
