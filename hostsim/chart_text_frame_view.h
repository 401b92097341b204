#pragma once
#include <QPointF>

#include "../src/host/layer.h"

namespace hostsim {

class TextFrameView;

// The view of a chart text frame: the view of its story's frame, related to
// the chart's element tree by the move from the frame's units into the
// chart's own coordinates (the story's frame in the layer, less the chart's
// origin). Every other answer is the story view's; without a story it shows nothing.
class ChartTextFrameView final : public IZView {
public:
    void bind(TextFrameView* story, IZView* treeView, QPointF chartOrigin);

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
    bool transformTo(IZView* other, QTransform* out) override;

private:
    TextFrameView* m_story = nullptr;  // not owned
    IZView* m_treeView = nullptr;      // not owned
    QPointF m_origin;
};

}  // namespace hostsim
