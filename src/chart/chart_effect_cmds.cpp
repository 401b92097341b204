/*
 * Connects a chart to the effects commands in two stages. Compile-time tables fix which command
 * ids are registered, in which order and for which of exec and state; RegisterTo_Chart then goes
 * through them and asks the set for the handler behind each step. At run time the handlers find
 * their target through _selectedOrChart, so the answers follow the current selection and no
 * element is stored here. Colour state depends on the kind of that element, while the
 * more-settings commands look up three pane values by command id and pass them to the selection
 * handler.
 */
#include "chart/chart_effect_cmds.h"

#include "chart/chart_selection_handler.h"
#include "commands/dg_effects_cmd_rows.h"
#include "host/command_ids.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"

namespace chart {

namespace {

using cmdkind::kExec;
using cmdkind::kState;
using cmdtable::regs;

// The handlers the chart's effects registrations hand out.
namespace chartfx {
// Names a handler at compile time, before any command object exists; RegisterTo_Chart turns the
// value into the object.
enum Handler : uint8_t { kShapeEffects, kShapeStyles, kFontEffects, kFontStyles, kShapeColor, kMoreSetting };
}

// The six pane commands are listed for both exec and state, the last two for exec alone.
constexpr cmdtable::Row kMoreSettingRows[] = {
    {cmdid::kFormatPaneFill, regs(kExec, kState)},     {cmdid::kFormatPaneLine, regs(kExec, kState)},
    {cmdid::kFormatPanePicture, regs(kExec, kState)},  {cmdid::kFormatPaneTextFill, regs(kExec, kState)},
    {cmdid::kFormatPaneTextLine, regs(kExec, kState)}, {cmdid::kFormatPaneTextBox, regs(kExec, kState)},
    {cmdid::kFillEffects, regs(kExec)},                {cmdid::kMoreLines, regs(kExec)},
};

// Has to stay constexpr, as the count check and kChartEffectsRows are evaluated by the compiler.
// Five handlers take their rows from fxRowsOf and kMoreSetting has its own; a value outside the
// enum yields an empty table.
constexpr cmdtable::Table chartFxRowsOf(chartfx::Handler h) {
    switch (h) {
    case chartfx::kShapeEffects: return fxRowsOf(fxhandler::kShapeEffects);
    case chartfx::kShapeStyles: return fxRowsOf(fxhandler::kShapeStyles);
    case chartfx::kFontEffects: return fxRowsOf(fxhandler::kFontEffects);
    case chartfx::kFontStyles: return fxRowsOf(fxhandler::kFontStyles);
    case chartfx::kShapeColor: return fxRowsOf(fxhandler::kShapeColor);
    case chartfx::kMoreSetting: return cmdtable::table(kMoreSettingRows);
    }
    return {};
}

using ChartFxStep = cmdtable::Step<chartfx::Handler>;

// The pane commands appear twice, first all six with kExec and then all six with kState in the
// same order. A new pane command therefore needs two steps here, a row in kMoreSettingRows and a
// row in kPaneRows.
constexpr ChartFxStep kChartEffectsOrder[] = {
    {chartfx::kShapeEffects, cmdid::kShapeEffects},
    {chartfx::kShapeStyles, cmdid::kShapeStyles},
    {chartfx::kFontEffects, cmdid::kFontEffects},
    {chartfx::kFontStyles, cmdid::kFontStyles},
    {chartfx::kShapeColor, cmdid::kFillColor},
    {chartfx::kShapeColor, cmdid::kRecentFillColor},
    {chartfx::kShapeColor, cmdid::k3DColor},
    {chartfx::kShapeColor, cmdid::kRecent3DColor},
    {chartfx::kShapeColor, cmdid::kShadowColor},
    {chartfx::kShapeColor, cmdid::kRecentShadowColor},
    {chartfx::kShapeColor, cmdid::kLineColor},
    {chartfx::kShapeColor, cmdid::kRecentLineColor},
    {chartfx::kMoreSetting, cmdid::kFormatPanePicture, kExec},
    {chartfx::kMoreSetting, cmdid::kFormatPaneTextBox, kExec},
    {chartfx::kMoreSetting, cmdid::kFormatPaneFill, kExec},
    {chartfx::kMoreSetting, cmdid::kFormatPaneLine, kExec},
    {chartfx::kMoreSetting, cmdid::kFormatPaneTextFill, kExec},
    {chartfx::kMoreSetting, cmdid::kFormatPaneTextLine, kExec},
    {chartfx::kMoreSetting, cmdid::kFormatPanePicture, kState},
    {chartfx::kMoreSetting, cmdid::kFormatPaneTextBox, kState},
    {chartfx::kMoreSetting, cmdid::kFormatPaneFill, kState},
    {chartfx::kMoreSetting, cmdid::kFormatPaneLine, kState},
    {chartfx::kMoreSetting, cmdid::kFormatPaneTextFill, kState},
    {chartfx::kMoreSetting, cmdid::kFormatPaneTextLine, kState},
    {chartfx::kMoreSetting, cmdid::kFillEffects},
    {chartfx::kMoreSetting, cmdid::kMoreLines},
};
// A change to the steps or rows that alters the total stops the build here until the number is
// changed with it.
static_assert(cmdtable::stepsCount(kChartEffectsOrder, chartFxRowsOf) == 34, "the chart's effects registrations");

constexpr auto kChartEffectsRows = cmdtable::stepRows(kChartEffectsOrder, chartFxRowsOf);

// The format pane's three values per more-settings command.
struct PaneRow {
    // The bare 16-bit command id, because Exec masks the packed value before it compares.
    uint32_t id;
    int32_t a, b, c;
};

// Two ids may carry the same values: kFillEffects and kFormatPaneFill both have 32, 1, 1, and
// kMoreLines matches kFormatPaneLine with 32, 1, 2. Exec answers kNotHandled for an id that has no
// row.
constexpr PaneRow kPaneRows[] = {
    {cmdid::kFillEffects, 32, 1, 1},        {cmdid::kFormatPaneFill, 32, 1, 1},
    {cmdid::kMoreLines, 32, 1, 2},          {cmdid::kFormatPaneLine, 32, 1, 2},
    {cmdid::kFormatPanePicture, 32, 2, 0},  {cmdid::kFormatPaneTextFill, 16, 1, 1},
    {cmdid::kFormatPaneTextLine, 16, 1, 2}, {cmdid::kFormatPaneTextBox, 16, 2, 0},
};

// The cast gives null both for a null layer and for a layer that is not a chart's, so one check on
// the result covers both.
ZCTShapeTreeControl* _treeOf(AbstractLayerControl* layer) {
    auto* chartLayer = dynamic_cast<ZCTChartLayer*>(layer);
    return chartLayer ? chartLayer->chartTree() : nullptr;
}

// The chart when nothing is selected, else the selected element.
ZCTModel* _selectedOrChart(AbstractLayerControl* layer) {
    ZCTShapeTreeControl* tree = _treeOf(layer);
    ZCTShapeTreeSelection* selection = tree ? tree->chartSelection() : nullptr;
    if (!selection) return nullptr;
    // With several elements selected, the first one stands for the whole selection.
    return selection->count() == 0 ? tree->chartModel() : selection->shapeAt(0);
}

// Kinds whose line takes no colour.
constexpr int32_t kLineless[] = {kind::kErrorBars,   kind::kGridlines, kind::kLeaderLines,
                                 kind::kTrendline,   kind::kSeriesLines, kind::kDropLines,
                                 kind::kHighLowLines, kind::kPivotButtons};

}  // namespace

// ---- the set ------------------------------------------------------------------------------

void ZCTEffectCmds::RegisterTo(LayerUilControl* control) {
    ICommandDispatcher* dispatcher = control ? control->getCmdDispatch() : nullptr;
    if (dispatcher) RegisterTo_Chart(dispatcher);
}

void ZCTEffectCmds::RegisterTo_Chart(ICommandDispatcher* dispatcher) {
    // Handlers are resolved through this set, so a subclass that overrides GetCmdShapeColor gets
    // its own command registered. The more-settings handler comes from a free function instead and
    // is the same object for every set.
    cmdtable::registerSteps(dispatcher, kChartEffectsOrder, kChartEffectsRows,
                            [this](chartfx::Handler h) -> ICommandHandle* {
                                switch (h) {
                                case chartfx::kShapeEffects: return GetCmdShapeEffects();
                                case chartfx::kShapeStyles: return GetCmdShapeStyles();
                                case chartfx::kFontEffects: return GetCmdFontEffects();
                                case chartfx::kFontStyles: return GetCmdFontStyles();
                                case chartfx::kShapeColor: return GetCmdShapeColor();
                                case chartfx::kMoreSetting: return getCmdChartShapeMoreSetting();
                                }
                                return nullptr;
                            });
}

// Pivot field buttons are dropped here but kept by getSelectModel, which lets the colour command
// see them and turn itself off.
ZCTModel* ZCTEffectCmds::getCurrentModel(AbstractLayerControl* layer) {
    if (!layer) return nullptr;
    ZCTModel* model = _selectedOrChart(layer);
    return model && model->type() == kind::kPivotButtons ? nullptr : model;
}

HRESULT ZCTEffectCmds::getShapeRange(AbstractLayerControl*, oldapi::VuxShapeRange** out) {
    // Cleared before the failure is returned, so the caller is not left with a stale pointer.
    if (out) *out = nullptr;
    return status::kNotImpl;
}

// Decides by kind alone and does not look at whether the element holds text at the moment. No
// model, which here includes pivot field buttons, means no text frame.
bool ZCTEffectCmds::hasTextFrame2(AbstractLayerControl* layer) {
    ZCTModel* model = getCurrentModel(layer);
    if (!model) return false;
    switch (model->type()) {
    case kind::kChartArea:
    case kind::kChartTitle:
    case kind::kAxisTitle:
    case kind::kLegend:
    case kind::kLegendEntry:
    case 28:
    case kind::kDataTable:
    case kind::kAxis:
    case kind::kSeriesPart:
    case kind::kLabelText:
    case kind::kLabelsText:
    case kind::kTrendlineLabel:
    case kind::kDisplayUnits: return true;
    default: return false;
    }
}

// canSetFontEffects and canSetFontStyles rest on this answer, so they are false for pivot field
// buttons and for a null layer as well.
bool ZCTEffectCmds::hasShape(AbstractLayerControl* layer) { return getCurrentModel(layer) != nullptr; }

ZDgEffectCmdBase* ZCTEffectCmds::GetCmdShapeColor() {
    // Taken by reference so that the new object lands in the set's own slot; with a copy of the
    // pointer each call would build another command.
    ZDgEffectCmdBase*& slot = shapeColorSlot();
    if (!slot) {
        slot = new ZCTCmdShapeColor();
        slot->SetCmds(this);
    }
    return slot;
}

ZCTEffectCmds& defaultChartEffectCmds() {
    static ZCTEffectCmds cmds;
    return cmds;
}

// ---- colour -------------------------------------------------------------------------------

ZCTModel* ZCTCmdShapeColor::getSelectModel(AbstractLayerControl* layer) { return _selectedOrChart(layer); }

// Kinds outside the range from kLegendEntry to kPivotButtons are accepted at once and do not reach
// the kLineless list, so a kind added to that list is refused only if its value lies inside the
// range.
bool ZCTCmdShapeColor::isChartLineEnabled(ZCTModel* model) {
    if (!model) return false;
    const int32_t k = model->type();
    if (k < kind::kLegendEntry || k > kind::kPivotButtons) return true;
    // A legend entry follows what it stands for: the entry of a trendline or of a line-type series
    // is refused, and an entry without a series is accepted.
    if (k == kind::kLegendEntry) {
        if (model->legendEntryTrendline()) return false;
        ZCTModel* series = model->seriesOf();
        return !series || !series->isLineTypeChart();
    }
    for (int32_t lineless : kLineless)
        if (k == lineless) return false;
    return true;
}

HRESULT ZCTCmdShapeColor::Get(uint32_t packed, void*, IZApplication*, ICommandItem* item) {
    // Only the low 16 bits name the command, so 0x00030012 is read as 0x0012. An id outside the
    // colour range returns before the item is touched.
    const uint32_t id = packed & 0xFFFFu;
    if (!item || id < cmdid::kRecentFillColor || id > cmdid::k3DColor) return status::kNotHandled;
    ZCTModel* model = getSelectModel(m_context);
    switch (id) {
    case cmdid::kRecentFillColor:
    case cmdid::kFillColor:
        item->setVisible(true);
        // The two fill commands are the ones that depend on isChartLineEnabled. A null model
        // disables them, while the line, shadow and 3-D commands below stay enabled.
        item->setEnabled(isChartLineEnabled(model));
        break;
    case cmdid::kRecentLineColor:
    case cmdid::kLineColor:
    case cmdid::kRecentShadowColor:
    case cmdid::kShadowColor:
    case cmdid::kRecent3DColor:
    case cmdid::k3DColor:
        item->setVisible(true);
        item->setEnabled(true);
        break;
    default: return status::kNotHandled;
    }
    // Must come after the switch, because it overrides the enabled state just set there for the
    // line, shadow and 3-D commands.
    if (model && model->type() == kind::kPivotButtons) item->setEnabled(false);
    return status::S_OK_;
}

// ---- more settings ------------------------------------------------------------------------

HRESULT ZCmdShapeMoreSetting::Exec(const GUID*, uint32_t packed, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    // The application is checked first, so a null one gives kInvalidArg even for an id the table
    // lacks.
    if (!app) return status::kInvalidArg;
    const uint32_t id = packed & 0xFFFFu;
    for (const PaneRow& row : kPaneRows)
        if (row.id == id) return ZCTSelectionHandler::showChartFormatPane(app, row.a, row.b, row.c);
    return status::kNotHandled;
}

// The state depends neither on the id nor on the selection, and a null item still succeeds.
HRESULT ZCmdShapeMoreSetting::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (item) {
        item->setEnabled(true);
        item->setVisible(true);
    }
    return status::S_OK_;
}

// Callers borrow this function static and must not delete it.
ICommandHandle* getCmdChartShapeMoreSetting() {
    static ZCmdShapeMoreSetting handler;
    return &handler;
}

}  // namespace chart
