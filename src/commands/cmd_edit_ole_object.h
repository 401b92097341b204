// The object menu of an embedded OLE object: its class's verbs as a
// submenu and the execution of one of them; and the lookups of the object
// the OLE commands act on.
#pragma once
#include <QString>
#include <vector>

#include "frame/cmd_handle_base.h"
#include "bridges/ro_strings_impl.h"
#include "host/ole_object.h"
#include "frame/cmd_table.h"
#include "commands/verb_menu_rows.h"
#include "host/command_ids.h"

class ZCmdEditOleObject : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    HRESULT GetStrings(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // The class's registered verbs: their names without the accelerator mark, and their numbers.
    HRESULT GetVerbList(const CLSID& clsid);
    // 1 and the fixed caption for an object of the host's drawing program, else 0.
    static int32_t GetInstallInfo(IZObjectOpr* object, QString* caption);

protected:
    ZROStringsImpl m_verbCaptions;
    std::vector<int32_t> m_verbs;  // OLE verb numbers, in caption order
    int32_t m_verbsAvailable = 0;
};

ZCmdEditOleObject& getCmdEditOleObject();

// The object of the first record of the document's object list, with a reference.
HRESULT getActiveOleObject(IZApplication* app, IZObjectOpr** out);
// The embedded object (not a control) of the selection's single shape, with a reference.
HRESULT getSelectedOleObject(IZApplication* app, IZObjectOpr** out);
// Without the first "&" (a menu's accelerator mark).
QString stripAmpersand(const QString& text);
// Appends the verbs with a name from the enumerator to the captions and numbers.
void appendVerbs(IEnumOLEVERB* verbs, QStringList* captions, std::vector<int32_t>* numbers);
// The translated word for "Object".
QString oleObjectWord();

// The object menu and its verb list: one row per command, its registrations in order.
inline constexpr cmdtable::Row kEditOleObjectRows[] = {
    {cmdid::kObjectMenu, cmdtable::regs(cmdkind::kCaption, cmdkind::kState, cmdkind::kExec), verbact::kNone, 0, {},
     cmdtable::rules(verbstate::kMenu)},
    {cmdid::kObjectVerbs, cmdtable::regs(cmdkind::kStringList, cmdkind::kExec, cmdkind::kListIndex), verbact::kRunVerb, 0,
     {}, cmdtable::rules(verbstate::kVerbList)},
};
