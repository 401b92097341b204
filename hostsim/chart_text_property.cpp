/*
 * Reads and writes the text settings of chart elements as named state on the chart's rows. The
 * functions that take a layer first find the selected element, those that take a model go through
 * locate, and both end with a chart and a row index. Setters consult the host's faults where they
 * have one, then store the state, then log, so a refused call changes nothing. Objects made here
 * hold only the chart pointer and the row, so the chart must outlive them.
 */
#include "chart_text_property.h"

#include "../src/host/chart_layers.h"
#include "../src/host/picture.h"
#include "chart_element.h"
#include "chart_font_table.h"
#include "chart_object.h"
#include "host.h"

namespace hostsim {

namespace {

// Sizes are kept in twentieths of a point, the unit setFontSize writes: 200 / 20 = 10.
constexpr int32_t kDefaultSize = 200;  // 10 pt

// Only the digits are put in upper case, so the prefix keeps its small x: 0xB0000009. State keys
// are built from this text, so changing its form would lose values already stored under the old
// keys.
QString _hex(uint32_t id) { return QStringLiteral("0x") + QString::number(id, 16).toUpper(); }

// The text-bearing element the layer's text functions act on: the
// selected one, else the chart area; false when there is none.
bool _selectedElement(AbstractLayerControl* layer, ChartObject** chart, int* index) {
    auto* chartLayer = dynamic_cast<chart::ZCTChartLayer*>(layer);
    chart::ZCTShapeTreeControl* tree = chartLayer ? chartLayer->chartTree() : nullptr;
    if (!tree) return false;
    chart::ZCTShapeTreeSelection* selection = tree->chartSelection();
    // Only the first selected element counts, even when several are selected.
    chart::ZCTModel* model = selection && selection->count() > 0 ? selection->shapeAt(0) : tree->chartModel();
    // locate runs first because it turns down a null model, which makes the call to type() valid.
    // An element without text still gets chart and index filled in, so callers must go by the
    // result.
    return ChartTextProperty::locate(model, chart, index) && ChartTextProperty::isTextBearing(model->type());
}

// The key must start with the four letters "text", as the log drops them: textalign is logged as
// align. The op is the name of the fault that can make the call fail.
HRESULT _setTextState(AbstractLayerControl* layer, const char* key, int32_t value, const char* op) {
    ChartObject* chart = nullptr;
    int index = -1;
    if (!_selectedElement(layer, &chart, &index)) return status::kFail;
    if (chart->host()->faults.shouldFail(QLatin1String(op))) return status::kFail;
    chart->setState(index, key, value);
    chart->host()->log.add(
        QStringLiteral("chart text %1 %2=%3").arg(chart->row(index).path, QLatin1String(key + 4)).arg(value));
    return status::S_OK_;
}

}  // namespace

// A null model or one of another class fails the casts and gives false, with chart and index left
// as they were.
bool ChartTextProperty::locate(chart::ZCTModel* model, ChartObject** chart, int* index) {
    auto* element = dynamic_cast<ChartElement*>(model);
    auto* visual = element ? dynamic_cast<ChartElementVisual*>(element->visual(nullptr)) : nullptr;
    if (!visual) return false;
    *chart = visual->chart();
    *index = visual->index();
    return true;
}

bool ChartTextProperty::isTextBearing(int32_t kind) {
    switch (kind) {
    case 17: case 23: case 24: case 26: case 27: case 28: case 34: case 39:
    case 48: case 49: case 50: case 54: case 60: return true;
    default: return false;
    }
}

QByteArray ChartTextProperty::key(uint32_t id) { return "text." + _hex(id).toLatin1(); }

QVariant ChartTextProperty::getPropValue(uint32_t id) const { return m_chart->state(m_index, key(id).constData()); }

QVariant ChartTextProperty::getPropValueRecursively(uint32_t id) const {
    const QByteArray k = key(id);
    // Walks from the element's own row up through its parents until a negative parent ends it.
    // Rows that bear no text are passed over, even if they hold a value under this key.
    for (int row = m_index; row >= 0; row = m_chart->row(row).parent) {
        if (!isTextBearing(m_chart->row(row).kind)) continue;
        const QVariant v = m_chart->state(row, k.constData());
        // Validity, not the number, decides: a stored 0 is a valid value and ends the search,
        // while an unset state lets it go on to the parent.
        if (v.isValid()) return v;
    }
    if (id == chart::textprop::kFontSize) return kDefaultSize;
    // A fill has no default, so callers get an invalid value and can tell it from a set colour.
    if (id == chart::textprop::kFill) return QVariant();
    return 0;
}

HRESULT ChartTextProperty::setPropValue(uint32_t id, const QVariant& value) {
    Host* host = m_chart->host();
    if (host->faults.shouldFail(QStringLiteral("ChartText.setPropValue"))) return status::kFail;
    m_chart->setState(m_index, key(id).constData(), value);
    host->log.add(QStringLiteral("chart text %1 %2=%3").arg(m_chart->row(m_index).path, _hex(id), value.toString()));
    return status::S_OK_;
}

void ChartTextProperty::setFontSize(double points) {
    // Adding 0.5 before the cut to an integer rounds to the nearest twentieth: 10.53 points gives
    // 210.6, then 211.1, stored as 211. Going through setPropValue keeps the fault and the log
    // line.
    setPropValue(chart::textprop::kFontSize, int32_t(points * 20.0 + 0.5));
}

bool ChartTextProperty::shadow() const { return m_chart->state(m_index, "textshadow").toInt() != 0; }

void ChartTextProperty::setShadow(bool on) {
    // Off stores an empty value rather than 0; shadow() reads both as false.
    m_chart->setState(m_index, "textshadow", on ? QVariant(1) : QVariant());
    m_chart->host()->log.add(QStringLiteral("chart text %1 shadow=%2").arg(m_chart->row(m_index).path).arg(on ? 1 : 0));
}

int32_t ChartTextProperty::anchor() const { return m_chart->state(m_index, "textanchor").toInt(); }

HRESULT ChartTextProperty::setAnchor(int32_t anchor) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("ChartText.setAnchor"))) return status::kFail;
    m_chart->setState(m_index, "textanchor", anchor);
    m_chart->host()->log.add(QStringLiteral("chart text %1 anchor=%2").arg(m_chart->row(m_index).path).arg(anchor));
    return status::S_OK_;
}

