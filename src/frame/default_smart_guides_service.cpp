/*
 * Snaps rectangles and points through the caller's snap tool alone, in integer coordinates; it
 * keeps no guides, so resetting, clearing and painting do nothing.
 */
#include "frame/default_smart_guides_service.h"

#include <QPoint>
#include <QRect>

#include "frame/snap_tool.h"
#include "host/visual.h"

ZDefaultSmartGuidesService::ZDefaultSmartGuidesService() = default;

ZDefaultSmartGuidesService::~ZDefaultSmartGuidesService() = default;

HRESULT ZDefaultSmartGuidesService::ResetService(drawing::ShapeTreeControl*, const VuxShapeIdSet&, bool) {
    return 0;
}

uint32_t ZDefaultSmartGuidesService::AdjustToShape(QRectF& rect, ZSnapTool* snapTool, zpt::PainterExt*) {
    if (!snapTool) return 0;
    // The tool takes an integer rectangle, and it is written back whatever the flags, so fractions
    // are lost even when nothing snaps.
    QRect r = drawing::QRectF2Rect(rect);
    const uint32_t flags = snapTool->AdjustRect2(r);
    rect = QRectF(r);
    return flags;
}

void ZDefaultSmartGuidesService::ClearCache() {}

uint32_t ZDefaultSmartGuidesService::AdjustPoint(QPointF&, const ZResizeInfoStruct&, zpt::PainterExt*) { return 0; }

uint32_t ZDefaultSmartGuidesService::AdjustPoint(QPointF& pt, const std::function<ZResizeInfoStruct(const QPointF&)>&,
                                                 ZSnapTool* snapTool, zpt::PainterExt*) {
    if (!snapTool) return 0;
    // toPoint rounds to nearest: (10.6, 4.2) goes in as (11, 4) and, if the tool leaves it there,
    // comes back as that.
    QPoint p = pt.toPoint();
    const uint32_t flags = snapTool->AdjustPoint(p, nullptr, nullptr, 0);
    pt = QPointF(p);
    return flags;
}

void ZDefaultSmartGuidesService::Paint(zpt::PainterExt*) {}

bool ZDefaultSmartGuidesService::HasSmartGuide() { return false; }
