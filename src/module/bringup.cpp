// The exported bring-up of a drawing layer. Every handler made here is bound
// to its layer, handed to the layer control, which keeps its own reference,
// and released: from then on the layer control decides how long it lives.
#include "commands/dg_effects_cmds.h"
#include "create/add_signature_filter.h"
#include "create/common_create_filter.h"
#include "create/create_callout_filter.h"
#include "create/create_connector_filter.h"
#include "create/create_curve_filter.h"
#include "create/create_free_curve_filter.h"
#include "create/create_line_filter.h"
#include "create/create_polygon_filter.h"
#include "create/create_share_info_factories.h"
#include "create/create_textbox_filter.h"
#include "frame/fmt_painter_share_info.h"
#include "frame/text_fmt_painter_share_info.h"
#include "frame/format_painter.h"
#include "frame/select_tool.h"
#include "frame/select_tool_share_info.h"
#include "frame/shape_edit.h"
#include "host/layer_uil_control.h"
#include "module/creation_lookups_impl.h"
#include "module/exports.h"
#include "text/dg_tx_cmds_shape_tree.h"
#include "tools/shape_equidistant.h"

namespace {

template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

// Creates a handler whose services keep the layer as their shape-tree control.
template <class T>
HRESULT _createLegacy(AbstractLayerControl* layer, Obj<T>** out) {
    HRESULT hr = Obj<T>::CreateInstance(out);
    if (FAILED(hr)) return hr;
    (*out)->Init(layer);
    (*out)->InitShapeTreeCtrl(dynamic_cast<drawing::ShapeTreeControl*>(layer));
    return hr;
}

// Creates, binds and pushes one creation filter.
template <class T>
HRESULT _pushCreateFilter(drawing::IDrawingUilHostLayer* hostLayer, LayerUilControl* control) {
    Obj<T>* filter = nullptr;
    HRESULT hr = Obj<T>::CreateInstance(&filter);
    if (FAILED(hr)) return hr;
    AbstractLayerControl* layer = control->getLayerControl();
    filter->Init(layer);
    filter->InitHost(hostLayer, layer);
    hr = control->PushHookFilterUil(filter);
    filter->Release();
    return hr;
}

// The painters' records, made by the filter manager on their first request:
// the shape format painter's and the one the text format painters share.
void _registerPainterRecord(LayerUilControl* control) {
    AbstractLayerControl* layer = control->getLayerControl();
    GlobalFilterMgr* mgr = layer ? layer->getGlobalFilterMgr() : nullptr;
    FmtPainterShareInfo::registerFactory(mgr);
    TextFmtPainterShareInfo::registerFactory(mgr);
}

using PushCreateFilter = HRESULT (*)(drawing::IDrawingUilHostLayer*, LayerUilControl*);

// Push order; the signature filter is last.
constexpr PushCreateFilter kCreateFilters[] = {
    &_pushCreateFilter<ZCommonCreateFilter>,    &_pushCreateFilter<ZCreatePolygonFilter>,
    &_pushCreateFilter<ZCreateFreeCurveFilter>, &_pushCreateFilter<ZCreateCurveFilter>,
    &_pushCreateFilter<ZCreateTextboxFilter>,   &_pushCreateFilter<ZCreateConnectorFilter>,
    &_pushCreateFilter<ZCreateLineFilter>,      &_pushCreateFilter<ZCreateCalloutFilter>,
    &_pushCreateFilter<ZAddSignatureFilter>,
};

}  // namespace

extern "C" HRESULT _Dg_InitializeUilGbl(ICommandDispatcher* dispatcher, void*) {
    if (!dispatcher) return status::kInvalidArg;
    return _Dg_RegisterCommands(dispatcher);
}

