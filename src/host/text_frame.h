// A drawing shape's text frame and the frame's control in one view context.
#pragma once
#include <QRectF>
#include <QTransform>

#include "fwd.h"
#include "msg_handler.h"

namespace drawing {

class TextFrameControl {
public:
    virtual ~TextFrameControl() = default;
    // The layer's text edit filter, not referenced; null when it has none.
    virtual IZTextEditFilter* getTextEditFilter() = 0;
    // Whether the frame's text is being edited.
    virtual bool isEditing() const = 0;
    // The frame's area in its own coordinates, and those mapped to layer units.
    virtual QRectF rect() const = 0;
    virtual QTransform transform() const = 0;
};

class TextFrame {
public:
    virtual ~TextFrame() = default;
    // The frame's control in a view context; null when it has none there.
    virtual TextFrameControl* getControl(AbstractContext* ctx) = 0;
};

// Whether a text frame may be added to the shape (it has none and its geometry takes text).
bool canAddText(AbstractShape* shape);

struct HitTestDrawHelper {
    // The layer length one device pixel of the context's view covers.
    static double calcLogicLengthPerDeviceUnit(AbstractContext* ctx);
};

}  // namespace drawing
