/*
 * Turns mouse, key, touch and command input on a chart into a selected chart element, and keeps
 * the selection marks, the source data highlight, the format pane and the menus in line with it. A
 * press is hit-tested into m_lastHit, the element is selected through the chart's API objects, the
 * highlight is synced, and the hit may then be passed to a local mouse tool. Touch gestures are
 * replayed as mouse events and share that path. The selection itself lives in the tree control;
 * m_lastHit carries the hit between events, and the cursor and tool steps read it, so a hit test
 * has to come first.
 */
#include "chart/chart_selection_handler.h"

#include <cmath>

#include "chart/chart_element_navigation.h"
#include "chart/chart_local_tools.h"
#include "frame/dg_trans_caption.h"
#include "frame/dg_trans_guard.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/dialog_host.h"
#include "host/events.h"
#include "host/layer_uil_control.h"
#include "host/painter.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/smartart_graphic.h"
#include "host/text_frame.h"
#include "host/visual.h"

namespace chart {

namespace {

// The group forms the upper half of the hit code given to a tool. A hit in group 7 is handed on as
// group 6 when the press has just changed the selection, see _onButtonDown.
constexpr uint16_t kGroupBody = 6;
constexpr uint16_t kGroupSelected = 7;
// A hit on this part counts as a miss in _hitTestChart, so a press there clears the chart's
// selection.
constexpr uint16_t kPartFrame = 1;
constexpr int kCursorBody = 1;
constexpr int kCursorPress = 2;
constexpr int kCursorSelectedMove = int(0xFFFFFFFC);
constexpr VUX_ShiftState kTouchMouse = 0x208;
constexpr VUX_ShiftState kTouchMenu = 0x210;

constexpr int32_t kFormatPaneId = 24583;
constexpr int32_t kPaneModeShown = 2;
constexpr int32_t kFormatContentSelect = 1804;

// Limits on the marks painted for a label set and for an axis; sampleIndices thins out longer runs
// of parts.
constexpr int32_t kLabelMarks = 16;
constexpr int32_t kTickLabelMarks = 15;

// The value is above the int32_t maximum, so the cast turns it into the negative number that can
// be compared with the int32_t result of apiSelection->type().
constexpr int32_t kApiDrawingArea = int32_t(0x800000A6);

// The commands that select a related element and open the format pane.
namespace cmd {
constexpr uint32_t kFormatParent = cmdid::kChartFormatParent;
constexpr uint32_t kFormatSeries = cmdid::kChartFormatSeries;
constexpr uint32_t kFormatAxis = cmdid::kChartFormatAxis;
constexpr uint32_t kFormatLabels = cmdid::kChartFormatLabels;
constexpr uint32_t kFormatMinorGridlines = cmdid::kChartFormatMinorGridlines;
constexpr uint32_t kFormatMajorGridlines = cmdid::kChartFormatMajorGridlines;
}  // namespace cmd

bool _isPart(uint16_t part, std::initializer_list<uint16_t> parts) {
    for (uint16_t p : parts)
        if (p == part) return true;
    return false;
}

// A model can be non-null and still be marked deleted, so both tests must pass before a command
// may target it.
bool _present(ZCTModel* model) { return model && !model->isDeleted(); }

}  // namespace

// ---- lookups -------------------------------------------------------------------------

ZCTShapeTreeControl* ZCTSelectionHandler::_tree() { return dynamic_cast<ZCTShapeTreeControl*>(layer()); }

// Null when this handler's layer is not a chart element tree, which is why callers test the result
// before use.
ZCTShapeTreeSelection* ZCTSelectionHandler::_selection() {
    ZCTShapeTreeControl* tree = _tree();
    return tree ? tree->chartSelection() : nullptr;
}

// Looks at the first selected element only; null stands for both no tree and an empty selection.
ZCTModel* ZCTSelectionHandler::_selectedModel() {
    ZCTShapeTreeSelection* selection = _selection();
    return selection && selection->count() > 0 ? selection->shapeAt(0) : nullptr;
}

IZApplication* ZCTSelectionHandler::_application() { return layer() ? layer()->getApplication() : nullptr; }

// The single selected shape of the drawing layer two levels up, when it holds a chart.
drawing::AbstractShape* ZCTSelectionHandler::_chartHostShape() {
    AbstractLayerControl* chartLayer = layer() ? layer()->parentLayer() : nullptr;
    auto* page = dynamic_cast<drawing::ShapeTreeControl*>(chartLayer ? chartLayer->parentLayer() : nullptr);
    if (!page) return nullptr;
    zv_comptr<IZSelection> selection;
    if (FAILED(page->getSelection(selection.put())) || !selection) return nullptr;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(selection->get_ShapeRange(range.put())) || !range) return nullptr;
    int32_t count = 0;
    range->get_Count(count);
    if (count != 1) return nullptr;
    zv_comptr<oldapi::VuxShape> shape;
    // Item counts from 1, so with a count of exactly 1 this is the one selected shape.
    if (FAILED(range->Item(1, shape.put())) || !shape) return nullptr;
    drawing::AbstractShape* core = getCoreShape(shape.get());
    return core && core->hasChart() ? core : nullptr;
}

