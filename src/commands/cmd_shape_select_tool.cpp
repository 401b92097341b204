/*
 * Switches the select tool on and off through a record shared by way of the global filter manager.
 * The handler stores no state of its own: Exec flips the record's active flag and Get reads the
 * same flag for the check.
 */
#include "commands/cmd_shape_select_tool.h"

#include "frame/select_tool_share_info.h"
#include "host/layer.h"

namespace {

// The filter manager's record; null when it has none.
SelecttoolShareInfo* selectToolRecord(IZApplication* app, AbstractLayerControl* layer) {
    // The application's manager comes first; the layer's is asked only when the application is
    // missing or has none.
    GlobalFilterMgr* mgr = app ? app->getGlobalFilterMgr() : nullptr;
    if (!mgr && layer) mgr = layer->getGlobalFilterMgr();
    return SelecttoolShareInfo::from(mgr);
}

}  // namespace

HRESULT ZCmdShapeSelectTool::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    if (SelecttoolShareInfo* record = selectToolRecord(app, m_context)) record->setActive(!record->isActive());
    return status::S_OK_;
}

HRESULT ZCmdShapeSelectTool::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    if (!item) return status::S_OK_;
    item->setEnabled(m_context != nullptr);
    SelecttoolShareInfo* record = selectToolRecord(app, m_context);
    item->setChecked(record && record->isActive());
    return status::S_OK_;
}

ZCmdShapeSelectTool& getCmdSelectTool() {
    static ZCmdShapeSelectTool s_handler;
    return s_handler;
}
