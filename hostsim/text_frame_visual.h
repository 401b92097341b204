#pragma once
#include <QPointF>
#include <QTransform>
#include <QVector>

#include "../src/host/text_frame.h"

namespace hostsim {

class ShapeRef;
class TextFrameLayer;
struct Shape;

// The visual of a shape's text frame: its control points are the shape's
// tfpoints property ("x,y x,y ...", the shape's own coordinates); a shape has
// one while it has that property, even an empty one. Moving a point rewrites
// the property. While the frame is edited it answers from the shape: its
// text-edit state is prop editing, its text-flow kind prop flowkind, its
// owner's kind prop ownerkind, vertical text prop vertical; its rectangle is
// the frame's size at the origin, and its selection, stream and view hit
// object those of the shape's text-frame layer. Activating its text edit
// makes the text selection active, deactivating makes it inactive; either
// way the frame's shape alone is selected (the shape of prop selects in its
// place: a chart element's story selects its chart). The edit environment it fills
// carries the layer's paragraph property source.
class TextFrameVisualImpl final : public drawing::AbstractTextframeVisual {
public:
    explicit TextFrameVisualImpl(ShapeRef* ref) : m_ref(ref) {}
    QVector<QPointF> getControlPts() const override;
    QPointF getControlPoint(int32_t index) const override;
    HRESULT updateAdjustValue(const QPointF& pt, int32_t index) override;

    bool isSelected() const override;
    void select(bool add) override;
    bool isTextEdit() const override;
    void setTextEdit(bool on) override;
    void activateTextEdit() override;
    void deactivateTextEdit() override;
    // As a press outside the frame: its layer's control leaves the frame.
    void leaveTextEdit() override;
    QRectF rect() const override;
    int32_t textFlowKind() const override;
    // Prop vertical set, or the orientation 4 of a vertical text box.
    bool isVerticalText() const override;
    int32_t getTextOrientation() const override { return isVerticalText() ? 2 : 1; }
    QColor backgroundColor() const override { return QColor(Qt::white); }
    void fillEditEnv(TxEditEnv& env) override;
    bool hasText() const override;
    int32_t ownerKind() const override;
    bool hasViewTransform() const override { return !m_viewTransform.isIdentity(); }
    void setViewTransform(const QTransform& t) override { m_viewTransform = t; }
    QPointF getOffset() const override { return m_offset; }
    void setOffset(const QPointF& p) override { m_offset = p; }
    // Text that fits the frame sits where prop valign puts it (0 top, 1
    // middle, 2 bottom); text that does not fit keeps the offset it is
    // scrolled to. Bottom-aligned text is anchored.
    QPointF getVerticalAlignOffset() const override;
    bool isAnchored() const override;
    bool isTextAcross() const override { return isVerticalText(); }
    bool zoomPercent(int32_t* out) const override;
    // From the view hit object's render cache; empty without one.
    tagRECT textBounds(int32_t mode) const override;
    // Prop autofit=1: fit mode 1 with a fit query of -1. Scrolling back and
    // format painting are allowed; the language context is the shape.
    int32_t fitMode() const override;
    int32_t fitQuery() const override { return fitMode() == 1 ? -1 : 0; }
    bool allowsScrollBack() const override { return true; }
    bool allowsFormatPainting() const override { return true; }
    void* languageContext() const override;
    drawing::AbstractTextStream* textStream() override;
    drawing::TextSelection* textSelection() override;
    ZTextViewHitBase* hitTestObject() override;
    // The text frame of the shape's text-frame layer.
    drawing::AbstractTextFrame* textFrame() override;
    // The shape's text-frame layer.
    drawing::TextFrameLayerControl* frameLayer() override;
    // Drops the view hit object's render cache, so the next use lays the text out anew; counted.
    void refreshLayout() override;
    int layoutRefreshes = 0;

private:
    TextFrameLayer* _layer() const;
    ShapeRef* m_ref;
    QTransform m_viewTransform;
    QPointF m_offset;
};

// The points of tfpoints; a pair that does not read as two numbers ends the list.
QVector<QPointF> textFramePoints(const Shape& s);
bool hasTextFrameVisual(const Shape& s);

}  // namespace hostsim
