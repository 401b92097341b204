// The host's chart geometry that the chart tools drag with: an element's
// manual layout, the shape visuals' rubber geometry and their placement
// rules, a data point's outlines and its place in a pie, the plot's inner
// plot area, and the automation point's explosion.
#pragma once
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QVector>
#include <cstdint>

#include "chart_model.h"
#include "com.h"

namespace chart {

// An element's layout as the chart stores it: automatic unless manual; the
// position (mode 0: a fraction of the chart size, 1: an offset from the
// automatic position as such a fraction), the size (mode 1: a fraction of the
// chart size) and, for the plot, which of its areas the layout places
// (0: the inner plot area). A mode of -1 is not set.
class ZCTLayout {
public:
    bool manual() const { return m_manual; }
    int32_t topLeftMode() const { return m_topLeftMode; }
    int32_t widthHeightMode() const { return m_widthHeightMode; }
    int32_t layoutTarget() const { return m_target; }
    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    // Whether the layout has a size of its own.
    bool hasWidthHeight() const { return m_widthHeightMode >= 0; }
    // The flags that carry a stored file's left and top over as written there.
    bool biffToXmlLeft() const { return m_biffLeft; }
    bool biffToXmlTop() const { return m_biffTop; }

    void setManual(bool on) { m_manual = on; }
    void setTopLeftMode(int32_t mode) { m_topLeftMode = mode; }
    void setWidthHeightMode(int32_t mode) { m_widthHeightMode = mode; }
    void setLayoutTarget(int32_t target) { m_target = target; }
    void setLeft(double v) { m_left = v; }
    void setTop(double v) { m_top = v; }
    void setWidth(double v) { m_width = v; }
    void setHeight(double v) { m_height = v; }
    void setBiffToXmlLeft(bool on) { m_biffLeft = on; }
    void setBiffToXmlTop(bool on) { m_biffTop = on; }

private:
    bool m_manual = false;
    int32_t m_topLeftMode = -1;
    int32_t m_widthHeightMode = -1;
    int32_t m_target = -1;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_biffLeft = false, m_biffTop = false;
};

// The main type of a doughnut chart's series.
constexpr int32_t kMainTypeDoughnut = 0xA0000;

// What a chart element offers the tools beyond its model. A model that is
// not one answers none.
class ZCTLayoutModel {
public:
    virtual ~ZCTLayoutModel() = default;
    virtual ZCTLayout layout() const = 0;
    virtual HRESULT setLayoutInfo(const ZCTLayout& layout) = 0;
    // The chart the element belongs to: 3-D, and its series' main type.
    virtual bool is3DChart() const = 0;
    virtual int32_t chartMainType() const = 0;
    // The plot's core charts keep a square (a pie's, say).
    virtual bool isSquareChart() const = 0;
    // A data label's series is a pie or of-pie chart; its position type.
    virtual bool isPieOrOfPieChart() const = 0;
    virtual void setLabelPositionType(int32_t type) = 0;
    // A data label's labels show leader lines; their visual is refreshed.
    virtual bool showsLeaderLines() const = 0;
    virtual void refreshLeaderLines() = 0;
};

// A shape visual of the chart: the rubber geometry it is painted with while
// a tool drags it, and the rules that keep an element inside the chart.
class ZCTShapeVisual : public virtual ZCTVisual {
public:
    // The geometry the visual paints with while dragged; reset gives its own back.
    virtual void setRubberGeomerty(const QRectF& rect) = 0;
    virtual void resetRubberGeomerty() = 0;
    virtual bool hasRubberGeometry() const = 0;
    virtual QRectF rubberGeometry() const = 0;
    virtual void setRubberTransform(const QTransform& transform) = 0;
    // The visual takes the geometry it is laid out with (a committed drag).
    virtual void setGeometry(const QRectF& rect) = 0;
    // r moved so that it lies inside the chart.
    virtual QRectF adjustedPositionToFitChart(const QRectF& r) const = 0;
    // The chart's own visual.
    virtual ZCTVisual* chartVisual() = 0;
    // Paints the element with the transform over the area.
    virtual void paintElementAt(zpt::PainterExt* painter, const QTransform& transform, const QRectF& area) = 0;
    // What a tool takes at a layer point on the visual's selection marks (a
    // resize handle); both codes 0 for nothing.
    virtual ChartHitTest hitTestForSelectionState(const QPointF& pt) const = 0;
    // A text frame of the visual's being edited; leaving it ends the editing.
    virtual bool isTextFrameEditing() const = 0;
    virtual void leaveTextFrame() = 0;
    // Enters the edit state of the text frame, and tells the text frame's
    // layer that editing began.
    virtual void enterTextFrame() {}
    virtual void textFrameEntered() {}

    // ---- by kind (answers none elsewhere) ----------------------------------------------
    // The display-units label: its own adjustment of a top-left.
    virtual QPointF adjustDisplayUnitsPosition(const QPointF& p) const { return p; }
    // The plot: the visual of its core charts (the inner plot area).
    virtual ZCTShapeVisual* coreChartsVisual() { return nullptr; }
    // The legend: every entry's visual paints itself again.
    virtual void setAllEntryVisualShowSelf() {}
    // A data label: the label rectangle of its text moved from element to
    // rubber, the layout values of a label rectangle, its legend key.
    virtual QRectF transDataLabelTextRect(const QRectF& rubber, const QRectF& element) const {
        return (void)element, rubber;
    }
    virtual QRectF calcLayoutInfoByRect(const QRectF& rect) const { return (void)rect, QRectF(); }
    virtual QSizeF legendKeySize() const { return QSizeF(); }
    // A data label's text: the handle a hit code stands for on the text.
    virtual uint16_t acutaLCodeFromCode(uint16_t code) const { return code; }
    // A trendline label: its automatic position.
    virtual QPointF autoPosition() const { return QPointF(); }
    // A series' data point: its geometry, its outlines (3-D, 2-D), the move
    // of its outline into the layer, the outline elements a doughnut's
    // highlight runs through, its automatic position in a pie, its 3-D middle
    // and the main face centre of the chart.
    virtual QRectF dataPointGeometry(int64_t index) const { return (void)index, QRectF(); }
    virtual QPolygonF dataPoint3dPaths(int64_t index) const { return (void)index, QPolygonF(); }
    virtual QVector<QPolygonF> getDptPaths(int64_t index) const { return (void)index, QVector<QPolygonF>(); }
    virtual QTransform dpt2LayerTransform(int64_t index) const { return (void)index, QTransform(); }
    virtual bool elementForDoughnutHighlight(int64_t index, int32_t* first, int32_t* second) const {
        (void)index, (void)first, (void)second;
        return false;
    }
    virtual QPointF dptAutoPositionInPieChart(int64_t index) const { return (void)index, QPointF(); }
    virtual QPointF getMidPoint3D(int64_t index) const { return (void)index, QPointF(); }
    virtual QPointF getMainFaceCenterPoint3DForChart() const { return QPointF(); }
};

// An application that can block editing for a while (a modal state of its
// own): chart drags neither start nor drop then.
struct IZCTEditBlocking {
    virtual ~IZCTEditBlocking() = default;
    virtual bool isEditBlocking() = 0;
};

// A data point's automation object.
namespace iids {
constexpr GUID IZCTApiPoint = GUID::parse("{2B7D51E4-6C0A-4F3B-9E21-58A4D07C93F6}");
}

struct IZCTApiPoint : IUnknown {
    // The point's pull-out from the pie, a whole-number percentage.
    virtual HRESULT put_Explosion(int32_t percent) = 0;
};

}  // namespace chart
