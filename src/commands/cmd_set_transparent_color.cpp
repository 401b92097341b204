/*
 * Starts the transparent-colour tool through the shared picture-tool starter; the lambda carries
 * the locked flag into Initialize as 1 or 0.
 */
#include "commands/cmd_set_transparent_color.h"

#include "commands/picture_tool_start.h"
#include "tools/set_transparent_color.h"

HRESULT _DgCmdSetTransparentColor(AbstractLayerControl* layer, bool locked) {
    return startPictureTool<ZSetTransparentColor>(
        layer, [locked](ZSetTransparentColor* tool, LayerUilControl*) { return tool->Initialize(locked ? 1 : 0); });
}
