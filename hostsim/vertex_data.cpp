/*
 * Gives a caller the number of a freeform's vertices and then their points, codes and kinds. Both
 * calls look the shape up again by its id, so they fail once the shape is gone.
 */
#include "vertex_data.h"

#include "host.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_ref.h"

namespace hostsim {

HRESULT VertexData::GetPointCount(int32_t& count) {
    count = 0;
    const ShapeRef* ref = m_host->shapeRef(m_id);
    const Shape* s = ref ? ref->shape() : nullptr;
    if (!s || m_host->faults.shouldFail(QStringLiteral("vertexCount"))) return status::kFail;
    count = int32_t(s->vertices.size());
    return 0;
}

HRESULT VertexData::GetVertices(QPoint* points, uint8_t* codes, uint8_t* kinds, int32_t count) {
    const ShapeRef* ref = m_host->shapeRef(m_id);
    const Shape* s = ref ? ref->shape() : nullptr;
    if (!s || m_host->faults.shouldFail(QStringLiteral("vertexFill"))) return status::kFail;
    // The count must match exactly: if the shape gained or lost a vertex since GetPointCount, the
    // call is refused and the arrays stay untouched.
    if (!points || !codes || !kinds || count != s->vertices.size()) return status::kInvalidArg;
    const QVector<QPointF> at = vertexPoints(*s);
    for (int32_t i = 0; i < count; ++i) {
        points[i] = at[i].toPoint();
        codes[i] = uint8_t(s->vertices[i].code);
        kinds[i] = uint8_t(s->vertices[i].kind);
    }
    return 0;
}

}  // namespace hostsim

