/*
 * Gives shape sources a container that builds a new factory for each request, unless the host's
 * fault switches make the call fail.
 */
#include "shape_container.h"

#include "../src/host/file_stream.h"
#include "../src/host/resource_path.h"
#include "gallery_services.h"
#include "gallery_shape_factory.h"
#include "host.h"
#include "shape_factory.h"

namespace hostsim {

HRESULT ShapeContainer::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IZShapeContainer*>(this);
    AddRef();
    return 0;
}

::ShapeFactory* ShapeContainer::newShapeFactory() {
    // A scripted failure returns before the counter moves, so factoriesMade counts only factories
    // really handed out.
    if (m_host->faults.shouldFail(QStringLiteral("newShapeFactory"))) return nullptr;
    ++m_host->gallery.factoriesMade;
    return new GalleryShapeFactory(m_host);
}

}  // namespace hostsim
