#include "hostsim.h"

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
                            .arg(rect->x()).arg(rect->y())
                            .arg(int64_t(rect->right()) - rect->left() + 1)
                            .arg(int64_t(rect->bottom()) - rect->top() + 1));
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

LayerUilControl* View::getLayerUilControl() { return &m_host->uil; }

HRESULT View::getCursor(int* cursorCode) {
    if (!cursorCode) return status::kPointer;
    *cursorCode = cursor;
    return 0;
}

HRESULT View::grabMouse(int grab) {
    if (m_host->faults.shouldFail(QStringLiteral("grabMouse"))) return status::kFail;
    mouseGrabbed = grab != 0;
    m_host->log.add(mouseGrabbed ? QStringLiteral("grab on") : QStringLiteral("grab off"));
    return 0;
}

HRESULT View::setCapture(int x, int y) {
    if (m_host->faults.shouldFail(QStringLiteral("setCapture"))) return status::kFail;
    viewportCaptured = true;
    capturePoint = QPoint(x, y);
    m_host->log.add(QStringLiteral("viewport capture %1,%2").arg(x).arg(y));
    return 0;
}

HRESULT View::releaseCapture() {
    // A way out: never fails, also when nothing is captured.
    viewportCaptured = false;
    m_host->log.add(QStringLiteral("viewport release"));
    return 0;
}

int32_t View::getAutoScrollState(int x, int y) {
    if (!viewportCaptured) return 0;
    const QPointF d = layerToDevice(QPointF(x, y));
    int32_t state = 0;
    if (d.x() < autoScrollMarginPx) state |= 1;
    if (d.x() > widthPx - autoScrollMarginPx) state |= 2;
    if (d.y() < autoScrollMarginPx) state |= 4;
    if (d.y() > heightPx - autoScrollMarginPx) state |= 8;
    return state;
}

HRESULT View::preparePainter(zpt::PainterExt* painter) {
    if (!painter) return status::kInvalidArg;
    ++paintersPrepared;
    return 0;
}

double View::viewScale() const { return (zoomPercent == 0 ? 100 : zoomPercent) / 100.0; }

QPointF View::layerToScreen(const QPointF& p) const { return layerToDevice(p) + screenOrigin; }

}  // namespace hostsim
