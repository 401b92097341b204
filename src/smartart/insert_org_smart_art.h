// Inserting an organisation chart: the host lets the user choose its layout,
// and the application's inserter makes the graphic.
#pragma once
#include "frame/cmd_handle_base.h"
#include "host/export_macro.h"

class DGUIL_EXPORT ZCmdInsertOrgSmartArt : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    // Enabled while the application has a document.
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // The application's inserter, with a reference.
    virtual HRESULT getSmartArtInserter(IUnknown** out) = 0;
};