// A preview shown over the document takes the event: it is closed and nothing else happens.
bool ZCTSelectionHandler::_previewCheck() {
    IZApplication* app = _application();
    if (!app || !app->isPreviewOpen()) return false;
    app->closePreview();
    return true;
}

// ---- hit testing and selecting ---------------------------------------------------------

bool ZCTSelectionHandler::_hitTestChart(VUX_ShiftState ss, int x, int y) {
    ZCTShapeTreeControl* tree = _tree();
    drawing::AbstractShape* host = tree ? _chartHostShape() : nullptr;
    if (!host) return false;
    // A read-only or non-editable chart is left as it is: this return comes before the code that
    // clears the selection on a miss.
    if (IsSecurityDocReadOnly(tree->getDocument()) || !tree->isEditable()) return false;
    ChartHitTest hit;
    tree->hitTestChart(QPointF(x, y), &hit);
    if (hit.group != 0 && hit.part != 0) {
        // With Shift or Ctrl held, a hit is accepted only when isGraphicDataOf confirms the host
        // shape; otherwise it falls through and is treated like a miss.
        const bool refused = (ss & (shift::kShift | shift::kCtrl)) && !tree->isGraphicDataOf(host);
        if (!refused && hit.part != kPartFrame) {
            // Stored only for an accepted hit, so a refused press leaves the previous one in
            // place. _onButtonDown takes part, group, object and point index from here.
            m_lastHit = hit;
            return true;
        }
    }
    // On a miss the selection is emptied before the highlight is synced, because
    // _syncSourceDataHighlight reads the selection to decide what to highlight.
    if (ZCTShapeTreeSelection* selection = tree->chartSelection(); selection && selection->count() > 0)
        selection->clear();
    _syncSourceDataHighlight();
    tree->updateChart();
    return false;
}

// Selects by resolving the model and point index to the chart's API object and calling Select on
// it; a point index of -1 addresses the element as a whole. It does not drop the old selection, so
// callers clear or deselect first. A null model is accepted and gives kFail.
HRESULT ZCTSelectionHandler::_selectElementByApi(ZCTModel* model, int64_t pointIndex) {
    ZCTShapeTreeControl* tree = _tree();
    if (!tree || !model) return status::kFail;
    zv_comptr<IUnknown> object;
    tree->getCoreObjectEx(model, pointIndex, object.put());
    zv_comptr<IZCTApiElement> element;
    if (object) queryInterface(object.get(), iids::IZCTApiElement, element.put());
    return element ? element->Select(0) : status::kFail;
}

// The result of the API call is not passed on: the old selection is already gone by then, and the
// chart is updated whether or not the new element could be selected.
void ZCTSelectionHandler::selectChartElement(ZCTModel* model, int64_t pointIndex) {
    ZCTShapeTreeControl* tree = _tree();
    if (!tree || !model) return;
    if (ZCTShapeTreeSelection* selection = tree->chartSelection()) selection->clear();
    _selectElementByApi(model, pointIndex);
    tree->updateChart();
}

// Tells whether a hit lies inside what is already selected: an entry of the selected legend, a
// label of the selected label set, or a point of the selected series. A left press needs a point
// index of 0 or more on the series, while a right press on the series is enough without one.
bool ZCTSelectionHandler::_isSubElementOfSelection(ZCTModel* model, int64_t pointIndex, bool right) {
    ZCTModel* container = _selectedModel();
    if (!model || !container) return false;
    const int32_t type = model->type();
    const int32_t containerType = container->type();
    if (type == kind::kLegendEntry && containerType == kind::kLegend) return model->parentModel() == container;
    if (type == kind::kLabelText && containerType == kind::kLabelsText) {
        ZCTModel* series = model->seriesOf();
        return series && series->labelsText() == container;
    }
    if (type == kind::kSeries && containerType == kind::kSeries && model == container)
        return pointIndex >= 0 || right;
    return false;
}

