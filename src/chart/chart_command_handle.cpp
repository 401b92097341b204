/*
 * Runs the chart commands, reports their state and registers them together with the drawing
 * commands of a chart layer. Exec looks the id up in kRows, collects the chart, its tree and its
 * selection in an ExecContext, and branches on the row's action. Handlers that change the chart
 * themselves open a ZDgTransGuard and commit it after the change succeeded. Get works from the
 * selected model alone and sets a menu item enabled and visible. Registration walks constant
 * tables whose order and counts are checked at compile time.
 */
#include "chart/chart_command_handle.h"

#include <QVariant>
#include <initializer_list>
#include <iterator>

#include "chart/chart_font_dialog.h"
#include "chart/chart_selection_handler.h"
#include "commands/cmd_create_shape.h"
#include "commands/cmd_insert_picture.h"
#include "commands/cmd_shape_creation.h"
#include "commands/cmd_shape_insert_word_art.h"
#include "frame/dg_trans_caption.h"
#include "frame/dg_trans_guard.h"
#include "host/chart_geometry.h"
#include "host/command_ids.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"

namespace chart {

namespace {

using cmdkind::kCaption;
using cmdkind::kExec;
using cmdkind::kState;
using cmdkind::kToggle;
using cmdkind::kValue;
using cmdtable::regs;

// What Exec does for a row.
enum Action : uint8_t {
    // Exec also uses this for an id that has no row; it ends in the default branch, which succeeds
    // without doing anything.
    kNone,
    kDelete,
    kReset,
    kEnterText,
    kLeaveText,
    kSaveTemplate,
    k3DRotation,
    kShowAxis,
    kDataLabels,
    kMinorGridlines,
    kMajorGridlines,
    kTrendline,
    kFormatPane,
    kFormatSelection,
    kDeleteSeries,
    kDashStyle,
    kFontDialog,
};

// Registration order: each row's kinds in the order they are made.
constexpr cmdtable::Row kRows[] = {
    {cmdid::kChartDeleteElement, regs(kExec, kState), kDelete},
    {cmdid::kChartDeleteSeries, regs(kState, kExec), kDeleteSeries},
    {cmdid::kChartResetToMatchStyle, regs(kExec), kReset},
    {cmdid::kChartEditText, regs(kExec, kState), kEnterText},
    {cmdid::kFormatFontMore, regs(kExec), kFontDialog},
    {cmdid::kChartLeaveTextEdit, regs(kExec, kState), kLeaveText},
    {cmdid::kChartReserved5, regs(kExec)},
    {cmdid::kChartSaveTemplate, regs(kExec), kSaveTemplate},
    {cmdid::kChart3DRotation, regs(kExec), k3DRotation},
    {cmdid::kChartAddDataLabels, regs(kExec, kState), kDataLabels},
    {cmdid::kChartFormatLabels, regs(kExec, kState)},
    {cmdid::kChartAddTrendline, regs(kExec), kTrendline},
    {cmdid::kChartAddMinorGridlines, regs(kExec, kState), kMinorGridlines},
    {cmdid::kChartFormatMinorGridlines, regs(kExec, kState)},
    {cmdid::kChartAddMajorGridlines, regs(kExec, kState), kMajorGridlines},
    {cmdid::kChartFormatMajorGridlines, regs(kExec, kState)},
    {cmdid::kChartReserved15, regs(kExec)},
    {cmdid::kChartFormatSelection, regs(kExec, kState), kFormatSelection},
    {cmdid::kChartShowAxis, regs(kExec, kState), kShowAxis},
    {cmdid::kChartFormatAxis, regs(kExec, kState)},
    {cmdid::kChartFormatSeries, regs(kExec, kState, kCaption), kFormatPane},
    {cmdid::kChartFormatParent, regs(kExec), kFormatPane},
    {cmdid::kDashStylePalette, regs(kExec), kDashStyle},
};
// Counts kinds, not rows: the 23 rows make 38 because a row with kExec and kState counts twice and
// kChartFormatSeries three times. A changed row needs this number changed with it.
static_assert(cmdtable::table(kRows).registrations() == 38, "the chart commands make 38 registrations");

// The drawing commands the chart layer registers, by handler.
namespace drawhandler {
// Tags stand in for the handler objects because the tables are compile-time constants and the
// objects exist only at run time; _drawHandler turns a tag into its object. A new tag needs a case
// there and in drawRowsOf.
enum Handler : uint8_t { kOOUI, kOpl, kCreateShape, kCreation, kWordArt, kPicture };
}

constexpr cmdtable::Row kOOUIRows[] = {
    {cmdid::kOrderBringToFront, regs(kExec)},  {cmdid::kOrderSendToBack, regs(kExec)},
    {cmdid::kOrderBringForward, regs(kExec)},  {cmdid::kOrderSendBackward, regs(kExec)},
    {cmdid::kBringInFrontOfText, regs(kExec)}, {cmdid::kSendBehindText, regs(kExec)},
};

// Every drawing command a chart does not take: the basic ones, then those
// shared with drawing layers.
constexpr cmdtable::Row kOplRows[] = {
    {cmdid::kRotateLeft90, regs(kExec)},
    {cmdid::kRotateRight90, regs(kExec)},
    {cmdid::kFlipHorizontal, regs(kExec)},
    {cmdid::kFlipVertical, regs(kExec)},
    {cmdid::kEditPoints, regs(kExec, kState)},
    {cmdid::kChangeAutoShape, regs(kExec, kValue)},
    {cmdid::kAutoShapeDefaults, regs(kExec, kState)},
    {cmdid::kFirstActiveXControl, regs(kExec, kToggle)},
    {cmdid::kActiveXTextBox, regs(kExec, kToggle)},
    {cmdid::kActiveXCommandButton, regs(kExec, kToggle)},
    {cmdid::kActiveXOptionButton, regs(kExec, kToggle)},
    {cmdid::kActiveXListBox, regs(kExec, kToggle)},
    {cmdid::kActiveXComboBox, regs(kExec, kToggle)},
    {cmdid::kActiveXToggleButton, regs(kExec, kToggle)},
    {cmdid::kActiveXSpinButton, regs(kExec, kToggle)},
    {cmdid::kActiveXScrollBar, regs(kExec, kToggle)},
    {cmdid::kActiveXLabel, regs(kExec, kToggle)},
    {cmdid::kLastActiveXControl, regs(kExec, kToggle)},
    {cmdid::kMoreControls, regs(kExec)},
    {cmdid::kInsertObject, regs(kExec)},
    {cmdid::kFirstFormControl, regs(kExec, kToggle)},
    {cmdid::kFormControl3, regs(kExec, kToggle)},
    {cmdid::kFormControl2, regs(kExec, kToggle)},
    {cmdid::kFormControl4, regs(kExec, kToggle)},
    {cmdid::kFormControl5, regs(kExec, kToggle)},
    {cmdid::kFormControl6, regs(kExec, kToggle)},
    {cmdid::kFormControl7, regs(kExec, kToggle)},
    {cmdid::kFormControl8, regs(kExec, kToggle)},
    {cmdid::kLastFormControl, regs(kExec, kToggle)},
    {cmdid::kFormatControl, regs(kExec)},
    {cmdid::kFirstScriptControl, regs(kExec, kToggle)},
    {cmdid::kScriptControl2, regs(kExec, kToggle)},
    {cmdid::kScriptControl3, regs(kExec, kToggle)},
    {cmdid::kScriptControl4, regs(kExec, kToggle)},
    {cmdid::kScriptControl5, regs(kExec, kToggle)},
    {cmdid::kScriptControl6, regs(kExec, kToggle)},
    {cmdid::kScriptControl7, regs(kExec, kToggle)},
    {cmdid::kScriptControl8, regs(kExec, kToggle)},
    {cmdid::kScriptControl9, regs(kExec, kToggle)},
    {cmdid::kLastScriptControl, regs(kExec, kToggle)},
};

constexpr cmdtable::Row kCreateShapeRows[] = {{cmdid::kDynamicShape, regs(kExec, cmdkind::kGallery, kValue)}};
constexpr cmdtable::Row kCreationRows[] = {
    {cmdid::kInsertLine, regs(kExec, kToggle)},
    {cmdid::kInsertArrow, regs(kExec, kToggle)},
    {cmdid::kInsertRectangle, regs(kExec, kToggle)},
    {cmdid::kInsertOval, regs(kExec, kToggle)},
    {cmdid::kInsertTextboxHorizontal, regs(kExec, kToggle)},
    {cmdid::kInsertTextboxVertical, regs(kExec, kToggle)},
    {cmdid::kAddSignature, regs(kExec)},
};
constexpr cmdtable::Row kWordArtRows[] = {{cmdid::kInsertWordArt, regs(kExec, kToggle)}};
constexpr cmdtable::Row kPictureRows[] = {{cmdid::kInsertPicture, regs(kExec, kToggle)}};

// Gives the rows that belong to a handler. It is constexpr so that the step lists below can be
// counted and resolved to rows during compilation.
constexpr cmdtable::Table drawRowsOf(drawhandler::Handler h) {
    switch (h) {
    case drawhandler::kOOUI: return cmdtable::table(kOOUIRows);
    case drawhandler::kOpl: return cmdtable::table(kOplRows);
    case drawhandler::kCreateShape: return cmdtable::table(kCreateShapeRows);
    case drawhandler::kCreation: return cmdtable::table(kCreationRows);
    case drawhandler::kWordArt: return cmdtable::table(kWordArtRows);
    case drawhandler::kPicture: return cmdtable::table(kPictureRows);
    }
    return {};
}

using DrawStep = cmdtable::Step<drawhandler::Handler>;

// The order-disabling handler first, then the plain disabled commands.
constexpr DrawStep kBaseOrder[] = {
    {drawhandler::kOOUI, cmdid::kOrderBringToFront},  {drawhandler::kOOUI, cmdid::kOrderSendToBack},
    {drawhandler::kOOUI, cmdid::kOrderBringForward},  {drawhandler::kOOUI, cmdid::kOrderSendBackward},
    {drawhandler::kOOUI, cmdid::kBringInFrontOfText}, {drawhandler::kOOUI, cmdid::kSendBehindText},
    {drawhandler::kOpl, cmdid::kRotateLeft90},        {drawhandler::kOpl, cmdid::kRotateRight90},
    {drawhandler::kOpl, cmdid::kFlipHorizontal},      {drawhandler::kOpl, cmdid::kFlipVertical},
    {drawhandler::kOpl, cmdid::kEditPoints},          {drawhandler::kOpl, cmdid::kChangeAutoShape},
    {drawhandler::kOpl, cmdid::kAutoShapeDefaults},
};
// Six order commands and four rotate or flip commands make one registration each, the last three
// commands two each: 6 + 4 + 6 = 16.
static_assert(cmdtable::stepsCount(kBaseOrder, drawRowsOf) == 16, "the basic drawing registrations");

// The creation, WordArt and picture commands reach their drawing handlers.
constexpr DrawStep kSharedOrder[] = {
    {drawhandler::kCreateShape, cmdid::kDynamicShape},
    {drawhandler::kCreation, cmdid::kInsertLine},
    {drawhandler::kCreation, cmdid::kInsertArrow},
    {drawhandler::kCreation, cmdid::kInsertRectangle},
    {drawhandler::kCreation, cmdid::kInsertOval},
    {drawhandler::kCreation, cmdid::kInsertTextboxHorizontal},
    {drawhandler::kCreation, cmdid::kInsertTextboxVertical},
    {drawhandler::kCreation, cmdid::kAddSignature},
    {drawhandler::kWordArt, cmdid::kInsertWordArt},
    {drawhandler::kPicture, cmdid::kInsertPicture},
    {drawhandler::kOpl, cmdid::kFirstActiveXControl},
    {drawhandler::kOpl, cmdid::kActiveXTextBox},
    {drawhandler::kOpl, cmdid::kActiveXCommandButton},
    {drawhandler::kOpl, cmdid::kActiveXOptionButton},
    {drawhandler::kOpl, cmdid::kActiveXListBox},
    {drawhandler::kOpl, cmdid::kActiveXComboBox},
    {drawhandler::kOpl, cmdid::kActiveXToggleButton},
    {drawhandler::kOpl, cmdid::kActiveXSpinButton},
    {drawhandler::kOpl, cmdid::kActiveXScrollBar},
    {drawhandler::kOpl, cmdid::kActiveXLabel},
    {drawhandler::kOpl, cmdid::kLastActiveXControl},
    {drawhandler::kOpl, cmdid::kMoreControls},
    {drawhandler::kOpl, cmdid::kInsertObject},
    {drawhandler::kOpl, cmdid::kFirstFormControl},
    {drawhandler::kOpl, cmdid::kFormControl3},
    {drawhandler::kOpl, cmdid::kFormControl2},
    {drawhandler::kOpl, cmdid::kFormControl4},
    {drawhandler::kOpl, cmdid::kFormControl5},
    {drawhandler::kOpl, cmdid::kFormControl6},
    {drawhandler::kOpl, cmdid::kFormControl7},
    {drawhandler::kOpl, cmdid::kFormControl8},
    {drawhandler::kOpl, cmdid::kLastFormControl},
    {drawhandler::kOpl, cmdid::kFormatControl},
    {drawhandler::kOpl, cmdid::kFirstScriptControl},
    {drawhandler::kOpl, cmdid::kScriptControl2},
    {drawhandler::kOpl, cmdid::kScriptControl3},
    {drawhandler::kOpl, cmdid::kScriptControl4},
    {drawhandler::kOpl, cmdid::kScriptControl5},
    {drawhandler::kOpl, cmdid::kScriptControl6},
    {drawhandler::kOpl, cmdid::kScriptControl7},
    {drawhandler::kOpl, cmdid::kScriptControl8},
    {drawhandler::kOpl, cmdid::kScriptControl9},
    {drawhandler::kOpl, cmdid::kLastScriptControl},
};
// The sum is 3 for the dynamic shape, 13 for the creation commands, 2 each for WordArt and
// picture, 24 for the ActiveX group with its two single commands, 19 for the form controls with
// kFormatControl, and 20 for the script controls.
static_assert(cmdtable::stepsCount(kSharedOrder, drawRowsOf) == 83, "the shared drawing registrations");

// Resolved from the same step list that is passed beside it at registration; the two have to be
// kept as a pair.
constexpr auto kBaseRows = cmdtable::stepRows(kBaseOrder, drawRowsOf);
constexpr auto kSharedRows = cmdtable::stepRows(kSharedOrder, drawRowsOf);

ICommandHandle* _drawHandler(drawhandler::Handler h) {
    switch (h) {
    case drawhandler::kOOUI: return getCmdChartOOUI();
    case drawhandler::kOpl: return getCmdChartOpl();
    case drawhandler::kCreateShape: return &getCmdCreateShape();
    case drawhandler::kCreation: return &getCmdCreation();
    case drawhandler::kWordArt: return &getCmdInsertWordArt();
    case drawhandler::kPicture: return &getCmdInsertPicture();
    }
    return nullptr;
}

// The delete command's captions by selection type; any other type: "delete default".
struct DeleteCaption {
    // Unsigned because the values lie above the largest int32_t, while the selection reports its
    // type as a signed number.
    uint32_t type;
    const char* key;
    const char* english;
};

constexpr DeleteCaption kDeleteCaptions[] = {
    {0x800000A2, "CHART_DELETE_LEGEND", "Change Style"},
    {0x800000A6, "CHART_DELETE_DRAWING_AREA", "Change Formatting"},
    {0x800000A8, "CHART_DELETE_SERIES_LINE", "Change Style"},
    {0x800000AA, "CHART_DELETE_GRIDLINES", "Clear Gridlines"},
    {0x800000AB, "CHART_DELETE_UPDOWN_LINE", "Clear Formatting"},
    {0x800000AC, "CHART_DELETE_GODOWN_BARS", "Clear Formatting"},
    {0x800000B2, "CHART_CHANGE_STYLE", "Change Style"},
    {0x800000B5, "CHART_DELETE_SERIES", "Delete Series"},
    {0x800000B6, "CHART_DELETE_ERROR_LINE", "Change Style"},
    {0x800000B7, "CHART_DELETE_FORMATTING", "Clear Formatting"},
    {0x800000B9, "CHART_DELETE_CHART_ELEMENT", "Clear Chart Element"},
    {0x800000BA, "CHART_DELETE_DATA_LABEL", "Change Chart Element"},
    {0x800000BE, "CHART_DELETE_AXIS", "Delete Value Axis"},
    {0x800000BF, "CHART_DELETE_DATA_TABLE", "Clear Data Table"},
    {0x800000C0, "CHART_DELETE_CHART_TITLE", "Change Style"},
    {0x800000C1, "CHART_DELETE_AXIS_TITLE", "Change Style"},
    {0x800000C5, "CHART_DELETE_VERTICAL_LINE", "Change Style"},
    {0x800000C6, "CHART_DELETE_UPTODOWN_LINE", "Change Style"},
};

// The cast makes the signed type comparable with the table: a selection type of -2147483486 is
// 0x800000A2 and finds the first row.
ZDgTransCaption _deleteCaption(int32_t type) {
    for (const DeleteCaption& c : kDeleteCaptions)
        if (c.type == uint32_t(type)) return ZDgTransCaption::tr("vux_chart", c.english, c.key);
    return ZDgTransCaption(QString(), QStringLiteral("delete default"));
}

ZDgTransCaption _caption(const char* english, const char* key) { return ZDgTransCaption::tr("vux_chart", english, key); }

// The dash styles of the gallery's eight entries.
constexpr int32_t kDashStyles[] = {1, 11, 10, 4, 5, 7, 8, 9};

// The format pane's values by selection type (the first is always 32).
struct PaneValues {
    // Passed on as the third argument of showChartFormatPane, with c as the fourth.
    int32_t b;
    int32_t c;
};

constexpr uint32_t kPaneBlock = 256;
constexpr int32_t kPaneShape = 32;

constexpr uint32_t kRefreshFlags = 0x8000000;
constexpr int32_t kLinearTrendline = -4132;

// The chart main types and core-chart subtypes the state rules tell apart
// (their meaning is the host's).
constexpr int32_t kNoDashMainType = 0x90000;        // no dash style for its series and points
constexpr int32_t kNoGridlinesMainType = 0x60000;   // no gridlines; its axis formats category labels
constexpr int32_t kPointTextMainType = 0x10000;     // a label's text formats no data point
constexpr int32_t kTrendlineMainTypes[] = {0x50000, 0x70000, 0x130000};
constexpr int32_t kStackableMainTypes[] = {0x30000, 0xB0000, 0xD0000};
constexpr int32_t kStackedSubtypes[] = {0x1000, 0x3000};  // no trendline on these

bool _in(int32_t v, std::initializer_list<int32_t> values) {
    for (int32_t x : values)
        if (x == v) return true;
    return false;
}

// Takes the named arrays, such as kTrendlineMainTypes, whose length is deduced. A named array does
// not convert to an initializer_list, so the overload above serves just the lists written out in a
// call.
template <size_t N>
bool _in(int32_t v, const int32_t (&values)[N]) {
    for (int32_t x : values)
        if (x == v) return true;
    return false;
}

// The kinds the rules treat like data points.
constexpr int32_t kPointLikeA = 29;
constexpr int32_t kPointLikeB = 30;
constexpr int32_t kLabelLikeA = 47;

// Groups the kinds that the delete and data label rules treat alike: a series, a data point and
// the two kinds named above.
bool _isPointLike(int32_t k) { return _in(k, {kPointLikeA, kPointLikeB, kind::kDataPoint, kind::kSeries}); }

// Gives 0 for a null model or one that is not a layout model. None of the main type constants
// above is 0, so such a model falls under none of the special rules.
int32_t _mainType(ZCTModel* model) {
    auto* layout = dynamic_cast<ZCTLayoutModel*>(model);
    return layout ? layout->chartMainType() : 0;
}

ZCTModel* _chartOf(ZCTModel* model) { return model ? model->chartOf() : nullptr; }

// Whether a series (with a point index: its point) shows labels.
bool _labelsExist(ZCTModel* series, int64_t pointIndex) {
    if (!series) return false;
    // An index of -1 means the whole series, which shows labels as long as not all of them are
    // deleted. With an index, the point must exist and its own label must not be deleted.
    if (pointIndex == -1) return series->hasDataLabels() && !series->isAllDatalabelDeleted();
    return series->isValidDptIndex(pointIndex) && !series->isDataLabelDeleted(pointIndex);
}

// Null when the model is null, has no visual in this view, or has one of another class; callers
// test for it.
ZCTShapeVisual* _shapeVisual(ZCTModel* model, IZView* view) {
    return model ? dynamic_cast<ZCTShapeVisual*>(model->visual(view)) : nullptr;
}

void _setState(ICommandItem* item, bool enabled, bool visible) {
    item->setEnabled(enabled);
    item->setVisible(visible);
}

// Empties out before querying, so a failed query cannot leave an earlier interface behind. A null
// object answers kNoInterface, which lets callers pass on a parent they did not check.
template <class T>
HRESULT _query(IUnknown* object, const GUID& iid, zv_comptr<T>& out) {
    out = zv_comptr<T>();
    if (!object) return status::kNoInterface;
    return object->QueryInterface(iid, out.putVoid());
}

}  // namespace

// ---- lookups ------------------------------------------------------------------------------

ZCTShapeTreeControl* ZCTCommandHandleBase::chartTreeControl() const {
    auto* chartLayer = dynamic_cast<ZCTChartLayer*>(m_context);
    return chartLayer ? chartLayer->chartTree() : nullptr;
}

ZCTShapeTreeSelection* ZCTCommandHandleBase::getChartTreeSelection() const {
    ZCTShapeTreeControl* tree = chartTreeControl();
    return tree ? tree->chartSelection() : nullptr;
}

// The first selected shape. Null covers both a missing selection and an empty one, so callers that
// must tell them apart ask the selection itself.
ZCTModel* ZCTCommandHandleBase::getChartSelShape() const {
    ZCTShapeTreeSelection* selection = getChartTreeSelection();
    return selection && selection->count() > 0 ? selection->shapeAt(0) : nullptr;
}

// Finds the selection handler through the tree's control. A handler that is returned carries a
// reference the caller has to release; one of another class is released here before null is
// returned.
ZCTSelectionHandler* ZCTCommandHandleBase::chartSelectionHandler() const {
    ZCTShapeTreeControl* tree = chartTreeControl();
    LayerUilControl* control = tree ? tree->getUilControl() : nullptr;
    IZMsgHandler* handler = nullptr;
    if (!control || FAILED(control->GetSelectionUil(&handler)) || !handler) return nullptr;
    auto* chartHandler = dynamic_cast<ZCTSelectionHandler*>(handler);
    if (!chartHandler) handler->Release();
    return chartHandler;
}

// ---- Exec ---------------------------------------------------------------------------------

struct ZCTCommandHandle::ExecContext {
    uint32_t id = 0;
    const GUID* group = nullptr;
    IDataPump* pump = nullptr;
    IZApplication* app = nullptr;
    ZCTShapeTreeControl* tree = nullptr;
    ZCTShapeTreeSelection* selection = nullptr;
    // The first selected model, null when nothing is selected. Reset and the font dialog then work
    // on the chart model instead.
    ZCTModel* selected = nullptr;
    zv_comptr<IZCTApiChart> apiChart;
    // Exec returns before branching when the tree, the selection or either of these interfaces is
    // missing, so the handlers use them without testing.
    zv_comptr<IZCTApiSelection> apiSelection;
};

// Builds the context first and branches afterwards. Even a row without an action therefore fails
// when there is no chart to work on, and succeeds when there is one.
HRESULT ZCTCommandHandle::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump, IZApplication* app) {
    const cmdtable::Row* row = cmdtable::table(kRows).find(id);
    ExecContext c;
    c.id = id;
    c.group = group;
    c.pump = pump;
    c.app = app;
    c.selection = getChartTreeSelection();
    // Just a missing selection object fails here. An empty selection goes on, because some
    // commands then mean the whole chart.
    if (!c.selection) return status::kFail;
    c.selected = c.selection->count() > 0 ? c.selection->shapeAt(0) : nullptr;
    c.tree = chartTreeControl();
    if (!c.tree) return status::kFail;
    HRESULT hr = c.tree->GetApiChart(c.apiChart.put());
    if (FAILED(hr)) return hr;
    // A call can succeed and still give no object; that is turned into a failure so that no
    // handler meets a null interface.
    if (!c.apiChart) return status::kFail;
    hr = c.apiChart->get_Selection(c.apiSelection.put());
    if (FAILED(hr)) return hr;
    if (!c.apiSelection) return status::kFail;

    switch (row ? row->action : kNone) {
    case kDelete: return _delete(c);
    case kReset: return _resetToMatchStyle(c);
    case kEnterText: return _enterTextEdit(c);
    case kLeaveText: return _leaveTextEdit(c);
    case kSaveTemplate: saveChartTemplate(); return status::S_OK_;
    case k3DRotation: return _3DRotation(c);
    case kShowAxis: return _showAxis(c);
    case kDataLabels: return _addDataLabels(c);
    case kMinorGridlines: return _addGridlines(c, false);
    case kMajorGridlines: return _addGridlines(c, true);
    case kTrendline: return _addTrendline(c);
    case kFormatPane: return ZCTSelectionHandler::showChartFormatPane(app, 0, 0, 0);
    case kFormatSelection: return _formatSelection(c);
    case kDeleteSeries: return _deleteSeries(c);
    case kDashStyle: return _dashStyle(c);
    case kFontDialog: {
        // With nothing selected the font dialog works on the whole chart, otherwise on the first
        // selected model.
        ZCTModel* target = c.selection->count() == 0 ? c.tree->chartModel() : c.selected;
        return runChartFontDialog(m_context, c.tree, target, app,
                                  _caption("Character Style", "CHART_CharacterStyle"));
    }
    default: return status::S_OK_;
    }
}

