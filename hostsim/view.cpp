/*
 * Simulates the host's view: it records cursor, grab, capture and invalidated rectangles, and
 * converts points between layer units, device pixels and the screen. Methods with an injectable
 * fault test it before they change state or write to the log, so a failed call leaves no record
 * there. The conversions all build on unitsPerPixel() and scrollPx, and auto-scroll answers depend
 * on a capture being set first. Services, controls and the application are handed out from the
 * host.
 */
#include "view.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QRegularExpression>

#include "../src/host/layer_units.h"
#include "../src/host/ole_insert.h"
#include "com_answers.h"
#include "drag_host.h"
#include "host.h"
#include "ink_host.h"
#include "picture_files.h"
#include "shape_props.h"

namespace hostsim {

View::View(Host* host) : m_host(host) {}

HRESULT View::invalidateRect(const QRect* rect, bool) {
    if (m_host->faults.shouldFail(QStringLiteral("invalidateRect"))) return status::kFail;
    if (!rect) {
        invalidated.append(QRect());
        m_host->log.add(QStringLiteral("invalidate all"));
    } else {
        invalidated.append(*rect);
        // The size is computed from the edges in 64 bits because it can exceed an int: from left
        // -1 to right 2147483647 the width is 2147483649.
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

// One pixel covers 15 units at 100 % and 7.5 at 200 %. Treating zero as 100 also keeps the
// division defined.
double View::unitsPerPixel() const { return 15.0 * 100.0 / (zoomPercent == 0 ? 100 : zoomPercent); }

// The scroll is in device pixels, so it is subtracted after the scaling. At 100 % with a scroll of
// 10, layer x 300 becomes 300 / 15 - 10 = 10, and deviceToLayer gives (10 + 10) * 15 = 300 back.
QPointF View::layerToDevice(const QPointF& p) const { return p / unitsPerPixel() - scrollPx; }

QPointF View::deviceToLayer(const QPointF& p) const { return (p + scrollPx) * unitsPerPixel(); }

QTransform View::layerToDeviceTransform() const {
    const double s = 1.0 / unitsPerPixel();
    // QTransform adds the translation after the scale, so the scroll goes in unscaled and the
    // result agrees with layerToDevice.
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

// Takes a layer point and returns a bit set: 1 left, 2 right, 4 top, 8 bottom. With the default
// size and margin, device point (5, 795) gives 1 | 8 = 9, since 5 < 16 and 795 > 784. Points
// beyond the edge count too.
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

HRESULT View::makeVisible(int32_t what, int32_t how) {
    m_host->log.add(QStringLiteral("view make-visible %1 %2").arg(what).arg(how));
    return 0;
}

HRESULT View::makePointVisible(const QPoint& pt, int32_t flag) {
    if (m_host->faults.shouldFail(QStringLiteral("makePointVisible"))) return status::kFail;
    m_host->log.add(QStringLiteral("make-visible %1,%2 %3").arg(pt.x()).arg(pt.y()).arg(flag));
    return 0;
}

// A service whose present flag is off is answered like an unknown one, with a null pointer and
// kNoInterface.
HRESULT View::queryService(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IZInkSettings && m_host->inkSettings.present)
        return m_host->inkSettings.QueryInterface(iid, out);
    if (iid == iids::IZInkPenMode && m_host->inkPenMode.present) return m_host->inkPenMode.QueryInterface(iid, out);
    return status::kNoInterface;
}

IZApplication* View::getApplication() { return m_host; }

HRESULT View::notifyDataInserted(int32_t kind, const QString& text) {
    if (m_host->faults.shouldFail(QStringLiteral("_NotifyDataInserted"))) return status::kFail;
    m_host->log.add(QStringLiteral("data inserted %1 \"%2\"").arg(kind).arg(text));
    return 0;
}

bool View::skipsPictureAdvice() const { return m_host->pictureFiles.skipAdvice; }

int32_t View::layerUilControlCount() { return 1 + int32_t(moreUilControls.size()); }

// Index 0 is the host's own control, so the others are shifted by one: with two extra controls,
// index 2 is moreUilControls[1] and index 3 gives null.
LayerUilControl* View::layerUilControlAt(int32_t index) {
    if (index == 0) return getLayerUilControl();
    return index > 0 && index <= moreUilControls.size() ? moreUilControls[index - 1] : nullptr;
}

HRESULT View::getVisibleRect(QRect* out) {
    if (!out) return status::kPointer;
    *out = QRect();
    if (m_host->faults.shouldFail(QStringLiteral("getVisibleRect"))) return status::kFail;
    *out = visibleLayerRect().toAlignedRect();
    return 0;
}

}  // namespace hostsim

HRESULT _NotifyDataInserted(IZView* view, int32_t kind, const char16_t* text) {
    // The cast yields null both for a null view and for another implementation of IZView, so one
    // test covers both.
    auto* v = dynamic_cast<hostsim::View*>(view);
    return v ? v->notifyDataInserted(kind, qstringFromBstr(text)) : status::kInvalidArg;
}
