// The host's bring-up of a drawing layer in a stand-in host, through the
// library's exported functions. No test framework here: the bench uses it too.
#pragma once
#include "hostsim/hostsim.h"
#include "module/exports.h"

namespace support {

enum class BringUp {
    // The layer's handlers, local tools, cursors and commands.
    kHandlers,
    // Those, then the creation filters and their commands: a whole drawing layer.
    kDrawingLayer,
};

// The first failure, else 0.
inline HRESULT bringUpLayer(hostsim::Host& host, BringUp what = BringUp::kDrawingLayer) {
    HRESULT hr = _initUilControl_ShapeTreeControl(&host.layer, &host.uil, nullptr, nullptr);
    if (FAILED(hr) || what == BringUp::kHandlers) return hr;
    hr = _Dg_RegisterCreateHookFilter(&host.hostLayer, &host.uil);
    if (FAILED(hr)) return hr;
    ICommandDispatcherEx* dispatcher = host.uil.getCmdDispatch();
    return dispatcher ? _Dg_RegisterCreateHookFilterCmd(dispatcher) : status::S_OK_;
}

// Makes a handler of class Handler (a subclass of the selection handler, say)
// the layer's selection handler, as bring-up does with its own; the layer
// control keeps it. Null when it cannot be made.
template <class Handler>
Handler* installSelectionHandler(hostsim::Host& host) {
    zbase::ZComObject<Handler>* handler = nullptr;
    if (FAILED(zbase::ZComObject<Handler>::CreateInstance(&handler)) || !handler) return nullptr;
    handler->Init(&host.layer);
    handler->InitShapeTreeCtrl(&host.layer);
    host.uil.SetSelectionUil(handler);
    handler->Release();
    return handler;
}

}  // namespace support