// Asks the whole chart model to update itself, and does nothing outside a chart layer.
void ZCTCommandHandle::_refresh() {
    ZCTShapeTreeControl* tree = chartTreeControl();
    if (ZCTModel* chartModel = tree ? tree->chartModel() : nullptr) chartModel->update(kRefreshFlags);
}

// Deletes the selected element, with an undo caption chosen by its type. The type is read before
// the transaction opens because the caption needs it.
HRESULT ZCTCommandHandle::_delete(ExecContext& c) {
    const int32_t type = c.apiSelection->type();
    ZDgTransGuard guard(m_context, _deleteCaption(type), VuxCommitTransMode(0));
    if (!guard.isOpen()) return guard.notOpenStatus();
    // The plot area stays: deleting it takes its formatting away.
    const HRESULT hr = type == apitype::kDrawingArea ? c.apiSelection->Clear(0) : c.apiSelection->Delete(0);
    // Leaving here keeps the guard uncommitted. The other editing handlers follow the same
    // pattern: setCommit comes after the last step that can fail.
    if (FAILED(hr)) return hr;
    guard.setCommit(true);
    return guard.end();
}

// Picks the model to reset from the selection, narrows it to a single point if one is selected,
// and resets it along with its label text.
HRESULT ZCTCommandHandle::_resetToMatchStyle(ExecContext& c) {
    ZDgTransGuard guard(m_context, _caption("Reset To Match Style", "CHART_ResetToMatchStyle"), VuxCommitTransMode(0));
    if (!guard.isOpen()) return guard.notOpenStatus();
    ZCTModel* target = c.selected;
    // Nothing selected means the whole chart. The text of one label stands for the label, one
    // level up; the text of a set of labels stands for its owner two levels up.
    if (c.selection->count() == 0) {
        target = c.tree->chartModel();
    } else if (target && target->type() == kind::kLabelText) {
        target = target->parentModel();
    } else if (target && target->type() == kind::kLabelsText) {
        target = target->parentModel();
        target = target ? target->parentModel() : nullptr;
    }
    const int64_t pointIndex = c.selection->pointIndex();
    // A point index of -1 means the whole series, which is reset as it is. With an index such as
    // 2, the target becomes the model split off for that point.
    if (target && target->type() == kind::kSeries && pointIndex != -1) {
        // One point of a series: its own data point (and marker) are split
        // off so that only the point goes back to the style.
        ZCTModel* series = target;
        ZCTModel* point = series->splitDataPoint(pointIndex);
        if (point && series->needMarker())
            if (ZCTModel* marker = series->splitDataPointMarkerShape(pointIndex)) marker->setIsForceSplit(true);
        if (point) point->setIsForceSplit(true);
        target = point;
    }
    if (target) {
        target->resetFormatting();
        // The label text has formatting of its own, so it is reset as well when the target has
        // one.
        if (ZCTModel* text = target->dataLabelText()) {
            text->resetFormatting();
            // The text of one label also stops following the text property and the provider's
            // fill, outline and other shape properties. The text of a whole label set keeps those
            // settings.
            if (text->type() == kind::kLabelText) {
                text->setUseFollowTextProperty(false);
                text->setUseProviderFill(false);
                text->setUseProviderOtherSppr(false);
                text->setUseProviderOutline(false);
            }
        }
        // Resetting the chart area also removes the layer's chart theme agent.
        if (target->type() == kind::kChartArea)
            if (auto* chartLayer = dynamic_cast<ZCTChartLayer*>(m_context)) chartLayer->removeChartThemeAgent();
    }
    _refresh();
    guard.setCommit(true);
    return guard.end();
}

