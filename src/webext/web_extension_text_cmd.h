// The font commands of a web extension being edited, registered on every
// web-extension layer's dispatcher. One instance serves them all.
#pragma once
#include "frame/cmd_handle_base.h"

class ZWebExtensionTextCmd : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // A control without a dispatcher gets nothing registered.
    void RegisterTo(LayerUilControl* control);
};