extern "C" HRESULT _Dg_InitializeUil(void*, LayerUilControl* control) {
    if (!control) return status::kFail;
    _Dg_RegisterLocalUils(control, nullptr);

    Obj<ZShapeEdit>* shapeEdit = nullptr;
    if (SUCCEEDED(_createLegacy(control->getLayerControl(), &shapeEdit))) control->SetSelectionUil(shapeEdit);

    _registerPainterRecord(control);
    Obj<ZFormatPainter>* painter = nullptr;
    if (SUCCEEDED(_createLegacy(control->getLayerControl(), &painter))) control->PushHookFilterUil(painter);

    if (painter) painter->Release();
    if (shapeEdit) shapeEdit->Release();
    return status::S_OK_;
}

extern "C" HRESULT _Dg_RegisterSelectTool(LayerUilControl* control, const int32_t* options) {
    if (!control) return status::kFail;
    // The tool's switch, made by the filter manager on its first request.
    if (GlobalFilterMgr* mgr = control->getLayerControl() ? control->getLayerControl()->getGlobalFilterMgr() : nullptr)
        mgr->registerShareInfoFactory(SelecttoolShareInfo::kType, [] { return new SelecttoolShareInfo; });
    Obj<ZSelectTool>* tool = nullptr;
    HRESULT hr = _createLegacy(control->getLayerControl(), &tool);
    if (FAILED(hr)) return hr;
    if (options) tool->setOptions(options);
    hr = control->PushHookFilterUil(tool);
    tool->Release();
    return hr;
}

extern "C" HRESULT _Dg_RegisterFormatPainterFilter(LayerUilControl* control) {
    if (!control) return status::kFail;
    _registerPainterRecord(control);
    Obj<ZFormatPainter>* painter = nullptr;
    HRESULT hr = _createLegacy(control->getLayerControl(), &painter);
    if (FAILED(hr)) return hr;
    hr = control->PushHookFilterUil(painter);
    painter->Release();
    return hr;
}

// A null host layer is stored as it is: the filters then have no shape-tree control.
extern "C" HRESULT _Dg_RegisterCreateHookFilter(drawing::IDrawingUilHostLayer* hostLayer, LayerUilControl* control) {
    if (!control) return status::kFail;
    // The filters' records, made by the filter manager on their first request.
    AbstractLayerControl* layer = control->getLayerControl();
    registerCreateShareInfoFactories(layer ? layer->getGlobalFilterMgr() : nullptr);
    setCreationLookups(&moduleCreationLookups());
    HRESULT hr = status::S_OK_;
    for (PushCreateFilter push : kCreateFilters) hr = push(hostLayer, control);
    return hr;
}

extern "C" HRESULT _DgCreateEquidistantUil(drawing::ShapeTreeControl* control, IZMsgHandler** out) {
    if (!out) return status::kInvalidArg;
    *out = nullptr;
    Obj<ZShapeEquidistant>* tool = nullptr;
    HRESULT hr = _createLegacy(control, &tool);
    if (FAILED(hr)) return hr;
    *out = tool;  // the caller takes the creation reference
    return status::S_OK_;
}

extern "C" HRESULT _initUilControl_ShapeTreeControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                      drawing::ZDgTxCmds_ShapeTree* txCmds,
                                                      ZDgEffectsCmds* effectsCmds) {
    if (!control) return status::S_OK_;

    // One shared set serves every layer brought up without its own.
    if (!txCmds) {
        static drawing::ZDgTxCmds_ShapeTree s_txCmds;
        txCmds = &s_txCmds;
    }
    txCmds->RegisterTo(control);
    if (!effectsCmds) {
        static ZDgEffectsCmds s_effectsCmds;
        effectsCmds = &s_effectsCmds;
    }
    effectsCmds->RegisterTo(control);

    if (FAILED(_Dg_InitializeUilGbl(control->getCmdDispatch(), layer ? layer->layerCookie() : nullptr)))
        return status::S_OK_;
    _Dg_InitializeUil(nullptr, control);
    _Dg_RegisterSelectTool(control, nullptr);

    IZMouseLocalUils* registry = nullptr;
    control->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (registry) {
        drawing::_RegisterDrawingCursor(registry);
        registry->Release();
    }
    return status::S_OK_;
}
