#include "chart_element.h"

#include <QPen>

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
    const double w = g.width() / 2;
    return QRectF(buttonIndex == 1 ? w : 0.0, 0.0, w, g.height());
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
        const int at = m_chart->indexOf(r.path + QStringLiteral(".point%1").arg(i));
        if (at >= 0 && m_chart->isVisible(at)) painter->drawRect(m_chart->frame(at));
    }
}

// ---- elements --------------------------------------------------------------------------

ChartElement::ChartElement(ChartObject* chart, int index) : m_chart(chart), m_index(index), m_visual(chart, index) {}

int32_t ChartElement::type() const { return m_chart->row(m_index).kind; }

chart::ZCTModel* ChartElement::parentModel() { return m_chart->element(m_chart->row(m_index).parent); }

bool ChartElement::isDeleted() const { return m_chart->isDeleted(m_index); }

chart::ZCTVisual* ChartElement::visual(IZView*) { return static_cast<chart::ZCTSeriesVisual*>(&m_visual); }

int32_t ChartElement::order() const { return type() == ck::kSeries ? m_chart->row(m_index).series : -1; }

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
    if (type() != ck::kSeries) return nullptr;
    return m_chart->elementAt(m_chart->row(m_index).path + QStringLiteral(".label%1").arg(pointIndex));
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
    const QString& path = m_chart->row(m_index).path;
    if (type() == ck::kLabelsText)
        return m_chart->elementAt(path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".label%1").arg(index));
    if (type() == ck::kAxis) return m_chart->elementAt(path + QStringLiteral(".tick%1").arg(index));
    return nullptr;
}

chart::ZCTModel* ChartElement::axisOf() {
    if (type() != ck::kGridlines && type() != ck::kDisplayUnits) return nullptr;
    return parentModel();
}

chart::ZCTModel* ChartElement::gridlines(bool major) {
    if (type() != ck::kAxis || !major) return nullptr;
    return m_chart->elementAt(m_chart->row(m_index).path + QStringLiteral(".gridlines"));
}

chart::ZCTModel* ChartElement::primaryHorizontalAxis() {
    return type() == ck::kChartArea ? m_chart->elementAt(QStringLiteral("axis1")) : nullptr;
}

HRESULT ChartElement::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != ::iids::IUnknown && iid != chart::iids::IZCTModelObject) return status::kNoInterface;
    *out = static_cast<chart::IZCTModelObject*>(this);
    return status::S_OK_;
}

}  // namespace hostsim
