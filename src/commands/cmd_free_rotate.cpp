#include "commands/cmd_free_rotate.h"

#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "tools/free_rotation.h"

HRESULT _DgCmdFreeRotate(AbstractLayerControl* layer) {
    LayerUilControl* uil = layer ? layer->getUilControl() : nullptr;
    if (!uil) return status::kFail;
    using Tool = zbase::ZComObject<ZFreeRotation, zbase::ZMultiThreadModel>;
    Tool* tool = nullptr;
    if (FAILED(Tool::CreateInstance(&tool)) || !tool) return status::kFail;
    tool->Init(uil->getLayerControl());
    tool->InitShapeTreeCtrl(dynamic_cast<drawing::ShapeTreeControl*>(layer));
    HRESULT hr = uil->PushFilterUil(tool);
    if (SUCCEEDED(hr)) hr = tool->Initialize();
    tool->Release();
    return hr;
}
