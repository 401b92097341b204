// The alignment reference commands: align relative to the selected objects,
// to the page or to a reference object.
#pragma once
#include "commands/cmd_handle_base.h"

class ZCmdAlignControlType : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

class ZCmdNormalAlignControl : public ZCmdAlignControlType {};

class ZCmdReferenceObjectAlignControl : public ZCmdAlignControlType {};

class ZCmdRelativeToPage : public ZCmdAlignControlType {};

ZCmdNormalAlignControl& getCmdNormalAlignControl();
ZCmdReferenceObjectAlignControl& getCmdReferenceObjectAlignControl();
ZCmdRelativeToPage& getCmdRelativeToPage();
