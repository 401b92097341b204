#include "ink/ink_painter.h"

#include <QPen>
#include <QPolygonF>

#include "ink/ink_creator_data.h"

namespace drawing {
namespace ink {

void ZInkPainter::paint(zpt::PainterExt* painter) {
    if (!painter || !m_data) return;
    if (!m_data->points.isEmpty()) {
        QPen pen(m_data->color);
        pen.setWidthF(m_data->width / kEmuPerLayerUnit);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        painter->drawPolyline(QPolygonF(m_data->points));
    }
    m_drawn = m_data->points.size();
    clearPending();
}

}  // namespace ink
}  // namespace drawing