// Starts text editing in the selected shape without a transaction. A shape without editable text
// or without a visual in this view is left alone, and the command still succeeds.
HRESULT ZCTCommandHandle::_enterTextEdit(ExecContext& c) {
    ZCTModel* shape = c.selected;
    if (!shape || !shape->hasEditableText()) return status::S_OK_;
    ZCTShapeVisual* visual = _shapeVisual(shape, m_context->getView());
    if (!visual) return status::S_OK_;
    visual->enterTextFrame();
    visual->textFrameEntered();
    return status::S_OK_;
}

// Ends text editing if the selected shape has a visual here. The chart is refreshed in either
// case.
HRESULT ZCTCommandHandle::_leaveTextEdit(ExecContext& c) {
    if (ZCTShapeVisual* visual = _shapeVisual(c.selected, m_context->getView())) visual->leaveTextFrame();
    _refresh();
    return status::S_OK_;
}

HRESULT ZCTCommandHandle::_3DRotation(ExecContext& c) {
    // Selects the chart itself before the pane opens, because the rotation belongs to the whole
    // chart and not to the selected element. The lookup's reference is released after use; without
    // a handler the pane still opens.
    if (ZCTSelectionHandler* handler = chartSelectionHandler()) {
        handler->selectChartElement(c.tree->chartModel(), 0);
        handler->Release();
    }
    return ZCTSelectionHandler::showChartFormatPane(c.app, kPaneShape, 2, 0x80);
}

