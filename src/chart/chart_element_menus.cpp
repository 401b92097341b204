// The element menus of a chart: the command bar named for the selected
// element's kind, shown at a view point.
#include <QHash>
#include <cmath>
#include <mutex>

#include "chart/chart_selection_handler.h"
#include "host/command.h"
#include "host/command_bars.h"
#include "host/layer_units.h"

namespace chart {

namespace {

struct MenuRow {
    int32_t kind;
    const char16_t* name;
};

// Series and up/down bars have no row, because their menu depends on the model as well as on the
// kind; elementMenuName settles them before it looks here. The three label kinds share one menu.
constexpr MenuRow kElementMenus[] = {
    {kind::kChartArea, u"Chart Area Popup Menu"},
    {kind::kChartTitle, u"Title Bar (Charting)"},
    {kind::kPlotArea, u"Plot Area"},
    {kind::kLegend, u"Legend Key Popup Menu"},
    {kind::kLegendEntry, u"Format Legend Entry"},
    {kind::kDataTable, u"Data Table Popup Menu"},
    {kind::kAxis, u"Format Axis"},
    {kind::kTrendline, u"Trendline"},
    {kind::kTrendlineLabel, u"NewChart TrendLineLabel Menu"},
    {kind::kDataLabel, u"Data Label Popup Menu"},
    {kind::kLabelsText, u"Data Label Popup Menu"},
    {kind::kLabelText, u"Data Label Popup Menu"},
    {kind::kAxisTitle, u"Axis Title Popup Menu"},
    {kind::kErrorBars, u"Error Bars Popup Menu"},
    {kind::kHighLowLines, u"Hi Lo Line Popup Menu"},
    {kind::kDropLines, u"Drop Line Popup Menu"},
    {kind::kSeriesLines, u"Series Line Popup Menu"},
    {kind::kGridlines, u"Gridlines Popup Menu"},
    {kind::kDisplayUnits, u"Display Unit Label Popup Menu"},
    {kind::kLeaderLines, u"Lead Line Popup Menu"},
    {kind::kPivotButtons, u"Pivot Field Button Popup Menu"},
};

// Made on first use and filled once; read only afterwards.
const QHash<int32_t, QString>& _menuNames() {
    static QHash<int32_t, QString> s_names;
    static std::once_flag s_filled;
    // call_once makes other first callers wait until the table is full. If a kind were listed
    // twice, the later row would win, as insert replaces the value.
    std::call_once(s_filled, [] {
        for (const MenuRow& row : kElementMenus) s_names.insert(row.kind, QString::fromUtf16(row.name));
    });
    return s_names;
}

}  // namespace

// The model may be null: a series then gets the series menu, and up/down bars get the down-bars
// menu.
QString ZCTSelectionHandler::elementMenuName(ZCTModel* model, int32_t type, int64_t pointIndex) {
    if (type == kind::kSeries)
        return model && model->isValidDptIndex(pointIndex) ? QStringLiteral("Data Point Popup Menu")
                                                           : QStringLiteral("Format Data Series");
    if (type == kind::kUpDownBars)
        return model && model->isUpBar() ? QStringLiteral("Up Bars Popup Menu") : QStringLiteral("Down Bars Popup Menu");
    // A kind without a row falls back to the plot area's menu.
    return _menuNames().value(type, QStringLiteral("Plot Area"));
}

HRESULT ZCTSelectionHandler::showElementMenu(int x, int y, bool fromMouse) {
    // Without a host shape the request is declined, whereas a preview check that holds counts as
    // handled although no menu opens.
    if (!_chartHostShape()) return status::kNotHandled;
    if (_previewCheck()) return status::S_OK_;
    ZCTShapeTreeSelection* selection = _selection();
    // A missing selection is passed on as type 0 and point -1.
    const int32_t type = selection ? selection->getSelectionModelType() : 0;
    const QString name = elementMenuName(_selectedModel(), type, selection ? selection->pointIndex() : -1);
    return popupCommandBar(x, y, name, fromMouse);
}

// Returns S_OK on every path, so the result does not tell whether a menu was opened.
HRESULT ZCTSelectionHandler::popupCommandBar(int x, int y, const QString& requested, bool fromMouse) {
    IZApplication* app = _application();
    if (!app) return status::S_OK_;
    QString name;
    app->getPopupNameOverride(0, &name);
    // A name supplied by the application wins over the requested one, and the listener lookup
    // below uses the winner too.
    if (name.isEmpty()) name = requested;

    zv_comptr<IZCommandBars> bars;
    app->getCommandBars(bars.put());
    if (!bars) return status::S_OK_;
    // Listeners hear of openings by mouse only. They are told before the bar is looked up, so the
    // notice goes out even if no bar has that name.
    if (fromMouse) {
        zv_comptr<IZPopupListeners> listeners;
        bars->GetPopupListeners(listeners.put());
        if (listeners && listeners->hasListeners()) {
            zv_comptr<IZPopupListener> listener;
            listeners->listenerFor(name, listener.put());
            if (listener) listener->Notify(1, 0, 0, 0, 0, 0);
        }
    }
    zv_comptr<IUnknown> collection;
    zv_comptr<IZCommandBarPopups> popups;
    zv_comptr<IZCommandBarPopup> popup;
    if (bars->GetPopups(collection.put()) == 0 && collection &&
        SUCCEEDED(queryInterface(collection.get(), ::iids::IZCommandBarPopupsEx, popups.put())) && popups)
        popups->Item(QVariant(name), popup.put());
    ZCTShapeTreeControl* tree = _tree();
    QPointF screen;
    // The point is in view coordinates and needs the tree to become a screen point. The bar opens
    // one unit further right: a screen x of 300 is passed as 301, and the clamp applies to that
    // sum.
    if (popup && tree && SUCCEEDED(tree->viewToScreen(QPointF(x, y), &screen)))
        // A point far off the page opens the bar at the nearest place a screen point can name.
        popup->ShowPopup(QVariant(layerunit::clamp(screen.x() + 1.0)), QVariant(layerunit::clamp(screen.y())));
    return status::S_OK_;
}

}  // namespace chart
