#include "commands/cmd_align_control_type.h"

// The reference choice is not kept yet: the commands pass on.
HRESULT ZCmdAlignControlType::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdAlignControlType::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ZCmdNormalAlignControl& getCmdNormalAlignControl() {
    static ZCmdNormalAlignControl s_handler;
    return s_handler;
}

ZCmdReferenceObjectAlignControl& getCmdReferenceObjectAlignControl() {
    static ZCmdReferenceObjectAlignControl s_handler;
    return s_handler;
}

ZCmdRelativeToPage& getCmdRelativeToPage() {
    static ZCmdRelativeToPage s_handler;
    return s_handler;
}