// Applies the two-step click rule and returns whether a mouse tool may start on this press. With
// nothing selected, a press on point 3 of a series selects the whole series (-1) and returns
// false; the next press on point 3 finds that series selected, selects the point and returns true.
// Labels work the same way, with the label set first and the single label second.
bool ZCTSelectionHandler::_selectOnClick(ZCTModel* model, int64_t pointIndex) {
    ZCTShapeTreeSelection* selection = _selection();
    ZCTModel* selected = _selectedModel();
    const int32_t type = model->type();
    // Must be worked out before deselectCurrentModel below, since it compares the hit with the
    // current selection; the same goes for sameElement.
    const bool alreadyPart = _isSubElementOfSelection(model, pointIndex, false);
    // One element selected, of the model's kind: a point of the same series, or a label of the same labels.
    bool sameElement = false;
    // Covers moving between siblings: with point 2 selected, a press on point 5 of the same series
    // goes straight to point 5 instead of back to the whole series.
    if (selection && selection->count() == 1 && selected && selected->type() == type) {
        if (type == kind::kSeries) sameElement = selected == model && selection->pointIndex() >= 0;
        if (type == kind::kLabelText) sameElement = selected->seriesOf() == model->seriesOf();
    }
    if (ZCTShapeTreeControl* tree = _tree()) drawing::leavePasteEquidistanceWhenSelect(tree);
    if (selection) selection->deselectCurrentModel();
    // Pivot buttons skip the container step, so the pressed button's index reaches the API on the
    // first press.
    if (!alreadyPart && !sameElement && type != kind::kPivotButtons) {
        if (type == kind::kLabelText) {
            ZCTModel* series = model->seriesOf();
            // If the label has no series the call gets null and selects nothing, although the old
            // selection has been dropped by now.
            _selectElementByApi(series ? series->labelsText() : nullptr, -1);
            return false;
        }
        if (type == kind::kSeries) {
            _selectElementByApi(model, -1);
            return false;
        }
        _selectElementByApi(model, -1);
        return true;
    }
    // Reached for a part of the selected container, a sibling of the selected part, or a pivot
    // button. A series hit without a point has index -1, which moves the selection from a point
    // back to the whole series.
    _selectElementByApi(model, pointIndex);
    return true;
}

