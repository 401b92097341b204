#include "geometry_2d_impl.h"

#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

HRESULT Geometry2DImpl::updateVertexInfo(const QSizeF& size, const QVector<QVector<QPointF>>& points,
                                         const QVector<QVector<uint8_t>>& codes,
                                         const QVector<QVector<uint8_t>>& kinds) {
    Shape* s = m_ref->shape();
    Host* host = m_ref->host();
    if (!s || !host || host->faults.shouldFail(QStringLiteral("updateVertexInfo"))) return status::kFail;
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

bool DrawingShape::isAutoVertex() const {
    const Shape* s = _shape();
    return s && intProp(*s, "autovertex") != 0;
}

drawing::Geometry2D* DrawingShape::geometry2D() {
    const Shape* s = _shape();
    return s && !s->vertices.isEmpty() ? &m_geometry : nullptr;
}

}  // namespace hostsim

namespace hostsim {

QVector<int> DrawingShape::_connectorsOn() const {
    QVector<int> ids;
    const Shape* s = _shape();
    Host* host = m_ref->host();
    if (!s || !host) return ids;
    for (const Shape& c : host->model.shapes)
        if (c.type == shapetype::kConnector && (c.beginShape == s->id || c.endShape == s->id)) ids.append(c.id);
    return ids;
}

int32_t DrawingShape::connectionCount() const {
    Host* host = m_ref->host();
    if (!host || host->faults.shouldFail(QStringLiteral("connectionList"))) return -1;
    return int32_t(_connectorsOn().size());
}

HRESULT DrawingShape::getConnection(int32_t index, drawing::ConnectionEntry& out) const {
    const QVector<int> ids = _connectorsOn();
    if (index < 0 || index >= ids.size()) return status::kInvalidArg;
    const Shape* c = m_ref->host()->model.find(ids[index]);
    if (!c) return status::kFail;
    out.firstShape = c->beginShape;
    out.secondShape = c->endShape;
    out.firstSite = c->beginShape ? c->beginSite : -1;
    out.secondSite = c->endShape ? c->endSite : -1;
    return 0;
}

HRESULT DrawingShape::setConnection(int32_t index, const drawing::ConnectionEntry& entry) {
    const QVector<int> ids = _connectorsOn();
    if (index < 0 || index >= ids.size()) return status::kInvalidArg;
    Shape* c = m_ref->host()->model.find(ids[index]);
    if (!c) return status::kFail;
    if (c->beginShape) c->beginSite = entry.firstSite;
    if (c->endShape) c->endSite = entry.secondSite;
    return 0;
}

}  // namespace hostsim
