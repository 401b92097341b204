// Adding a bullet to the selected SmartArt node.
#pragma once
#include "frame/cmd_handle_base.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"
#include "smartart/cmd_insert_smart_art_shape.h"

class ZCmdSmartArtInsertBullet : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The module's single handler, built on the first call.
ICommandHandle* getCmdSmartArtInsertBullet();

// One row per command, its registrations in order.
inline constexpr cmdtable::Row kSmartArtInsertBulletRows[] = {
    {cmdid::kSmartArtInsertBullet, cmdtable::regs(cmdkind::kExec), smartartadd::kAddNode, drawing::smartart::kAddBullet,
     cmdtable::caption("_vux_SmartArtAddBullet", "Add Bullet")},
};
