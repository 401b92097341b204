// Insertion of a picture into the layer of the current position.
#pragma once
#include "frame/cmd_handle_base.h"
#include "host/export_macro.h"

class ZCmdInsertPicture : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // 1 while an insertion runs: the item shows checked meanwhile.
    DGUIL_EXPORT static int32_t s_bChecked;
};

ZCmdInsertPicture& getCmdInsertPicture();
