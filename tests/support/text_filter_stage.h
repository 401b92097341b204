// A text edit filter of a test's own kind on a frame's text-frame layer: a
// layer control of its own with the filter pushed, and the layer handing it
// out as its text edit filter, as the library's creator does for its own.
#pragma once
#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"

namespace support {

// A drawing layer brought up with the library's layer-control creators and
// a text box "t" (frame 1500,1500 3000x1500) with a text frame and no text.
inline HRESULT bringUpTextBox(hostsim::Host& host, int* id) {
    HRESULT hr = bringUpLayer(host);
    if (hr == 0) hr = _dguil_AddUilControlCreators(&host.controlFactory);
    if (hr != 0) return hr;
    hostsim::Shape s;
    s.name = QStringLiteral("t");
    s.type = hostsim::shapetype::kTextbox;
    s.frame = QRectF(1500, 1500, 3000, 1500);
    s.props.insert(QStringLiteral("textframe"), 1);
    *id = host.model.add(s).id;
    return 0;
}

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
