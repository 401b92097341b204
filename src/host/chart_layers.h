// The layers of a chart as the host shows them: the chart's own layer
// (kind 10), the tree of its elements (kind 14), the tree of user shapes drawn
// on the chart (kind 15) and the text frames of chart text (kind 16) and of
// user shapes (kind 17). Kind 19 takes no handlers.
#pragma once
#include "chart_automation.h"
#include "chart_geometry.h"
#include "chart_model.h"
#include "layer.h"
#include "text_frame_layer.h"

namespace chart {

namespace layerkind {
constexpr int kChart = 10;
constexpr int kElementTree = 14;
constexpr int kUserShapeTree = 15;
constexpr int kChartText = 16;
constexpr int kUserShapeText = 17;
constexpr int kPlain = 19;
// A parent layer of this type keeps the chart's handlers away from its children.
constexpr int kBareParent = 18;
}  // namespace layerkind

// The chart's own layer (kind 10).
class ZCTChartLayer : public AbstractLayerControl {
public:
    // The operations below answer "none" here; the host's chart layer overrides them.
    // The host layer the creation filters draw through; null when the chart offers none.
    virtual drawing::IDrawingUilHostLayer* drawingHostLayer() { return nullptr; }
    // The tree of the chart's elements in the layer's view; not owned.
    virtual class ZCTShapeTreeControl* chartTree() { return nullptr; }
    // The visual of the tree of user shapes drawn on the chart in a view (null:
    // none), and the select call of the layer's root visual.
    virtual ZCTVisual* userShapeTreeVisual(IZView* view) { return (void)view, nullptr; }
    virtual void selectRootVisual(int32_t flags) { (void)flags; }
    // Takes the chart's theme agent away.
    virtual void removeChartThemeAgent() {}
};

// The folder the user's chart templates are kept in.
QString getChartTemplatesPath();

// The tree of the chart's elements (kind 14), in the chart's own coordinates.
class ZCTShapeTreeControl : public drawing::ShapeTreeControl {
public:
    // The chart (its chart area) and the element selection of the layer's view; not owned.
    virtual ZCTModel* chartModel() = 0;
    virtual ZCTShapeTreeSelection* chartSelection() = 0;
    // What lies at a point of the layer.
    virtual HRESULT hitTestChart(const QPointF& pt, ChartHitTest* out) = 0;
    // The automation object of an element (with a point index for a data
    // point), and the automation chart, each with a reference.
    virtual HRESULT getCoreObjectEx(ZCTModel* model, int64_t pointIndex, IUnknown** out) = 0;
    virtual HRESULT GetApiChart(IZCTApiChart** out) = 0;
    // Lays the chart out and repaints it after its selection changed.
    virtual void updateChart() = 0;
    // Whether the layer's chart may be edited now.
    virtual bool isEditable() = 0;
    // The chart layer's edit lock (another user edits the chart, say).
    virtual bool isEditLocked() = 0;
    // The chart's source data; not owned, null when the chart has none.
    virtual IZCTSourceData* sourceData() = 0;
    // Whether the chart is the graphic data of the shape.
    virtual bool isGraphicDataOf(drawing::AbstractShape* shape) = 0;
    // The geometry of the layer's root visual (the chart's frame in the layer).
    virtual QRectF rootVisualGeometry() { return QRectF(); }
    // The chart's root visual; null when the layer shows none.
    virtual ZCTVisual* chartRootVisual() { return nullptr; }
    // Told that editing the text of an element of that kind ended.
    virtual void onFinishTextEdit(int32_t kind) { (void)kind; }
};

// The layer of a chart text frame (kind 16).
class ZCTTextFrameControl : public drawing::TextFrameLayerControl {
public:
    // Whether the frame's text may be edited through the library's filter.
    virtual bool allowsTextEditFilter() { return true; }
    // The chart text the frame edits (its owner model) and the visual of its
    // element; null when the frame edits none.
    virtual ZCTModel* ownerModel() { return nullptr; }
    virtual ZCTShapeVisual* ownerVisual() { return nullptr; }
    // Whether a double click in the frame goes to its text.
    virtual bool acceptsDoubleClick() { return true; }
    // The host layer the chart lies on; null when none.
    virtual drawing::IDrawingUilHostLayer* hostLayer() { return nullptr; }
};

}  // namespace chart
