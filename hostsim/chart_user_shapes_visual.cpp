/*
 * Takes its rectangle from the chart's frame 0 and reads the selection from the host shape at each
 * call.
 */
#include "chart_user_shapes_visual.h"

#include "chart_object.h"
#include "shape.h"

namespace hostsim {

QRectF ChartUserShapesVisual::geometry() const { return m_chart->frame(0); }

bool ChartUserShapesVisual::isSelected() const {
    const Shape* s = m_chart->hostShape();
    return s && s->props.value(QStringLiteral("usershapes")).toString() == QLatin1String("selected");
}

}  // namespace hostsim
