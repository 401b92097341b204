// The shape-selection commands: one handler for the module.
#pragma once
#include "commands/cmd_handle_base.h"
#include "commands/shape_cmd_undo_name.h"

namespace oldapi { struct VuxShapeRange; }

class ZCmdShapeSelection : public ZCmdHandleBase {
public:
    ZCmdShapeSelection() = default;
    ZCmdShapeSelection(const ZCmdShapeSelection&) = default;
    ZCmdShapeSelection& operator=(const ZCmdShapeSelection&) = default;
    ~ZCmdShapeSelection() override = default;

    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // Picks the range's format up and arms the format painter with it; the
    // armed painter's command again, without keep-armed, disarms it.
    HRESULT OnFormatPainter(IZApplication* app, uint32_t id, OLECMDEXECOPT opt, oldapi::VuxShapeRange* range);
    // The crop tool on the selected shapes: 1 (S_FALSE) and no tool for an empty range.
    HRESULT OnCropPicture(IZApplication* app);
    // Point editing of the first selected shape: the filter goes onto the layer.
    HRESULT OnEditPoint(IZApplication* app);

private:
    // The layer's selection, with a reference.
    HRESULT _GetSelection(IZSelection** out);
};

// The module's single shape-selection handler, built on first use.
ZCmdShapeSelection& getCmdShapeSelection();
