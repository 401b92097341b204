// The local tools of the chart element tree: the move tool of element bodies
// and the resize tool of the handles of a selected legend, plot area or label.
// Each drop stores the element's manual layout in one step. The gesture
// driver runs their drags: it keeps the press and current points, replays
// touch gestures and ends the drop's step.
#pragma once
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "frame/uil_bases.h"
#include "host/chart_geometry.h"
#include "host/chart_layers.h"
#include "host/status.h"

namespace chart {

class ZCTLocalUilBase : public ZMouseLocalUil, public ZUilBase, public ZGestureAnswers {
public:
    ZCTLocalUilBase();
    ZCTLocalUilBase(const ZCTLocalUilBase&) = delete;
    ZCTLocalUilBase& operator=(const ZCTLocalUilBase&) = delete;
    ~ZCTLocalUilBase() override;

    // The driver's drawer answers IRubberDrawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    drawing::ShapeTreeControl* getShapeTreeControl() override;

    // The tool event protocol: the drag start and the drop wait while the
    // application blocks editing; presses are taken and do nothing.
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;

    // What lies under a layer point for the tools: a handle of the selected
    // elements, else what the chart hit-tests there, else the chart as a
    // whole (0x60001). The point index is -1 unless the chart's hit gave one.
    ChartHitTest hitTest(const QPoint& pt);
    const ChartHitTest& enteringHit() const { return m_enteringHit; }
    int64_t selectedPointIndex();
    // The first selected element (the plot for its plot area), and its visual.
    ZCTModel* targetElement();
    ZCTVisual* targetVisual();
    // The visual's own coordinates into the layer's: its transform and its
    // ancestors' up to the first layer visual.
    static QTransform transformToLayer(ZCTVisual* visual);
    static QPointF mapPoint(const QTransform& t, const QPointF& p) { return t.map(p); }
    static QPointF mapPointInverse(const QTransform& t, const QPointF& p) { return t.inverted().map(p); }
    // The bounding box of r turned by angle degrees about its centre.
    static QRectF turnedBounds(const QRectF& r, double angle);
    // rect (in the visual's parent's coordinates) kept inside the layer's
    // root geometry inset by 30; a turned visual keeps its size.
    QRectF fitRectToChart(const QRectF& rect, ZCTVisual* visual);
    QPoint startPoint() const { return m_session.start(); }
    QPoint currentPoint() const { return m_session.cur(); }
    bool isDragging() const { return m_session.dragging(); }

    HRESULT gesturePaint(zpt::PainterExt* painter) override;

protected:
    ZCTShapeTreeControl* tree();
    // The host's busy state: a preview is closed, and the event does nothing.
    bool blockedByApplication();
    void finishDrag();
    // Paints the target's visual with the rubber transform of r.
    void paintRubber(zpt::PainterExt* painter, const QRectF& r, ZCTVisual* visual, int64_t pointIndex);
    // The layer's root geometry and the layout caption of a step.
    QRectF rootGeometry();
    virtual HRESULT drawRubber(zpt::PainterExt*) { return status::kNotHandled; }
    virtual HRESULT enterStep() { return status::S_OK_; }
    // The drop's last write: the layout stored on the element.
    static GestureDrop storeLayout(ZCTLayoutModel* model, const ZCTLayout& layout);

    ZGestureDriver m_session{*this, *this, this};
    ChartHitTest m_enteringHit;
};

class ZCTMoveHandler : public ZCTLocalUilBase {
public:
    ZCTMoveHandler() = default;
    ~ZCTMoveHandler() override = default;

    void OnLeaveUIL() override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;

    HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;

    // The rubber at the current point (also what the drop stores).
    QRectF rubberRect() const { return m_rubber; }
    QRectF elementRect() const { return m_element; }
    // The pull-out line of the dragged data point: y = k x + b, or vertical, or horizontal.
    bool lineComputed() const { return m_lineComputed; }
    bool verticalLine() const { return m_vertical; }
    bool horizontalLine() const { return m_horizontal; }
    // Whether a point is pulled out along its line at all (false: it stays).
    bool pullsOut() const { return m_pulls; }
    double slope() const { return m_k; }
    // The offset of the data point's outline last drawn.
    QPointF pullOffset() const { return QPointF(m_dx, m_dy); }
    bool limitFlag3D() const { return m_limit3D; }
    // The explosion the rubber shows (-1: no change).
    int32_t shownExplosion();

protected:
    HRESULT drawRubber(zpt::PainterExt* painter) override;

private:
    // The rubber rectangle at the current point; false without a target.
    bool _updateRubber();
    void _computeLine(ZCTShapeVisual* visual, int64_t index);
    QPointF _projectOnPullLine(const QPointF& p) const;
    void _limits2D(ZCTShapeVisual* visual, int64_t index);
    void _limits3D(ZCTShapeVisual* visual, int64_t index);
    QPolygonF _outline(ZCTShapeVisual* visual, int64_t index) const;
    GestureDrop _commitMove();

    QRectF m_rubber, m_element, m_outlineBounds, m_outlineLayer;
    double m_k = 0, m_b = 0;
    bool m_vertical = false, m_horizontal = false, m_lineComputed = false, m_pulls = true;
    double m_dx = 0, m_dy = 0;
    double m_midX = 0, m_midY = 0;
    bool m_limit3D = false;
};

class ZCTResizeHandler : public ZCTLocalUilBase {
public:
    ZCTResizeHandler() = default;
    ~ZCTResizeHandler() override = default;

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;

    HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;

    QRectF elementRect() const { return m_element; }
    // The handle's rectangles at a point c (the legend's, a label's text in
    // its own coordinates, the plot's outer one).
    QRectF legendRect(const QPointF& c) const;
    QRectF dataLabelRect(const QPointF& c) const;
    QRectF plotEdgeRect(const QPointF& c) const;
    QRectF plotCornerRect(QPointF& c) const;

protected:
    HRESULT drawRubber(zpt::PainterExt* painter) override;
    HRESULT enterStep() override;

private:
    QRectF _plotRubber(ZCTShapeVisual* plot);
    GestureDrop _commitResize();

    QRectF m_element;
    double m_insetL = 0, m_insetR = 0, m_insetT = 0, m_insetB = 0;
    QPointF m_innerTL, m_innerTR, m_innerBL, m_innerBR;
    bool m_square = false;
};

}  // namespace chart
