// The geometry of a connector whose start (hit code 3) or end (4) is dragged:
// the other end stays as it is, and only the dragged end is written back.
#pragma once
#include "tools/connector_info.h"

class ConnectorDragInfo : public ConnectorInfo {
public:
    ConnectorDragInfo(oldapi::VuxShape* connector, int32_t hitHandle);
    ~ConnectorDragInfo() override;

    // Reads the connector's type, ends and connections; flag: the dragged end
    // starts free. The last two arguments are not used.
    HRESULT begin(ConnectorTargetList* targets, ZSnapTool* snap, bool flag, bool constrain,
                  IUnknown* newConnector) override;
    HRESULT apply(IZOpWorkSpace* workspace) override;
    // Keeps the connector's initial direction; it may mirror across either axis.
    QPoint constrainEnd(const QPoint& pointer, ZSnapTool* snap) override;

    QPoint initialPoint(int end) const { return m_initial[end & 1]; }

private:
    // Attaches an end to the shape its format says it is connected to, when
    // that shape is listed and has the site.
    void _readConnection(int end);

    zv_comptr<oldapi::VuxShape> m_dragged;
    QPoint m_initial[2];
};
