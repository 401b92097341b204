#include "commands/cmd_crop_picture.h"

#include "commands/picture_tool_start.h"
#include "tools/crop_picture.h"

HRESULT _DgCmdCropPicture(AbstractLayerControl* layer) {
    return startPictureTool<ZCropPicture>(layer, [](ZCropPicture* tool, LayerUilControl* uil) {
        const HRESULT hr = tool->Initialize();
        // Without its one picture the tool has nothing to show: it leaves the layer at once.
        if (FAILED(hr)) uil->RemoveFilterUil(tool);
        return hr;
    });
}