// Brings back the axis that the selected gridlines belong to. The gridlines' parent must answer as
// an axis, otherwise the command fails before a transaction opens.
HRESULT ZCTCommandHandle::_showAxis(ExecContext& c) {
    if (c.apiSelection->type() != apitype::kGridlines) return status::kFail;
    zv_comptr<IUnknown> parent;
    c.apiSelection->get_Parent(parent.put());
    zv_comptr<IZCTApiAxis> axis;
    if (FAILED(_query(parent.get(), iids::IZCTApiAxis, axis)) || !axis) return status::kFail;
    ZDgTransGuard guard(m_context, _caption("Category Axis", "CHART_Axes"), VuxCommitTransMode(0));
    if (!guard.isOpen()) return guard.notOpenStatus();
    // Group and type start at 1 and keep that value if the axis does not fill them in. An axis
    // reporting type 2 and group 1 leads to SetHasAxis(2, 1, -1), where -1 is the COM "true".
    int32_t group = 1, type = 1;
    axis->get_AxisGroup(&group);
    axis->get_Type(&type);
    const HRESULT hr = c.apiChart->SetHasAxis(type, group, -1);
    if (FAILED(hr)) return hr;
    guard.setCommit(true);
    return guard.end();
}

// The chart model receives the whole selection and decides itself which series or points get
// labels.
HRESULT ZCTCommandHandle::_addDataLabels(ExecContext& c) {
    ZDgTransGuard guard(m_context, _caption("Data Label", "CHART_DataLabel"), VuxCommitTransMode(0));
    if (!guard.isOpen()) return guard.notOpenStatus();
    if (ZCTModel* chartModel = c.tree->chartModel()) {
        chartModel->setDataLabelsPositionDefault(c.selection);
        c.tree->updateChart();
    }
    guard.setCommit(true);
    return guard.end();
}

