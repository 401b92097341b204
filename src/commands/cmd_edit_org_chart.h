// The organisation charts of the classic diagram objects: their nodes,
// layouts, chart-wide selections and style.
#pragma once
#include <vector>

#include "frame/cmd_handle_base.h"
#include "host/com.h"
#include "host/diagram.h"

namespace oldapi { struct VuxShape; }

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
    std::vector<zv_comptr<oldapi::_VuxDiagramNode>> m_nodes;

private:
    // found: a chart (and the node the command needs) was there to work on.
    HRESULT _exec(uint32_t id, IZApplication* app, oldapi::VuxShape* chart, bool nodeChosen, bool& found);
    HRESULT _state(uint32_t id, oldapi::VuxShape* chart, ICommandItem* item);
};

ZCmdEditOrgChart& getCmdEditOrgChart();
