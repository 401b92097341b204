// The control points of a shape's text frame.
#include <cmath>

#include "hostsim.h"

namespace hostsim {

namespace {

const QString kKey = QStringLiteral("tfpoints");

QString pointText(const QPointF& p) {
    return RecordingPainter::num(p.x()) + QLatin1Char(',') + RecordingPainter::num(p.y());
}

}  // namespace

bool hasTextFrameVisual(const Shape& s) { return s.props.contains(kKey); }

QVector<QPointF> textFramePoints(const Shape& s) {
    QVector<QPointF> out;
    for (const QString& pair : s.props.value(kKey).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        bool okX = false, okY = false;
        const double x = xy.size() == 2 ? xy[0].toDouble(&okX) : 0.0;
        const double y = xy.size() == 2 ? xy[1].toDouble(&okY) : 0.0;
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y)) break;
        out.append(QPointF(x, y));
    }
    return out;
}

QVector<QPointF> TextFrameVisualImpl::getControlPts() const {
    const Shape* s = m_ref->shape();
    return s ? textFramePoints(*s) : QVector<QPointF>();
}

QPointF TextFrameVisualImpl::getControlPoint(int32_t index) const {
    const QVector<QPointF> points = getControlPts();
    return index >= 0 && index < points.size() ? points[index] : QPointF();
}

HRESULT TextFrameVisualImpl::updateAdjustValue(const QPointF& pt, int32_t index) {
    Shape* s = m_ref->shape();
    Host* host = m_ref->host();
    if (!s || host->faults.shouldFail(QStringLiteral("updateAdjustValue"))) return status::kFail;
    QVector<QPointF> points = textFramePoints(*s);
    if (index < 0 || index >= points.size() || !std::isfinite(pt.x()) || !std::isfinite(pt.y()))
        return status::kInvalidArg;
    points[index] = pt;
    QStringList parts;
    for (const QPointF& p : points) parts << pointText(p);
    s->props.insert(kKey, parts.join(QLatin1Char(' ')));
    host->log.add(QStringLiteral("adjust %1 text %2=%3").arg(s->name).arg(index).arg(pointText(pt)));
    return 0;
}

}  // namespace hostsim
