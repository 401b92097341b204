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
#include "text_edit_host.h"

namespace chart { class ZCTVisual; }

namespace drawing {

class TextFrameLayerControl;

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

    // Text editing. The operations below answer "none" here; the host's frame visual overrides them.
    // Whether the frame's shape is selected; selects it (added to the selection or alone).
    virtual bool isSelected() const { return false; }
    virtual void select(bool add) { (void)add; }
    // The text-edit state, the refresh after changing it and the preparation call before.
    virtual bool isTextEdit() const { return false; }
    virtual void setTextEdit(bool on) { (void)on; }
    virtual void refresh() {}
    // Lays the frame's text out anew after its paragraphs' levels or indents changed.
    virtual void refreshLayout() {}
    // Text editing switched on with the frame's text selected, or off with the frame itself selected.
    virtual void activateTextEdit() {}
    virtual void deactivateTextEdit() {}
    // Ends the frame's text editing the way the host's own leaving does.
    virtual void leaveTextEdit() {}
    virtual void prepare(int32_t arg) { (void)arg; }
    // The frame's rectangle in its own units (origin top-left).
    virtual QRectF rect() const { return QRectF(); }
    virtual int32_t textFlowKind() const { return 0; }
    virtual bool isVerticalText() const { return false; }
    virtual int32_t getTextOrientation() const { return 1; }
    virtual int32_t direction() const { return 0; }
    // The layout kind the arrow keys of turned text consult.
    virtual int32_t layoutKind() const { return 0; }
    // The layer the frame's text is edited in; not owned, null when it has none.
    virtual TextFrameLayerControl* frameLayer() { return nullptr; }
    virtual QColor backgroundColor() const { return QColor(); }
    virtual void fillEditEnv(TxEditEnv& env) { (void)env; }
    virtual bool hasText() const { return false; }
    // Whether an empty frame still takes the mouse.
    virtual bool takesMouseWhenEmpty() const { return false; }
    // The kind of the object that owns the frame, and the call that tells it editing ends.
    virtual int32_t ownerKind() const { return 0; }
    virtual void ownerEndEdit() {}
    // A view transform the frame is shown through while edited.
    virtual bool hasViewTransform() const { return false; }
    virtual void setViewTransform(const QTransform& t) { (void)t; }
    // The offset the laid-out text is shown at (y 0 at the top, negative when
    // scrolled down), and the offset the frame's vertical alignment gives it.
    virtual QPointF getOffset() const { return QPointF(); }
    virtual void setOffset(const QPointF& p) { (void)p; }
    virtual void setOffsetY(double y) { setOffset(QPointF(getOffset().x(), y)); }
    virtual QPointF getVerticalAlignOffset() const { return QPointF(); }
    // Whether the text is anchored so that a line cut at the top may be
    // pulled into view without reporting it.
    virtual bool isAnchored() const { return false; }
    // The state of the frame's text-frame object, and the value the visual is told.
    virtual int32_t frameState() const { return 0; }
    virtual void setFrameValue(int32_t value) { (void)value; }
    virtual void markSelectionChange() {}
    // The host value the frame's painting context is.
    virtual void* paintContext() const { return nullptr; }
    // Whether the text runs across the frame (laid out with width and height exchanged).
    virtual bool isTextAcross() const { return false; }
    // The zoom (percent) of the view the frame is shown in; false when there is none.
    virtual bool zoomPercent(int32_t* out) const {
        (void)out;
        return false;
    }
    // The laid-out text's bounds in layout units: mode 2 the lines' own box (from the first line's top),
    // mode 6 the whole layout width over the text's height.
    virtual tagRECT textBounds(int32_t mode) const {
        (void)mode;
        return tagRECT();
    }
    // Typing: the language context characters are classified in; the text
    // frame's fit mode (1: the text shrinks or grows to fit) and fit query
    // (negative: fitting is on); whether the frame keeps typed characters'
    // language as the font gives it; whether the view may scroll back to the
    // caret and the frame takes format painting.
    virtual void* languageContext() const { return nullptr; }
    virtual int32_t fitMode() const { return 0; }
    virtual int32_t fitQuery() const { return 0; }
    virtual bool keepsTypedLanguage() const { return false; }
    virtual bool allowsScrollBack() const { return false; }
    virtual bool allowsFormatPainting() const { return false; }
    // Whether an equation inside the text is selected.
    virtual bool hasEquationSelection() const { return false; }
    // The text frame behind the visual; null when it has none.
    virtual AbstractTextFrame* textFrame() { return nullptr; }
    // Not owned; null when the frame has none.
    virtual AbstractTextStream* textStream() { return nullptr; }
    virtual TextSelection* textSelection() { return nullptr; }
    virtual ZTextViewHitBase* hitTestObject() { return nullptr; }
};

// Leaves a repeated-duplicate paste before a frame selects its shape.
void leavePasteEquidistanceWhenSelect(AbstractLayerControl* layer);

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
    // Paints the selection marks of chart element visuals (flag 0: as selected).
    static void renderForSelectionState(const QVector<chart::ZCTVisual*>& visuals, zpt::PainterExt* painter,
                                        int32_t flag);
};

}  // namespace drawing