HRESULT ChartTextProperty::setFill(const drawing::Color& color) {
    // Without an alpha transform the colour is fully opaque; with several, the last one wins.
    double opacity = 1.0;
    for (const auto& t : color.transforms())
        if (t.first == drawing::Color::kAlpha) opacity = t.second;
    // Padding to six digits keeps leading zeros, so 0xAB0C becomes #00AB0C. With an alpha of 0.5
    // the stored text is "#00AB0C opacity=0.500".
    const QString rgb = QStringLiteral("#%1").arg(color.getRgb(), 6, 16, QLatin1Char('0')).toUpper();
    return setPropValue(chart::textprop::kFill, QStringLiteral("%1 opacity=%2").arg(rgb, QString::number(opacity, 'f', 3)));
}

}  // namespace hostsim

namespace chart {

HRESULT setChartTextAlignment(AbstractLayerControl* layer, int32_t alignment, bool) {
    return hostsim::_setTextState(layer, "textalign", alignment, "Chart.setChartTextAlignment");
}

int32_t getChartTextAlignment(AbstractLayerControl* layer) {
    hostsim::ChartObject* chart = nullptr;
    int index = -1;
    // -1 keeps "no text here" apart from 0, which is also the answer for an alignment never set.
    if (!hostsim::_selectedElement(layer, &chart, &index)) return -1;
    return chart->state(index, "textalign").toInt();
}

HRESULT setChartTextDirectionHorizontal(AbstractLayerControl* layer, int32_t direction) {
    return hostsim::_setTextState(layer, "textdirection", direction, "Chart.setChartTextDirectionHorizontal");
}

int32_t getChartTextDirectionHorizontal(AbstractLayerControl* layer) {
    hostsim::ChartObject* chart = nullptr;
    int index = -1;
    if (!hostsim::_selectedElement(layer, &chart, &index)) return 0;
    const QVariant v = chart->state(index, "textdirection");
    // Only an unset direction becomes 1; a stored 0 is returned as 0.
    return v.isValid() ? v.toInt() : 1;
}

bool IsTextPropertyShape(ZCTModel* model) { return model && hostsim::ChartTextProperty::isTextBearing(model->type()); }

std::unique_ptr<ZCTTextProperty> getTextProperty(ZCTModel* model) {
    hostsim::ChartObject* chart = nullptr;
    int index = -1;
    if (!hostsim::ChartTextProperty::locate(model, &chart, &index) ||
        !hostsim::ChartTextProperty::isTextBearing(model->type()))
        return nullptr;
    return std::make_unique<hostsim::ChartTextProperty>(chart, index);
}

std::unique_ptr<ZCTFontTable> getChartFontTable(ZCTModel* model) {
    hostsim::ChartObject* chart = nullptr;
    int index = -1;
    // Unlike getTextProperty, this doesn't ask whether the element bears text, since the table is
    // made from the chart alone.
    if (!hostsim::ChartTextProperty::locate(model, &chart, &index)) return nullptr;
    return std::make_unique<hostsim::ChartFontTable>(chart);
}

int32_t getAxisOrientation(ZCTModel* axis) {
    hostsim::ChartObject* chart = nullptr;
    int index = -1;
    if (!hostsim::ChartTextProperty::locate(axis, &chart, &index)) return 0;
    return chart->state(index, "orientation").toInt();
}

void setChartNeedsLayout(ZCTVisual* chartVisual, bool on) {
    auto* visual = dynamic_cast<hostsim::ChartElementVisual*>(chartVisual);
    // Only switching the mark on is logged; off does nothing.
    if (!visual || !on) return;
    visual->chart()->host()->log.add(QStringLiteral("chart needs-layout"));
}

}  // namespace chart
