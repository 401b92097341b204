/*
 * Passes the creation buttons on to _DgCmdShapeCreation and keeps them enabled. For buttons whose
 * row has the armed rule, Get also asks the layer's interaction control whether that tool is
 * armed.
 */
#include "commands/cmd_shape_creation.h"

#include "create/shape_creation_start.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"

HRESULT ZCmdShapeCreation::Exec(const GUID*, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) {
    return _DgCmdShapeCreation(id, opt, pump, app, m_context);
}

HRESULT ZCmdShapeCreation::Get(uint32_t id, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::S_OK_;
    item->setEnabled(true);
    const uint32_t cmdId = id & 0xFFFF;
    const cmdtable::Row* row = cmdtable::table(kCreationRows).find(cmdId);
    // The signature row has no armed rule, so it leaves here enabled and its check is not touched.
    if (!row || row->rules.check != creationstate::kArmed) return status::S_OK_;
    LayerUilControl* uil = m_context ? m_context->getUilControl() : nullptr;
    if (!uil) return status::S_OK_;
    // The layer's handlers answer 0x20001 and leave the armed tool's word behind.
    int32_t armed = 0;
    uil->Get(GUID{}, cmdId, nullptr, &armed);
    item->setChecked(armed == 1);
    return status::S_OK_;
}

ZCmdShapeCreation& getCmdCreation() {
    static ZCmdShapeCreation s_handler;
    return s_handler;
}