// Offers the press to the registry of local mouse tools. A missing control or registry still gives
// S_OK_, so the press counts as handled and only the tool is left out.
HRESULT ZCTSelectionHandler::_enterTool(uint16_t group, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    LayerUilControl* control = GetUilControl();
    IZMouseLocalUils* registry = nullptr;
    if (control) control->GetInterface(::iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (!registry) return status::S_OK_;
    VUX_HitTest hit;
    // Packs group and part into one code, 16 bits each: group 6 with part 13 gives 0x6000D.
    hit.code = (uint32_t(group) << 16) | m_lastHit.part;
    hit.object = m_lastHit.object;
    registry->EnterLocalUil(hit, ev, ss, x, y);
    // GetInterface filled a raw pointer, so the reference is released by hand here.
    registry->Release();
    return status::S_OK_;
}

// Runs one press from hit test to tool: cursor, then selection, then highlight and chart update,
// then the tool. Once the chart is hit the press counts as handled, even if no model or tool is
// found.
HRESULT ZCTSelectionHandler::_onButtonDown(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, bool right) {
    if (!_hitTestChart(ss, x, y)) return status::kNotHandled;
    // On a hit, a test-only press is answered before the cursor, a preview or the selection is
    // touched.
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    if (_previewCheck()) return status::S_OK_;

    const uint16_t part = m_lastHit.part;
    if (_isPart(part, {1, 3, 5, 2, 10, 13, 17, 22})) {
        if (IZViewHost* host = layer()->getView() ? layer()->getView()->getViewHost() : nullptr)
            host->setCursor(kCursorPress);
    } else {
        int cursor = 0;
        if (LayerUilControl* control = GetUilControl()) control->translateCursor(part, &cursor);
        if (IZViewHost* host = layer()->getView() ? layer()->getView()->getViewHost() : nullptr)
            host->setCursor(cursor);
    }

    zv_comptr<IZCTModelObject> object;
    if (m_lastHit.object) queryInterface(m_lastHit.object, iids::IZCTModelObject, object.put());
    ZCTModel* model = object ? object->model() : nullptr;
    if (!model) return status::S_OK_;
    // A right press inside the selected element keeps the selection, so the menu opened on button
    // up applies to the whole series, legend or label set rather than to the part under the
    // pointer.
    if (right && _isSubElementOfSelection(model, m_lastHit.pointIndex, true)) return status::S_OK_;

    ZCTShapeTreeSelection* selection = _selection();
    // Pressing exactly what is already selected, point index included, goes straight to the tool
    // with the group as hit. The selection is not rebuilt in this case.
    if (selection && selection->count() == 1 && selection->shapeAt(0) == model &&
        selection->pointIndex() == m_lastHit.pointIndex)
        return _enterTool(m_lastHit.group, ev, ss, x, y);

    const bool toolMayStart = _selectOnClick(model, m_lastHit.pointIndex);
    _syncSourceDataHighlight();
    // Group 7 is reduced to group 6 because the element was not yet selected when it was pressed;
    // the unchanged group is used only by the branch above.
    const uint16_t group = m_lastHit.group == kGroupSelected ? kGroupBody : m_lastHit.group;
    if (ZCTShapeTreeControl* tree = _tree()) tree->updateChart();
    // The first press on a series or a label has only selected its container, so no drag starts
    // from it.
    if (!toolMayStart) return status::S_OK_;
    return _enterTool(group, ev, ss, x, y);
}

// ---- cursor -------------------------------------------------------------------------------

void ZCTSelectionHandler::_updateCursor(int) {
    // Chooses the cursor from m_lastHit alone, so OnMouse has to refresh the hit on a move before
    // calling this.
    IZView* view = layer() ? layer()->getView() : nullptr;
    IZViewHost* host = view ? view->getViewHost() : nullptr;
    if (!host) return;
    const uint16_t part = m_lastHit.part;
    if (_isPart(part, {1, 3, 5})) {
        host->setCursor(kCursorBody);
        return;
    }
    if (_isPart(part, {2, 10, 13, 17, 22})) {
        zv_comptr<IZCTModelObject> object;
        if (m_lastHit.object) queryInterface(m_lastHit.object, iids::IZCTModelObject, object.put());
        ZCTModel* model = object ? object->model() : nullptr;
        ZCTVisual* visual = model ? model->visual(view) : nullptr;
        // Both conditions are needed: the visual has to be selected and the hit has to be in the
        // selected group, otherwise the body cursor is shown.
        const bool selectedMove = visual && visual->isSelected() && m_lastHit.group == kGroupSelected;
        host->setCursor(selectedMove ? kCursorSelectedMove : kCursorBody);
        return;
    }
    // Cursor 0 is used when there is no control to translate the part.
    int cursor = 0;
    if (LayerUilControl* control = GetUilControl()) control->translateCursor(part, &cursor);
    host->setCursor(cursor);
}

// ---- events ------------------------------------------------------------------------------

bool ZCTSelectionHandler::HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) {
    IZView* view = layer() ? layer()->getView() : nullptr;
    const int32_t n = view ? view->layerUilControlCount() : 0;
    for (int32_t i = 0; i < n; ++i) {
        LayerUilControl* control = view->layerUilControlAt(i);
        AbstractLayerControl* child = control ? control->getLayerControl() : nullptr;
        // Asks only controls whose layer is a direct child of this one. Skipping this handler's
        // own layer keeps the call from coming back here; the first control that reports a hit
        // ends the search.
        if (!child || child == layer() || child->parentLayer() != layer()) continue;
        if (control->HitControlHandleTypeUil(ev, ss, pt)) return true;
    }
    return false;
}

HRESULT ZCTSelectionHandler::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    switch (ev) {
    case mouse::kMove: {
        ZCTShapeTreeControl* tree = _tree();
        ChartHitTest hit;
        if (tree) tree->hitTestChart(QPointF(double(x), double(y)), &hit);
        // Overwritten on every move, even with an empty hit when the pointer is off the chart or
        // there is no tree. The event is then reported as not handled.
        m_lastHit = hit;
        _updateCursor(1);
        return status::kNotHandled;
    }
    case mouse::kLButtonDown:
        if (ss & shift::kNoSelect) return status::kNotHandled;
        return _onButtonDown(ev, ss, x, y, false);
    case mouse::kRButtonDown:
        if (ss & shift::kNoSelect) return status::kNotHandled;
        return _onButtonDown(ev, ss, x, y, true);
    case mouse::kLButtonUp:
        // Replaces the cursor set by the press, using the most recent hit.
        _updateCursor(2);
        return status::kNotHandled;
    case mouse::kRButtonUp:
        _updateCursor(2);
        // The menu opens on button up, after the matching button down has settled what is
        // selected.
        return showElementMenu(x, y, true);
    case mouse::kLDoubleClick:
        return _onDoubleClick();
    case mouse::kClickAfterTap:
    case mouse::kRDoubleClick:
        return status::S_OK_;
    default:
        return status::kNotHandled;
    }
}

