#pragma once
#include "../src/host/chart_layers.h"
#include "../src/host/com.h"
#include "../src/host/msg_handler.h"
#include "chart_text_frame_view.h"
#include "sub_layer.h"

namespace hostsim {

class ChartObject;
class ChartElementTreeLayer;
class TextFrameLayer;

// A chart's own layer (kind 10): its parent is the page's layer; the
// creation filters draw through the host's layer. Its root visual's select
// call is logged `chart root select FLAGS`, the theme agent's removal `chart
// theme-agent removed`.
class ChartLayer final : public SubLayer<chart::ZCTChartLayer> {
public:
    explicit ChartLayer(Host* host) : SubLayer(host, 10) {}
    drawing::IDrawingUilHostLayer* drawingHostLayer() override;  // chart_layers.cpp
    IZDocument* getDocument() override;
    IZApplication* getApplication() override;
    AbstractLayerControl* parentLayer() override { return parent; }
    AbstractLayerControl* activeChildLayer() override { return activeChild; }
    chart::ZCTShapeTreeControl* chartTree() override;
    chart::ZCTVisual* userShapeTreeVisual(IZView* view) override;
    void selectRootVisual(int32_t flags) override;
    void removeChartThemeAgent() override;

    AbstractLayerControl* parent = nullptr;
    AbstractLayerControl* activeChild = nullptr;
    ChartElementTreeLayer* tree = nullptr;  // not owned
    chart::ZCTVisual* userShapes = nullptr;  // not owned
};

// The tree of a chart's elements (kind 14), in the chart's own coordinates
// (the host shape's frame moved to the origin). The host shape's props
// chartedit=0 make the chart not editable, editlock=1 lock it, sourcedata=0
// take its source data away. Faults Chart.hitTest, Chart.GetApiChart.
class ChartElementTreeLayer final : public SubLayer<chart::ZCTShapeTreeControl> {
public:
    explicit ChartElementTreeLayer(Host* host) : SubLayer(host, 14) {}
    void bind(ChartObject* chart) { m_chart = chart; }
    ChartObject* chartObject() const { return m_chart; }

    // chart_layers.cpp
    chart::ZCTModel* chartModel() override;
    chart::ZCTShapeTreeSelection* chartSelection() override;
    HRESULT hitTestChart(const QPointF& pt, chart::ChartHitTest* out) override;
    HRESULT getCoreObjectEx(chart::ZCTModel* model, int64_t pointIndex, IUnknown** out) override;
    HRESULT GetApiChart(chart::IZCTApiChart** out) override;
    void updateChart() override { ++updates; }
    bool isEditable() override;
    bool isEditLocked() override;
    chart::IZCTSourceData* sourceData() override;
    bool isGraphicDataOf(drawing::AbstractShape* shape) override;
    QRectF rootVisualGeometry() override;
    // The chart area's visual; the end of a text edit is logged `chart text-edit finished KIND`.
    chart::ZCTVisual* chartRootVisual() override;
    void onFinishTextEdit(int32_t kind) override;
    IZRubberService* getRubberService() override;
    HRESULT viewToScreen(const QPointF& pt, QPointF* out) override;
    IZDocument* getDocument() override;
    IZApplication* getApplication() override;
    AbstractLayerControl* parentLayer() override { return parent; }

    AbstractLayerControl* parent = nullptr;
    int updates = 0;

private:
    QString _prop(const char* key) const;
    ChartObject* m_chart = nullptr;  // not owned
};

// A chart's text frame (kind 16): the filter it is handed, and whether it lets
// the library's filter in (allowsFilter). It edits the text of one element
// (owner) whose story a shape's text frame keeps (storyId): the frame's visual,
// caret, window and input context are that frame's, its view the story's
// related to the tree's (chart_text_frame_view.h); its parent is the chart's
// element tree. acceptsDoubleClick answers doubleClick.
class ChartTextFrameLayer final : public SubLayer<chart::ZCTTextFrameControl> {
public:
    explicit ChartTextFrameLayer(Host* host) : SubLayer(host, 16) {}
    // The story's own frame layer is handed the filter too, so that the
    // shape's entry to text editing enters this frame's.
    void setTextEditFilter(IZTextEditFilter* filter) override;
    IZTextEditFilter* textEditFilter() override { return m_filter.get(); }
    bool allowsTextEditFilter() override { return allowsFilter; }
    AbstractLayerControl* parentLayer() override { return parent; }

    // chart_layers.cpp
    chart::ZCTModel* ownerModel() override { return owner; }
    chart::ZCTShapeVisual* ownerVisual() override;
    bool acceptsDoubleClick() override { return doubleClick; }
    drawing::IDrawingUilHostLayer* hostLayer() override;
    drawing::AbstractTextframeVisual* textframeVisual() override;
    IZTextCaret* caret() override;
    IZTextWindow* window() override;
    IZPainterSource* painterSource() override;
    AbstractLayerControl* parentLayerControl() override { return parent; }
    IZImeContext* imeContext() override;
    IZView* getView() override;
    IZApplication* getApplication() override;
    // The story's automation text frame, selection and ranges: the frame's
    // text commands work on the story the element's text is kept in.
    HRESULT getTextFrame2(oldapi::VuxTextFrame2** out) override;
    bool getCurrentSelection(QVector<drawing::TextSelRange>& ranges) override;
    HRESULT createTextRange(const drawing::TextSelRange* ranges, int32_t count, oldapi::VuxTextRange2** out) override;

    bool allowsFilter = true;
    bool doubleClick = true;
    AbstractLayerControl* parent = nullptr;
    chart::ZCTModel* owner = nullptr;  // not owned
    ChartObject* chart = nullptr;      // not owned
    int storyId = 0;
    // The story shape's frame layer; null once the shape is gone.
    TextFrameLayer* story();

private:
    zv_comptr<IZTextEditFilter> m_filter;
    ChartTextFrameView m_view;
};

// The text frame of a user shape drawn on a chart (kind 17).
class ChartUserTextFrameLayer final : public SubLayer<drawing::TextFrameLayerControl> {
public:
    explicit ChartUserTextFrameLayer(Host* host) : SubLayer(host, 17) {}
    void setTextEditFilter(IZTextEditFilter* filter) override { m_filter = filter; }
    IZTextEditFilter* textEditFilter() override { return m_filter.get(); }
    AbstractLayerControl* parentLayer() override { return parent; }

    AbstractLayerControl* parent = nullptr;

private:
    zv_comptr<IZTextEditFilter> m_filter;
};

// A chart layer of a kind with nothing of its own: the user-shape tree (15,
// a shape tree) or the plain layer (19).
class ChartPlainLayer final : public SubLayer<drawing::ShapeTreeControl> {
public:
    ChartPlainLayer(Host* host, int kind) : SubLayer(host, kind) {}
    AbstractLayerControl* parentLayer() override { return parent; }

    AbstractLayerControl* parent = nullptr;
};

}  // namespace hostsim
