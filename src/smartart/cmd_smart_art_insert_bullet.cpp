#include "smartart/cmd_smart_art_insert_bullet.h"

HRESULT ZCmdSmartArtInsertBullet::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    return status::kNotHandled;
}

HRESULT ZCmdSmartArtInsertBullet::Get(uint32_t, void*, IZApplication*, ICommandItem*) { return status::kNotHandled; }

ICommandHandle* getCmdSmartArtInsertBullet() {
    static ZCmdSmartArtInsertBullet s_handler;
    return &s_handler;
}
