/*
 * Edits the path of one shape, which each path call looks up again by id in the host's model, so a
 * shape no longer found there makes the call fail.
 */
#include "shape_nodes.h"

#include "host.h"
#include "shape.h"

namespace hostsim {

HRESULT ShapeNodes::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IVuxPathEditing) return status::kNoInterface;
    *out = static_cast<oldapi::IVuxPathEditing*>(this);
    AddRef();
    return 0;
}

uint32_t ShapeNodes::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ShapeNodes::OpenPath(const QPointF& at, int32_t option) {
    const Shape* s = m_host->model.find(m_id);
    if (!s || m_host->faults.shouldFail(QStringLiteral("OpenPath"))) return status::kFail;
    m_host->log.add(QStringLiteral("path-open %1 %2,%3 %4").arg(s->name).arg(at.x()).arg(at.y()).arg(option));
    return 0;
}

HRESULT ShapeNodes::ClosePath() {
    Shape* s = m_host->model.find(m_id);
    if (!s || s->vertices.isEmpty() || m_host->faults.shouldFail(QStringLiteral("ClosePath"))) return status::kFail;
    const QPointF start = s->vertices.first().pt;
    // Vertices 0,0 then 10,0 then 10,5 gain a fourth at 0,0; a path already back at its start, or
    // one of a single vertex, gains none but is still logged.
    if (s->vertices.last().pt != start) s->vertices.append(Vertex{start, 1, 1});
    m_host->log.add(QStringLiteral("path-close %1").arg(s->name));
    return 0;
}

}  // namespace hostsim
