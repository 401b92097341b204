#include "ink/ink_painter.h"

#include <QLineF>
#include <QPen>
#include <QPolygonF>

#include "ink/ink_creator_data.h"

namespace drawing {
namespace ink {

void ZInkPainter::paint(zpt::PainterExt* painter) {
    if (!painter || !m_data) return;
    // Only what is new since the last paint: a stroke costs the same at every point.
    if (!m_pendingPoints.isEmpty()) {
        QPen pen(m_data->color);
        pen.setWidthF(m_data->width / kEmuPerLayerUnit);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        if (m_pendingPoints.size() == 1)
            painter->drawLine(QLineF(m_pendingPoints.first(), m_pendingPoints.first()));
        else
            painter->drawPolyline(QPolygonF(m_pendingPoints));
        m_drawn += m_pendingPoints.size();
    }
    clearPending();
}

}  // namespace ink
}  // namespace drawing