HRESULT ZCTSelectionHandler::_onDoubleClick() {
    if (_previewCheck()) return status::S_OK_;
    ZCTShapeTreeControl* tree = _tree();
    ZCTShapeTreeSelection* selection = _selection();
    // Type 0 stands for no selection; such a double click still reaches the format pane if the
    // tree is editable.
    const int32_t type = selection ? selection->getSelectionModelType() : 0;
    if (type == kind::kPivotButtons) return status::S_OK_;
    if (!tree || !tree->isEditable()) return status::S_OK_;
    if (type == kind::kLegendEntry || type == kind::kDataPoint || type == kind::kSeries) {
        // Data elements are offered to the source data first. The format pane opens only if there
        // is no source or it answers kNotHandled; a locked chart with a source does neither.
        if (IZCTSourceData* source = tree->sourceData()) {
            if (tree->isEditLocked()) return status::S_OK_;
            if (source->onDoubleClick(_application()) != status::kNotHandled) return status::S_OK_;
        }
    }
    return showChartFormatPane(_application(), 0, 0, 0);
}

// Shows the pane with kFormatPaneId, creating it on first use, and sends it the three selectors a,
// b and c. Callers without a particular target pass zeros.
HRESULT ZCTSelectionHandler::showChartFormatPane(IZApplication* app, int32_t a, int32_t b, int32_t c) {
    IZMainWindow* window = app ? app->getMainWindow() : nullptr;
    IZTaskPaneManager* panes = window ? window->getTaskPaneManager() : nullptr;
    if (!panes) return status::kFail;
    if (window->getPaneState() != kPaneModeShown) window->setPaneState(kPaneModeShown);
    zv_comptr<IZTaskPane> pane;
    panes->findPane(kFormatPaneId, pane.put());
    if (!pane) {
        if (FAILED(panes->createPane(pane.put())) || !pane) return status::kFail;
        // The id is set before the pane is added, as it is the same id that findPane is asked for
        // above.
        pane->setId(kFormatPaneId);
        if (FAILED(panes->addPane(pane.get()))) return status::kFail;
    }
    pane->show(1);
    // The content is refreshed and notified only if the pane really became visible and the
    // document is not read-only; the call returns S_OK_ either way.
    if (pane->isShown() && !IsSecurityDocReadOnly(app->getActiveDocument())) {
        pane->refreshLayout();
        pane->refreshContent();
        pane->notify(vuxTaskPaneFormatContentSelectNotify(kFormatContentSelect, pane.get(), FormatOptionType(a),
                                                          FormatPropertyType(b), GroupContentType(c)));
    }
    return status::S_OK_;
}

// ---- keyboard ------------------------------------------------------------------------------

HRESULT ZCTSelectionHandler::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (ev != keyev::kKeyDown) return status::kNotHandled;
    if (_previewCheck()) return status::S_OK_;
    ZCTShapeTreeControl* tree = _tree();
    if (!tree) return status::kNotHandled;
    // Both API objects are fetched before the key is looked at, so a failure here is returned for
    // keys that do not use them as well.
    zv_comptr<IZCTApiChart> apiChart;
    HRESULT hr = tree->GetApiChart(apiChart.put());
    if (FAILED(hr)) return hr;
    if (!apiChart) return status::kFail;
    zv_comptr<IZCTApiSelection> apiSelection;
    hr = apiChart->get_Selection(apiSelection.put());
    if (FAILED(hr)) return hr;
    if (!apiSelection) return status::kFail;

    switch (key) {
    case vk::kDelete:
    case vk::kBack:
        return _deleteSelection(apiSelection.get());
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown: {
        ZCTShapeTreeSelection* selection = tree->chartSelection();
        ZCTModel* current = _selectedModel();
        // With nothing selected, arrow keys start from the chart model.
        if (!current) current = tree->chartModel();
        const bool modifier = (ss & (shift::kAlt | shift::kCtrl)) != 0;
        // On the chart area a plain arrow key is left to others; with Alt or Ctrl it goes on to
        // the element navigation.
        if (current && current->type() == kind::kChartArea && !modifier) return status::kNotHandled;
        int64_t pointIndex = -1;
        ZCTModel* next = nextElementByKey(current, selection ? selection->pointIndex() : -1, key, modifier,
                                          &pointIndex, layer()->getView());
        // When navigation finds no neighbour the selection stays as it is, but the key still
        // counts as handled.
        if (next) {
            if (selection) selection->clear();
            _selectElementByApi(next, pointIndex);
            tree->updateChart();
        }
        _syncSourceDataHighlight();
        return status::S_OK_;
    }
    case vk::kTab: {
        // Tab highlights the whole source range without changing the selected element; without
        // source data the key is passed on.
        IZCTSourceData* source = tree->sourceData();
        if (!source) return status::kNotHandled;
        source->highlightWholeSource();
        source->showHighlight();
        return status::S_OK_;
    }
    case vk::kHome:
        return status::S_OK_;
    case vk::kApps:
        return _onAppsKey();
    default:
        return status::kNotHandled;
    }
}

