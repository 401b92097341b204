// The view's capture, grab, auto-scroll and painter preparation, the layer's
// painter source, rubber service and screen mapping, and the application's
// service objects.
#include "hostsim.h"

namespace hostsim {

// ---- View --------------------------------------------------------------------------

HRESULT View::getCursor(int* cursorCode) {
    if (!cursorCode) return status::kPointer;
    *cursorCode = cursor;
    return 0;
}

HRESULT View::grabMouse(int grab) {
    if (m_host->faults.shouldFail(QStringLiteral("grabMouse"))) return status::kFail;
    // Any nonzero value turns the grab on, and calls are not counted: one call with 0 ends it
    // however often it was set.
    mouseGrabbed = grab != 0;
    m_host->log.add(mouseGrabbed ? QStringLiteral("grab on") : QStringLiteral("grab off"));
    return 0;
}

// Switches on the answers of getAutoScrollState. A second call only replaces the point, so a
// single releaseCapture ends the capture.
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
    // The margin and the view's size are in pixels, so the layer point is converted before the
    // comparisons. The tests are strict: with a margin of 16, device x 16 sets no bit and 15 sets
    // the left one.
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
    // The painter itself is left as it is; the call is only counted.
    ++paintersPrepared;
    return 0;
}

double View::viewScale() const { return (zoomPercent == 0 ? 100 : zoomPercent) / 100.0; }

// Adds the view's screen corner after zoom and scroll. At 100 %, unscrolled, with the corner at
// (200, 100), layer point (150, 300) becomes (10, 20) and then (210, 120).
QPointF View::layerToScreen(const QPointF& p) const { return layerToDevice(p) + screenOrigin; }

// ---- Layer ---------------------------------------------------------------------------

HRESULT Layer::getPainterSource(IZPainterSource** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("getPainterSource"))) return status::kFail;
    // The caller receives a reference that it must release, although the object is a member of the
    // host.
    m_host->painterSource.AddRef();
    *out = &m_host->painterSource;
    return 0;
}

HRESULT Layer::setAutoScrollRepeat(bool on) {
    autoScrollRepeat = on;
    return 0;
}

// Unlike getPainterSource, this lends the pointer without adding a reference; null means there is
// no such service.
IZRubberService* Layer::getRubberService() { return hasRubberService ? &m_host->rubber : nullptr; }

HRESULT Layer::viewToScreen(const QPointF& pt, QPointF* out) {
    if (!out) return status::kPointer;
    *out = m_host->view.layerToScreen(pt);
    return 0;
}

// ---- Host: the application's services -------------------------------------------------

HRESULT Host::getPopupNameOverride(int32_t request, QString* out) {
    if (!out) return status::kPointer;
    *out = request == 1 ? popupNameOverride : QString();
    return 0;
}

namespace {

// The shared pattern of the getters below: the flag decides whether the service exists, an absent
// one gives kFail and null, and a present one carries a reference for the caller.
template <class T>
HRESULT handOut(bool has, T* object, T** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!has) return status::kFail;
    object->AddRef();
    *out = object;
    return 0;
}

}  // namespace

// Naming the interface explicitly fixes T, so the member's address can convert to the interface
// pointer instead of taking part in the deduction.
HRESULT Host::getCommandBars(IZCommandBars** out) { return handOut<IZCommandBars>(hasCommandBars, &commandBars, out); }

HRESULT Host::getMiniToolBarService(IZMiniToolBarService** out) {
    return handOut<IZMiniToolBarService>(hasMiniToolBars, &miniToolBars, out);
}

HRESULT Host::getEventSink(IZAppEventSink** out) { return handOut<IZAppEventSink>(hasEventSink, &eventSink, out); }

HRESULT Host::getAutoTestRecorder(IZAutoTestRecorder** out) {
    return handOut<IZAutoTestRecorder>(hasAutoTestRecorder, &autoTestRecorder, out);
}

}  // namespace hostsim
