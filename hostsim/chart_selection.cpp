/*
 * Holds what is selected in a chart, as a list of models and one point index, and the automation
 * objects that read and change it. An automation element's Select replaces the selection; the
 * selection object then looks up the first model afresh on each call, so its answers follow the
 * current selection. Changes to elements are written as state on the row that rowOf finds for the
 * model and point. Methods that consult the host's planned faults do so before they change
 * anything, and successful changes are logged.
 */
#include "chart_selection.h"

#include "chart_api_objects.h"
#include "chart_object.h"
#include "host.h"

namespace hostsim {

namespace {

QString _pathOf(ChartObject* chart, chart::ZCTModel* model, int64_t point) {
    const int row = chart->rowOf(model, point);
    return row >= 0 ? chart->row(row).path : QStringLiteral("-");
}

}  // namespace

// ---- the tree's selection ---------------------------------------------------------------

chart::ZCTModel* ChartSelection::shapeAt(int32_t index) {
    // Null for an index out of range, which is how callers asking for index 0 learn that nothing
    // is selected.
    return index >= 0 && index < m_models.size() ? m_models[index] : nullptr;
}

int32_t ChartSelection::getSelectionModelType() const { return m_models.isEmpty() ? 0 : m_models.first()->type(); }

void ChartSelection::clear() {
    // An empty selection returns early, so the log gets a deselect line only when something was
    // dropped.
    if (m_models.isEmpty()) return;
    m_models.clear();
    m_point = -1;
    m_chart->host()->log.add(QStringLiteral("chart deselect"));
}

void ChartSelection::deselectCurrentModel() {
    if (m_models.isEmpty()) return;
    // Takes the last model, while automation reads the first. The point index lasts until the list
    // is empty, and nothing is logged.
    m_models.removeLast();
    if (m_models.isEmpty()) m_point = -1;
}

void ChartSelection::select(chart::ZCTModel* model, int64_t pointIndex) {
    m_models = {model};
    m_point = pointIndex;
    // Looked up with -1 to name the model's own row; the point is added apart, so point 3 of a
    // series logs the series' path followed by point=3.
    const int row = m_chart->rowOf(model, -1);
    QString line = QStringLiteral("chart select %1").arg(row >= 0 ? m_chart->row(row).path : QStringLiteral("-"));
    if (pointIndex >= 0) line += QStringLiteral(" point=%1").arg(pointIndex);
    m_chart->host()->log.add(line);
}

// ---- automation --------------------------------------------------------------------------

HRESULT ChartApiElement::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // A point is a series model with a point index of 0 or more; an element without an index does
    // not answer as one. Each cast picks the base that matches the interface asked for.
    if (iid == chart::iids::IZCTApiPoint && m_point >= 0 && m_model && m_model->type() == chart::kind::kSeries)
        *out = static_cast<chart::IZCTApiPoint*>(this);
    else if (iid == ::iids::IUnknown || iid == chart::iids::IZCTApiElement)
        *out = static_cast<chart::IZCTApiElement*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return status::S_OK_;
}

HRESULT ChartApiElement::put_Explosion(int32_t percent) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.put_Explosion"))) return status::kFail;
    // With a point index this is the point's own row, otherwise the model's. Negative percentages
    // are refused, and there is no upper limit.
    const int row = m_chart->rowOf(m_model, m_point);
    if (row < 0 || percent < 0) return status::kInvalidArg;
    m_chart->setState(row, "explosion", percent);
    m_chart->host()->log.add(QStringLiteral("chart explosion %1 %2").arg(m_chart->row(row).path).arg(percent));
    return status::S_OK_;
}

uint32_t ChartApiElement::AddRef() { return uint32_t(++m_ref); }

uint32_t ChartApiElement::Release() {
    // The count is copied because the member is gone after delete this.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// The argument is not used: the call replaces the whole selection whatever is passed.
HRESULT ChartApiElement::Select(int32_t) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.Select"))) return status::kFail;
    m_chart->selection.select(m_model, m_point);
    return status::S_OK_;
}

// The selection also answers as what it selects: a whole series, a point (its
// series), data labels.
HRESULT ChartApiSelection::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    ChartSelection& s = m_chart->selection;
    chart::ZCTModel* model = s.shapeAt(0);
    const int32_t k = model ? model->type() : 0;
    // Only a series selected as a whole qualifies; with a point index the request moves on to the
    // tests below. The helper objects are new on each request and get no AddRef here, unlike the
    // selection itself at the end.
    if (iid == chart::iids::IZCTApiSeries && k == chart::kind::kSeries && s.pointIndex() < 0) {
        *out = static_cast<chart::IZCTApiSeries*>(new ChartApiSeries(m_chart, model));
        return status::S_OK_;
    }
    // Uses type(), so an apitype stored on the row counts here. A selected series stands for
    // itself, another element for the series it belongs to.
    if (iid == chart::iids::IZCTApiSeriesMember && type() == chart::apitype::kSeriesMember) {
        chart::ZCTModel* series = k == chart::kind::kSeries ? model : model->seriesOf();
        *out = static_cast<chart::IZCTApiSeriesMember*>(new ChartApiSeriesMember(m_chart, series));
        return status::S_OK_;
    }
    if (iid == chart::iids::IZCTApiDataLabels && ChartObject::apiType(k, s.pointIndex()) == chart::apitype::kDataLabel) {
        // True for one label or its text, false for other kinds that share the data label type.
        const bool single = k == chart::kind::kLabelText || k == chart::kind::kDataLabel;
        *out = static_cast<chart::IZCTApiDataLabels*>(new ChartApiDataLabels(single));
        return status::S_OK_;
    }
    if (iid != ::iids::IUnknown && iid != chart::iids::IZCTApiSelection) return status::kNoInterface;
    *out = static_cast<chart::IZCTApiSelection*>(this);
    AddRef();
    return status::S_OK_;
}

