// The control menu of the drawing layer: design mode, control properties and
// the ActiveX, form and script control buttons.
#pragma once
#include <QStringList>

#include "commands/cmd_handle_base.h"

class ZCmdControlCreation : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

protected:
    QStringList m_controlNames;  // display names of the registered controls, sorted

private:
    friend ZCmdControlCreation& getCmdControlCreation();
    void _clearControlNames();
};

// The first call starts the handler with no control names.
ZCmdControlCreation& getCmdControlCreation();

// The control buttons' bodies: ends the armed format painter and creation
// tool and arms the common creation tool with the button's control (after
// the host has readied the active view); 0x20001 for another command.
HRESULT _DgCmdControlCreation(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                              IZApplication* app, AbstractLayerControl* layer);

// The class identifiers of the registered controls, at the index of each
// control's name in the control list.
QStringList& getControlListIds();
