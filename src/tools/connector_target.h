// One shape that a connector end may attach to, with its connection sites in
// layer coordinates.
#pragma once
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QVector>

#include "host/com.h"
#include "host/fwd.h"
#include "host/shape.h"

class ConnectorTarget {
public:
    // Both held; the extension, when the caller has already asked the shape
    // for it, is not asked for again by the load.
    explicit ConnectorTarget(oldapi::VuxShape* shape, IVuxShapeEx* ex = nullptr);
    ConnectorTarget(const ConnectorTarget&) = delete;
    ConnectorTarget& operator=(const ConnectorTarget&) = delete;
    ~ConnectorTarget();

    // The distance from an end to a site within which the end attaches: 12
    // device pixels at the screen's logical resolution, layer units.
    static double snapRange();

    // Fills the frame, the sites and their angles from the shape; a failure
    // when the shape has no extension or transform.
    HRESULT loadSites();
    // Index of the site nearest to pt (the first of equals); 0 with fewer than two.
    int32_t nearestSite(const QPoint& pt) const;
    // The nearest site lies within the snap range.
    bool isNearSite(const QPoint& pt) const;
    void drawSites(zpt::PainterExt* painter) const;

    oldapi::VuxShape* shape() const { return m_shape.get(); }
    const QRect& frame() const { return m_frame; }
    // The sites' bounds grown by the snap range; null without sites.
    const QRectF& reach() const { return m_reach; }
    int32_t siteCount() const { return int32_t(m_sitePoints.size()); }
    // Null point and angle 0 outside 0..siteCount-1.
    QPointF sitePoint(int32_t site) const;
    int32_t siteAngle(int32_t site) const;

private:
    zv_comptr<oldapi::VuxShape> m_shape;
    zv_comptr<IVuxShapeEx> m_ex;
    QRect m_frame;
    QVector<QPointF> m_sitePoints;
    // The host's directions in the shape's own coordinates and the linear part
    // of its transform: a direction is turned into the layer only when asked
    // (an attached end), not for every site of the page at the load.
    QVector<int32_t> m_localAngles;
    double m_m11 = 1, m_m12 = 0, m_m21 = 0, m_m22 = 1;
    // The sites' bounds grown by the snap range: a point outside is near none
    // of them, so a pointer move need not measure every site of the page.
    QRectF m_reach;
};