HRESULT ZCTCommandHandle::_addGridlines(ExecContext& c, bool major) {
    ZDgTransGuard guard(m_context, _caption("Gridlines", "CHART_GridLines"), VuxCommitTransMode(0));
    if (!guard.isOpen()) return guard.notOpenStatus();
    if (!c.selected) return status::kFail;
    // Get offers this command when an axis is selected, so the selected model is the axis that
    // gets its major or minor lines. The update follows so that the new lines are taken up.
    c.selected->ensureGridlines(major);
    c.selected->update(0);
    guard.setCommit(true);
    return guard.end();
}

// Adds a linear trendline to the selected series, or to the series that owns the selected
// trendline. Any other selection succeeds without a change.
HRESULT ZCTCommandHandle::_addTrendline(ExecContext& c) {
    const int32_t type = c.apiSelection->type();
    zv_comptr<IZCTApiSeries> series;
    if (type == apitype::kSeries) {
        _query(c.apiSelection.get(), iids::IZCTApiSeries, series);
    } else if (type == apitype::kTrendline) {
        zv_comptr<IUnknown> parent;
        c.apiSelection->get_Parent(parent.put());
        _query(parent.get(), iids::IZCTApiSeries, series);
    }
    // The results of the queries above are not looked at because a failed one leaves series empty.
    // Testing it before the guard opens means no transaction is started for nothing.
    if (!series) return status::S_OK_;
    zv_comptr<IZCTApiTrendlines> trendlines;
    if (FAILED(series->get_Trendlines(trendlines.put())) || !trendlines) return status::S_OK_;
    ZDgTransGuard guard(m_context, _caption("Trendline", "CHART_Trendline"), VuxCommitTransMode(0));
    if (!guard.isOpen()) return guard.notOpenStatus();
    zv_comptr<IZCTApiElement> trendline;
    const HRESULT hr = trendlines->Add(kLinearTrendline, trendline.put());
    if (FAILED(hr)) return hr;
    // The new trendline becomes the selection before the chart is updated.
    if (trendline) {
        trendline->Select(0);
        c.tree->updateChart();
    }
    guard.setCommit(true);
    return guard.end();
}

