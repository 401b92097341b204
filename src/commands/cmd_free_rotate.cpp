/*
 * Starts the free-rotation mode by handing the tool's Initialize to the shared picture-tool
 * starter as its start step.
 */
#include "commands/cmd_free_rotate.h"

#include "commands/picture_tool_start.h"
#include "tools/free_rotation.h"

HRESULT _DgCmdFreeRotate(AbstractLayerControl* layer) {
    return startPictureTool<ZFreeRotation>(layer, [](ZFreeRotation* tool, LayerUilControl*) { return tool->Initialize(); });
}
