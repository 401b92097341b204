// A drawing shape's text frame, the frame's control in one view context and
// its visual's control points.
#pragma once
#include <QRectF>
#include <QTransform>
#include <QPointF>
#include <QVector>

#include "fwd.h"
#include "status.h"
#include "hit_test.h"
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
    // How the body's frame follows its text (1: the frame grows with the text).
    virtual HRESULT setSizingOption(int32_t option) {
        (void)option;
        return status::kNotImpl;
    }
};

// Whether a text frame may be added to the shape (it has none and its geometry takes text).
bool canAddText(AbstractShape* shape);

// The visual of a shape's text frame: the control points of its text effect,
// in the shape visual's own coordinates.
class AbstractTextframeVisual {
public:
    virtual ~AbstractTextframeVisual() = default;
    virtual QVector<QPointF> getControlPts() const = 0;
    // A point outside the list is (0, 0).
    virtual QPointF getControlPoint(int32_t index) const = 0;
    // Moves control point index to the point; 0x80070057 outside the list.
    virtual HRESULT updateAdjustValue(const QPointF& pt, int32_t index) = 0;
};

// Further arguments of the host's handle hit tests; the library passes them cleared.
struct HitTestExtraArgs {
    int32_t flags = 0;
};

struct HitTestDrawHelper {
    // The layer length one device pixel of the context's view covers.
    static double calcLogicLengthPerDeviceUnit(AbstractContext* ctx);
    // Whether pt lies on the handle of one of the points, both in a visual's
    // own coordinates and measured after toTop maps them; out, when given,
    // gets the hit handle.
    static bool hitTestControlHandles(const QPointF& pt, const QVector<QPointF>& points, const QTransform& toTop,
                                      VuxHitTest* out, const HitTestExtraArgs& extra);
    // The resize handles around a rectangle: the handle (10..17) whose square
    // holds pt, both in the rectangle's frame and measured after toDevice maps
    // them into device pixels (0 for none; filter 0 tests all); drawn in the
    // painter's transform; a handle's point (0x80070057 for another code).
    static int32_t hitTestResizeHandle(const QRectF& rect, const QPointF& pt, const QTransform& toDevice,
                                       uint32_t filter, const HitTestExtraArgs& extra);
    static void drawResizeHandle(zpt::PainterExt* painter, const QRectF& rect, uint32_t filter);
    static HRESULT handlePointByHitTestCode(const QRectF& rect, uint32_t code, const QTransform& toDevice, QPointF* out);
};

}  // namespace drawing
