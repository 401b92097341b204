// The host's ink: the view's pen settings, the ink host a view gives the ink
// tool, the view's pen-mode flag, the ink value classes stored on an ink
// shape, and the host functions the ink tool calls.
#pragma once
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <cstdint>

#include "com.h"
#include "fwd.h"
#include "painter.h"
#include "picture.h"

namespace iids {
constexpr GUID IZInkSettings = GUID::parse("{6EE504E3-7BEF-447F-B520-6868D42462A8}");
constexpr GUID IZInkPenMode = GUID::parse("{14EFEBDA-BED0-405D-A60F-B26F167A1748}");
}  // namespace iids

// The pen tab's settings of a view, reached through the view's service query.
struct IZInkSettings : IUnknown {
    // 1: the partial eraser; any other value: the whole-shape eraser.
    virtual int32_t eraserKind() = 0;
    virtual void setPenColor(int32_t penKind, QRgb rgba) = 0;
    virtual QRgb penColor(int32_t penKind) = 0;
    virtual void setPenWidth(int32_t penKind, int32_t widthEmu) = 0;
    virtual int32_t penWidth(int32_t penKind) = 0;
    virtual void setPenKind(int32_t penKind) = 0;
    virtual int32_t penKind() = 0;
    // 0 none, 1 pen, 2 eraser.
    virtual void setToolMode(int32_t mode) = 0;
    virtual int32_t toolMode() = 0;
    // 1: draw with touch.
    virtual void setTouchDraw(int32_t on) = 0;
    virtual int32_t touchDraw() = 0;
    // 1: the ink tool leaves input to the other handlers.
    virtual int32_t passThrough() = 0;
};

// The view's pen-mode flag, reached through the view's service query.
struct IZInkPenMode : IUnknown {
    virtual bool penModeFlag() = 0;
    virtual void setPenModeFlag(bool on) = 0;
    // Where a change of the flag is announced (view notifications).
    virtual HRESULT postViewNotify(uint32_t code, uint64_t w, int64_t l) = 0;
};

// The layer an ink host gives for its ink (reference counted).
struct IZInkLayer : IUnknown {
    // Not referenced; null when the layer has none.
    virtual drawing::ShapeTreeControl* shapeTreeControl() = 0;
};

// What the host gives the ink tool at its creation (not reference counted).
struct IZInkHost {
    virtual ~IZInkHost() = default;
    // True: stroke points are stored relative to this origin.
    virtual bool inkOrigin(QPoint* out) = 0;
    // Factors applied to the inserted shape's rectangle; left as they are when the host has none.
    virtual void inkScale(float* sx, float* sy) = 0;
    // The layer receiving ink, with a reference; null when there is none.
    virtual void inkLayer(IZInkLayer** out) = 0;
    // Right after the ink's transaction opens.
    virtual void beforeInsertInk() = 0;
    // After the ink is set on the new shape; rect unscaled.
    virtual void inkInserted(drawing::AbstractShape* shape, const QRect* rect) = 0;
    // After every change of tool mode or pen kind the ink tool makes.
    virtual void toolStateChanged() = 0;
};

