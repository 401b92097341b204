// Changing the picture of a picture shape, and filling a shape with a picture.
#pragma once
#include "frame/cmd_handle_base.h"
#include "host/export_macro.h"

class ZOpenSaveDlgParams;

class ZCmdChangePicture : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    HRESULT ChangePicture(IZApplication* app, oldapi::VuxShape* shape, IDataPump* pump);
    // 1 when the range holds exactly one shape whose picture may be changed.
    HRESULT GetEnable(IZApplication* app, int32_t& enable);
    // 0 when the host hides the command or the range holds the document's barcode.
    HRESULT GetVisible(IZApplication* app, int32_t& visible);
    // Hands the command's picture-source parameters to a picture dialog (the
    // button parameter only once).
    DGUIL_EXPORT static void AttachDlgJyorePictureParam(IDataPump* pump, ZOpenSaveDlgParams* params);
};

class ZCmdFillPicture : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // 1 when the range holds one shape, no picture, in a range of kind 1, 2 or 5.
    HRESULT GetEnable(IZApplication* app, int32_t& enable);
};

ZCmdChangePicture& getCmdChangePicture();
ZCmdFillPicture& getCmdFillPicture();
