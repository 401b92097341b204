// The smart-guides service the host installs when it has none of its own: no
// guides, only the snap tool's grid and shape snapping.
#pragma once
#include <QPointF>
#include <QRectF>
#include <functional>

#include "host/export_macro.h"
#include "frame/resize_info_struct.h"
#include "host/snap.h"

class ZDefaultSmartGuidesService : public ISmartGuidesService {
public:
    // Made by the host only.
    DGUIL_EXPORT ZDefaultSmartGuidesService();
    ~ZDefaultSmartGuidesService() override;

    HRESULT ResetService(drawing::ShapeTreeControl* control, const VuxShapeIdSet& excluded, bool flag) override;
    // The grid's short pulls of the rectangle (ZSnapTool::AdjustRect2).
    uint32_t AdjustToShape(QRectF& rect, ZSnapTool* snapTool, zpt::PainterExt* painter) override;
    void ClearCache() override;
    // Leaves the point alone.
    uint32_t AdjustPoint(QPointF& pt, const ZResizeInfoStruct& info, zpt::PainterExt* painter) override;
    // The snap tool's point snapping in whole layer units; map is not needed.
    uint32_t AdjustPoint(QPointF& pt, const std::function<ZResizeInfoStruct(const QPointF&)>& map,
                         ZSnapTool* snapTool, zpt::PainterExt* painter) override;
    void Paint(zpt::PainterExt* painter) override;
    bool HasSmartGuide() override;
};
