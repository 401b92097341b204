/*
 * Finds the chart element an arrow key leads to. nextElementByKey picks a cycle of kinds by key
 * and modifier, then tries _ownStep for a neighbour of the same kind; when that gives nothing it
 * walks the cycle and takes the first element that firstElementOfKind returns. A result is a model
 * plus a point index, where -1 means the element as a whole, and nothing is selected or changed
 * here. The private helpers write the index only when they find a point, so their callers set it
 * to -1 beforehand.
 */
#include "chart/chart_element_navigation.h"

#include <iterator>

#include "host/events.h"

namespace chart {

namespace {

// A slot of the walk that yields nothing: it ends every cycle.
constexpr int32_t kTerminator = 20;

// The cycles in walk order.
constexpr int32_t kAlongWithChartArea[] = {kind::kChartArea,  kind::kPlotArea,     kind::kLegend,     kind::kLegendEntry,
                                           kind::kAxis,       kind::kChartTitle,   kind::kAxisTitle,  kind::kLabelsText,
                                           kind::kLabelText,  kind::kTrendlineLabel, kind::kGridlines, kind::kSeries,
                                           kind::kDataPoint,  kind::kSeriesLines,  kind::kTrendline,  kind::kDropLines,
                                           kind::kHighLowLines, kind::kUpDownBars, kind::kErrorBars,  kind::kDataTable,
                                           kind::kPivotButtons, kTerminator};
// Has no slot for the chart area, so a plain Left or Right pressed there finds no place in the
// cycle and nextElementByKey hands the same element back.
constexpr int32_t kAlong[] = {kind::kPlotArea,     kind::kLegend,      kind::kLegendEntry, kind::kAxis,
                              kind::kChartTitle,   kind::kAxisTitle,   kind::kLabelsText,  kind::kLabelText,
                              kind::kTrendlineLabel, kind::kGridlines, kind::kSeries,      kind::kDataPoint,
                              kind::kSeriesLines,  kind::kTrendline,   kind::kDropLines,   kind::kHighLowLines,
                              kind::kUpDownBars,   kind::kErrorBars,   kind::kDataTable,   kind::kPivotButtons,
                              kTerminator};
// Legend entries, single labels and data points have no slot in the two cycles for Up and Down.
// That is why nextElementByKey first swaps an entry or a label for the whole it belongs to.
constexpr int32_t kAcrossWithChartArea[] = {kind::kChartArea,  kind::kPlotArea,     kind::kLegend,     kind::kAxis,
                                            kind::kChartTitle, kind::kAxisTitle,    kind::kLabelsText, kind::kTrendlineLabel,
                                            kind::kGridlines,  kind::kSeries,       kind::kSeriesLines, kind::kTrendline,
                                            kind::kDropLines,  kind::kHighLowLines, kind::kUpDownBars, kind::kErrorBars,
                                            kind::kDataTable,  kind::kPivotButtons, kTerminator};
constexpr int32_t kAcross[] = {kind::kPlotArea,    kind::kLegend,      kind::kAxis,       kind::kChartTitle,
                               kind::kAxisTitle,   kind::kLabelsText,  kind::kTrendlineLabel, kind::kGridlines,
                               kind::kSeries,      kind::kSeriesLines, kind::kTrendline,  kind::kDropLines,
                               kind::kHighLowLines, kind::kUpDownBars, kind::kErrorBars,  kind::kDataTable,
                               kind::kPivotButtons, kTerminator};

// The size counts the terminator too, and step is the direction in which the list is read, +1 or
// -1.
struct CycleRow {
    uint32_t key;
    bool modifier;
    const int32_t* kinds;
    int32_t size;
    int32_t step;
};
// Opposite keys read the same list in opposite directions, with Right and Up going forward.
constexpr CycleRow kCycles[] = {
    {vk::kLeft, true, kAlongWithChartArea, int32_t(std::size(kAlongWithChartArea)), -1},
    {vk::kRight, true, kAlongWithChartArea, int32_t(std::size(kAlongWithChartArea)), +1},
    {vk::kLeft, false, kAlong, int32_t(std::size(kAlong)), -1},
    {vk::kRight, false, kAlong, int32_t(std::size(kAlong)), +1},
    {vk::kUp, true, kAcrossWithChartArea, int32_t(std::size(kAcrossWithChartArea)), +1},
    {vk::kDown, true, kAcrossWithChartArea, int32_t(std::size(kAcrossWithChartArea)), -1},
    {vk::kUp, false, kAcross, int32_t(std::size(kAcross)), +1},
    {vk::kDown, false, kAcross, int32_t(std::size(kAcross)), -1},
};

// The four places of the axes by position type (any other type takes place
// 0): axes and their titles go secondary horizontal, secondary vertical,
// primary vertical, primary horizontal; gridlines end with the primary
// horizontal axis's before the primary vertical's.
constexpr int32_t kAxisSlots = 4;
// The index is the place and the value is the position type. Type 2 has place 2 here but place 3
// in the gridlines' table, where type 1 comes before it.
constexpr int32_t kAxisSlotTypes[kAxisSlots] = {4, 3, 2, 1};
constexpr int32_t kGridlineSlotTypes[kAxisSlots] = {4, 3, 1, 2};

// The pivot button groups by field type: data, category, series, filter.
constexpr int32_t kPivotGroups[] = {2, 1, 3, 0};
constexpr int32_t kPivotGroupCount = int32_t(std::size(kPivotGroups));

// A deleted model can still be reached through its chart, so a non-null pointer alone does not
// make it a stop.
bool _present(ZCTModel* model) { return model && !model->isDeleted(); }

// Serves as the end condition for walks in both directions: a backward walk ends at -1, and over
// an empty list it already starts at -1 and does not enter the loop.
bool _inside(int64_t i, int64_t count) { return i >= 0 && i < count; }

// The first index of a walk over count items: from the start forward, from the end backward.
int32_t _first(int32_t count, int32_t step) { return step > 0 ? 0 : count - 1; }

// The search starts with the model itself, so a chart area returns itself. The result is null when
// no ancestor is a chart area.
ZCTModel* _chartOf(ZCTModel* model) {
    while (model && model->type() != kind::kChartArea) model = model->parentModel();
    return model;
}

// A null axis counts as type 0 and so lands in place 0 as well.
int32_t _slotOf(const int32_t (&types)[kAxisSlots], ZCTModel* axis) {
    const int32_t type = axis ? axis->axisPositionType() : 0;
    for (int32_t s = 0; s < kAxisSlots; ++s)
        if (types[s] == type) return s;
    return 0;
}

// If several axes fall into one place, the first in the chart's own axis order is returned.
ZCTModel* _axisAtSlot(ZCTModel* chart, const int32_t (&types)[kAxisSlots], int32_t slot) {
    const int32_t n = chart ? chart->axisCount() : 0;
    for (int32_t i = 0; i < n; ++i) {
        ZCTModel* axis = chart->axisAt(i);
        if (axis && _slotOf(types, axis) == slot) return axis;
    }
    return nullptr;
}

// An axis title shown in the view.
ZCTModel* _shownTitle(ZCTModel* axis, IZView* view) {
    // Visibility belongs to the view, so a title that has no visual in this view counts as not
    // shown.
    ZCTModel* title = axis ? axis->axisTitle() : nullptr;
    ZCTVisual* visual = title ? title->visual(view) : nullptr;
    return visual && visual->isVisible() ? title : nullptr;
}

// Taken together, the two tests read type 1 as primary horizontal, 2 as primary vertical, 3 as
// secondary vertical and 4 as secondary horizontal.
bool _isPrimary(int32_t positionType) { return positionType == 1 || positionType == 2; }
bool _isHorizontal(int32_t positionType) { return positionType == 1 || positionType == 4; }

// The gridlines of every axis in the gridlines' place order, each axis's
// major ones first, those present and not deleted.
int32_t _gridlineList(ZCTModel* chart, ZCTModel* (&out)[2 * kAxisSlots]) {
    // The array cannot overflow: one axis at most for each of the four places, with major and
    // minor gridlines, makes eight entries.
    int32_t n = 0;
    for (int32_t s = 0; s < kAxisSlots; ++s) {
        ZCTModel* axis = _axisAtSlot(chart, kGridlineSlotTypes, s);
        if (!axis) continue;
        for (bool major : {true, false})
            if (ZCTModel* lines = axis->gridlines(major); _present(lines)) out[n++] = lines;
    }
    return n;
}

// The series must not be null. The point is written on success only, so a failed try leaves the
// caller's -1 in place.
ZCTModel* _labelText(ZCTModel* series, int64_t point, int64_t* pointOut) {
    ZCTModel* text = series->labelText(point);
    if (!_present(text)) return nullptr;
    *pointOut = point;
    return text;
}

// The trendlines (or their labels) after the trendline at (series index,
// trendline index) in the step's direction: first in the same series, then
// in the following series from their first (last) trendline.
ZCTModel* _nextTrendline(ZCTModel* chart, int32_t seriesIndex, int32_t trendlineIndex, int32_t step, bool label) {
    // In label mode the trendline itself must be present too, so the label of a deleted trendline
    // is passed over.
    auto take = [label](ZCTModel* trendline) -> ZCTModel* {
        if (!_present(trendline)) return nullptr;
        if (!label) return trendline;
        ZCTModel* l = trendline->trendlineLabel();
        return _present(l) ? l : nullptr;
    };
    // From series 1, trendline 0 and step +1 the search tries trendline 1 onward in series 1, then
    // series 2 from its trendline 0. With step -1 it goes straight to series 0 and starts at its
    // last trendline.
    const int32_t seriesCount = chart ? chart->seriesCount() : 0;
    // A series index just outside the range, -1 or the series count, skips this part, and the loop
    // below then covers whole series from the first or the last one.
    if (ZCTModel* series = _inside(seriesIndex, seriesCount) ? chart->seriesAtIndex(seriesIndex) : nullptr)
        for (int32_t t = trendlineIndex + step; _inside(t, series->trendlineCount()); t += step)
            if (ZCTModel* found = take(series->trendlineAt(t))) return found;
    for (int32_t s = seriesIndex + step; _inside(s, seriesCount); s += step) {
        ZCTModel* series = chart->seriesAtIndex(s);
        const int32_t n = series ? series->trendlineCount() : 0;
        for (int32_t t = _first(n, step); _inside(t, n); t += step)
            if (ZCTModel* found = take(series->trendlineAt(t))) return found;
    }
    return nullptr;
}

// A group without buttons is treated like an absent one, since it has no button that index 0 could
// name.
ZCTModel* _pivotGroup(ZCTModel* chart, int32_t at) {
    ZCTModel* group = chart ? chart->pivotFieldBtns(kPivotGroups[at]) : nullptr;
    return _present(group) && group->fieldButtonCount() > 0 ? group : nullptr;
}

// The start may lie outside the groups, which gives null. A group is entered at its button 0 in
// both directions, also when walking backward.
ZCTModel* _firstPivotGroup(ZCTModel* chart, int32_t from, int32_t step, int64_t* pointOut) {
    for (int32_t g = from; _inside(g, kPivotGroupCount); g += step)
        if (ZCTModel* group = _pivotGroup(chart, g)) {
            *pointOut = 0;
            return group;
        }
    return nullptr;
}

// The kind's own step from the current element; null when it has none (the walk then runs).
ZCTModel* _ownStep(ZCTModel* current, int32_t kindAt, int64_t pointIndex, int32_t step, bool across,
                   int64_t* pointOut, IZView* view) {
    ZCTModel* chart = _chartOf(current);
    if (!chart) return nullptr;
    switch (kindAt) {
    case kind::kAxisTitle:
        // From the title of the primary vertical axis, type 2 in place 2, step +1 looks at place
        // 3, the primary horizontal axis. Axes whose title is not shown are skipped. Running off
        // the end gives null, which sends the caller on to the next kind.
        for (int32_t s = _slotOf(kAxisSlotTypes, current->axisOf()) + step; _inside(s, kAxisSlots); s += step)
            if (ZCTModel* title = _shownTitle(_axisAtSlot(chart, kAxisSlotTypes, s), view)) return title;
        return nullptr;
    case kind::kLegendEntry: {
        ZCTModel* legend = current->parentModel();
        // Only the adjacent entry is tried; if it is deleted, the walk leaves the legend entries.
        const int32_t n = current->legendEntryIndex() + step;
        if (!legend || !_inside(n, legend->legendEntryCount())) return nullptr;
        ZCTModel* entry = legend->legendEntryAt(n);
        return _present(entry) ? entry : nullptr;
    }
    case kind::kAxis:
        for (int32_t s = _slotOf(kAxisSlotTypes, current) + step; _inside(s, kAxisSlots); s += step)
            if (ZCTModel* axis = _axisAtSlot(chart, kAxisSlotTypes, s); _present(axis)) return axis;
        return nullptr;
    // A data point is a series model plus an index, so current is the series here. With five
    // points, Right on point 3 gives point 4, Right on point 4 gives the next series by order as a
    // whole, and Left on point 0 gives the series itself with the index still at -1.
    case kind::kDataPoint: {
        const int64_t n = pointIndex + step;
        const int32_t o = current->order() + step;
        if (n >= 0) {
            if (n < current->pointCount()) {
                *pointOut = n;
                return current;
            }
            ZCTModel* next = _inside(o, chart->seriesCount()) ? chart->seriesByOrder(o) : nullptr;
            return _present(next) ? next : nullptr;
        }
        return step < 0 ? current : nullptr;
    }
    case kind::kErrorBars: {
        ZCTModel* series = current->seriesOf();
        if (!series) return nullptr;
        // Error bars go by series index, whereas points and labels go by series order. Series
        // without error bars are skipped.
        for (int32_t s = series->seriesIndex() + step; _inside(s, chart->seriesCount()); s += step)
            if (ZCTModel* other = chart->seriesAtIndex(s))
                if (ZCTModel* bars = other->errorBars(); _present(bars)) return bars;
        return nullptr;
    }
    case kind::kGridlines: {
        ZCTModel* list[2 * kAxisSlots] = {};
        const int32_t n = _gridlineList(chart, list);
        ZCTModel* axis = current->axisOf();
        const int32_t type = axis ? axis->axisPositionType() : 0;
        int32_t at = 0;
        // The place of the current gridlines in the list is found by comparing their axis's
        // position and the major flag, not the pointers.
        for (int32_t i = 0; i < n; ++i) {
            const int32_t t = list[i]->axisOf() ? list[i]->axisOf()->axisPositionType() : 0;
            if (_isPrimary(t) == _isPrimary(type) && _isHorizontal(t) == _isHorizontal(type) &&
                list[i]->isMajorGridlines() == current->isMajorGridlines()) {
                at = i;
                break;
            }
        }
        return _inside(at + step, n) ? list[at + step] : nullptr;
    }
    case kind::kLabelText: {
        ZCTModel* series = current->seriesOf();
        if (!series) return nullptr;
        // The label's own point index is preferred, and the caller's index stands in when the
        // label reports a negative one.
        const int64_t i = current->labelPointIndex() >= 0 ? current->labelPointIndex() : pointIndex;
        // Forward, the order is a series' labels as a whole, then its single labels, then the
        // labels of a following series as a whole. That last step leaves the index at -1.
        if (step > 0) {
            for (int64_t j = i + 1; j < series->pointCount(); ++j)
                if (ZCTModel* text = _labelText(series, j, pointOut)) return text;
            for (int32_t o = series->order() + 1; o < chart->seriesCount(); ++o) {
                ZCTModel* next = chart->seriesByOrder(o);
                ZCTModel* labels = next ? next->labelsText() : nullptr;
                if (_present(labels) && !next->isAllDatalabelDeleted()) return labels;
            }
            return nullptr;
        }
        // Backward, the same order is reversed: ahead of the first single label come the labels of
        // the same series as a whole.
        for (int64_t j = i - 1; j >= 0; --j)
            if (ZCTModel* text = _labelText(series, j, pointOut)) return text;
        ZCTModel* labels = series->labelsText();
        return _present(labels) ? labels : nullptr;
    }
    case kind::kLabelsText: {
        ZCTModel* series = current->seriesOf();
        if (!series) return nullptr;
        // Up and Down stay with whole sets of labels and move between series by order.
        if (across) {
            for (int32_t o = series->order() + step; _inside(o, chart->seriesCount()); o += step) {
                ZCTModel* next = chart->seriesByOrder(o);
                ZCTModel* labels = next ? next->labelsText() : nullptr;
                if (labels && !next->isDataLabelsDeleted()) return labels;
            }
            return nullptr;
        }
        if (step > 0) return _labelText(series, 0, pointOut);
        // What precedes a series' labels as a whole is the last single label of an earlier series,
        // so both loops count down.
        for (int32_t o = series->order() - 1; o >= 0; --o)
            if (ZCTModel* before = chart->seriesByOrder(o))
                for (int64_t j = before->pointCount() - 1; j >= 0; --j)
                    if (ZCTModel* text = _labelText(before, j, pointOut)) return text;
        return nullptr;
    }
    case kind::kTrendline: {
        ZCTModel* series = current->seriesOf();
        return series ? _nextTrendline(chart, series->seriesIndex(), current->trendlineIndex(), step, false) : nullptr;
    }
    case kind::kTrendlineLabel: {
        ZCTModel* series = current->seriesOf();
        // The label is located through its parent trendline, whose index is where the search
        // starts.
        ZCTModel* trendline = current->parentModel();
        return series && trendline ? _nextTrendline(chart, series->seriesIndex(), trendline->trendlineIndex(), step, true)
                                   : nullptr;
    }
    case kind::kSeries: {
        // Moves between whole series, so the index stays at -1.
        if (across) {
            const int32_t o = current->order() + step;
            ZCTModel* next = _inside(o, chart->seriesCount()) ? chart->seriesByOrder(o) : nullptr;
            return _present(next) ? next : nullptr;
        }
        // Right on a whole series goes into it: the model stays the same and the index becomes 0.
        if (step > 0) {
            *pointOut = 0;
            return current;
        }
        ZCTModel* before = current->order() >= 1 ? chart->seriesByOrder(current->order() - 1) : nullptr;
        if (!_present(before)) return nullptr;
        *pointOut = current->pointCount() - 1;
        return before;
    }
    case kind::kUpDownBars: {
        ZCTCoreChart* core = current->coreChart();
        if (!core) return nullptr;
        // Up bars come before down bars, so +1 leads from up to down and -1 from down to up; the
        // other two cases give null and the walk leaves the kind. Both bars are taken from the
        // same core chart.
        ZCTModel* other = current->isUpBar() ? (step > 0 ? core->downBars() : nullptr)
                                             : (step < 0 ? core->upBars() : nullptr);
        return _present(other) ? other : nullptr;
    }
    case kind::kPivotButtons:
        return nextPivotButton(current, pointIndex, step, pointOut);
    default:
        return nullptr;
    }
}

}  // namespace

// Key and modifier must both match a row. Otherwise the cycle is empty, and its zero size tells
// nextElementByKey that the key does not navigate.
ElementCycle elementCycle(uint32_t key, bool modifier) {
    for (const CycleRow& row : kCycles)
        if (row.key == key && row.modifier == modifier) return {row.kinds, row.size, row.step};
    return {};
}

// Enters a kind from outside, at its near end: the first element for step +1, the last for step
// -1. The current element serves to find the chart, and its own type matters only for series and
// up/down bars. The view is needed only for axis titles.
ZCTModel* firstElementOfKind(ZCTModel* current, int32_t kindAt, int32_t step, int64_t* pointOut, IZView* view) {
    // Lets a caller pass null for an index it does not need, without a test at each write.
    int64_t ignored = -1;
    if (!pointOut) pointOut = &ignored;
    *pointOut = -1;
    ZCTModel* chart = _chartOf(current);
    if (!chart) return nullptr;
    const int32_t seriesCount = chart->seriesCount();
    auto present = [](ZCTModel* model) { return _present(model) ? model : nullptr; };
    switch (kindAt) {
    case kind::kChartArea:
        return chart;
    case kind::kChartTitle:
        return chart->shouldShowChartTitle() ? present(chart->chartTitle()) : nullptr;
    case kind::kAxisTitle:
        for (int32_t s = _first(kAxisSlots, step); _inside(s, kAxisSlots); s += step)
            if (ZCTModel* title = _shownTitle(_axisAtSlot(chart, kAxisSlotTypes, s), view)) return title;
        return nullptr;
    case kind::kLegend:
        return chart->shouldShowLegend() ? present(chart->legend()) : nullptr;
    case kind::kLegendEntry: {
        ZCTModel* legend = chart->shouldShowLegend() ? present(chart->legend()) : nullptr;
        const int32_t n = legend ? legend->legendEntryCount() : 0;
        return n > 0 ? present(legend->legendEntryAt(_first(n, step))) : nullptr;
    }
    case kind::kDataTable:
        return present(chart->dataTable());
    case kind::kPlotArea:
        return present(chart->plotCoreCharts());
    case kind::kAxis:
        for (int32_t s = _first(kAxisSlots, step); _inside(s, kAxisSlots); s += step)
            if (ZCTModel* axis = _axisAtSlot(chart, kAxisSlotTypes, s); _present(axis)) return axis;
        return nullptr;
    case kind::kDataPoint:
        // Area-type series are passed over when points are entered from another kind. Going
        // backward into a series of five points gives index 4.
        for (int32_t i = _first(seriesCount, step); _inside(i, seriesCount); i += step) {
            ZCTModel* series = present(chart->seriesAtIndex(i));
            if (!series || series->isAreaTypeChart()) continue;
            *pointOut = step > 0 ? 0 : series->pointCount() - 1;
            return series;
        }
        return nullptr;
    case kind::kErrorBars:
        for (int32_t i = _first(seriesCount, step); _inside(i, seriesCount); i += step)
            if (ZCTModel* series = chart->seriesAtIndex(i))
                if (ZCTModel* bars = present(series->errorBars())) return bars;
        return nullptr;
    case kind::kGridlines:
        // The inner pair reads major then minor going forward and minor then major going backward,
        // so a backward entry meets the order of _gridlineList in reverse.
        for (int32_t s = _first(kAxisSlots, step); _inside(s, kAxisSlots); s += step)
            if (ZCTModel* axis = _axisAtSlot(chart, kGridlineSlotTypes, s))
                for (bool major : {step > 0, step < 0})
                    if (ZCTModel* lines = present(axis->gridlines(major))) return lines;
        return nullptr;
    case kind::kLabelText:
        for (int32_t i = _first(seriesCount, step); _inside(i, seriesCount); i += step) {
            ZCTModel* series = chart->seriesAtIndex(i);
            if (!series || series->isDataLabelsDeleted()) continue;
            const int64_t n = series->pointCount();
            for (int64_t j = step > 0 ? 0 : n - 1; _inside(j, n); j += step)
                if (ZCTModel* text = _labelText(series, j, pointOut)) return text;
        }
        return nullptr;
    case kind::kLabelsText:
        for (int32_t i = _first(seriesCount, step); _inside(i, seriesCount); i += step) {
            ZCTModel* series = chart->seriesAtIndex(i);
            if (series && !series->isDataLabelsDeleted())
                if (ZCTModel* labels = present(series->labelsText())) return labels;
        }
        return nullptr;
    // The trendline index 0 passed below has no effect, because no starting series exists at -1 or
    // at the series count.
    case kind::kTrendline:
    case kind::kTrendlineLabel:
        // From before the first series (after the last) in the walk's direction.
        return _nextTrendline(chart, step > 0 ? -1 : seriesCount, 0, step, kindAt == kind::kTrendlineLabel);
    case kind::kSeries: {
        // A series does not offer itself again: from order 2 with step +1 this looks at order 3,
        // and past the end it gives null. A walk that started on a data point comes here as well,
        // since its model is a series.
        if (current->type() == kind::kSeries) {
            const int32_t o = current->order() + step;
            return _inside(o, seriesCount) ? present(chart->seriesByOrder(o)) : nullptr;
        }
        return seriesCount > 0 ? present(chart->seriesByOrder(_first(seriesCount, step))) : nullptr;
    }
    case kind::kSeriesLines:
    case kind::kDropLines:
    case kind::kHighLowLines: {
        const int32_t n = chart->coreChartCount();
        // Core charts without lines of the wanted kind are skipped, so the result is the first
        // match in the walk's direction.
        for (int32_t i = _first(n, step); _inside(i, n); i += step) {
            ZCTCoreChart* core = chart->coreChartAt(i);
            if (!core) continue;
            ZCTModel* lines = kindAt == kind::kSeriesLines ? core->seriesLines()
                              : kindAt == kind::kDropLines ? core->dropLines()
                                                           : core->hiLoLines();
            if (_present(lines)) return lines;
        }
        return nullptr;
    }
    case kind::kUpDownBars: {
        const int32_t n = chart->coreChartCount();
        ZCTCoreChart* core = n > 0 ? chart->coreChartAt(_first(n, step)) : nullptr;
        if (!core) return nullptr;
        // Coming from the error bars or the data table the walk takes the bars the other way round.
        const int32_t from = current->type();
        // Left from the error bars has step > 0 false and swapped true, so up becomes true and the
        // up bars are taken. Left from a kind that does not swap gives false for both, hence the
        // down bars.
        const bool swapped = from == kind::kErrorBars || from == kind::kDataTable;
        const bool up = (step > 0) != swapped;
        return present(up ? core->upBars() : core->downBars());
    }
    case kind::kPivotButtons:
        // Going backward the search starts at index 3 of the groups, field type 0, and still lands
        // on button 0 there.
        return _firstPivotGroup(chart, _first(kPivotGroupCount, step), step, pointOut);
    default:
        return nullptr;
    }
}

ZCTModel* nextPivotButton(ZCTModel* buttons, int64_t index, int32_t step, int64_t* pointOut) {
    int64_t ignored = -1;
    if (!pointOut) pointOut = &ignored;
    *pointOut = -1;
    if (!buttons) return nullptr;
    int32_t at = -1;
    // Turns the field type into a place in the walk order; a type that is not among the four
    // leaves -1 and ends the step with null.
    for (int32_t g = 0; g < kPivotGroupCount; ++g)
        if (kPivotGroups[g] == buttons->fieldType()) at = g;
    if (at < 0) return nullptr;
    // In a group of three buttons, index 2 with step +1 gives 3, which is outside, so a later
    // group is sought; index 0 with step -1 gives -1 and leads to an earlier one. An index of -1
    // with step +1 gives button 0.
    const int64_t n = index + step;
    if (_inside(n, buttons->fieldButtonCount())) {
        *pointOut = n;
        return buttons;
    }
    return _firstPivotGroup(_chartOf(buttons), at + (n < 0 ? -1 : 1), n < 0 ? -1 : 1, pointOut);
}

// Returns the element to go to, current itself when its kind has no slot in the cycle, or null
// when there is nowhere to go. The index starts out as the caller's, so an element handed back
// unchanged keeps its point.
ZCTModel* nextElementByKey(ZCTModel* current, int64_t pointIndex, uint32_t key, bool modifier, int64_t* pointOut,
                           IZView* view) {
    int64_t ignored = -1;
    if (!pointOut) pointOut = &ignored;
    *pointOut = pointIndex;
    const ElementCycle cycle = elementCycle(key, modifier);
    if (!current || cycle.size == 0) return nullptr;
    const bool across = key == vk::kUp || key == vk::kDown;

    // Up and Down go between whole elements: from a legend entry the legend,
    // from one label the labels of its series; Left and Right go into a
    // series' points.
    int32_t kindAt = current->type();
    // If the legend cannot be found, the entry keeps its kind, has no slot in the cycle and is
    // returned unchanged; the same holds below for a label without its series' labels.
    if (across && kindAt == kind::kLegendEntry) {
        ZCTModel* chart = _chartOf(current);
        if (ZCTModel* legend = chart ? chart->legend() : nullptr) {
            current = legend;
            kindAt = kind::kLegend;
        }
    } else if (across && kindAt == kind::kLabelText) {
        ZCTModel* series = current->seriesOf();
        if (ZCTModel* labels = series ? series->labelsText() : nullptr) {
            current = labels;
            kindAt = kind::kLabelsText;
        }
    } else if (!across && kindAt == kind::kSeries && pointIndex != -1) {
        // Gives a selected point the data point slot, so that _ownStep moves by points and the
        // walk goes on from there instead of from the series slot.
        kindAt = kind::kDataPoint;
    }

    int32_t at = -1;
    for (int32_t i = 0; i < cycle.size; ++i)
        if (cycle.kinds[i] == kindAt) at = i;
    if (at < 0) return current;

    *pointOut = -1;
    // A neighbour of the same kind takes precedence over the cycle. The index has just been set to
    // -1, which stands unless the step finds a point.
    if (ZCTModel* next = _ownStep(current, kindAt, pointIndex, cycle.step, across, pointOut, view)) return next;
    // One pass through the cycle, back to the current kind's own slot: a
    // chart in which no kind yields an element ends here.
    for (int32_t n = 0; n < cycle.size; ++n) {
        // Adding the size keeps the remainder from going negative: in a list of 21, slot 0 with
        // step -1 gives 20, the terminator, and the next turn gives 19.
        at = (at + cycle.step + cycle.size) % cycle.size;
        if (ZCTModel* next = firstElementOfKind(current, cycle.kinds[at], cycle.step, pointOut, view)) return next;
    }
    *pointOut = -1;
    return nullptr;
}

}  // namespace chart
