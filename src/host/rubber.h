// Rubber bands: the drawers a tool or filter hands to the view's rubber
// service, which calls them whenever the band has to be drawn.
#pragma once
#include "com.h"
#include "fwd.h"

namespace iids {
constexpr GUID IRubberDrawer = GUID::parse("{FAE381A0-0018-4A68-8A39-3670C731CE8D}");
}

struct IRubberDrawer : IUnknown {
    virtual HRESULT drawRubber(zpt::PainterExt* painter) = 0;
};

// The rubber service of a shape-tree control. It keeps a reference on every
// drawer registered with it until the drawer is removed.
struct IZRubberService {
    virtual ~IZRubberService() = default;
    virtual HRESULT addRubberDrawer(IRubberDrawer* drawer) = 0;
    // Draws the band now: every registered drawer, in registration order.
    virtual HRESULT doRubber() = 0;
    virtual HRESULT removeRubberDrawer(IRubberDrawer* drawer) = 0;
};
