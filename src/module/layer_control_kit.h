// What every layer-control creator of the module is made of: the handler
// bound to its layer, the text edit filter of a text-frame layer, and the
// creator that builds a control, binds it and runs its kind's set-up.
#pragma once
#include "host/com.h"
#include "host/layer_uil_control.h"
#include "host/text_frame_layer.h"

namespace layerkit {

template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

// A handler bound to the layer; null when it cannot be made.
template <class T>
Obj<T>* createBound(AbstractLayerControl* layer) {
    Obj<T>* handler = nullptr;
    if (FAILED(Obj<T>::CreateInstance(&handler))) return nullptr;
    handler->Init(layer);
    return handler;
}

// The text edit filter of a text-frame layer: pushed as a hook filter and handed to the layer.
template <class Filter>
void installTextEditFilter(AbstractLayerControl* layer, LayerUilControl* control) {
    Obj<Filter>* filter = nullptr;
    if (FAILED(Obj<Filter>::CreateInstance(&filter))) return;
    filter->Init(control);
    control->PushHookFilterUil(filter);
    if (auto* frame = dynamic_cast<drawing::TextFrameLayerControl*>(layer)) frame->setTextEditFilter(filter);
    filter->Release();
}

// The common start of every creator. The control is handed out whatever its
// set-up installed.
template <class Control, void (*SetUp)(AbstractLayerControl*, Control*)>
HRESULT create(AbstractLayerControl* layer, LayerUilControl** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Obj<Control>* control = nullptr;
    const HRESULT hr = Obj<Control>::CreateInstance(&control);
    if (FAILED(hr)) return hr;
    control->Init(layer);
    SetUp(layer, control);
    *out = control;
    return status::S_OK_;
}

using Creator = HRESULT (*)(AbstractLayerControl*, LayerUilControl**);

struct CreatorRow {
    int kind;
    Creator creator;
};

}  // namespace layerkit
