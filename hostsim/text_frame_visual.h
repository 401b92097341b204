#pragma once
#include <QPointF>
#include <QVector>

#include "../src/host/text_frame.h"

namespace hostsim {

class ShapeRef;
struct Shape;

// The visual of a shape's text frame: its control points are the shape's
// tfpoints property ("x,y x,y ...", the shape's own coordinates); a shape has
// one while it has that property, even an empty one. Moving a point rewrites
// the property.
class TextFrameVisualImpl final : public drawing::AbstractTextframeVisual {
public:
    explicit TextFrameVisualImpl(ShapeRef* ref) : m_ref(ref) {}
    QVector<QPointF> getControlPts() const override;
    QPointF getControlPoint(int32_t index) const override;
    HRESULT updateAdjustValue(const QPointF& pt, int32_t index) override;

private:
    ShapeRef* m_ref;
};

// The points of tfpoints; a pair that does not read as two numbers ends the list.
QVector<QPointF> textFramePoints(const Shape& s);
bool hasTextFrameVisual(const Shape& s);

}  // namespace hostsim
