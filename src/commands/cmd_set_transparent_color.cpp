#include "commands/cmd_set_transparent_color.h"

#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "tools/set_transparent_color.h"

HRESULT _DgCmdSetTransparentColor(AbstractLayerControl* layer, bool locked) {
    LayerUilControl* uil = layer ? layer->getUilControl() : nullptr;
    if (!uil) return status::kFail;
    using Tool = zbase::ZComObject<ZSetTransparentColor, zbase::ZMultiThreadModel>;
    Tool* tool = nullptr;
    if (FAILED(Tool::CreateInstance(&tool)) || !tool) return status::kFail;
    tool->Init(uil->getLayerControl());
    tool->InitShapeTreeCtrl(dynamic_cast<drawing::ShapeTreeControl*>(layer));
    HRESULT hr = uil->PushFilterUil(tool);
    if (SUCCEEDED(hr)) hr = tool->Initialize(locked ? 1 : 0);
    tool->Release();
    return hr;
}
