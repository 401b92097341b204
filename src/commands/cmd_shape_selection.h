// The shape-selection commands: one handler for the module.
#pragma once
#include "commands/cmd_handle_base.h"

class ZCmdShapeSelection : public ZCmdHandleBase {
public:
    ZCmdShapeSelection() = default;
    ZCmdShapeSelection(const ZCmdShapeSelection&) = default;
    ZCmdShapeSelection& operator=(const ZCmdShapeSelection&) = default;
    ~ZCmdShapeSelection() override = default;

    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The module's single shape-selection handler, built on first use.
ZCmdShapeSelection& getCmdShapeSelection();
