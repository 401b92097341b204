/*
 * Hands out a shape's script view, which here comes down to a log line.
 */
#include "shape_script.h"

#include "host.h"
#include "ref_counted.h"
#include "shape.h"

namespace hostsim {

ShapeScript::ShapeScript(Host* host, int shapeId) : RefCounted(iids::IZShapeScript), m_host(host), m_shapeId(shapeId) {}

HRESULT ShapeScript::OpenScriptView() {
    // The id is looked up at each call, so a shape deleted since gives kFail.
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || m_host->faults.shouldFail(QStringLiteral("OpenScriptView"))) return status::kFail;
    m_host->log.add(QStringLiteral("script-view %1").arg(s->name));
    return 0;
}

}  // namespace hostsim
