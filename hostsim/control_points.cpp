// The adjustment handles of a shape's visual and the hit test of control handles.
#include <cmath>

#include "hostsim.h"

namespace hostsim {

drawing::AbstractTextframeVisual* ShapeVisualImpl::textFrameVisual() {
    const Shape* s = m_ref->shape();
    return s && hasTextFrameVisual(*s) ? m_ref->textFrameVisual() : nullptr;
}

QPointF ShapeVisualImpl::getControlPoint(int32_t index) const {
    const Shape* s = m_ref->shape();
    return s && index >= 0 && index < kAdjustHandles ? adjustHandlePoint(*s, index) : QPointF();
}

// The handle lies on the top edge, so only the point's x says where it goes.
HRESULT ShapeVisualImpl::updateAdjustValue(const QPointF& pt, int32_t index) {
    Shape* s = m_ref->shape();
    Host* host = m_ref->host();
    if (!s || host->faults.shouldFail(QStringLiteral("updateAdjustValue"))) return status::kFail;
    if (index < 0 || index >= kAdjustHandles || !(s->frame.width() > 0) || !std::isfinite(pt.x()))
        return status::kInvalidArg;
    const double v =
        qBound(0.0, std::round((pt.x() - s->frame.left()) * kAdjustRange / s->frame.width()), kAdjustRange);
    s->props.insert(QStringLiteral("adj%1").arg(index), v);
    host->log.add(QStringLiteral("adjust %1 adj%2=%3").arg(s->name).arg(index).arg(RecordingPainter::num(v)));
    return 0;
}

}  // namespace hostsim

namespace drawing {

// Within a handle's half size at 100 % zoom of a point, measured in the top
// shape tree (layer units here): the helper knows no view.
bool HitTestDrawHelper::hitTestControlHandles(const QPointF& pt, const QVector<QPointF>& points,
                                              const QTransform& toTop, VuxHitTest* out, const HitTestExtraArgs&) {
    constexpr double kUnitsPerPixel = 15.0;  // at 100 %
    const double h = hostsim::kHandleHalfPx * kUnitsPerPixel;
    const QPointF at = toTop.map(pt);
    for (int i = 0; i < points.size(); ++i) {
        const QPointF p = toTop.map(points[i]);
        if (std::abs(at.x() - p.x()) > h || std::abs(at.y() - p.y()) > h) continue;
        if (out) {
            out->family = uint16_t(hit::kFamilyShape);
            out->handle = uint16_t(hit::kAdjust0 + uint32_t(i));
        }
        return true;
    }
    return false;
}

}  // namespace drawing
