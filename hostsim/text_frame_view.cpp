// The view of a text-frame layer: the frame's own units and the host view.
#include "text_frame_view.h"

#include "../src/host/layer_units.h"
#include "../src/host/painter.h"
#include "../src/host/text_edit_host.h"
#include "../src/host/text_frame.h"
#include "host.h"
#include "shape.h"
#include "shape_geometry.h"
#include "smart_art_graphics.h"

namespace hostsim {

QTransform TextFrameView::frameToLayer() const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s) return QTransform();
    // A SmartArt node's frame is kept in its graphic's units.
    return QTransform::fromTranslate(s->frame.left(), s->frame.top()) * shapeToLayer(*s) *
           nodeLayerToPage(*m_host, *s);
}

QTransform TextFrameView::layerToFrame() const { return frameToLayer().inverted(); }

HRESULT TextFrameView::invalidateRect(const QRect* rect, bool erase) {
    if (!rect) return m_host->view.invalidateRect(nullptr, erase);
    const QRect layer = frameToLayer().mapRect(QRectF(*rect)).toAlignedRect();
    return m_host->view.invalidateRect(&layer, erase);
}

IZViewHost* TextFrameView::getViewHost() { return m_host->view.getViewHost(); }

AbstractContext* TextFrameView::getContext() { return m_host->view.getContext(); }

IZTouchContext* TextFrameView::touchContext() { return &m_host->touch.context; }

int32_t TextFrameView::getZoomPercent() { return m_host->view.getZoomPercent(); }

int32_t TextFrameView::getAutoScrollState(int x, int y) {
    const QPoint p = frameToLayer().map(QPointF(x, y)).toPoint();
    return m_host->view.getAutoScrollState(p.x(), p.y());
}

HRESULT TextFrameView::preparePainter(zpt::PainterExt* painter) { return m_host->view.preparePainter(painter); }

HRESULT TextFrameView::preparePainterIn(zpt::PainterExt* painter, int32_t) { return preparePainter(painter); }

HRESULT TextFrameView::getVisibleRect(QRect* out) {
    if (!out) return status::kPointer;
    *out = layerToFrame().mapRect(m_host->view.visibleLayerRect()).toAlignedRect();
    return 0;
}

HRESULT TextFrameView::makePointVisible(const QPoint& pt, int32_t flag) {
    return m_host->view.makePointVisible(frameToLayer().map(QPointF(pt)).toPoint(), flag);
}

HRESULT TextFrameView::convertPoints(QPointF* points, int32_t count, int32_t mode) {
    if (!points || count < 0) return status::kInvalidArg;
    if (mode != 1 && mode != 2) return status::kInvalidArg;
    if (mode == 2) return 0;
    const QTransform toLayer = frameToLayer();
    for (int32_t i = 0; i < count; ++i) points[i] = m_host->view.layerToDevice(toLayer.map(points[i]));
    return 0;
}

HRESULT TextFrameView::setAutoScrollRepeat(bool on) { return m_host->layer.setAutoScrollRepeat(on); }

}  // namespace hostsim

// The layout of the stand-in's text starts at the frame's top-left corner
// moved by the frame's offset (the engine keeps the margins' left and top as
// its copy of the offset's vertical-alignment part, so they are not added
// again); vertical text is laid out across and turned a quarter clockwise,
// its first line at the right, in by the right margin.
QTransform _CalcMargin2RenderMatrix(drawing::AbstractTextframeVisual* visual, const tagRECT& margins) {
    const QPointF off = visual ? visual->getOffset() : QPointF();
    if (!visual || !visual->isTextAcross()) return QTransform::fromTranslate(off.x(), off.y());
    const double right = visual->rect().width() - margins.right;
    // (x, y) -> (right - (y + off.y), x + off.x)
    return QTransform(0, 1, -1, 0, right - off.y(), off.x());
}

namespace drawing {

void leavePasteEquidistanceWhenSelect(AbstractLayerControl*) {}

}  // namespace drawing
