// The classic diagram objects: organisation charts, and the cycle, radial,
// pyramid, Venn and target diagrams.
#pragma once
#include <vector>

#include "commands/cmd_handle_base.h"
#include "host/com.h"

class ZCmdEditOrgChart : public ZCmdHandleBase {
public:
    ZCmdEditOrgChart() = default;
    ZCmdEditOrgChart(const ZCmdEditOrgChart&) = default;
    ZCmdEditOrgChart& operator=(const ZCmdEditOrgChart&) = default;
    // Takes over the nodes and leaves the source with none.
    ZCmdEditOrgChart(ZCmdEditOrgChart&& o) noexcept;
    ZCmdEditOrgChart& operator=(ZCmdEditOrgChart&& o) noexcept;
    ~ZCmdEditOrgChart() override = default;

    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

protected:
    // The diagram nodes of the last node query. A copy holds references of its own.
    std::vector<zv_comptr<IUnknown>> m_nodes;
};

class ZCmdEditDiagram : public ZCmdHandleBase {
public:
    ZCmdEditDiagram() = default;
    ZCmdEditDiagram(const ZCmdEditDiagram&) = default;
    ZCmdEditDiagram& operator=(const ZCmdEditDiagram&) = default;
    ~ZCmdEditDiagram() override = default;

    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

protected:
    std::vector<zv_comptr<IUnknown>> m_nodes;
};

ZCmdEditOrgChart& getCmdEditOrgChart();
ZCmdEditDiagram& getCmdEditDiagram();
