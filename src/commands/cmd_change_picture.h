// Changing the picture of a picture shape, and filling a shape with a picture.
#pragma once
#include "commands/cmd_handle_base.h"

class ZCmdChangePicture : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCmdFillPicture : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ZCmdChangePicture& getCmdChangePicture();
ZCmdFillPicture& getCmdFillPicture();
