// The control menu of the drawing layer: design mode, control properties and
// the ActiveX, form and script control buttons.
#pragma once
#include <QStringList>

#include "frame/cmd_handle_base.h"
#include "bridges/ro_strings_impl.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

class ZCmdControlCreation : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // The registered controls' names, for the control list.
    HRESULT GetStrings(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // The names are listed again at the next query.
    HRESULT ClearControlList();
    // Lists the registered controls into names and getControlListIds, sorted
    // by name; count gets the number of controls the registry gave.
    static void GetControlList(QStringList& names, int32_t* count);
    // The design-mode item: checked and captioned "Exit Design Mode" in design
    // mode; disabled without a document.
    static void CTB_DesignMode_Get(IZDocument* doc, ICommandItem* item);

protected:
    ZROStringsImpl m_controlNames;  // display names of the registered controls, sorted

private:
    friend ZCmdControlCreation& getCmdControlCreation();
    void _clearControlNames();
    void _listWhenEmpty();
    void _activeXState(uint32_t id, IZDocument* doc, IZShellService* services, ICommandItem* item);
};

// The first call starts the handler with no control names.
ZCmdControlCreation& getCmdControlCreation();

// The control buttons' bodies: ends the armed format painter and creation
// tool and arms the common creation tool with the button's control (after
// the host has readied the active view); design mode, properties, code
// view and format control; 0x20001 for another command.
HRESULT _DgCmdControlCreation(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                              IZApplication* app, AbstractLayerControl* layer);

// The class identifiers of the registered controls, at the index of each
// control's name in the control list.
QStringList& getControlListIds();

// The control menu and control buttons: one row per command, its registrations in order.
inline constexpr cmdtable::Row kControlCreationRows[] = {
    {cmdid::kDesignMode,
     cmdtable::regs(cmdkind::kExec, cmdkind::kToggle, cmdkind::kState, cmdkind::kSecondCaption, cmdkind::kCaption)},
    {cmdid::kControlProperties, cmdtable::regs(cmdkind::kExec, cmdkind::kState)},
    {cmdid::kViewCode, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle, cmdkind::kState)},
    {cmdid::kFirstActiveXControl, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kActiveXTextBox, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kActiveXCommandButton, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kActiveXOptionButton, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kActiveXListBox, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kActiveXComboBox, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kActiveXToggleButton, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kActiveXSpinButton, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kActiveXScrollBar, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kActiveXLabel, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kLastActiveXControl, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kMoreControls, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kControlList, cmdtable::regs(cmdkind::kStringList, cmdkind::kListIndex, cmdkind::kExec)},
    {cmdid::kControlCount, cmdtable::regs(cmdkind::kCaption, cmdkind::kExec)},
    {cmdid::kFirstFormControl, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kFormControl3, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kFormControl2, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kFormControl4, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kFormControl5, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kFormControl6, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kFormControl7, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kFormControl8, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kLastFormControl, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kFormatControl, cmdtable::regs(cmdkind::kExec)},
    {cmdid::kFirstScriptControl, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kScriptControl2, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kScriptControl3, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kScriptControl4, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kScriptControl5, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kScriptControl6, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kScriptControl7, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kScriptControl8, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kScriptControl9, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
    {cmdid::kLastScriptControl, cmdtable::regs(cmdkind::kExec, cmdkind::kToggle)},
};
