// The object menu of an embedded OLE object and of a selected ActiveX
// control: the object's verbs as a submenu and the execution of one of them.
#pragma once
#include <QStringList>
#include <vector>

#include "commands/cmd_handle_base.h"

class ZCmdEditOleObject : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

protected:
    QStringList m_verbCaptions;
    std::vector<int32_t> m_verbs;  // OLE verb numbers, in caption order
    int32_t m_verbsAvailable = 0;
};

class ZCmdOleControlMenu : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

protected:
    QStringList m_verbCaptions;
    std::vector<int32_t> m_verbs;
    int32_t m_verbsAvailable = 0;

private:
    friend ZCmdOleControlMenu& getCmdOleControlMenu();
    void _clearVerbs();
};

ZCmdEditOleObject& getCmdEditOleObject();
// The first call starts the handler with no verbs.
ZCmdOleControlMenu& getCmdOleControlMenu();
