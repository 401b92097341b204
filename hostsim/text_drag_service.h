#pragma once
#include <QPoint>

#include "../src/host/text_drag.h"

namespace hostsim {

class Host;
class TextFrameLayer;

// What one frame's layer offers a text drag and drop (see the README's
// "Text drag and drop"): the drag veto and hot spot of Host::drag, the
// selected text, data with "text/plain" accepted, and a drop at a point of
// the frame inserting text at the character under the point in whichever
// framed shape lies there.
class TextDragService final : public IZTextDragService {
public:
    TextDragService(Host* host, TextFrameLayer* layer) : m_host(host), m_layer(layer) {}
    bool mayStartDrag() override;
    HRESULT packSelection(drawing::AbstractTextframeVisual* visual, QString* text) override;
    QPoint hotSpot() override;
    IZDragHost* dragFactory() override;          // the host's drag while it is enabled
    IZRubberService* rubberService() override;   // the drawing layer's
    bool viewToFrame(QPointF* point) override;   // through the drawing layer into the frame
    bool acceptsData(const QMimeData* data) override;
    bool objectTakesText(IUnknown* object) override;
    HRESULT dropText(const QString& text, double x, double y) override;

    // The story position under a point of the frame's own units: by the
    // frame's fixed-pitch layout, the nearer side of the character hit, the
    // end of the line past its last one.
    static int32_t positionAt(Host* host, int shapeId, const QPoint& framePoint);

private:
    Host* m_host;
    TextFrameLayer* m_layer;
};

}  // namespace hostsim
