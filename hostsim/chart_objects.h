#pragma once
#include <QString>
#include <map>
#include <memory>

#include "../src/host/com.h"
#include "../src/host/layer_uil_control.h"
#include "chart_layers.h"
#include "chart_object.h"
#include "chart_user_shapes_visual.h"

namespace hostsim {

class Host;

// The document's charts by host shape: each chart's model and its layers
// (10 the chart's own, 14 its element tree, 15 its user-shape tree, 19 the
// plain one), with their controls made through the creators the library
// registered. Activating a chart selects its host shape, makes the controls of
// its four layers and lets the element tree and the chart layer see each
// event before the page, in the chart's own coordinates.
class ChartObjects {
public:
    explicit ChartObjects(Host* host) : m_host(host) {}
    ~ChartObjects();
    // Makes the shape a chart (kind=chart) of S series of P points; null when
    // there is no such shape or it is a chart already.
    ChartObject* make(int shapeId, int series, int points);
    ChartObject* chartOf(int shapeId);
    ChartElementTreeLayer* treeOf(int shapeId);
    // The control of the chart's layer of a kind (10, 14, 15, 19), made on first use; null when none.
    LayerUilControl* control(int shapeId, int kind);
    // The text frame (kind 16) of the element at a path that bears editable
    // text, made on first use with its control; null for none. Its story is
    // a text box CHART.PATH over the element (the element's state text, else
    // its automatic text), whose text editing the frame's control takes.
    ChartTextFrameLayer* textFrame(int shapeId, const QString& path);
    HRESULT activate(int shapeId);
    // The active chart's own layer and its control (kind 10); null when no chart is active.
    ChartLayer* layerOf(int shapeId);
    LayerUilControl* activeChartControl();
    // The control of the chart text frame whose story is being edited; null
    // when none is. Its registrations (the frame's text commands) answer
    // before the chart layer's, as the edited frame is the innermost layer.
    LayerUilControl* editedTextControl();
    void deactivate();
    int activeChart() const { return m_active; }
    void releaseControls();

private:
    struct Entry {
        std::unique_ptr<ChartObject> chart;
        std::unique_ptr<ChartLayer> layer;
        std::unique_ptr<ChartElementTreeLayer> tree;
        std::unique_ptr<ChartPlainLayer> userShapes;
        std::unique_ptr<ChartPlainLayer> plain;
        std::unique_ptr<ChartUserShapesVisual> userShapesVisual;
        zv_comptr<LayerUilControl> controls[4];  // kinds 10, 14, 15, 19
        std::map<QString, std::unique_ptr<ChartTextFrameLayer>> texts;  // by element path
        std::map<QString, zv_comptr<LayerUilControl>> textControls;
    };
    Entry* _entry(int shapeId);
    Host* m_host;
    std::map<int, Entry> m_entries;
    int m_active = 0;
};

}  // namespace hostsim
