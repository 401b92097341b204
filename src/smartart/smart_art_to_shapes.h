// Converting the selected SmartArt graphic into plain shapes.
#pragma once
#include "host/export_macro.h"
#include "smartart/smart_art_command_base.h"

class ZCommand_SmartArtToShapes : public ZCommandSmartArtBase {
public:
    // 1 when a step of the conversion failed and it was rolled back.
    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
};

// The module's single handler, built on the first call.
DGUIL_EXPORT ICommandHandle* getCmdSmartArtToShapes();

// The conversion's undo step.
inline constexpr cmdtable::Row kSmartArtToShapesRows[] = {
    {0, cmdtable::regs(), 1, 0, cmdtable::caption("_vux_SmartArtToShapes", "Convert SmartArt graphics to shapes")},
};
