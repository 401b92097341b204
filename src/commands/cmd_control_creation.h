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
    // The state of the row's command once the common rules let it through.
    void _rowState(const cmdtable::Row& row, IZDocument* doc, IZShellService* services, ICommandItem* item);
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

// When the host lets a control command run (the row's action): else it is
// taken and nothing happens. Every command that runs goes to _DgCmdControlCreation.
namespace ctlgate {
enum : uint8_t {
    kNone,    // not this handler's to run
    kDesign,  // a shell, and the host's own controls or the macro policy
    kMacros,  // the macro policy
    kScript,  // the host's script controls, their editor not shielded
};
}  // namespace ctlgate

// The control commands' state rules. Every rule but the count's and the
// script controls' disables the item where the menu needs the macro
// environment the UI language lacks.
namespace ctlstate {
enum : uint8_t {
    kNone,
    kDesignMode,
    kProperties,
    kViewCode,
    kActiveX,       // shown unless the host has its own controls, checked while armed
    kList,
    kCount,         // the number of controls as text
    kFormControl,   // checked while armed
    kFormatControl, // the selection is form controls of one kind
    kScript,        // shown with the host's own controls, checked while armed
};
}  // namespace ctlstate

namespace ctlrows {
using cmdkind::kCaption;
using cmdkind::kExec;
using cmdkind::kListIndex;
using cmdkind::kSecondCaption;
using cmdkind::kState;
using cmdkind::kStringList;
using cmdkind::kToggle;
using cmdtable::regs;
using cmdtable::rules;


// The control menu and control buttons: one row per command, its registrations in order.
inline constexpr cmdtable::Row kControlCreationRows[] = {
    // clang-format off
    {cmdid::kDesignMode, regs(kExec, kToggle, kState, kSecondCaption, kCaption), ctlgate::kDesign, 0, {},
     rules(ctlstate::kDesignMode)},
    {cmdid::kControlProperties, regs(kExec, kState), ctlgate::kDesign, 0, {}, rules(ctlstate::kProperties)},
    {cmdid::kViewCode, regs(kExec, kToggle, kState), ctlgate::kDesign, 0, {}, rules(ctlstate::kViewCode)},
    {cmdid::kFirstActiveXControl, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kActiveXTextBox, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kActiveXCommandButton, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kActiveXOptionButton, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kActiveXListBox, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kActiveXComboBox, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kActiveXToggleButton, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kActiveXSpinButton, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kActiveXScrollBar, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kActiveXLabel, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kLastActiveXControl, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kMoreControls, regs(kExec), ctlgate::kMacros, 0, {}, rules(ctlstate::kActiveX)},
    {cmdid::kControlList, regs(kStringList, kListIndex, kExec), ctlgate::kMacros, 0, {}, rules(ctlstate::kList)},
    {cmdid::kControlCount, regs(kCaption, kExec), ctlgate::kNone, 0, {}, rules(ctlstate::kCount)},
    {cmdid::kFirstFormControl, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kFormControl)},
    {cmdid::kFormControl3, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kFormControl)},
    {cmdid::kFormControl2, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kFormControl)},
    {cmdid::kFormControl4, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kFormControl)},
    {cmdid::kFormControl5, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kFormControl)},
    {cmdid::kFormControl6, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kFormControl)},
    {cmdid::kFormControl7, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kFormControl)},
    {cmdid::kFormControl8, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kFormControl)},
    {cmdid::kLastFormControl, regs(kExec, kToggle), ctlgate::kMacros, 0, {}, rules(ctlstate::kFormControl)},
    {cmdid::kFormatControl, regs(kExec), ctlgate::kMacros, 0, {}, rules(ctlstate::kFormatControl)},
    {cmdid::kFirstScriptControl, regs(kExec, kToggle), ctlgate::kScript, 0, {}, rules(ctlstate::kScript)},
    {cmdid::kScriptControl2, regs(kExec, kToggle), ctlgate::kScript, 0, {}, rules(ctlstate::kScript)},
    {cmdid::kScriptControl3, regs(kExec, kToggle), ctlgate::kScript, 0, {}, rules(ctlstate::kScript)},
    {cmdid::kScriptControl4, regs(kExec, kToggle), ctlgate::kScript, 0, {}, rules(ctlstate::kScript)},
    {cmdid::kScriptControl5, regs(kExec, kToggle), ctlgate::kScript, 0, {}, rules(ctlstate::kScript)},
    {cmdid::kScriptControl6, regs(kExec, kToggle), ctlgate::kScript, 0, {}, rules(ctlstate::kScript)},
    {cmdid::kScriptControl7, regs(kExec, kToggle), ctlgate::kScript, 0, {}, rules(ctlstate::kScript)},
    {cmdid::kScriptControl8, regs(kExec, kToggle), ctlgate::kScript, 0, {}, rules(ctlstate::kScript)},
    {cmdid::kScriptControl9, regs(kExec, kToggle), ctlgate::kScript, 0, {}, rules(ctlstate::kScript)},
    {cmdid::kLastScriptControl, regs(kExec, kToggle), ctlgate::kScript, 0, {}, rules(ctlstate::kScript)},
    // clang-format on
};
}  // namespace ctlrows

using ctlrows::kControlCreationRows;
