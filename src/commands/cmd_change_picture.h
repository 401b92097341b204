// Changing the picture of a picture shape, and filling a shape with a picture.
#pragma once
#include "commands/cmd_handle_base.h"

class ZCmdChangePicture : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    HRESULT ChangePicture(IZApplication* app, oldapi::VuxShape* shape, IDataPump* pump);
    // 1 when the range holds exactly one shape whose picture may be changed.
    HRESULT GetEnable(IZApplication* app, int32_t& enable);
};

class ZCmdFillPicture : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ZCmdChangePicture& getCmdChangePicture();
ZCmdFillPicture& getCmdFillPicture();