HRESULT ZCTSelectionHandler::_deleteSelection(IZCTApiSelection* apiSelection) {
    ZCTShapeTreeControl* tree = _tree();
    // OnKeyboard has already made sure that the tree exists. A locked chart swallows the key,
    // while the chart area or an empty selection passes it on.
    if (tree->isEditLocked()) return status::S_OK_;
    ZCTShapeTreeSelection* selection = tree->chartSelection();
    ZCTModel* selected = _selectedModel();
    if (!selection || !selected || selected->type() == kind::kChartArea) return status::kNotHandled;
    const int32_t type = apiSelection->type();
    if (type == -1) return status::kFail;
    // The change runs inside a transaction, and nothing is touched unless the guard has opened it.
    ZDgTransGuard guard(tree, ZDgTransCaption::tr("vux_chart", "Change Style", "CHART_DELETE_CHART_PART"),
                        VuxCommitTransMode(0));
    if (!guard.isOpen()) return guard.notOpenStatus();
    // The plot area stays: deleting it takes its formatting away.
    const HRESULT hr = type == kApiDrawingArea ? apiSelection->Clear(0) : apiSelection->Delete(0);
    if (FAILED(hr)) return hr;
    // Reached only after Clear or Delete has succeeded; on the failing return above, the guard
    // goes out of scope without the commit flag.
    guard.setCommit(true);
    _syncSourceDataHighlight();
    return guard.end();
}

HRESULT ZCTSelectionHandler::_onAppsKey() {
    ZCTShapeTreeSelection* selection = _selection();
    ZCTModel* selected = _selectedModel();
    IZView* view = layer() ? layer()->getView() : nullptr;
    // In Qt this rectangle has right() and bottom() equal to -1, so (-1, -1) is the point passed
    // on when no position can be worked out, as for a series or an element without a visual.
    QRect rect(QPoint(0, 0), QPoint(-1, -1));
    if (selected && selected->type() != kind::kSeries) {
        ZCTVisual* visual = selected->visual(view);
        if (visual) {
            QRectF r(QPointF(0, 0), visual->geometry().size());
            if (selected->type() == kind::kPivotButtons)
                if (auto* buttons = dynamic_cast<ZCTPivotFieldBtnsVisual*>(visual)) {
                    r = buttons->fieldButtonGeometry(selection ? selection->pointIndex() : -1);
                    r.moveTopLeft(QPointF(0, 0));
                }
            // The menu goes to the lower right corner of the element. A visual of 100 by 50 moved
            // to (10, 20) maps to a QRect whose right() is 109 and bottom() is 69, since QRect
            // counts the last pixel inside.
            rect = ZCTLocalUilBase::transformToLayer(visual).mapRect(r).toRect();
        }
    }
    return showElementMenu(rect.right(), rect.bottom(), false);
}

// ---- commands ------------------------------------------------------------------------------

// The element a format command goes to; passOn when the command is to be passed on instead.
ZCTModel* ZCTSelectionHandler::_relatedElement(uint32_t id, ZCTModel* selected, int64_t* pointIndex, bool* passOn) {
    *pointIndex = -1;
    *passOn = false;
    if (!selected) return nullptr;
    const int32_t type = selected->type();
    ZCTShapeTreeSelection* selection = _selection();
    switch (id) {
    case cmd::kFormatParent:
        return selected->parentModel();
    case cmd::kFormatSeries:
        // A label leads back to the series and keeps the selected index, so the matching point is
        // selected rather than the whole series.
        if (type == kind::kLabelText) {
            ZCTModel* series = selected->seriesOf();
            *pointIndex = selection ? selection->pointIndex() : -1;
            return series;
        }
        if (type == kind::kLegendEntry || type == kind::kSeriesPart || type == kind::kLabelsText ||
            type == kind::kTrendlineLabel)
            return selected->seriesOf();
        return nullptr;
    case cmd::kFormatAxis: {
        ZCTModel* axis = nullptr;
        // A data table has no axis of its own here and uses the chart's primary horizontal one;
        // gridlines and display units name their axis themselves. Other kinds leave it null, and
        // the command is passed on.
        if (type == kind::kDataTable) {
            ZCTShapeTreeControl* tree = _tree();
            ZCTModel* chart = tree ? tree->chartModel() : nullptr;
            axis = chart ? chart->primaryHorizontalAxis() : nullptr;
        } else if (type == kind::kGridlines || type == kind::kDisplayUnits) {
            axis = selected->axisOf();
        }
        if (!_present(axis)) *passOn = true;
        return axis;
    }
    case cmd::kFormatLabels: {
        if (type != kind::kSeries) return nullptr;
        const int64_t point = selection ? selection->pointIndex() : -1;
        // With point 4 of a series selected this takes the label of point 4 and returns index 4;
        // with the whole series selected it takes the label set and leaves the index at -1.
        ZCTModel* labels = point >= 0 ? selected->labelText(point) : selected->labelsText();
        if (!_present(labels)) *passOn = true;
        if (point >= 0) *pointIndex = point;
        return labels;
    }
    case cmd::kFormatMinorGridlines:
    case cmd::kFormatMajorGridlines: {
        // Gridlines belong to an axis; a selection of another kind passes the command on.
        ZCTModel* lines = type == kind::kAxis ? selected->gridlines(id == cmd::kFormatMajorGridlines) : nullptr;
        if (!_present(lines)) *passOn = true;
        return lines;
    }
    default:
        return nullptr;
    }
}

