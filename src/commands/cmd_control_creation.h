// The control menu of the drawing layer: design mode, control properties and
// the ActiveX, form and script control buttons.
#pragma once
#include <QStringList>

#include "frame/cmd_handle_base.h"
#include "bridges/ro_strings_impl.h"

class ZCmdControlCreation : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
    // The registered controls' names, for the control list (41140).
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