namespace drawing {
namespace ink {

// Length units of a brush: 1 centimetre, 5 the layer unit (1/1440 inch).
namespace unit {
constexpr int32_t kCentimetre = 1;
constexpr int32_t kLayer = 5;
}  // namespace unit

class TraceFormat {
public:
    bool operator==(const TraceFormat&) const { return true; }
};

class Context {
public:
    Context() = default;
    Context(const TraceFormat& format, const QDateTime& time) : m_format(format), m_time(time) {}
    const QDateTime& time() const { return m_time; }
    bool operator==(const Context& o) const { return m_format == o.m_format && m_time == o.m_time; }

private:
    TraceFormat m_format;
    QDateTime m_time;
};

class Brush {
public:
    Brush() = default;
    Brush(double width, double height, int32_t widthUnit, int32_t heightUnit, const Color& color, int32_t tip,
          int32_t rasterOp, bool a, bool b, bool c);
    // The width in a length unit (unit::...); 0 for a unit the host does not know.
    double getWidthBy(int32_t unit) const;
    double getHeightBy(int32_t unit) const;
    double width() const { return m_width; }
    double height() const { return m_height; }
    int32_t widthUnit() const { return m_widthUnit; }
    int32_t heightUnit() const { return m_heightUnit; }
    QRgb rgb() const { return m_rgb; }
    int32_t tip() const { return m_tip; }
    int32_t getTip() const { return m_tip; }
    int32_t rasterOp() const { return m_rasterOp; }
    bool operator==(const Brush& o) const;

private:
    double m_width = 0.0, m_height = 0.0;
    int32_t m_widthUnit = unit::kLayer, m_heightUnit = unit::kLayer;
    QRgb m_rgb = 0;
    int32_t m_tip = 0, m_rasterOp = 0;
    bool m_flags[3] = {false, false, false};
};

class Trace {
public:
    Trace() = default;
    Trace(const QString& brush, const QVector<QPointF>& points, const QVector<int32_t>& forces = {})
        : m_brush(brush), m_points(points), m_forces(forces) {}
    const QString& brush() const { return m_brush; }
    const QVector<QPointF>& points() const { return m_points; }
    const QVector<int32_t>& forces() const { return m_forces; }
    const QString& getBrushRef() const { return m_brush; }
    const QVector<QPointF>& getPtVec() const { return m_points; }
    const QVector<int32_t>& getForceVec() const { return m_forces; }
    void setForceVec(const QVector<int32_t>& forces) { m_forces = forces; }
    bool operator==(const Trace& o) const {
        return m_brush == o.m_brush && m_points == o.m_points && m_forces == o.m_forces;
    }

private:
    QString m_brush;
    QVector<QPointF> m_points;
    QVector<int32_t> m_forces;
};

class Ink {
public:
    void setContext(const Context& context) { m_context = context; }
    // A brush stored under a name the ink already has replaces what it held, in its place.
    void addBrush(const QString& name, const Brush& brush);
    void addTrace(const Trace& trace) { m_traces.append(trace); }
    void clearTrace() { m_traces.clear(); }
    const QVector<Trace>& getTraceVec() const { return m_traces; }
    QMap<QString, Brush> getBrushMap() const;
    // Whether the trace passes within radius of pt (the shape's own
    // coordinates, the shape being of the given size); hits: the indexes of
    // the trace's points within the radius, in order.
    bool testIntersects(const QPointF& pt, const QSizeF& size, double radius, const Trace& trace,
                        QVector<int32_t>* hits) const;
    const Context& context() const { return m_context; }
    const QVector<QPair<QString, Brush>>& brushes() const { return m_brushes; }
    const QVector<Trace>& traces() const { return m_traces; }
    bool operator==(const Ink& o) const {
        return m_context == o.m_context && m_brushes == o.m_brushes && m_traces == o.m_traces;
    }

private:
    Context m_context;
    QVector<QPair<QString, Brush>> m_brushes;
    // Where each name stands in m_brushes: an erase rewrites an ink of many brushes one brush at a time.
    QHash<QString, int> m_brushAt;
    QVector<Trace> m_traces;
};

// What the speed correction of a pressure is given.
struct PressureInput {
    QPointF previous;
    QPointF current;
    double previousPressure = 0.0;
    double currentPressure = 0.0;
    double viewScale = 1.0;
    double width = 0.0;
    int32_t level = 0;
};

// Fills ink from a brush and the points with their forces, the host's way.
void OnCreateInkDataWithForce(const Brush& brush, const QVector<QPointF>& points,
                                                const QVector<int32_t>& forces, Ink* ink);
// The pressure corrected for the pen's speed.
double FixPressureValueBySpeed(const PressureInput& input);

}  // namespace ink

// The host's drawing of live ink: the polyline through the points with the
// forces (0..1023) at the width in the painter's units; minForce and maxForce
// bound the forces.
void drawInkRubber(zpt::PainterExt* painter, const QVector<QPointF>& points, const QVector<int32_t>& forces,
                   const QColor& color, float width, int32_t minForce, int32_t maxForce);

// A distance of device pixels in the logical units of a transform that maps
// logical units to device pixels.
double transDevice2LogicDistance(const QTransform& toDevice, double deviceDistance);

}  // namespace drawing

// Whether a local tool or a capture holds the view now.
bool hasLocalOrCaptureUilState(IZView* view);

// The host's dynamic-library loader (over the platform's). A null handle: nothing was loaded.
extern "C" {
void* _Xloadlibrary(const char16_t* path, uint32_t flags);
void* _Xgetprocaddr(void* handle, const char* name);
int32_t _Xfreelibrary(void* handle);
}
