/*
 * Replaces a freeform's vertices with those of one sub-path, given as parallel lists of points,
 * codes and kinds, and records the size they refer to.
 */
#include "geometry_2d_impl.h"

#include "host.h"
#include "shape.h"
#include "shape_props.h"

namespace hostsim {

HRESULT Geometry2DImpl::updateVertexInfo(const QSizeF& size, const QVector<QVector<QPointF>>& points,
                                         const QVector<QVector<uint8_t>>& codes,
                                         const QVector<QVector<uint8_t>>& kinds) {
    Shape* s = m_ref->shape();
    Host* host = m_ref->host();
    if (!s || !host || host->faults.shouldFail(QStringLiteral("updateVertexInfo"))) return status::kFail;
    // Exactly one sub-path is taken, with at least one point and lists of equal length. Everything
    // is checked before the first write, so a refused call leaves the shape's old vertices in
    // place.
    if (points.size() != 1 || codes.size() != 1 || kinds.size() != 1) return status::kInvalidArg;
    const int n = points[0].size();
    if (n == 0 || codes[0].size() != n || kinds[0].size() != n) return status::kInvalidArg;
    QVector<Vertex> vertices(n);
    for (int i = 0; i < n; ++i) vertices[i] = {points[0][i], codes[0][i], kinds[0][i]};
    s->vertices = vertices;
    s->props.insert(QStringLiteral("vertexbox"), size);
    host->log.add(QStringLiteral("vertex-info %1 %2x%3").arg(n).arg(size.width()).arg(size.height()));
    return 0;
}

}  // namespace hostsim

