#pragma once
#include <QTransform>

#include "../src/host/layer.h"

namespace hostsim {

class Host;

// The view of a text-frame layer. The layer's units are the frame's own
// unturned layer units with the origin at its top-left corner; mode 1 maps
// them through the shape's frame and turn into the host view's device pixels,
// mode 2 keeps them. The visible rectangle is the host view's, brought into
// the frame's units; the rest goes to the host view through the same mapping.
class TextFrameView final : public IZView {
public:
    TextFrameView(Host* host, int shapeId) : m_host(host), m_shapeId(shapeId) {}

    HRESULT invalidateRect(const QRect* rect, bool erase) override;
    IZViewHost* getViewHost() override;
    AbstractContext* getContext() override;
    int32_t getZoomPercent() override;
    int32_t getAutoScrollState(int x, int y) override;
    HRESULT preparePainter(zpt::PainterExt* painter) override;
    HRESULT getVisibleRect(QRect* out) override;
    HRESULT makePointVisible(const QPoint& pt, int32_t flag) override;
    HRESULT convertPoints(QPointF* points, int32_t count, int32_t mode) override;
    HRESULT preparePainterIn(zpt::PainterExt* painter, int32_t mode) override;
    HRESULT setAutoScrollRepeat(bool on) override;
    IZTouchContext* touchContext() override;

    // From the frame's units into layer units, and back; identity when the shape is gone.
    QTransform frameToLayer() const;
    QTransform layerToFrame() const;

private:
    Host* m_host;
    int m_shapeId;
};

}  // namespace hostsim
