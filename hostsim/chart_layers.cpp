/*
 * Answers the layer calls made on a chart: on the chart's own layer, on the tree of its elements
 * and on the text frame that edits one element's text. The tree passes chart queries to the bound
 * ChartObject and without one answers null, false, failure or an empty frame. The text frame looks
 * up its story's TextFrameLayer through storyId at each call and passes the call on, so it keeps
 * no pointer to that layer; with no story it answers null or falls back to SubLayer. The host
 * shape's top-left corner is the offset between chart and page coordinates.
 */
#include "chart_layers.h"

#include "chart_object.h"
#include "host.h"
#include "shape.h"
#include "runtime.h"
#include "text_frame_layer.h"

namespace chart {

QString getChartTemplatesPath() { return hostsim::Runtime::instance().chartTemplatesFolder; }

}  // namespace chart

namespace hostsim {

drawing::IDrawingUilHostLayer* ChartLayer::drawingHostLayer() { return &host()->hostLayer; }

IZDocument* ChartLayer::getDocument() { return host()->getActiveDocument(); }

IZApplication* ChartLayer::getApplication() { return host(); }

chart::ZCTShapeTreeControl* ChartLayer::chartTree() { return tree; }

chart::ZCTVisual* ChartLayer::userShapeTreeVisual(IZView*) { return userShapes; }

void ChartLayer::selectRootVisual(int32_t flags) { host()->log.add(QStringLiteral("chart root select %1").arg(flags)); }

void ChartLayer::removeChartThemeAgent() { host()->log.add(QStringLiteral("chart theme-agent removed")); }

chart::ZCTModel* ChartElementTreeLayer::chartModel() { return m_chart ? m_chart->chartArea() : nullptr; }

chart::ZCTShapeTreeSelection* ChartElementTreeLayer::chartSelection() { return m_chart ? &m_chart->selection : nullptr; }

HRESULT ChartElementTreeLayer::hitTestChart(const QPointF& pt, chart::ChartHitTest* out) {
    if (!out) return status::kPointer;
    *out = chart::ChartHitTest();
    // The hit is already reset here, so a failure leaves the caller an empty hit and not an old
    // one.
    if (!m_chart) return status::kFail;
    if (host()->faults.shouldFail(QStringLiteral("Chart.hitTest"))) return status::kFail;
    *out = m_chart->hitTest(pt);
    return status::S_OK_;
}

HRESULT ChartElementTreeLayer::getCoreObjectEx(chart::ZCTModel* model, int64_t pointIndex, IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Passing -1 asks about the model alone: null, or a model that is no ChartElement, gives a
    // negative row and the call fails. The caller's pointIndex is not checked here but goes to the
    // new object as given.
    if (!m_chart || m_chart->rowOf(model, -1) < 0) return status::kInvalidArg;
    *out = static_cast<chart::IZCTApiElement*>(new ChartApiElement(m_chart, model, pointIndex));
    return status::S_OK_;
}

HRESULT ChartElementTreeLayer::GetApiChart(chart::IZCTApiChart** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!m_chart || host()->faults.shouldFail(QStringLiteral("Chart.GetApiChart"))) return status::kFail;
    // This reference is the caller's to release; the object itself is part of the ChartObject and
    // lives no longer than it.
    m_chart->apiChart.AddRef();
    *out = &m_chart->apiChart;
    return status::S_OK_;
}

QString ChartElementTreeLayer::_prop(const char* key) const {
    const Shape* s = m_chart ? m_chart->hostShape() : nullptr;
    // A missing shape or property reads as an empty string. The callers therefore compare with the
    // one value that changes their answer: left unset, a bound chart is editable, not locked and
    // has its source data.
    return s ? s->props.value(QLatin1String(key)).toString() : QString();
}

bool ChartElementTreeLayer::isEditable() { return m_chart && _prop("chartedit") != QLatin1String("0"); }

// The chart area's frame; empty without a chart.
QRectF ChartElementTreeLayer::rootVisualGeometry() { return m_chart ? m_chart->frame(0) : QRectF(); }

chart::ZCTVisual* ChartElementTreeLayer::chartRootVisual() {
    chart::ZCTModel* area = chartModel();
    return area ? area->visual(getView()) : nullptr;
}

void ChartElementTreeLayer::onFinishTextEdit(int32_t kind) {
    host()->log.add(QStringLiteral("chart text-edit finished %1").arg(kind));
}

// Id 0 stands for no story. Callers test the result at each use, as the shape may have gone since
// the last call.
TextFrameLayer* ChartTextFrameLayer::story() { return storyId ? host()->textServices.textFrameLayer(storyId) : nullptr; }

