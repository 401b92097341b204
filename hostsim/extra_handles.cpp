// The handles of a shape beyond its resize and rotation handles.
#include "hostsim.h"

namespace hostsim {

QVector<ExtraHandle> extraHandlePoints(const Shape& s) {
    QVector<ExtraHandle> out;
    const QRectF f = s.frame;
    if (s.type == shapetype::kConnector) {
        // The connector runs from its frame's top-left to its bottom-right corner.
        out.append({uint16_t(hit::kConnectorStart), f.topLeft()});
        out.append({uint16_t(hit::kConnectorEnd), f.bottomRight()});
    }
    for (int i = 0; i < kAdjustHandles; ++i) {
        const QString key = QStringLiteral("adj%1").arg(i);
        if (!s.props.contains(key)) continue;
        out.append({uint16_t(hit::kAdjust0 + uint32_t(i)), adjustHandlePoint(s, i)});
    }
    const QVector<QPointF> text = textFramePoints(s);
    for (int i = 0; i < text.size() && i < kAdjustHandles; ++i)
        out.append({uint16_t(hit::kAdjust0 + uint32_t(i)), text[i]});
    return out;
}

// Adjustment values run over the frame's width, as the host's geometry units do.
QPointF adjustHandlePoint(const Shape& s, int index) {
    const QRectF f = s.frame;
    const double v = qBound(0.0, s.props.value(QStringLiteral("adj%1").arg(index)).toDouble(), kAdjustRange);
    return QPointF(f.left() + f.width() * v / kAdjustRange, f.top());
}

}  // namespace hostsim
