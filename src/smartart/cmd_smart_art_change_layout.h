// Node relations, right-to-left and the organisation-chart layouts of a SmartArt graphic (commands 41242-41251).
#pragma once
#include "frame/cmd_handle_base.h"

class ZCmdSmartArtChangeLayout : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;
};

// The module's single handler, built on the first call.
ICommandHandle* getCmdSmartArtChangeLayout();
