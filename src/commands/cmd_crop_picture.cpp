#include "commands/cmd_crop_picture.h"

#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "tools/crop_picture.h"

HRESULT _DgCmdCropPicture(AbstractLayerControl* layer) {
    LayerUilControl* uil = layer ? layer->getUilControl() : nullptr;
    if (!uil) return status::kFail;
    using Tool = zbase::ZComObject<ZCropPicture, zbase::ZMultiThreadModel>;
    Tool* tool = nullptr;
    if (FAILED(Tool::CreateInstance(&tool)) || !tool) return status::kFail;
    tool->Init(uil->getLayerControl());
    tool->InitShapeTreeCtrl(dynamic_cast<drawing::ShapeTreeControl*>(layer));
    HRESULT hr = uil->PushFilterUil(tool);
    if (SUCCEEDED(hr)) {
        hr = tool->Initialize();
        // Without its one picture the tool has nothing to show: it leaves the layer at once.
        if (FAILED(hr)) uil->RemoveFilterUil(tool);
    }
    tool->Release();
    return hr;
}
