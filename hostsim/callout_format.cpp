// Callouts in the stand-in: the callout object of a callout shape (its
// callout format) and the shape extension's frame setter.
#include "callout_format.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "../src/host/layer_units.h"
#include "host.h"
#include "recording_painter.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_ref.h"

namespace hostsim {

namespace {

// Qt applies the left transform first: a box point is moved by the frame's corner, then mapped by
// the shape's own transform. With the frame at (100,50), box point (5,5) enters shapeToLayer as
// (105,55).
QTransform boxToLayer(const Shape& s) { return QTransform::fromTranslate(s.frame.x(), s.frame.y()) * shapeToLayer(s); }

}  // namespace

// The reference taken here keeps the ShapeRef alive as long as this object; the destructor gives
// it back.
CalloutFormat::CalloutFormat(ShapeRef* shape) : m_shape(shape) { m_shape->AddRef(); }

CalloutFormat::~CalloutFormat() { m_shape->Release(); }

HRESULT CalloutFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The two interfaces are separate bases with different addresses, so each IID needs its own
    // cast. IUnknown always goes through the format base to keep one identity.
    if (iid == iids::IVuxCalloutTracker)
        *out = static_cast<IVuxCalloutTracker*>(this);
    else if (iid == iids::IUnknown || iid == iids::IVuxCalloutFormat)
        *out = static_cast<IVuxCalloutFormat*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t CalloutFormat::AddRef() { return uint32_t(++m_ref); }

uint32_t CalloutFormat::Release() {
    // The count is held in a local because the member is gone after the delete.
    const int32_t left = --m_ref;
    if (left == 0) delete this;
    return uint32_t(left);
}

// Parses the property afresh on each call, so no cached points can go stale. A malformed pair is
// skipped without leaving a gap: "1,2 x,5 3,4" gives two points, with (3,4) at index 1. A missing
// property gives no points.
QVector<QPointF> CalloutFormat::pointsOf(const Shape& s) {
    QVector<QPointF> points;
    const QStringList pairs = s.props.value(QStringLiteral("callout")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        const QStringList xy = pair.split(QLatin1Char(','));
        bool okX = false, okY = false;
        if (xy.size() != 2) continue;
        const double x = xy[0].toDouble(&okX), y = xy[1].toDouble(&okY);
        if (okX && okY) points.append(QPointF(x, y));
    }
    return points;
}

// Writes the format pointsOf reads: a comma inside a pair, a space between pairs.
QString CalloutFormat::pointsText(const QVector<QPointF>& points) {
    QStringList pairs;
    for (const QPointF& p : points) pairs.append(RecordingPainter::num(p.x()) + QLatin1Char(',') + RecordingPainter::num(p.y()));
    return pairs.join(QLatin1Char(' '));
}

HRESULT CalloutFormat::get_PointCount(int32_t& count) {
    const Shape* s = m_shape->readShape();
    if (!s) return status::kFail;
    count = int32_t(pointsOf(*s).size());
    return 0;
}

HRESULT CalloutFormat::GetPoint(int32_t index, QPointF& out) {
    const Shape* s = m_shape->readShape();
    if (!s) return status::kFail;
    const QVector<QPointF> points = pointsOf(*s);
    if (index < 0 || index >= points.size()) return status::kInvalidArg;
    out = points[index];
    return 0;
}

// The callout moves as a whole so that the point lands on the layer point;
// its first two points go in the adjustment block (pair 2i x, 2i + 1 y).
HRESULT CalloutFormat::CalcRubber(int32_t index, const QPoint& layerPoint, VuxRubberStruct& out) {
    const Shape* s = m_shape->readShape();
    if (!s) return status::kFail;
    const QVector<QPointF> points = pointsOf(*s);
    if (index < 0 || index >= points.size()) return status::kInvalidArg;
    // The distance from where the point lies now to where it should land. If it maps to (105,55)
    // and the target is (115,60), the frame moves by (10,5).
    const QPointF d = QPointF(layerPoint) - boxToLayer(*s).map(points[index]);
    out = VuxRubberStruct();
    out.flags = rubberflag::kFrame | rubberflag::kAdjust;
    out.frame = drawing::QRectF2Rect(s->frame.translated(d));
    // The points go out unshifted because they are relative to the box, which moves with the
    // frame. Point 0 fills slots 0 and 1, point 1 slots 2 and 3.
    for (int i = 0; i < points.size() && i < 2; ++i) {
        out.adjust[2 * i] = VuxRubberAdjust{1, qRound(points[i].x())};
        out.adjust[2 * i + 1] = VuxRubberAdjust{1, qRound(points[i].y())};
    }
    return 0;
}

// Present pairs set the callout's point coordinates back (pair 2i x, 2i + 1 y).
HRESULT CalloutFormat::SetAdjustValues(const int32_t* values, int32_t count) {
    Shape* s = m_shape->shape();
    if (!s) return status::kFail;
    // The values of one record's adjustment block at most.
    if (!values || count < 0 || count > 2 * VuxRubberStruct::kAdjustPairs) return status::kInvalidArg;
    QVector<QPointF> points = pointsOf(*s);
    // Each pair is a presence flag and a value, and two pairs make one point. Values 6 and 7 are
    // pair 3, the y of point 1. A trailing odd value is ignored.
    for (int32_t pair = 0; 2 * pair + 1 < count; ++pair) {
        const int point = pair / 2;
        // Absent pairs and those beyond the existing points are skipped, so this call never adds a
        // point.
        if (values[2 * pair] != 1 || point >= points.size()) continue;
        if (pair % 2 == 0)
            points[point].setX(values[2 * pair + 1]);
        else
            points[point].setY(values[2 * pair + 1]);
    }
    // The whole property is rewritten from the parsed points, so pairs that did not parse
    // disappear from it.
    s->props.insert(QStringLiteral("callout"), pointsText(points));
    return 0;
}

HRESULT CalloutFormat::StartTrack(const QPoint& layerPoint) {
    if (!m_shape->readShape()) return status::kFail;
    // Track measures from this point, so StartTrack has to come first; when the shape is gone the
    // old start is kept.
    m_trackStart = layerPoint;
    return 0;
}

HRESULT CalloutFormat::Track(const QPoint& layerPoint, VuxRubberStruct& out) {
    const Shape* s = m_shape->readShape();
    if (!s || m_shape->host()->faults.shouldFail(QStringLiteral("CalloutTrack"))) return status::kFail;
    // Minimum and absolute difference keep the size non-negative whichever way the pointer goes.
    // Start (50,40) and tracked point (20,70) give corner (20,40) and size 30 by 30.
    const QRect frame(std::min(m_trackStart.x(), layerPoint.x()), std::min(m_trackStart.y(), layerPoint.y()),
                      std::abs(layerPoint.x() - m_trackStart.x()), std::abs(layerPoint.y() - m_trackStart.y()));
    QVector<QPointF> points = pointsOf(*s);
    // Made relative to the new frame: in that example the first point becomes (30,0). Only the
    // local copy changes; the shape keeps its points.
    if (!points.isEmpty()) points[0] = QPointF(m_trackStart - frame.topLeft());
    out = VuxRubberStruct();
    out.flags = rubberflag::kFrame | rubberflag::kAdjust;
    out.frame = frame;
    // Stops unless both the x and the y slot fit, so a point is never half written.
    for (int i = 0; i < points.size() && 2 * i + 1 < VuxRubberStruct::kAdjustPairs; ++i) {
        out.adjust[2 * i] = VuxRubberAdjust{1, qRound(points[i].x())};
        out.adjust[2 * i + 1] = VuxRubberAdjust{1, qRound(points[i].y())};
    }
    return 0;
}

}  // namespace hostsim