HRESULT ZCTSelectionHandler::OnCommand(const GUID&, uint32_t id, OLECMDEXECOPT, IDataPump*) {
    // The range test needs the parent command to have the lowest id and the major gridlines
    // command the highest; the two ids excluded inside that range are not handled here.
    if (id < cmd::kFormatParent || id > cmd::kFormatMajorGridlines || id == cmdid::kChartReserved15 || id == cmdid::kChartFormatSelection)
        return status::kNotHandled;
    IZApplication* app = _application();
    int64_t pointIndex = -1;
    bool passOn = false;
    ZCTModel* related = _relatedElement(id, _selectedModel(), &pointIndex, &passOn);
    if (passOn) return status::kNotHandled;
    // A null or deleted target leaves the selection alone and just opens the pane for it.
    if (!_present(related)) return showChartFormatPane(app, 0, 0, 0);
    selectChartElement(related, pointIndex);
    // The pane is opened after the new element is selected; the axis command is the one that
    // passes its own selectors.
    if (id == cmd::kFormatAxis) return showChartFormatPane(app, 32, 256, 0x4000000);
    return showChartFormatPane(app, 0, 0, 0);
}

// ---- source data -------------------------------------------------------------------------

void ZCTSelectionHandler::_syncSourceDataHighlight() {
    ZCTShapeTreeControl* tree = _tree();
    IZCTSourceData* source = tree ? tree->sourceData() : nullptr;
    if (!source) return;
    // The old highlight is hidden first, so a selected element that is neither plot area, chart
    // area nor series ends up with no highlight.
    source->hideHighlight();
    if (ZCTModel* selected = _selectedModel()) {
        const int32_t type = selected->type();
        if (type == kind::kPlotArea || type == kind::kChartArea) {
            source->highlightSeries(0, -1);
            source->showHighlight();
        } else if (type == kind::kSeries) {
            source->highlightSeries(1, selected->order());
            source->showHighlight();
        }
        return;
    }
    // With no element selected but the chart's shape selected on the page, the highlight is the
    // same as for the chart area.
    if (_chartHostShape()) {
        source->highlightSeries(0, -1);
        source->showHighlight();
    }
}

// ---- painting ------------------------------------------------------------------------------

QVector<int32_t> ZCTSelectionHandler::sampleIndices(int32_t n, int32_t limit) {
    QVector<int32_t> out;
    if (n <= 0 || limit <= 0) return out;
    // A short run is taken whole: 5 items with a limit of 16 give 0 to 4.
    if (n <= limit) {
        out.reserve(n);
        for (int32_t i = 0; i < n; ++i) out.append(i);
        return out;
    }
    out.reserve(limit);
    for (int32_t i = 0; i < limit; ++i) {
        // The product is formed in 64 bits so that it cannot overflow int32_t. For 20 items and a
        // limit of 16, i = 4 gives 80 / 16 = 5 and i = 15 gives 300 / 16 = 18, so 16 indices come
        // out, 4 is skipped and the final item, 19, is not among them.
        const int32_t index = int32_t(int64_t(i) * n / limit);
        if (out.isEmpty() || out.last() != index) out.append(index);
    }
    return out;
}

