#include "smartart/cmd_smart_art_insert_bullet.h"

namespace {

const cmdtable::Row* rowOf(uint32_t id) { return cmdtable::table(kSmartArtInsertBulletRows).find(id & 0xFFFFu); }

}  // namespace

// No layout follows a bullet. A bullet the graphic refused changed nothing
// and is reported as the failure it is, as the other additions report theirs.
HRESULT ZCmdSmartArtInsertBullet::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    const HRESULT hr = smartartadd::addFromRow(rowOf(id), app, false);
    return SUCCEEDED(hr) ? status::S_OK_ : status::kFail;
}

HRESULT ZCmdSmartArtInsertBullet::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    return smartartadd::stateFromRow(rowOf(id), app, item);
}

ICommandHandle* getCmdSmartArtInsertBullet() {
    static ZCmdSmartArtInsertBullet s_handler;
    return &s_handler;
}
