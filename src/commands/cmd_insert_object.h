// Insertion of a new OLE object (command 42022) into the layer of the
// document's drawing part.
#pragma once
#include "frame/cmd_handle_base.h"

class ZCmdInsertObject : public ZCmdHandleBase {
public:
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

private:
    // The layer of the document's drawing part at the current position (may
    // be null); 0x80004005 without a document or a part container.
    HRESULT _targetLayer(AbstractLayerControl** out) const;
};

ZCmdInsertObject& getCmdInsertObject();