// Only a trendline, whose parent is its series, and gridlines with a known axis have an answer;
// other selections fail with the result left null.
HRESULT ChartApiSelection::get_Parent(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    chart::ZCTModel* model = m_chart->selection.shapeAt(0);
    if (!model) return status::kFail;
    if (model->type() == chart::kind::kTrendline) {
        *out = static_cast<chart::IZCTApiSeries*>(new ChartApiSeries(m_chart, model->seriesOf()));
        return status::S_OK_;
    }
    if (model->type() == chart::kind::kGridlines && model->axisOf()) {
        *out = new ChartApiAxis(m_chart, model->axisOf());
        return status::S_OK_;
    }
    return status::kFail;
}

HRESULT ChartApiSelection::get_Format(chart::IZCTApiFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    ChartSelection& s = m_chart->selection;
    // The format object is bound to this row, so it keeps to the same element when the selection
    // changes later.
    const int row = m_chart->rowOf(s.shapeAt(0), s.pointIndex());
    if (row < 0) return status::kFail;
    *out = new ChartApiFormat(m_chart, row);
    return status::S_OK_;
}

// A row's state apitype stands for the types of elements the stand-in does not have.
int32_t ChartApiSelection::type() {
    ChartSelection& s = m_chart->selection;
    chart::ZCTModel* model = s.shapeAt(0);
    if (!model) return -1;
    // A stored apitype takes precedence over the type worked out from the model's kind and point
    // index.
    const QVariant set = m_chart->state(m_chart->rowOf(model, s.pointIndex()), "apitype");
    return set.isValid() ? int32_t(set.toLongLong()) : ChartObject::apiType(model->type(), s.pointIndex());
}

// Marks the row as cleared and keeps it selected, unlike Delete.
HRESULT ChartApiSelection::Clear(int32_t) {
    ChartSelection& s = m_chart->selection;
    const int row = m_chart->rowOf(s.shapeAt(0), s.pointIndex());
    if (row < 0) return status::kFail;
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.Clear"))) return status::kFail;
    m_chart->setState(row, "cleared", 1);
    m_chart->host()->log.add(QStringLiteral("chart clear %1").arg(_pathOf(m_chart, s.shapeAt(0), s.pointIndex())));
    return status::S_OK_;
}

HRESULT ChartApiSelection::Delete(int32_t) {
    ChartSelection& s = m_chart->selection;
    const int row = m_chart->rowOf(s.shapeAt(0), s.pointIndex());
    if (row < 0) return status::kFail;
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.Delete"))) return status::kFail;
    // The row itself stays in the chart's list and is only marked; rows beneath it count as
    // deleted too, through their ancestor.
    m_chart->setState(row, "deleted", 1);
    m_chart->host()->log.add(QStringLiteral("chart delete %1").arg(m_chart->row(row).path));
    // Comes after the delete line, so the log shows the deletion and then the deselection.
    s.clear();
    return status::S_OK_;
}

HRESULT ChartApiChart::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != ::iids::IUnknown && iid != chart::iids::IZCTApiChart) return status::kNoInterface;
    *out = static_cast<chart::IZCTApiChart*>(this);
    AddRef();
    return status::S_OK_;
}

HRESULT ChartApiChart::get_Selection(chart::IZCTApiSelection** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.get_Selection"))) return status::kFail;
    // The same member object is handed out each time, so the caller's reference is counted on it
    // instead of on a new object.
    m_selection.AddRef();
    *out = &m_selection;
    return status::S_OK_;
}

}  // namespace hostsim

namespace hostsim {

HRESULT ChartApiChart::SetHasAxis(int32_t type, int32_t group, int32_t flag) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.SetHasAxis"))) return status::kFail;
    chart::ZCTModel* area = m_chart->chartArea();
    for (int32_t i = 0; area && i < area->axisCount(); ++i) {
        chart::ZCTModel* axis = area->axisAt(i);
        if (!axis || axis->axisPositionType() != type) continue;
        // Only -1, the COM value for true, shows the axis: it stores an empty value, which reads
        // as 0 and so as not deleted. Other flags, 1 included, mark the axis deleted.
        m_chart->setState(m_chart->rowOf(axis, -1), "deleted", flag == -1 ? QVariant() : QVariant(1));
    }
    m_chart->host()->log.add(QStringLiteral("chart has-axis %1 %2 %3").arg(type).arg(group).arg(flag));
    return status::S_OK_;
}

// Writes no file: the path is kept in savedTemplates and logged, and a planned fault leaves both
// untouched.
HRESULT ChartApiChart::SaveChartTemplate(const QString& path) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.SaveChartTemplate"))) return status::kFail;
    savedTemplates.append(path);
    m_chart->host()->log.add(QStringLiteral("chart save-template %1").arg(path));
    return status::S_OK_;
}

}  // namespace hostsim