void ZCTSelectionHandler::collectPartVisuals(QVector<ZCTVisual*>& visuals) {
    ZCTModel* selected = _selectedModel();
    IZView* view = layer() ? layer()->getView() : nullptr;
    // The empty check protects removeLast and takeLast below, which need at least one entry.
    if (!selected || visuals.isEmpty()) return;
    const int32_t type = selected->type();
    auto visibleParts = [&](int32_t limit) {
        QVector<ZCTVisual*> parts;
        const int32_t n = selected->partCount();
        for (int32_t i = 0; i < n; ++i) {
            ZCTModel* part = selected->partAt(i);
            ZCTVisual* visual = part && !part->isDeleted() ? part->visual(view) : nullptr;
            // Hidden and deleted parts drop out before sampling, so the limit applies to the parts
            // that can be seen.
            if (visual && visual->isVisible()) parts.append(visual);
        }
        QVector<ZCTVisual*> sampled;
        for (int32_t index : sampleIndices(parts.size(), limit)) sampled.append(parts[index]);
        return sampled;
    };
    if (type == kind::kLabelsText) {
        // The container's own visual was added last by OnPaint; it gives way to marks on its
        // parts.
        visuals.removeLast();
        visuals += visibleParts(kLabelMarks);
    } else if (type == kind::kAxis && selected->showsParts()) {
        visuals.removeLast();
        visuals += visibleParts(kTickLabelMarks);
    } else if (type == kind::kLeaderLines) {
        // Leader lines keep their own visual, but only if the element shows its parts and the
        // visual is visible; otherwise no mark is painted.
        ZCTVisual* own = visuals.takeLast();
        if (selected->showsParts() && own && own->isVisible()) visuals.append(own);
    }
}

HRESULT ZCTSelectionHandler::OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct*) {
    ZCTShapeTreeSelection* selection = _selection();
    ZCTModel* selected = _selectedModel();
    if (!painter || !selected) return status::kNotHandled;
    // The chart area on its own gets no marks here. A non-null selected model implies a selection,
    // so the pointer needs no test.
    if (selection->count() == 1 && selected->type() == kind::kChartArea) return status::kNotHandled;
    IZView* view = layer()->getView();
    painter->save();
    // Series and pivot buttons draw their own marks because these depend on the selected point or
    // button index; other elements go through the shared helper with a list of visuals.
    if (selected->type() == kind::kSeries) {
        if (auto* visual = dynamic_cast<ZCTSeriesVisual*>(selected->visual(view)))
            visual->renderSelectionState(painter, selection->pointIndex());
    } else if (selected->type() == kind::kPivotButtons) {
        if (auto* visual = dynamic_cast<ZCTPivotFieldBtnsVisual*>(selected->visual(view)))
            visual->renderSelectionState(painter, selection->pointIndex());
    } else {
        QVector<ZCTVisual*> visuals;
        for (int32_t i = 0; i < selection->count(); ++i)
            if (ZCTModel* model = selection->shapeAt(i))
                if (ZCTVisual* visual = model->visual(view)) visuals.append(visual);
        collectPartVisuals(visuals);
        drawing::HitTestDrawHelper::renderForSelectionState(visuals, painter, 0);
    }
    painter->restore();
    // Also returned after marks were painted, so this handler does not claim the paint event.
    return status::kNotHandled;
}

// ---- touch ------------------------------------------------------------------------------------

HRESULT ZCTSelectionHandler::OnTouchGesture(const tagVUX_TouchGesture& g) {
    // A gesture has to begin on the chart: phase 1 off any element ends here, with the selection
    // cleared by the hit test. Later phases are not tested again.
    if (g.phase == 1 && !_hitTestChart(0, g.x, g.y)) return status::kNotHandled;
    switch (g.kind) {
    case 0:
        // Kind 0 replays as a drag: phase 1 presses, phase 2 moves, and phases 3 and 4 both
        // release.
        if (g.phase == 1) return OnMouse(mouse::kLButtonDown, kTouchMouse, g.x, g.y);
        if (g.phase == 2) return OnMouse(mouse::kMove, kTouchMouse, g.x, g.y);
        if (g.phase == 3 || g.phase == 4) return OnMouse(mouse::kLButtonUp, kTouchMouse, g.x, g.y);
        return status::kNotHandled;
    case 1:
        if (g.phase == 1) return OnMouse(mouse::kLButtonDown, kTouchMouse, g.x, g.y);
        // Kind 1 differs from kind 0 in phase 2, which becomes a double click when the count is 1
        // and is otherwise not handled.
        if (g.phase == 2) return g.count == 1 ? OnMouse(mouse::kLDoubleClick, kTouchMouse, g.x, g.y)
                                              : status::kNotHandled;
        if (g.phase == 3 || g.phase == 4) return OnMouse(mouse::kLButtonUp, kTouchMouse, g.x, g.y);
        return status::kNotHandled;
    case 2:
        // Only the button up is sent, which opens the menu; with no button down before it, the
        // gesture does not select the element under the finger.
        return g.phase == 1 ? OnMouse(mouse::kRButtonUp, kTouchMenu, g.x, g.y) : status::kNotHandled;
    default:
        return status::kNotHandled;
    }
}

}  // namespace chart