void ChartTextFrameLayer::setTextEditFilter(IZTextEditFilter* filter) {
    m_filter = filter;
    // The filter is kept even when there is no story, so textEditFilter() still answers it; the
    // story's layer is told only if it exists at this moment.
    if (TextFrameLayer* layer = story()) layer->setTextEditFilter(filter);
}

chart::ZCTShapeVisual* ChartTextFrameLayer::ownerVisual() {
    // The visual is asked for in this frame's own view, so getView() binds that view first. The
    // cast gives null when the visual is missing or is no shape visual.
    return owner ? dynamic_cast<chart::ZCTShapeVisual*>(owner->visual(getView())) : nullptr;
}

drawing::IDrawingUilHostLayer* ChartTextFrameLayer::hostLayer() { return &host()->hostLayer; }

drawing::AbstractTextframeVisual* ChartTextFrameLayer::textframeVisual() {
    TextFrameLayer* layer = story();
    return layer ? layer->textframeVisual() : nullptr;
}

IZTextCaret* ChartTextFrameLayer::caret() {
    TextFrameLayer* layer = story();
    return layer ? layer->caret() : nullptr;
}

IZTextWindow* ChartTextFrameLayer::window() {
    TextFrameLayer* layer = story();
    return layer ? layer->window() : nullptr;
}

IZPainterSource* ChartTextFrameLayer::painterSource() {
    TextFrameLayer* layer = story();
    return layer ? layer->painterSource() : nullptr;
}

IZImeContext* ChartTextFrameLayer::imeContext() {
    TextFrameLayer* layer = story();
    return layer ? layer->imeContext() : nullptr;
}

IZView* ChartTextFrameLayer::getView() {
    TextFrameLayer* layer = story();
    const Shape* chartShape = chart ? chart->hostShape() : nullptr;
    // The binding needs the story's view and the host shape's corner, so without either the plain
    // SubLayer view is given.
    if (!layer || !chartShape) return SubLayer::getView();
    // Bound again at each call, so that a moved shape or a new parent view counts. The same m_view
    // is handed out each time, so earlier holders of the pointer see the new binding too.
    m_view.bind(&layer->frameView(), parent ? parent->getView() : nullptr, chartShape->frame.topLeft());
    return &m_view;
}

IZApplication* ChartTextFrameLayer::getApplication() { return host(); }

HRESULT ChartTextFrameLayer::getTextFrame2(oldapi::VuxTextFrame2** out) {
    TextFrameLayer* layer = story();
    return layer ? layer->getTextFrame2(out) : SubLayer::getTextFrame2(out);
}

bool ChartTextFrameLayer::getCurrentSelection(QVector<drawing::TextSelRange>& ranges) {
    TextFrameLayer* layer = story();
    return layer ? layer->getCurrentSelection(ranges) : SubLayer::getCurrentSelection(ranges);
}

HRESULT ChartTextFrameLayer::createTextRange(const drawing::TextSelRange* ranges, int32_t count,
                                             oldapi::VuxTextRange2** out) {
    TextFrameLayer* layer = story();
    return layer ? layer->createTextRange(ranges, count, out) : SubLayer::createTextRange(ranges, count, out);
}

IZRubberService* ChartElementTreeLayer::getRubberService() { return &host()->rubber; }

bool ChartElementTreeLayer::isEditLocked() { return _prop("editlock") == QLatin1String("1"); }

chart::IZCTSourceData* ChartElementTreeLayer::sourceData() {
    if (!m_chart || _prop("sourcedata") == QLatin1String("0")) return nullptr;
    return &m_chart->sourceData;
}

bool ChartElementTreeLayer::isGraphicDataOf(drawing::AbstractShape* shape) {
    // Compares ids and not pointers, so another object standing for the same shape matches as
    // well.
    return m_chart && shape && shape->id() == m_chart->shapeId();
}

HRESULT ChartElementTreeLayer::viewToScreen(const QPointF& pt, QPointF* out) {
    const Shape* s = m_chart ? m_chart->hostShape() : nullptr;
    if (!s) return status::kFail;
    // With the host shape at (100, 50), the chart point (10, 5) becomes the page point (110, 55),
    // which the host's layer then takes to the screen.
    return host()->layer.viewToScreen(pt + s->frame.topLeft(), out);
}

IZDocument* ChartElementTreeLayer::getDocument() { return host()->getActiveDocument(); }

IZApplication* ChartElementTreeLayer::getApplication() { return host(); }

}  // namespace hostsim
