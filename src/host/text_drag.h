// What the layer control of a text frame offers a drag of its text and a
// drop of outside data on it (TextFrameLayerControl::getTextDragService).
#pragma once
#include <QPoint>
#include <QPointF>

#include "com.h"
#include "fwd.h"

class QMimeData;
class QString;
struct IZDragHost;
struct IZRubberService;

struct IZTextDragService {
    virtual ~IZTextDragService() = default;
    // The application's drag veto: false refuses a drag before it starts.
    virtual bool mayStartDrag() = 0;
    // The selected text of the frame as the drag carries it (the host's data
    // object of the selection); a failure leaves nothing to drag.
    virtual HRESULT packSelection(drawing::AbstractTextframeVisual* visual, QString* text) = 0;
    // Where the pointer holds the dragged image; the drag factory (null:
    // none); the rubber band the drop caret is drawn in (null: none).
    virtual QPoint hotSpot() = 0;
    virtual IZDragHost* dragFactory() = 0;
    virtual IZRubberService* rubberService() = 0;
    // A point of the view's device pixels in the frame's units; false when it cannot be mapped.
    virtual bool viewToFrame(QPointF* point) = 0;
    // Whether the layer takes dropped data of this kind at all.
    virtual bool acceptsData(const QMimeData* data) = 0;
    // Whether a hit object of kind 5 takes a text drop (its text interface's
    // state object answers 0 to one of its state queries).
    virtual bool objectTakesText(IUnknown* object) = 0;
    // Drops text decoded from the data at a layer point: the host puts it
    // at the character under the point, in whatever frame lies there.
    virtual HRESULT dropText(const QString& text, double x, double y) = 0;
};
