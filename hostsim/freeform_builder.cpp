// The host's freeform builder, its smooth chain and the overlay painter's
// drawing rectangle.
#include "freeform_builder.h"

#include <cmath>

#include "host.h"
#include "recording_painter.h"
#include "shape.h"
#include "shape_ref.h"

namespace hostsim {

namespace {

bool isFinite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Points to layer units; the builder's unscaled coordinate stays as it is.
double toLayer(double v) { return v == double(freeform::kUnscaled) ? v : v * 20.0; }
QPointF toLayer(const QPointF& p) { return QPointF(toLayer(p.x()), toLayer(p.y())); }

}  // namespace

FreeformBuilder::FreeformBuilder(Host* host, const QPointF& start, int32_t) : m_host(host), m_start(start) {}

FreeformBuilder::~FreeformBuilder() = default;

HRESULT FreeformBuilder::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::IVuxFreeformBuilder)
        *out = static_cast<IVuxFreeformBuilder*>(this);
    else if (iid == iids::IZFreeformConvert)
        *out = static_cast<IZFreeformConvert*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t FreeformBuilder::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT FreeformBuilder::AddNodes(int32_t segmentType, int32_t editingType, float x1, float y1, float x2, float y2,
                                  float x3, float y3) {
    const Node node{segmentType, editingType, QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3)};
    if (m_converted) return status::kUnexpected;
    if ((segmentType != freeform::kStraight && segmentType != freeform::kCurved) ||
        (editingType != freeform::kAuto && editingType != freeform::kCorner) || !isFinite(node.end) ||
        !isFinite(node.control1) || !isFinite(node.control2))
        return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("AddNodes"))) return status::kFail;
    m_host->log.add(QStringLiteral("freeform node %1 %2 %3").arg(segmentType).arg(editingType).arg(RecordingPainter::point(node.end)));
    m_nodes.append(node);
    return 0;
}

HRESULT FreeformBuilder::ConvertToShape(int32_t group, int32_t item, IZPopupShape*, int32_t endMode,
                                        oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_converted) return status::kUnexpected;
    // A freeform has at least one segment.
    if (m_nodes.isEmpty()) return status::kFail;
    if (m_host->faults.shouldFail(QStringLiteral("ConvertToShape"))) return status::kFail;
    // Only inside a transaction: ending it without commit takes the shape away.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    m_host->log.add(QStringLiteral("freeform convert %1 %2 %3").arg(group).arg(item).arg(endMode));

    QVector<QPointF> ends{toLayer(m_start)};
    for (const Node& n : m_nodes) ends.append(toLayer(n.end));
    const QVector<QPointF> chain = zpt::convert2Beziers(ends);
    QVector<Vertex> vertices{{ends[0], 0, 1}};
    for (int i = 0; i < m_nodes.size(); ++i) {
        const Node& n = m_nodes[i];
        if (n.segmentType == freeform::kStraight) {
            vertices.append({ends[i + 1], 1, 1});
            continue;
        }
        const bool given = n.editingType == freeform::kCorner;
        vertices.append({given ? toLayer(n.control1) : chain[3 * i + 1], 3, 0});
        vertices.append({given ? toLayer(n.control2) : chain[3 * i + 2], 3, 0});
        vertices.append({ends[i + 1], 3, 1});
    }
    // The frame is the vertices' bounds, which may be a line or a point.
    double left = vertices[0].pt.x(), top = vertices[0].pt.y(), right = left, bottom = top;
    for (const Vertex& v : vertices) {
        left = std::min(left, v.pt.x());
        top = std::min(top, v.pt.y());
        right = std::max(right, v.pt.x());
        bottom = std::max(bottom, v.pt.y());
    }
    Shape s;
    s.type = shapetype::kFreeform;
    s.frame = QRectF(QPointF(left, top), QPointF(right, bottom));
    for (Vertex& v : vertices) v.pt -= s.frame.topLeft();
    s.vertices = vertices;
    ShapeRef* ref = m_host->shapeRef(m_host->model.add(s).id);
    ref->AddRef();
    *out = ref;
    m_converted = true;
    return 0;
}

}  // namespace hostsim

namespace zpt {

// Catmull-Rom tangents: at an inner point half the way from its neighbour
// before to its neighbour after, at an end the way to (or from) its
// neighbour; each control point a third of its tangent from its point.
QVector<QPointF> convert2Beziers(const QVector<QPointF>& points) {
    const int n = points.size();
    if (n < 2) return points;
    auto tangent = [&](int i) {
        if (i == 0) return points[1] - points[0];
        if (i == n - 1) return points[n - 1] - points[n - 2];
        return (points[i + 1] - points[i - 1]) / 2.0;
    };
    QVector<QPointF> out;
    out.reserve(3 * (n - 1) + 1);
    out.append(points[0]);
    for (int i = 0; i + 1 < n; ++i) {
        out.append(points[i] + tangent(i) / 3.0);
        out.append(points[i + 1] - tangent(i + 1) / 3.0);
        out.append(points[i + 1]);
    }
    return out;
}

}  // namespace zpt
