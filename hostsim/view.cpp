#include "hostsim.h"

#include <QtMath>

namespace hostsim {

View::View(Host* host) : m_host(host) {}

HRESULT View::invalidateRect(const QRect* rect, bool) {
    if (m_host->faults.shouldFail(QStringLiteral("invalidateRect"))) return status::kFail;
    if (!rect) {
        invalidated.append(QRect());
        m_host->log.add(QStringLiteral("invalidate all"));
    } else {
        invalidated.append(*rect);
        m_host->log.add(QStringLiteral("invalidate %1,%2,%3,%4")
                            .arg(rect->x()).arg(rect->y()).arg(rect->width()).arg(rect->height()));
    }
    return 0;
}

HRESULT View::setCursor(int cursorCode) {
    if (m_host->faults.shouldFail(QStringLiteral("setCursor"))) return status::kFail;
    cursor = cursorCode;
    m_host->log.add(QStringLiteral("cursor %1").arg(cursorCode));  // every time, also when repeated
    return 0;
}

double View::zoom() const { return (zoomPercent == 0 ? 100 : zoomPercent) / 100.0; }

double View::unitsPerPixel() const { return 15.0 * 100.0 / (zoomPercent == 0 ? 100 : zoomPercent); }

QPointF View::layerToDevice(const QPointF& p) const { return p / unitsPerPixel() - scrollPx; }

QPointF View::deviceToLayer(const QPointF& p) const { return (p + scrollPx) * unitsPerPixel(); }

QTransform View::layerToDeviceTransform() const {
    const double s = 1.0 / unitsPerPixel();
    return QTransform(s, 0, 0, s, -scrollPx.x(), -scrollPx.y());
}

QRectF View::visibleLayerRect() const {
    return QRectF(deviceToLayer(QPointF(0, 0)), deviceToLayer(QPointF(widthPx, heightPx)));
}

}  // namespace hostsim
