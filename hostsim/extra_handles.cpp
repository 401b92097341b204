// The handles of a shape beyond its resize and rotation handles.
#include "extra_handles.h"

#include "../src/host/command.h"
#include "../src/host/hit_codes.h"
#include "../src/host/layer_units.h"
#include "shape.h"
#include "text_frame_visual.h"

namespace hostsim {

namespace {

// The adjustment properties' keys, made once: the handle hit test asks for
// them at every hover over a selected shape.
const QString& adjustKey(int index) {
    static const QString keys[kAdjustHandles] = {QStringLiteral("adj0"), QStringLiteral("adj1"), QStringLiteral("adj2"),
                                                 QStringLiteral("adj3"), QStringLiteral("adj4")};
    return keys[index];
}

}  // namespace

QVector<ExtraHandle> extraHandlePoints(const Shape& s) {
    QVector<ExtraHandle> out;
    const QRectF f = s.frame;
    if (s.type == shapetype::kConnector) {
        // The connector runs from its frame's top-left to its bottom-right corner.
        out.append({uint16_t(hit::kConnectorStart), f.topLeft()});
        out.append({uint16_t(hit::kConnectorEnd), f.bottomRight()});
    }
    if (s.props.isEmpty()) return out;  // most shapes: no adjustment or text frame points
    for (int i = 0; i < kAdjustHandles; ++i) {
        if (!s.props.contains(adjustKey(i))) continue;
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
    const double v = qBound(0.0, (index >= 0 && index < kAdjustHandles ? s.props.value(adjustKey(index)) : s.props.value(QStringLiteral("adj%1").arg(index))).toDouble(), kAdjustRange);
    return QPointF(f.left() + f.width() * v / kAdjustRange, f.top());
}

}  // namespace hostsim
