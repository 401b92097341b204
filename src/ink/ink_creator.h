// A creator records one stroke of one pen style and inserts it as an ink
// shape. The ink tool keeps one per pen kind and drives it: begin at the
// press, points on the moves, end at the release, then insert.
#pragma once
#include <QColor>
#include <QPointF>
#include <QRect>
#include <QVector>
#include <cstdint>

#include "frame/gesture_session.h"
#include "host/ink.h"
#include "host/stroke_model.h"
#include "ink/ink_creator_data.h"
#include "ink/ink_painter.h"

namespace drawing {
namespace ink {

class ZDrawInkFilter;

// Pen kinds.
namespace pen {
constexpr int32_t kBallpoint = 0, kWatercolor = 1, kHighlighter = 2, kLine = 3, kWave = 4, kRectangle = 5;
// Colour and width changes made with one of these are written to all three.
inline constexpr bool isShapeKind(int32_t kind) { return kind >= kLine && kind <= kRectangle; }
inline constexpr bool isKnown(int32_t kind) { return kind >= kBallpoint && kind <= kRectangle; }
}  // namespace pen

struct ZInkCreatorContext {
    ZInkPainter* painter = nullptr;  // owned
    IZInkHost* host = nullptr;       // not owned
    int32_t kind = -1;
    ZDrawInkFilter* filter = nullptr;  // not owned
};

// The shape-tree control of the ink host's layer; null without one.
drawing::ShapeTreeControl* inkShapeTreeControl(IZInkHost* host);

class ZInkCreator {
public:
    ZInkCreator();
    ZInkCreator(const ZInkCreator&) = delete;
    ZInkCreator& operator=(const ZInkCreator&) = delete;
    virtual ~ZInkCreator();

    virtual ZInkPainter* createPainter() = 0;
    // Null: the factory makes the default data.
    virtual ZInkCreatorData* createData() { return nullptr; }
    virtual void buildInk(const QVector<QPointF>& points, const QVector<int32_t>& forces, Ink* ink) = 0;
    virtual void fillBrush(Brush* brush) = 0;
    // True when the style took the point itself.
    virtual bool onBegin(int x, int y) { return (void)x, (void)y, false; }
    virtual bool onMove(int x, int y) { return (void)x, (void)y, false; }
    virtual bool onEnd(int x, int y) { return (void)x, (void)y, false; }
    // Every point rounded; the empty extreme rectangle without points.
    virtual QRect boundingRect() const;
    virtual bool usesStrokeModel() const { return false; }

    // Pressure -1.0 for mouse input.
    void beginStroke(int x, int y, double pressure);
    void moveStroke(int x, int y, double pressure);
    void endStroke(int x, int y, double pressure);
    // Inserts the last stroke as an ink shape in the filter's step; what the step holds.
    GestureDrop insertInk();
    // The live stroke, inside a save and restore of the painter.
    void paint(zpt::PainterExt* painter);

    // Valid, not fully transparent and different colours only.
    void setColor(const QColor& color);
    // Widths above 0 only.
    void setWidth(int32_t width);
    QColor color() const { return m_data ? m_data->color : QColor(); }
    int32_t width() const { return m_data ? m_data->width : 0; }
    int32_t kind() const { return m_context ? m_context->kind : -1; }
    const ZInkCreatorData* data() const { return m_data; }
    ZInkPainter* painter() const { return m_context ? m_context->painter : nullptr; }
    bool hasStrokeModel() const { return m_model != nullptr; }

    friend ZInkCreator* createInkCreator(int32_t kind, IZInkHost* host, ZDrawInkFilter* filter);

protected:
    // The brush's width in layer units.
    double _brushWidth();
    // Configures the model for a new stroke with the brush's size.
    void _configureModel(double brushWidth);
    void _feedModel(double x, double y, double pressure, int32_t phase);
    std::vector<inkmodel::Point> _modelResults();
    void _append(const QPointF& pt);
    void _append(const QPointF& pt, int32_t force);
    // Hands the painter what was appended last.
    void _syncPainter();
    IZInkHost* _host() const { return m_context ? m_context->host : nullptr; }

    ZInkCreatorData* m_data = nullptr;       // owned
    ZInkCreatorContext* m_context = nullptr;  // owned
    inkmodel::Model* m_model = nullptr;       // the library's

private:
    void _addPoint(int x, int y, double pressure, bool last);
};

// A new creator of a pen kind; null for a kind outside 0..5.
ZInkCreator* createInkCreator(int32_t kind, IZInkHost* host, ZDrawInkFilter* filter);

// The points rounded and spanned; the empty extreme rectangle (left INT_MAX) without points.
QRect inkPointBounds(const QVector<QPointF>& points);

// Force of a pressure: clamped to 0.25..0.75, in 0..1023.
int32_t inkForce(double pressure);

}  // namespace ink
}  // namespace drawing
