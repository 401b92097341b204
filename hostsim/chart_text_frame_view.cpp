/*
 * Passes the view calls of a chart text frame on to the story view given to bind, and works out
 * only the transform to the chart's tree view itself. Before bind supplies a story, the forwarded
 * calls answer with a failure, null or zero, except getVisibleRect, which falls back to the base
 * class. The pointers are kept unowned, so both views must outlive their use here.
 */
#include "chart_text_frame_view.h"

#include "text_frame_view.h"

namespace hostsim {

void ChartTextFrameView::bind(TextFrameView* story, IZView* treeView, QPointF chartOrigin) {
    m_story = story;
    m_treeView = treeView;
    m_origin = chartOrigin;
}

HRESULT ChartTextFrameView::invalidateRect(const QRect* rect, bool erase) {
    return m_story ? m_story->invalidateRect(rect, erase) : status::kFail;
}

IZViewHost* ChartTextFrameView::getViewHost() { return m_story ? m_story->getViewHost() : nullptr; }

AbstractContext* ChartTextFrameView::getContext() { return m_story ? m_story->getContext() : nullptr; }

int32_t ChartTextFrameView::getZoomPercent() { return m_story ? m_story->getZoomPercent() : 0; }

int32_t ChartTextFrameView::getAutoScrollState(int x, int y) { return m_story ? m_story->getAutoScrollState(x, y) : 0; }

HRESULT ChartTextFrameView::preparePainter(zpt::PainterExt* painter) {
    return m_story ? m_story->preparePainter(painter) : status::kFail;
}

HRESULT ChartTextFrameView::getVisibleRect(QRect* out) {
    return m_story ? m_story->getVisibleRect(out) : IZView::getVisibleRect(out);
}

HRESULT ChartTextFrameView::makePointVisible(const QPoint& pt, int32_t flag) {
    return m_story ? m_story->makePointVisible(pt, flag) : status::kFail;
}

HRESULT ChartTextFrameView::convertPoints(QPointF* points, int32_t count, int32_t mode) {
    return m_story ? m_story->convertPoints(points, count, mode) : status::kFail;
}

HRESULT ChartTextFrameView::preparePainterIn(zpt::PainterExt* painter, int32_t mode) {
    return m_story ? m_story->preparePainterIn(painter, mode) : status::kFail;
}

HRESULT ChartTextFrameView::setAutoScrollRepeat(bool on) {
    return m_story ? m_story->setAutoScrollRepeat(on) : status::kFail;
}

IZTouchContext* ChartTextFrameView::touchContext() { return m_story ? m_story->touchContext() : nullptr; }

bool ChartTextFrameView::transformTo(IZView* other, QTransform* out) {
    // Only the tree view given to bind can be related; for another view out stays untouched. The
    // left factor of a QTransform product applies first: a frame point that lands at (130, 90) in
    // the layer, with the chart's origin at (100, 50), ends at (30, 40).
    if (!m_story || !out || !other || other != m_treeView) return false;
    *out = m_story->frameToLayer() * QTransform::fromTranslate(-m_origin.x(), -m_origin.y());
    return true;
}

}  // namespace hostsim
