// A text edit filter of a test's own kind on a frame's text-frame layer: a
// layer control of its own with the filter pushed, and the layer handing it
// out as its text edit filter, as the library's creator does for its own.
#pragma once
#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"

namespace support {

// The filter (held by the control and the layer), or null when one could not be made.
template <class Filter>
zbase::ZComObject<Filter, zbase::ZMultiThreadModel>* pushTextEditFilter(hostsim::TextFrameLayer* layer,
                                                                       zv_comptr<DefaultLayerUilControl>& control) {
    using Obj = zbase::ZComObject<Filter, zbase::ZMultiThreadModel>;
    zbase::ZComObject<DefaultLayerUilControl, zbase::ZMultiThreadModel>* c = nullptr;
    if (FAILED((zbase::ZComObject<DefaultLayerUilControl, zbase::ZMultiThreadModel>::CreateInstance(&c))))
        return nullptr;
    control = zv_comptr<DefaultLayerUilControl>::adopt(c);
    if (FAILED(c->Init(layer))) return nullptr;
    Obj* filter = nullptr;
    if (FAILED(Obj::CreateInstance(&filter))) return nullptr;
    filter->Init(c);
    c->PushHookFilterUil(filter);
    layer->setTextEditFilter(filter);
    filter->Release();
    return filter;
}

}  // namespace support
