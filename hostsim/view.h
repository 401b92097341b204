#pragma once
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QVector>

#include "../src/host/layer.h"
#include "../src/host/layer_uil_control.h"
#include "../src/host/painter.h"

#include "bounded_list.h"

namespace hostsim {

class Host;

class View final : public IZView, public IZViewHost, public AbstractContext {
public:
    explicit View(Host* host);
    // IZView
    HRESULT invalidateRect(const QRect* rect, bool erase) override;
    HRESULT makeVisible(int32_t what, int32_t how) override;  // drag_host.cpp: logged
    IZViewHost* getViewHost() override { return this; }
    AbstractContext* getContext() override { return this; }
    LayerUilControl* getLayerUilControl() override;
    // The host's control, then moreUilControls (range_query_services.cpp)
    int32_t layerUilControlCount() override;
    LayerUilControl* layerUilControlAt(int32_t index) override;
    QVector<LayerUilControl*> moreUilControls;  // none (not owned)
    // IZViewHost
    HRESULT setCursor(int cursorCode) override;
    HRESULT getCursor(int* cursorCode) override;      // view_services.cpp
    HRESULT grabMouse(int grab) override;
    // IZView: capture, auto-scroll, painter preparation (view_services.cpp)
    int32_t getZoomPercent() override { return zoomPercent; }
    HRESULT setCapture(int x, int y) override;
    HRESULT releaseCapture() override;
    int32_t getAutoScrollState(int x, int y) override;
    HRESULT preparePainter(zpt::PainterExt* painter) override;
    HRESULT getVisibleRect(QRect* out) override;  // select_tool_services.cpp: visibleLayerRect
    HRESULT makePointVisible(const QPoint& pt, int32_t flag) override;  // duplicate_service.cpp
    // Ink (ink_host.cpp): the host's ink settings and pen-mode flag while
    // present, the host as the application, and penFlag.
    HRESULT queryService(const GUID& iid, void** out) override;
    IZApplication* getApplication() override;
    bool penInputFlag() override { return penFlag; }
    bool penFlag = false;
    // AbstractContext
    double zoom() const override;
    QPointF layerToDevice(const QPointF& p) const override;
    QPointF deviceToLayer(const QPointF& p) const override;
    bool skipsPictureAdvice() const override;  // picture_files.cpp: PictureFiles::skipAdvice

    int widthPx = 1000, heightPx = 800;
    int zoomPercent = 100;
    QPointF scrollPx;        // device pixels scrolled
    int cursor = 0;          // the last cursor set
    QRectF visibleLayerRect() const;
    // Layer units per device pixel: 15 * 100 / zoom (a zoom of 0 counts as 100 %).
    double unitsPerPixel() const;
    // The layer-to-device transform (scale and scroll) as a QTransform.
    QTransform layerToDeviceTransform() const;
    BoundedList<QRect> invalidated;  // every rectangle invalidated (a null QRect for "all")
    // Handler services (view_services.cpp, hostsim/README.md "Handler services").
    bool mouseGrabbed = false;       // grabMouse
    bool viewportCaptured = false;   // setCapture / releaseCapture
    QPoint capturePoint;             // layer point of the last setCapture
    int autoScrollMarginPx = 16;     // the scroll zone inside the view's edge
    QPointF screenOrigin;            // the view's top-left corner on the screen, device pixels
    int paintersPrepared = 0;        // preparePainter calls
    QImage image;                    // what the rubber service paints on (the view's size)
    // Zoom / 100 with a zoom of 0 as 100 %.
    double viewScale() const;
    QPointF layerToScreen(const QPointF& p) const;
    // _NotifyDataInserted on this view (ole_insert.cpp): logged `data inserted KIND "TEXT"`.
    HRESULT notifyDataInserted(int32_t kind, const QString& text);

private:
    Host* m_host;
};

}  // namespace hostsim
