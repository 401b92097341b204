// The geometry of one connector being drawn or having an end dragged: its two
// end points, the target and site each end is attached to, the routed path
// and the connector's host objects. The creation and the end drag each
// specialise how it starts, how Shift constrains the moving end and how the
// result is written.
#pragma once
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QVector>

#include "host/com.h"
#include "host/connector_edit.h"
#include "host/fwd.h"
#include "host/shape.h"

class ConnectorTarget;
class ConnectorTargetList;
class ZSnapTool;
struct IZOpWorkSpace;

class ConnectorInfo {
public:
    // Connector types.
    static constexpr int32_t kStraight = 1;
    static constexpr int32_t kElbow = 2;
    static constexpr int32_t kCurved = 3;
    // The points the router may use.
    static constexpr int32_t kRouteRoom = 6;

    ConnectorInfo() = default;
    ConnectorInfo(const ConnectorInfo&) = delete;
    ConnectorInfo& operator=(const ConnectorInfo&) = delete;
    virtual ~ConnectorInfo();

    // targets: not owned, outlives the info. flag: the creation skips
    // attaching the start; the drag starts its dragged end free. newConnector:
    // the creation's new connector.
    virtual HRESULT begin(ConnectorTargetList* targets, ZSnapTool* snap, bool flag, bool constrain,
                          IUnknown* newConnector) = 0;
    // Writes the result into the connector.
    virtual HRESULT apply(IZOpWorkSpace* workspace) = 0;
    // Where Shift puts the moving end for a pointer position.
    virtual QPoint constrainEnd(const QPoint& pointer, ZSnapTool* snap) = 0;

    // The active end's target; its site is kept.
    void setEndTarget(ConnectorTarget* target) { m_target[m_active] = target; }
    // The active end follows the pointer: it keeps its target only within the
    // snap range of the target's nearest site, else it goes free to the
    // pointer (constrained, or snapped when a snap tool is given).
    void moveEnd(const QPoint& pointer, ZSnapTool* snap, bool detach, bool constrain);
    // The path from the host's router; straightSites routes as though both
    // ends were attached facing each other.
    void routePath(bool straightSites);
    void drawPath(zpt::PainterExt* painter, const QPen& pen) const;

    int32_t type() const { return m_type; }
    int32_t activeEnd() const { return m_active; }
    QPoint endPoint(int end) const { return m_end[end & 1]; }
    ConnectorTarget* endTarget(int end) const { return m_target[end & 1]; }
    int32_t endSite(int end) const { return m_site[end & 1]; }
    const QVector<QPoint>& path() const { return m_path; }
    oldapi::VuxShape* connector() const { return m_connector.get(); }

protected:
    // The connector's format and router, from its object-model shape.
    HRESULT _takeConnector(oldapi::VuxShape* connector);
    // Hands the path to the router (the two ends when the path is empty).
    HRESULT _setPath();
    void _keepInRange();

    friend void syncEndPoints(ConnectorInfo& info);
    friend QRect connectorFrameRect(const ConnectorInfo& info);

    QPoint m_end[2];
    ConnectorTarget* m_target[2] = {nullptr, nullptr};
    int32_t m_type = kStraight;
    int32_t m_site[2] = {-1, -1};
    int32_t m_active = 1;
    ConnectorTargetList* m_targets = nullptr;
    QVector<QPoint> m_path;
    zv_comptr<oldapi::VuxShape> m_connector;
    zv_comptr<IUnknown> m_handle;
    zv_comptr<oldapi::VuxConnectorFormat> m_format;
    zv_comptr<IVuxConnectorRouter> m_router;
};

// Each attached end onto its site; an end whose site its target lacks goes free.
void syncEndPoints(ConnectorInfo& info);
// The connector's frame: for a straight one the rectangle of its ends; else
// the ends turned by the direction the path leaves in, never thinner than 5.
QRect connectorFrameRect(const ConnectorInfo& info);
