// Insertion of WordArt into the layer of the current position.
#pragma once
#include "frame/cmd_handle_base.h"
#include "host/export_macro.h"

class ZCmdShapeInsertWordArt : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    // Enabled with the layer's commands; checked while an insertion runs.
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    DGUIL_EXPORT static int32_t s_bChecked;
};

ZCmdShapeInsertWordArt& getCmdInsertWordArt();