// Opens the format pane with values chosen by the selection type. A type without a case below
// keeps 1 and 1.
HRESULT ZCTCommandHandle::_formatSelection(ExecContext& c) {
    PaneValues v{1, 1};
    switch (c.apiSelection->type()) {
    case apitype::kLegend: v = {kPaneBlock, 0x80000}; break;
    case apitype::kSeries:
    case apitype::kTrendline: v = {kPaneBlock, 0x1000000}; break;
    case apitype::kErrorBars: v = {kPaneBlock, 0x20000000}; break;
    case apitype::kFormatting: v = {kPaneBlock, 0x800000}; break;
    case apitype::kChartElement:
    case apitype::kDataLabel: {
        zv_comptr<IZCTApiDataLabels> labels;
        int16_t single = 0;
        // One selected label leads to (32, 256, 0x400000), a set of labels to (32, 256, 0x200000).
        // If the query fails, single stays 0 and the values for a set are used.
        if (SUCCEEDED(_query(c.apiSelection.get(), iids::IZCTApiDataLabels, labels)) && labels)
            labels->get_IsSingle(&single);
        v = {kPaneBlock, single ? 0x400000 : 0x200000};
        break;
    }
    case apitype::kAxis: v = {kPaneBlock, 0x4000000}; break;
    case apitype::kDataTable: v = {kPaneBlock, 0x100000}; break;
    default: break;
    }
    return ZCTSelectionHandler::showChartFormatPane(c.app, kPaneShape, v.b, v.c);
}

// Deletes the series behind the selection. For a series member that is the whole series it belongs
// to; for any other type it is the selection itself.
HRESULT ZCTCommandHandle::_deleteSeries(ExecContext& c) {
    const ZDgTransCaption caption = _caption("Change Series", "CHART_ChangeSeries");
    if (c.apiSelection->type() == apitype::kSeriesMember) {
        // The series is looked up before the guard opens, so a failed lookup returns without
        // starting a transaction.
        zv_comptr<IZCTApiSeriesMember> member;
        HRESULT hr = _query(c.apiSelection.get(), iids::IZCTApiSeriesMember, member);
        if (FAILED(hr)) return hr;
        zv_comptr<IZCTApiSeries> series;
        hr = member ? member->get_Series(series.put()) : status::kFail;
        if (FAILED(hr)) return hr;
        if (!series) return status::kFail;
        ZDgTransGuard guard(m_context, caption, VuxCommitTransMode(0));
        if (!guard.isOpen()) return guard.notOpenStatus();
        // The series is selected first, which moves the selection off the member before the series
        // goes away.
        series->Select(0);
        hr = series->Delete(0);
        if (FAILED(hr)) return hr;
        guard.setCommit(true);
        return guard.end();
    }
    ZDgTransGuard guard(m_context, caption, VuxCommitTransMode(0));
    if (!guard.isOpen()) return guard.notOpenStatus();
    const HRESULT hr = c.apiSelection->Delete(0);
    if (FAILED(hr)) return hr;
    guard.setCommit(true);
    return guard.end();
}

