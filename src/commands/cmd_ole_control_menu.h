// The object menu of a selected ActiveX control: its verbs as a submenu
// and the execution of one of them.
#pragma once
#include <vector>

#include "frame/cmd_handle_base.h"
#include "bridges/ro_strings_impl.h"
#include "host/ole_object.h"
#include "frame/cmd_table.h"
#include "commands/verb_menu_rows.h"
#include "host/command_ids.h"

class ZCmdOleControlMenu : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    HRESULT GetStrings(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // The control's own verbs into the captions and numbers.
    HRESULT GetVerbList(IZApplication* app, ZROStringsImpl* strings);
    // The operation interface of the selection's single shape, with a reference.
    static HRESULT GetCurControlOpr(IZApplication* app, IZOleObjectOpr** out);
    // The control's object interface, with a reference.
    static HRESULT GetCurOleObject(IZApplication* app, IOleObject** out);

protected:
    ZROStringsImpl m_verbCaptions;
    std::vector<int32_t> m_verbs;
    int32_t m_verbsAvailable = 0;

private:
    friend ZCmdOleControlMenu& getCmdOleControlMenu();
    void _clearVerbs();
};

// The first call starts the handler with no verbs.
ZCmdOleControlMenu& getCmdOleControlMenu();

// The control menu and its verb list: one row per command, its registrations in order.
inline constexpr cmdtable::Row kOleControlMenuRows[] = {
    {cmdid::kControlMenu, cmdtable::regs(cmdkind::kCaption, cmdkind::kState, cmdkind::kExec), verbact::kNone, 0, {},
     cmdtable::rules(verbstate::kMenu)},
    {cmdid::kControlVerbs, cmdtable::regs(cmdkind::kStringList, cmdkind::kExec, cmdkind::kListIndex), verbact::kRunVerb, 0,
     {}, cmdtable::rules(verbstate::kVerbList)},
};
