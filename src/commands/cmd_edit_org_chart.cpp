#include "commands/cmd_edit_org_chart.h"

ZCmdEditOrgChart::ZCmdEditOrgChart(ZCmdEditOrgChart&& o) noexcept : ZCmdHandleBase(o), m_nodes(std::move(o.m_nodes)) {
    o.m_nodes.clear();
}

ZCmdEditOrgChart& ZCmdEditOrgChart::operator=(ZCmdEditOrgChart&& o) noexcept {
    if (this != &o) {
        ZCmdHandleBase::operator=(o);
        m_nodes = std::move(o.m_nodes);
        o.m_nodes.clear();
    }
    return *this;
}

// The diagram commands are not built yet: they pass on.
HRESULT ZCmdEditOrgChart::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdEditOrgChart::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

HRESULT ZCmdEditDiagram::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdEditDiagram::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdEditOrgChart& getCmdEditOrgChart() {
    static ZCmdEditOrgChart s_handler;
    return s_handler;
}

ZCmdEditDiagram& getCmdEditDiagram() {
    static ZCmdEditDiagram s_handler;
    return s_handler;
}
