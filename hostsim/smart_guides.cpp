// The smart-guides service: edges and centres of the shapes that do not move.
#include "smart_guides.h"

#include <QPen>
#include <cmath>

#include "../src/host/layer.h"
#include "../src/host/layer_units.h"
#include "../src/host/painter.h"
#include "host.h"

namespace hostsim {

HRESULT SmartGuides::ResetService(drawing::ShapeTreeControl*, const VuxShapeIdSet& ids, bool) {
    // Excluding the moving shapes keeps them from being pulled back onto their own edges in the
    // model.
    excluded = ids;
    lines.clear();
    ++resets;
    return 0;
}

// Measures each candidate against both edges and the centre of every top-level shape not excluded,
// and returns the signed distance to the closest target. With tolerance 60, a candidate at 100
// facing targets at 130 and 80 gives -20, as the smaller distance wins on either side. A result of
// 0 with met set means already aligned; with met false, nothing was near.
double SmartGuides::_pull(const QVector<double>& candidates, bool vertical, bool* met) {
    *met = false;
    double best = 0.0, at = 0.0;
    for (int id : m_host->topLevelIds()) {
        if (excluded.contains(id)) continue;
        const QRectF f = m_host->model.find(id)->frame.normalized();
        const double targets[3] = {vertical ? f.left() : f.top(), vertical ? f.center().x() : f.center().y(),
                                   vertical ? f.right() : f.bottom()};
        for (double c : candidates) {
            for (double t : targets) {
                const double d = t - c;
                // A distance equal to the tolerance still counts, and on a tie the first target
                // found stays.
                if (std::abs(d) > tolerance || (*met && std::abs(d) >= std::abs(best))) continue;
                *met = true;
                best = d;
                at = t;
            }
        }
    }
    if (*met) {
        const QRectF area = m_host->gridArea();
        // The line runs through the target, not the candidate, and spans the whole grid area.
        lines.append(vertical ? QLineF(at, area.top(), at, area.bottom()) : QLineF(area.left(), at, area.right(), at));
    }
    return best;
}

uint32_t SmartGuides::AdjustToShape(QRectF& rect, ZSnapTool*, zpt::PainterExt*) {
    lines.clear();
    const QRectF r = rect.normalized();
    bool metX = false, metY = false;
    // Both axes are measured on the unmoved rectangle and applied as one translation, so the size
    // is kept and either axis may snap alone.
    const double dx = _pull({r.left(), r.center().x(), r.right()}, true, &metX);
    const double dy = _pull({r.top(), r.center().y(), r.bottom()}, false, &metY);
    rect.translate(dx, dy);
    return (metX ? snapflag::kX : 0u) | (metY ? snapflag::kY : 0u);
}

void SmartGuides::ClearCache() {
    lines.clear();
    ++clears;
}

uint32_t SmartGuides::AdjustPoint(QPointF& pt, const ZResizeInfoStruct&, zpt::PainterExt*) {
    lines.clear();
    bool metX = false, metY = false;
    pt += QPointF(_pull({pt.x()}, true, &metX), _pull({pt.y()}, false, &metY));
    return (metX ? snapflag::kX : 0u) | (metY ? snapflag::kY : 0u);
}

uint32_t SmartGuides::AdjustPoint(QPointF& pt, const std::function<ZResizeInfoStruct(const QPointF&)>&, ZSnapTool*,
                                  zpt::PainterExt* painter) {
    return AdjustPoint(pt, ZResizeInfoStruct(), painter);
}

void SmartGuides::Paint(zpt::PainterExt* painter) {
    ++paints;
    if (!painter || lines.isEmpty()) return;
    painter->save();
    QPen pen(QColor(0xFF, 0x30, 0x80), 1);
    // A cosmetic pen stays one pixel wide whatever scale the painter has.
    pen.setCosmetic(true);
    painter->setPen(pen);
    for (const QLineF& l : lines) painter->drawLine(l);
    painter->restore();
}

}  // namespace hostsim