// Reads the picked gallery index from the data pump and sets the matching dash style on the
// selection's line. Index 0 gives style 1, index 1 gives 11 and index 7 gives 9.
HRESULT ZCTCommandHandle::_dashStyle(ExecContext& c) {
    if (!c.pump) return status::S_OK_;
    QVariant value;
    c.pump->GetData(c.group, pumpkey::value(cmdid::kDashStylePalette), 0, &value);
    bool ok = false;
    // ok stays false when the pump gave nothing that converts to a number, so a missing value is
    // not mistaken for entry 0.
    const int index = value.toInt(&ok);
    // An index off the gallery changes nothing, and leaves no empty step behind.
    if (!ok || index < 0 || index >= int(std::size(kDashStyles))) return status::S_OK_;
    ZDgTransGuard guard(m_context, _caption("Dash Style", "CHART_DashStyle"), VuxCommitTransMode(0));
    if (!guard.isOpen()) return guard.notOpenStatus();
    zv_comptr<IZCTApiFormat> format;
    HRESULT hr = c.apiSelection->get_Format(format.put());
    if (FAILED(hr) || !format) return FAILED(hr) ? hr : status::kFail;
    zv_comptr<IZCTApiLine> line;
    hr = format->get_Line(line.put());
    if (FAILED(hr) || !line) return FAILED(hr) ? hr : status::kFail;
    // The line is made visible first, so that a dash style picked for a hidden line can be seen.
    line->put_Visible(-1);
    hr = line->put_DashStyle(kDashStyles[index]);
    if (FAILED(hr)) return hr;
    guard.setCommit(true);
    return guard.end();
}

// ---- Get ----------------------------------------------------------------------------------

