#include "chart_selection.h"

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
    return index >= 0 && index < m_models.size() ? m_models[index] : nullptr;
}

int32_t ChartSelection::getSelectionModelType() const { return m_models.isEmpty() ? 0 : m_models.first()->type(); }

void ChartSelection::clear() {
    if (m_models.isEmpty()) return;
    m_models.clear();
    m_point = -1;
    m_chart->host()->log.add(QStringLiteral("chart deselect"));
}

void ChartSelection::deselectCurrentModel() {
    if (m_models.isEmpty()) return;
    m_models.removeLast();
    if (m_models.isEmpty()) m_point = -1;
}

void ChartSelection::select(chart::ZCTModel* model, int64_t pointIndex) {
    m_models = {model};
    m_point = pointIndex;
    const int row = m_chart->rowOf(model, -1);
    QString line = QStringLiteral("chart select %1").arg(row >= 0 ? m_chart->row(row).path : QStringLiteral("-"));
    if (pointIndex >= 0) line += QStringLiteral(" point=%1").arg(pointIndex);
    m_chart->host()->log.add(line);
}

// ---- automation --------------------------------------------------------------------------

HRESULT ChartApiElement::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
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
    const int row = m_chart->rowOf(m_model, m_point);
    if (row < 0 || percent < 0) return status::kInvalidArg;
    m_chart->setState(row, "explosion", percent);
    m_chart->host()->log.add(QStringLiteral("chart explosion %1 %2").arg(m_chart->row(row).path).arg(percent));
    return status::S_OK_;
}

uint32_t ChartApiElement::AddRef() { return uint32_t(++m_ref); }

uint32_t ChartApiElement::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ChartApiElement::Select(int32_t) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.Select"))) return status::kFail;
    m_chart->selection.select(m_model, m_point);
    return status::S_OK_;
}

HRESULT ChartApiSelection::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != ::iids::IUnknown && iid != chart::iids::IZCTApiSelection) return status::kNoInterface;
    *out = static_cast<chart::IZCTApiSelection*>(this);
    AddRef();
    return status::S_OK_;
}

int32_t ChartApiSelection::type() {
    ChartSelection& s = m_chart->selection;
    chart::ZCTModel* model = s.shapeAt(0);
    return model ? ChartObject::apiType(model->type(), s.pointIndex()) : -1;
}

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
    m_chart->setState(row, "deleted", 1);
    m_chart->host()->log.add(QStringLiteral("chart delete %1").arg(m_chart->row(row).path));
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
    m_selection.AddRef();
    *out = &m_selection;
    return status::S_OK_;
}

}  // namespace hostsim
