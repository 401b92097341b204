// The host's smart-guides service: while shapes move or resize, it pulls the
// moving edges and centres onto those of the other shapes nearby. Included by
// hostsim.h; installed only when a test or script asks (`Host::smartGuides`).
#pragma once
#include <QLineF>
#include <QVector>

#include "../src/host/snap.h"

namespace hostsim {

class Host;

class SmartGuides final : public ISmartGuidesService {
public:
    explicit SmartGuides(Host* host) : m_host(host) {}
    HRESULT ResetService(drawing::ShapeTreeControl* control, const VuxShapeIdSet& excluded, bool flag) override;
    uint32_t AdjustToShape(QRectF& rect, ZSnapTool* snapTool, zpt::PainterExt* painter) override;
    void ClearCache() override;
    uint32_t AdjustPoint(QPointF& pt, const ZResizeInfoStruct& info, zpt::PainterExt* painter) override;
    uint32_t AdjustPoint(QPointF& pt, const std::function<ZResizeInfoStruct(const QPointF&)>& map,
                         ZSnapTool* snapTool, zpt::PainterExt* painter) override;
    void Paint(zpt::PainterExt* painter) override;
    bool HasSmartGuide() override { return !lines.isEmpty(); }

    double tolerance = 60.0;   // layer units: 4 device pixels at 100 %
    VuxShapeIdSet excluded;    // the moving shapes, from ResetService
    QVector<QLineF> lines;     // the guides met by the last adjustment, layer units
    int resets = 0, clears = 0, paints = 0;

private:
    // Pulls the candidates (x or y values of the moving thing) onto the
    // nearest edge or centre of another shape; the pull, 0 for none.
    double _pull(const QVector<double>& candidates, bool vertical, bool* met);
    Host* m_host;
};

}  // namespace hostsim
