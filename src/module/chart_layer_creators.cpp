// The creators of a chart's layer controls and the exported set-ups they run.
// Each creator builds a default control bound to its layer and installs that
// kind of layer's handlers and local tools. Every object made here is handed
// to the control or its registry, which keep their own references, and
// released. A parent layer of the bare type leaves the chart's element tree,
// its text frames and its user-shape tree without handlers.
#include <iterator>

#include "chart/chart_command_handle.h"
#include "chart/chart_effect_cmds.h"
#include "chart/chart_layer_selection_handler.h"
#include "chart/chart_local_tools.h"
#include "chart/chart_selection_handler.h"
#include "chart/chart_dg_tx_cmds.h"
#include "chart/chart_text_cmds.h"
#include "chart/chart_text_edit_filter.h"
#include "host/chart_layers.h"
#include "host/default_layer_uil_control.h"
#include "host/uil_control_factory.h"
#include "module/exports.h"
#include "module/layer_control_kit.h"

namespace {

using layerkit::CreatorRow;

// A null layer and a layer with no parent both give false, so such a layer is set up like one
// inside a chart. This is not the opposite of _underChartParent: without a parent both tests are
// false.
bool _underBareParent(AbstractLayerControl* layer) {
    AbstractLayerControl* parent = layer ? layer->parentLayer() : nullptr;
    return parent && parent->layerType() == chart::layerkind::kBareParent;
}

// Needs a parent that exists and is not of the bare kind. A parentless user-shape tree therefore
// gets no handlers, while a parentless element tree or text frame, tested with _underBareParent,
// does get them.
bool _underChartParent(AbstractLayerControl* layer) {
    AbstractLayerControl* parent = layer ? layer->parentLayer() : nullptr;
    return parent && parent->layerType() != chart::layerkind::kBareParent;
}

// The body parts of elements a press drags, and the eight handles of a selected legend, plot area or label.
constexpr uint32_t kMoveHits[] = {0x60002, 0x60003, 0x60005, 0x6000A, 0x60011, 0x6000D, 0x60009, 0x60016, 0x60021};
// The low 16 bits run from 0x19 to 0x20, that is 25 to 32, the same numbers as the parts 25 to 32
// in kElementCursors. A handle added here needs its cursor row there as well.
constexpr uint32_t kResizeHits[] = {0x60019, 0x6001A, 0x6001B, 0x6001C, 0x6001D, 0x6001E, 0x6001F, 0x60020};

// One RegisterCursor call. The part is the short number, not the 0x6xxxx code under which the move
// and resize handlers are registered.
struct CursorRow {
    uint32_t part;  // the part code itself: the selection handler looks cursors up by part
    int cursor;
};

// Handles whose numbers differ by four share a cursor: 27 and 31 take 16, 25 and 29 take 15. Part
// 33 matches the move code 0x60021, and part 34 has a cursor here but no code in either hit table.
constexpr CursorRow kElementCursors[] = {
    {27, 16}, {31, 16}, {25, 15}, {29, 15}, {26, 13}, {30, 13}, {28, 14}, {32, 14}, {33, 2}, {34, 102},
};

// ---- set-ups by kind ------------------------------------------------------------

void _setUpChart(AbstractLayerControl* layer, DefaultLayerUilControl* control) {
    // The two nulls select the chart's default text and effect commands; true also brings in the
    // shared drawing commands and the creation filters.
    _initUilControl_ZCTLayerControl(layer, control, nullptr, nullptr, true);
}

// The element tree's set-up leaves its two command arguments unnamed and unused, so the nulls
// passed here choose nothing.
void _setUpElementTree(AbstractLayerControl* layer, DefaultLayerUilControl* control) {
    _initUilControl_ZCTShapeTreeControl(layer, control, nullptr, nullptr);
}

// The null filter makes the set-up install a ChartTextEditFilter of its own, provided the frame
// allows one.
void _setUpChartText(AbstractLayerControl* layer, DefaultLayerUilControl* control) {
    _initUilControl_ZCTTextFrameControl(layer, control, nullptr);
}

// Gives the plain kind a row in kChartCreators like the others, with no handlers to install.
void _setUpNothing(AbstractLayerControl*, DefaultLayerUilControl*) {}

// User shapes drawn on a chart take the chart's own shape-tree text commands.
void _setUpUserShapeTree(AbstractLayerControl* layer, DefaultLayerUilControl* control) {
    // Passing the chart's text commands keeps _initUilControl_ShapeTreeControl from using its own
    // shared set; the null effects argument still selects the shared effects commands.
    if (_underChartParent(layer))
        _initUilControl_ShapeTreeControl(layer, control, &chart::defaultChartUserDgTxCmds(), nullptr);
}

// The parent is not tested here, so the filter is installed whatever kind of layer the user-shape
// text sits under.
void _setUpUserShapeText(AbstractLayerControl* layer, DefaultLayerUilControl* control) {
    layerkit::installTextEditFilter<chart::ZCTUserTextEditFilter>(layer, control);
}

// The set-up is a template argument, so each kind gets a plain function pointer that fits in a
// constexpr CreatorRow and carries no state.
template <void (*SetUp)(AbstractLayerControl*, DefaultLayerUilControl*)>
constexpr layerkit::Creator _create = &layerkit::create<DefaultLayerUilControl, SetUp>;

// Registration order.
constexpr CreatorRow kChartCreators[] = {
    {chart::layerkind::kChart, _create<&_setUpChart>},
    {chart::layerkind::kElementTree, _create<&_setUpElementTree>},
    {chart::layerkind::kChartText, _create<&_setUpChartText>},
    {chart::layerkind::kPlain, _create<&_setUpNothing>},
    {chart::layerkind::kUserShapeTree, _create<&_setUpUserShapeTree>},
    {chart::layerkind::kUserShapeText, _create<&_setUpUserShapeText>},
};

}  // namespace

