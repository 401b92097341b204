// The common start of the picture tools (crop, free rotation, transparent
// colour): each is pushed on the layer as its filter and then started.
#pragma once
#include "host/com.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/status.h"

// `start` (the tool, the UIL control) starts the pushed tool; its status is the
// answer. The tool belongs to the UIL control once pushed.
template <class T, class Start>
HRESULT startPictureTool(AbstractLayerControl* layer, Start&& start) {
    // The host readies the layer for a tool of its own; its answer decides nothing.
    if (layer) layer->prepareToolStart();
    LayerUilControl* uil = layer ? layer->getUilControl() : nullptr;
    if (!uil) return status::kFail;
    using Tool = zbase::ZComObject<T, zbase::ZMultiThreadModel>;
    Tool* tool = nullptr;
    if (FAILED(Tool::CreateInstance(&tool)) || !tool) return status::kFail;
    tool->Init(uil->getLayerControl());
    tool->InitShapeTreeCtrl(dynamic_cast<drawing::ShapeTreeControl*>(layer));
    HRESULT hr = uil->PushFilterUil(tool);
    if (SUCCEEDED(hr)) hr = start(static_cast<T*>(tool), uil);
    tool->Release();
    return hr;
}
