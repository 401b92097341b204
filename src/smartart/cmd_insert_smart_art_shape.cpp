#include "smartart/cmd_insert_smart_art_shape.h"

// Adding nodes is not built yet: the commands pass on.
HRESULT ZCmdInsertSmartArtShape::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdInsertSmartArtShape::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ICommandHandle* getCmdInsertSmartArtShape() {
    static ZCmdInsertSmartArtShape s_handler;
    return &s_handler;
}