HRESULT ZCTCommandHandle::Get(uint32_t packed, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::S_OK_;
    // The command id is the low 16 bits: a packed value of 0x00020015 asks about command 0x15.
    const uint32_t id = packed & 0xFFFFu;
    ZCTShapeTreeSelection* selection = getChartTreeSelection();
    ZCTShapeTreeControl* tree = chartTreeControl();
    // Without a selection the kind is 0 and the index -1, and the shape found below is null.
    const int32_t k = selection ? selection->getSelectionModelType() : 0;
    const int64_t pointIndex = selection ? selection->pointIndex() : -1;
    ZCTModel* shape = getChartSelShape();
    IZView* view = m_context ? m_context->getView() : nullptr;
    ZCTShapeVisual* visual = shape && shape->hasEditableText() ? _shapeVisual(shape, view) : nullptr;
    // True just when the selected shape has editable text and its visual is being edited now; a
    // missing view or visual counts as not editing.
    const bool editing = visual && visual->isTextFrameEditing();
    // Returns S_OK so that each case can set the state and leave in one statement.
    const auto set = [item](bool enabled, bool visible) {
        _setState(item, enabled, visible);
        return status::S_OK_;
    };

    switch (id) {
    case cmdid::kDashStylePalette:
    {
        // Hidden for a series or data point in a chart of this one main type. With no selected
        // shape the palette stays on.
        const bool off = shape && _mainType(_chartOf(shape)) == kNoDashMainType &&
                         (k == kind::kSeries || k == kind::kDataPoint);
        return set(!off, !off);
    }
    case cmdid::kChartDeleteElement: {
        // Series and points of a pivot chart cannot be deleted from here; other elements of such a
        // chart still can.
        const bool off = _isPointLike(k) && shape && _chartOf(shape) && _chartOf(shape)->isPivotChart();
        return set(!off, !off);
    }
    case cmdid::kChartEditText: {
        // Off when the shape is known to have no editable text or is already being edited. With
        // nothing selected the command stays on.
        const bool on = !(shape && !shape->hasEditableText()) && !editing;
        return set(on, on);
    }
    case cmdid::kChartLeaveTextEdit: return set(editing, editing);
    case cmdid::kChart3DRotation: {
        // With no shape selected the chart comes from the tree. The item stays visible for a flat
        // chart and is just disabled.
        ZCTModel* chartModel = shape ? _chartOf(shape) : tree ? tree->chartModel() : nullptr;
        auto* layout = dynamic_cast<ZCTLayoutModel*>(chartModel);
        return set(layout && layout->is3DChart(), true);
    }
    case cmdid::kChartShowAxis: {
        if (!shape) return set(true, true);
        // On for gridlines whose axis is deleted, which is the case _showAxis can undo.
        ZCTModel* axis = k == kind::kGridlines ? shape->axisOf() : nullptr;
        const bool on = axis && axis->isDeleted();
        return set(on, on);
    }
    case cmdid::kChartFormatAxis: {
        if (!shape) return set(true, true);
        // With the data table selected, the primary horizontal axis decides: it must exist, not be
        // deleted, and be hidden because of the table.
        if (k == kind::kDataTable) {
            ZCTModel* chartModel = _chartOf(shape);
            ZCTModel* axis = chartModel ? chartModel->primaryHorizontalAxis() : nullptr;
            const bool on = axis && !axis->isDeleted() && axis->isHiddenForDataTable();
            return set(on, on);
        }
        if (k == kind::kGridlines) {
            ZCTModel* axis = shape->axisOf();
            // The counterpart of kChartShowAxis: for gridlines with a deleted axis that command is
            // shown and this one hidden. Gridlines that give no axis keep this one on.
            const bool on = !(axis && axis->isDeleted());
            return set(on, on);
        }
        if (k == kind::kAxis) return set(true, true);
        return set(false, true);
    }
    case cmdid::kChartAddDataLabels: {
        if (!_isPointLike(k)) return set(false, true);
        // Labels are looked for when a series is selected. A series with labels and index -1 hides
        // this item and shows kChartFormatLabels; without labels it is the other way round.
        const bool exist = k == kind::kSeries && _labelsExist(shape, pointIndex);
        return set(!exist, !exist);
    }
    case cmdid::kChartFormatLabels: {
        const bool examined = _isPointLike(k) || k == kind::kDataLabel || k == kLabelLikeA ||
                              k == kind::kSeriesPart || k == kind::kLabelText || k == kind::kLabelsText;
        // A kind outside this list leaves the item visible but disabled; a kind inside it shows or
        // hides the item by whether labels exist.
        if (!examined) return set(false, true);
        const bool exist = k == kind::kSeries && _labelsExist(shape, pointIndex);
        return set(exist, exist);
    }
    case cmdid::kChartAddMinorGridlines:
    case cmdid::kChartAddMajorGridlines:
    case cmdid::kChartFormatMinorGridlines:
    case cmdid::kChartFormatMajorGridlines: {
        // The four gridline commands share one rule. They need an axis as the selection, and the
        // main type without gridlines hides them altogether.
        if (k != kind::kAxis) return set(false, true);
        if (_mainType(_chartOf(shape)) == kNoGridlinesMainType) return set(false, false);
        const bool major = id == cmdid::kChartAddMajorGridlines || id == cmdid::kChartFormatMajorGridlines;
        ZCTModel* lines = shape ? shape->gridlines(major) : nullptr;
        // Deleted lines count as absent. An axis whose major lines are deleted therefore shows the
        // command that adds major lines and hides the one that formats them.
        const bool present = lines && !lines->isDeleted();
        const bool adding = id == cmdid::kChartAddMinorGridlines || id == cmdid::kChartAddMajorGridlines;
        const bool on = adding ? !present : present;
        return set(on, on);
    }
    case cmdid::kChartAddTrendline: {
        // A selected series stands for itself; any other shape is asked for the series it belongs
        // to. Without one the item is disabled.
        ZCTModel* series = !shape ? nullptr : k == kind::kSeries ? shape : shape->seriesOf();
        if (!series) return set(false, true);
        const int32_t m = _mainType(_chartOf(series));
        const int32_t s = series->coreChartSubtype();
        // Three main types take a trendline whatever the subtype. The stackable ones take it
        // unless stacked: 0x30000 with subtype 0x1000 is disabled, with a subtype not in that list
        // it is enabled. The rest are disabled.
        if (_in(m, kTrendlineMainTypes)) return set(true, true);
        if (_in(m, kStackableMainTypes)) return set(!_in(s, kStackedSubtypes), true);
        return set(false, true);
    }
    case cmdid::kChartFormatSeries: {
        // The usual caption is set first, so a branch below replaces it just when the selection
        // needs another.
        item->setText(QStringLiteral("Format Data Series"));
        if (k == kind::kLegendEntry) {
            // An entry of type 0 has this command; an entry of another type hides it, and
            // kChartDeleteSeries applies the same test.
            const bool on = !shape || shape->legendEntryType() == 0;
            return set(on, on);
        }
        if (k == kind::kLabelText) {
            item->setText(QStringLiteral("Format Data Point"));
            ZCTModel* series = shape ? shape->seriesOf() : nullptr;
            // Without a series the main type is 0, which differs from kPointTextMainType, so the
            // item stays enabled.
            return set(_mainType(_chartOf(series)) != kPointTextMainType, true);
        }
        if (k == kind::kAxis) {
            if (!shape) return set(false, true);
            // An axis in the main type without gridlines is named a category label, any other an
            // axis.
            item->setText(_mainType(_chartOf(shape)) == kNoGridlinesMainType ? QStringLiteral("Format Category Label")
                                                                       : QStringLiteral("Format Axis"));
            return set(true, true);
        }
        if (k == kind::kSeries || k == kind::kDataPoint) return set(true, true);
        return set(false, true);
    }
    case cmdid::kChartDeleteSeries: {
        if (!shape) return set(true, true);
        // A pivot chart hides the item instead of greying it, and this comes before the test of
        // the kind, so it holds for whatever is selected.
        if (_chartOf(shape) && _chartOf(shape)->isPivotChart()) return set(false, false);
        if (k == kind::kLegendEntry) {
            const bool on = shape->legendEntryType() == 0;
            return set(on, on);
        }
        return set(_isPointLike(k), true);
    }
    // Covers the commands whose state does not depend on the selection, such as
    // kChartFormatSelection.
    default: return set(true, true);
    }
}

// ---- the drawing commands' handlers -------------------------------------------------------

HRESULT ZCTOOUIComandHandle::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    ZCTShapeTreeSelection* selection = getChartTreeSelection();
    if (!selection || selection->count() < 1) return status::kNotHandled;
    if (item) item->setEnabled(false);
    return status::S_OK_;
}

// Disables its commands whatever the selection is, unlike the order commands' handler above.
HRESULT ZCTOplComandHandle::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (item) item->setEnabled(false);
    return status::S_OK_;
}

// ---- accessors and registrations ----------------------------------------------------------

ICommandHandle* getCmdChartCommand() {
    static ZCTCommandHandle handler;
    return &handler;
}

ICommandHandle* getCmdChartOOUI() {
    static ZCTOOUIComandHandle handler;
    return &handler;
}

ICommandHandle* getCmdChartOpl() {
    static ZCTOplComandHandle handler;
    return &handler;
}

// The same table that Exec searches and registerChartCommands registers, so a caller sees the rows
// actually in use.
cmdtable::Table chartCommandRows() { return cmdtable::table(kRows); }

HRESULT registerChartCommands(ICommandDispatcher* dispatcher, IZDocument*) {
    cmdtable::registerRows(dispatcher, getCmdChartCommand(), cmdtable::table(kRows));
    return status::S_OK_;
}

// Registers the steps in the order of kBaseOrder, with _drawHandler supplying the handler object
// for each step's tag.
HRESULT registerChartBaseDrawingCommands(ICommandDispatcher* dispatcher, IZDocument*) {
    cmdtable::registerSteps(dispatcher, kBaseOrder, kBaseRows, _drawHandler);
    return status::S_OK_;
}

// Works like the basic registration, but mixes real drawing handlers with the disabling one:
// inserting a line reaches the creation handler, while the form controls reach the handler that
// greys them.
HRESULT registerChartSharedDrawingCommands(ICommandDispatcher* dispatcher, IZDocument*) {
    cmdtable::registerSteps(dispatcher, kSharedOrder, kSharedRows, _drawHandler);
    return status::S_OK_;
}

}  // namespace chart