extern "C" HRESULT _chartuil_AddUilControlCreators(IZUilControlFactory* factory) {
    if (!factory) return status::kInvalidArg;
    for (const CreatorRow& row : kChartCreators) factory->registerCreator(row.kind, row.creator);
    return status::S_OK_;
}

extern "C" HRESULT _initUilControl_ZCTLayerControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                   chart::ZCTTextCmds* textCmds, chart::ZCTEffectCmds* effectCmds,
                                                   bool registerDrawing) {
    // A missing control counts as nothing to do, not as a failure.
    if (!control) return status::S_OK_;
    auto* handler = layerkit::createBound<chart::ZCTLayerSelectionHandler>(layer);
    // A handler that could not be made is skipped, and the commands below are still registered.
    if (handler) control->SetSelectionUil(handler);
    (textCmds ? *textCmds : chart::defaultChartTextCmds()).RegisterTo(control);
    (effectCmds ? *effectCmds : chart::defaultChartEffectCmds()).RegisterTo(control);
    ICommandDispatcher* dispatcher = control->getCmdDispatch();
    IZDocument* document = layer ? layer->getDocument() : nullptr;
    chart::registerChartCommands(dispatcher, document);
    chart::registerChartBaseDrawingCommands(dispatcher, document);
    // registerDrawing governs two things: these shared commands and, below, the creation filters.
    if (registerDrawing) chart::registerChartSharedDrawingCommands(dispatcher, document);
    if (registerDrawing) {
        // The cast gives null for a null layer or one that is not a ZCTChartLayer. The filters are
        // then still pushed, but without a shape-tree control.
        auto* chartLayer = dynamic_cast<chart::ZCTChartLayer*>(layer);
        _Dg_RegisterCreateHookFilter(chartLayer ? chartLayer->drawingHostLayer() : nullptr, control);
    }
    if (handler) handler->Release();
    return status::S_OK_;
}

extern "C" HRESULT _initUilControl_ZCTShapeTreeControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                       drawing::ZDgTxCmds_ShapeTree*, ZDgEffectsCmds*) {
    // Both cases return success with the control untouched. The test on the parent comes before
    // anything is created, so there is nothing to release.
    if (!control || _underBareParent(layer)) return status::S_OK_;
    auto* selection = layerkit::createBound<chart::ZCTSelectionHandler>(layer);
    if (selection) control->SetSelectionUil(selection);
    auto* move = layerkit::createBound<chart::ZCTMoveHandler>(layer);
    auto* resize = layerkit::createBound<chart::ZCTResizeHandler>(layer);

    // Starts as null because the result of GetInterface is not looked at: the pointer alone tells
    // whether the control has a registry.
    IZMouseLocalUils* registry = nullptr;
    control->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (registry) {
        // A single move handler serves all nine codes, and a single resize handler the eight
        // others. Either may be missing without stopping the other.
        if (move)
            for (uint32_t code : kMoveHits) registry->RegisterLocalUil(code, move);
        if (resize)
            for (uint32_t code : kResizeHits) registry->RegisterLocalUil(code, resize);
        // Cursors do not depend on the handlers and are registered even when move or resize is
        // null.
        for (const CursorRow& row : kElementCursors) registry->RegisterCursor(row.part, row.cursor);
        registry->Release();
    }
    // The creation references are dropped only after registration. If there was no registry,
    // nothing here has passed on move or resize, and these calls give up the references held on
    // them.
    if (resize) resize->Release();
    if (move) move->Release();
    if (selection) selection->Release();
    return status::S_OK_;
}

extern "C" HRESULT _initUilControl_ZCTTextFrameControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                       IZTextEditFilter* filter) {
    if (!control || _underBareParent(layer)) return status::S_OK_;
    // Comes before the test of the frame below, so a frame that refuses a text edit filter still
    // has its commands.
    chart::defaultChartDgTxCmds().RegisterTo(control);
    auto* frame = dynamic_cast<chart::ZCTTextFrameControl*>(layer);
    // A layer that is not a ZCTTextFrameControl leaves frame null, skips this test and goes on to
    // get a filter.
    if (frame && !frame->allowsTextEditFilter()) return status::S_OK_;
    if (filter) {
        // The caller's filter takes the place of the default one. It is set on the layer itself,
        // not through the control, and a layer of another type is left as it is.
        if (auto* textLayer = dynamic_cast<drawing::TextFrameLayerControl*>(layer)) textLayer->setTextEditFilter(filter);
        return status::S_OK_;
    }
    layerkit::installTextEditFilter<chart::ChartTextEditFilter>(layer, control);
    return status::S_OK_;
}

extern "C" HRESULT _initUilControl_ZCTUserShapeTreeControl(AbstractLayerControl* layer, LayerUilControl* control,
                                                           drawing::ZDgTxCmds_ShapeTree* txCmds,
                                                           ZDgEffectsCmds* effectsCmds) {
    // Applies the same parent test as _setUpUserShapeTree but passes on the caller's command sets,
    // where null means the shared ones. A null control is handled by the called function, which
    // then does nothing.
    if (_underChartParent(layer)) _initUilControl_ShapeTreeControl(layer, control, txCmds, effectsCmds);
    return status::S_OK_;
}
