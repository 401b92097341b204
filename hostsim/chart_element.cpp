#include "chart_element.h"

#include <QPen>
#include <algorithm>

#include "../src/host/painter.h"
#include "chart_object.h"

namespace hostsim {

namespace ck = chart::kind;

namespace {

QRectF _atOrigin(const QRectF& r) { return QRectF(0, 0, r.width(), r.height()); }

}  // namespace

// ---- visuals ---------------------------------------------------------------------------

QRectF ChartElementVisual::geometry() const { return _atOrigin(m_chart->frame(m_index)); }

QTransform ChartElementVisual::transform() const {
    const QRectF f = m_chart->frame(m_index);
    return QTransform::fromTranslate(f.x(), f.y());
}

chart::ZCTVisual* ChartElementVisual::parentVisual() {
    ChartElement* parent = m_chart->element(m_chart->row(m_index).parent);
    return parent ? parent->visual(nullptr) : nullptr;
}

bool ChartElementVisual::isVisible() const { return m_chart->isVisible(m_index); }

bool ChartElementVisual::isSelected() const { return m_chart->selection.holds(m_chart->element(m_index)); }

QRectF ChartElementVisual::fieldButtonGeometry(int64_t buttonIndex) const {
    const QRectF g = geometry();
    const int n = std::max(1, int(m_chart->element(m_index)->fieldButtonCount()));
    const double w = g.width() / n;
    return QRectF(double(std::clamp<int64_t>(buttonIndex, 0, n - 1)) * w, 0.0, w, g.height());
}

void ChartElementVisual::renderSelectionState(zpt::PainterExt* painter, int64_t index) {
    if (!painter) return;
    const ChartObject::Row& r = m_chart->row(m_index);
    painter->setPen(QPen(QColor(0x20, 0x60, 0xC0), 0));
    painter->setBrush(Qt::NoBrush);
    if (r.kind == ck::kPivotButtons) {
        painter->drawRect(transform().mapRect(fieldButtonGeometry(index < 0 ? 0 : index)));
        return;
    }
    for (int i = 0; i < m_chart->pointCount(); ++i) {
        if (index >= 0 && i != index) continue;
        const int at = m_chart->pointRow(r.series, i);
        if (at >= 0 && m_chart->isVisible(at)) painter->drawRect(m_chart->frame(at));
    }
}

// ---- elements --------------------------------------------------------------------------

ChartElement::ChartElement(ChartObject* chart, int index) : m_chart(chart), m_index(index), m_visual(chart, index) {}

int32_t ChartElement::type() const { return m_chart->row(m_index).kind; }

chart::ZCTModel* ChartElement::parentModel() { return m_chart->element(m_chart->row(m_index).parent); }

bool ChartElement::isDeleted() const { return m_chart->isDeleted(m_index); }

chart::ZCTVisual* ChartElement::visual(IZView*) { return static_cast<chart::ZCTSeriesVisual*>(&m_visual); }

int32_t ChartElement::order() const { return _is(ck::kSeries) ? m_chart->seriesOrder(m_chart->row(m_index).series) : -1; }

bool ChartElement::isValidDptIndex(int64_t pointIndex) const {
    if (type() != ck::kSeries || pointIndex < 0 || pointIndex >= m_chart->pointCount()) return false;
    return !m_chart->isDeleted(m_chart->rowOf(const_cast<ChartElement*>(this), pointIndex));
}

bool ChartElement::isUpBar() const { return m_chart->row(m_index).path == QLatin1String("upbars"); }

chart::ZCTModel* ChartElement::seriesOf() {
    const ChartObject::Row& r = m_chart->row(m_index);
    if (r.series < 0 || type() == ck::kSeries) return nullptr;
    return m_chart->elementAt(QStringLiteral("series%1").arg(r.series + 1));
}

chart::ZCTModel* ChartElement::labelsText() {
    if (type() != ck::kSeries) return nullptr;
    return m_chart->elementAt(m_chart->row(m_index).path + QStringLiteral(".labels"));
}

chart::ZCTModel* ChartElement::labelText(int64_t pointIndex) {
    if (type() != ck::kSeries || pointIndex < 0 || pointIndex >= m_chart->pointCount()) return nullptr;
    return m_chart->element(m_chart->labelTextRow(m_chart->row(m_index).series, int(pointIndex)));
}

bool ChartElement::showsParts() const {
    if (type() == ck::kAxis) return m_chart->state(m_index, "ticklabels").toString() != QLatin1String("0") &&
                                    m_chart->row(m_index).path == QLatin1String("axis1");
    if (type() == ck::kLeaderLines) return m_chart->state(m_index, "shown").toString() != QLatin1String("0");
    return false;
}

int32_t ChartElement::partCount() const {
    if (type() == ck::kLabelsText || (type() == ck::kAxis && showsParts())) return m_chart->pointCount();
    return 0;
}

chart::ZCTModel* ChartElement::partAt(int32_t index) {
    if (type() == ck::kLabelsText) return m_chart->element(m_chart->labelTextRow(m_chart->row(m_index).series, index));
    if (type() == ck::kAxis && m_chart->row(m_index).path == QLatin1String("axis1"))
        return m_chart->element(m_chart->tickRow(index));
    return nullptr;
}

chart::ZCTModel* ChartElement::axisOf() {
    if (!_is(ck::kGridlines) && !_is(ck::kDisplayUnits) && !_is(ck::kAxisTitle)) return nullptr;
    return parentModel();
}

chart::ZCTModel* ChartElement::gridlines(bool major) {
    return _is(ck::kAxis) ? _child(major ? ".gridlines" : ".minorgridlines") : nullptr;
}

chart::ZCTModel* ChartElement::primaryHorizontalAxis() {
    return type() == ck::kChartArea ? m_chart->elementAt(QStringLiteral("axis1")) : nullptr;
}

chart::ZCTModel* ChartElement::_child(const char* suffix) const {
    return m_chart->elementAt(m_chart->row(m_index).path + QLatin1String(suffix));
}

// ---- what the arrow-key walk asks -----------------------------------------------------------

chart::ZCTModel* ChartElement::chartTitle() { return _is(ck::kChartArea) ? m_chart->elementAt(QStringLiteral("title")) : nullptr; }

bool ChartElement::shouldShowChartTitle() const {
    return _is(ck::kChartArea) && m_chart->state(m_chart->indexOf(QStringLiteral("title")), "hidden").toInt() == 0;
}

chart::ZCTModel* ChartElement::legend() { return _is(ck::kChartArea) ? m_chart->elementAt(QStringLiteral("legend")) : nullptr; }

bool ChartElement::shouldShowLegend() const {
    return _is(ck::kChartArea) && m_chart->state(m_chart->indexOf(QStringLiteral("legend")), "hidden").toInt() == 0;
}

int32_t ChartElement::axisCount() const { return _is(ck::kChartArea) ? 2 : 0; }

chart::ZCTModel* ChartElement::axisAt(int32_t index) {
    if (!_is(ck::kChartArea) || index < 0 || index > 1) return nullptr;
    return m_chart->elementAt(index == 0 ? QStringLiteral("axis1") : QStringLiteral("axis2"));
}

chart::ZCTModel* ChartElement::dataTable() {
    return _is(ck::kChartArea) ? m_chart->elementAt(QStringLiteral("datatable")) : nullptr;
}

chart::ZCTModel* ChartElement::plotCoreCharts() {
    return _is(ck::kChartArea) ? m_chart->elementAt(QStringLiteral("plotarea")) : nullptr;
}

int32_t ChartElement::coreChartCount() const { return _is(ck::kChartArea) ? 1 : 0; }

chart::ZCTCoreChart* ChartElement::coreChartAt(int32_t index) {
    return _is(ck::kChartArea) && index == 0 ? &m_chart->coreChart : nullptr;
}

int32_t ChartElement::seriesCount() const { return _is(ck::kChartArea) ? m_chart->seriesCount() : 0; }

chart::ZCTModel* ChartElement::seriesByOrder(int32_t order) {
    return _is(ck::kChartArea) ? m_chart->element(m_chart->seriesRow(m_chart->seriesByOrder(order))) : nullptr;
}

chart::ZCTModel* ChartElement::seriesAtIndex(int32_t index) {
    return _is(ck::kChartArea) ? m_chart->element(m_chart->seriesRow(index)) : nullptr;
}

chart::ZCTModel* ChartElement::pivotFieldBtns(int32_t fieldType) {
    if (!_is(ck::kChartArea)) return nullptr;
    for (const char* path : {"pivotbuttons", "databuttons", "seriesbuttons", "filterbuttons"}) {
        const int at = m_chart->indexOf(QLatin1String(path));
        if (at >= 0 && m_chart->row(at).field == fieldType) return m_chart->element(at);
    }
    return nullptr;
}

int32_t ChartElement::seriesIndex() const { return _is(ck::kSeries) ? m_chart->row(m_index).series : -1; }

int64_t ChartElement::pointCount() const { return _is(ck::kSeries) ? m_chart->pointCount() : 0; }

bool ChartElement::isAreaTypeChart() const { return _is(ck::kSeries) && m_chart->state(m_index, "area").toInt() != 0; }

bool ChartElement::isDataLabelsDeleted() const {
    if (!_is(ck::kSeries)) return false;
    const chart::ZCTModel* labels = _child(".labels");
    return !labels || labels->isDeleted();
}

bool ChartElement::isAllDatalabelDeleted() const {
    if (!_is(ck::kSeries)) return false;
    const int k = m_chart->row(m_index).series;
    for (int i = 0; i < m_chart->pointCount(); ++i)
        if (!m_chart->isDeleted(m_chart->labelTextRow(k, i))) return false;
    return true;
}

chart::ZCTModel* ChartElement::errorBars() { return _is(ck::kSeries) ? _child(".errorbars") : nullptr; }

int32_t ChartElement::trendlineCount() const { return _is(ck::kSeries) ? 1 : 0; }

chart::ZCTModel* ChartElement::trendlineAt(int32_t index) {
    return _is(ck::kSeries) && index == 0 ? _child(".trendline") : nullptr;
}

int64_t ChartElement::labelPointIndex() const {
    return _is(ck::kDataLabel) || _is(ck::kLabelText) ? m_chart->row(m_index).point : -1;
}

int32_t ChartElement::trendlineIndex() const { return _is(ck::kTrendline) ? 0 : -1; }

chart::ZCTModel* ChartElement::trendlineLabel() { return _is(ck::kTrendline) ? _child(".label") : nullptr; }

int32_t ChartElement::axisPositionType() const {
    if (!_is(ck::kAxis)) return 0;
    const QVariant set = m_chart->state(m_index, "position");
    if (set.isValid()) return set.toInt();
    return m_chart->row(m_index).path == QLatin1String("axis1") ? 1 : 2;
}

chart::ZCTModel* ChartElement::axisTitle() { return _is(ck::kAxis) ? _child(".title") : nullptr; }

bool ChartElement::isMajorGridlines() const {
    return _is(ck::kGridlines) && m_chart->row(m_index).path.endsWith(QLatin1String(".gridlines"));
}

int32_t ChartElement::legendEntryCount() const { return _is(ck::kLegend) ? m_chart->seriesCount() : 0; }

chart::ZCTModel* ChartElement::legendEntryAt(int32_t index) {
    return _is(ck::kLegend) ? m_chart->elementAt(QStringLiteral("legend.entry%1").arg(index + 1)) : nullptr;
}

int32_t ChartElement::legendEntryIndex() const { return _is(ck::kLegendEntry) ? m_chart->row(m_index).series : -1; }

chart::ZCTCoreChart* ChartElement::coreChart() { return _is(ck::kUpDownBars) ? &m_chart->coreChart : nullptr; }

int32_t ChartElement::fieldType() const { return _is(ck::kPivotButtons) ? m_chart->row(m_index).field : -1; }

int32_t ChartElement::fieldButtonCount() const {
    if (!_is(ck::kPivotButtons)) return 0;
    const QVariant set = m_chart->state(m_index, "buttons");
    if (set.isValid()) return std::max(0, set.toInt());
    switch (m_chart->row(m_index).field) {
    case 1: return 2;  // category
    case 2: return 1;  // data
    case 3: return 2;  // series
    default: return 0;  // filter
    }
}

HRESULT ChartElement::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != ::iids::IUnknown && iid != chart::iids::IZCTModelObject) return status::kNoInterface;
    *out = static_cast<chart::IZCTModelObject*>(this);
    return status::S_OK_;
}

}  // namespace hostsim
