#include "commands/cmd_shape_selection.h"

#include "commands/cmd_free_rotate.h"
#include "host/command_ids.h"

HRESULT ZCmdShapeSelection::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    if (group && *group == cmdgroup::kShape && (id & 0xFFFFu) == cmdid::kFreeRotate) return _DgCmdFreeRotate(m_context);
    return status::kNotHandled;
}

HRESULT ZCmdShapeSelection::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdShapeSelection& getCmdShapeSelection() {
    static ZCmdShapeSelection s_handler;
    return s_handler;
}
