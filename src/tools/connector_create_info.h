// The geometry of a connector being drawn: both ends start at the press
// point, the end follows the pointer, and the result is placed through the
// layer's shape collection.
#pragma once
#include "tools/connector_info.h"

class ConnectorCreateInfo : public ConnectorInfo {
public:
    // collection: the layer's shape object the connector is inserted through (held).
    ConnectorCreateInfo(int32_t type, const QPoint& press, IUnknown* collection);
    ~ConnectorCreateInfo() override;

    // flag: the start stays free at the press point.
    HRESULT begin(ConnectorTargetList* targets, ZSnapTool* snap, bool flag, bool constrain,
                  IUnknown* newConnector) override;
    // S_FALSE, writing nothing, when there is no route.
    HRESULT apply(IZOpWorkSpace* workspace) override;
    // Straight: 15-degree steps from the fixed end; elbow and curved: the 45-degree diagonal.
    QPoint constrainEnd(const QPoint& pointer, ZSnapTool* snap) override;

private:
    zv_comptr<IUnknown> m_collection;
};
