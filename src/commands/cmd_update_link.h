// The link and conversion commands of embedded OLE objects: update a link,
// and the host's convert and links dialogs.
#pragma once
#include "commands/cmd_handle_base.h"

class ZCmdUpdateLink : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCmdConvertOleObject : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCmdOleObjectLinks : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

ZCmdUpdateLink& getCmdUpdateLink();
ZCmdConvertOleObject& getCmdConvertOleObject();
ZCmdOleObjectLinks& getCmdOleObjectLinks();
