/*
 * Turns pointer input into stored ink for each pen style. Input calls collect points in the
 * creator's data; buildInk then takes a brush from the style's fillBrush and either writes one
 * trace or, for the free-hand pens, passes points and forces on. The highlighter filters its
 * points through the stroke model when there is one, while line, wave and rectangle use only the
 * ends of the drag. The wave also keeps its figure in the shared data, where its painter finds it.
 */
#include "ink/pen_creators.h"

#include <QDateTime>
#include <QLineF>
#include <QRect>
#include <cmath>

#include "ink/ink_geometry.h"
#include "ink/ink_wave.h"
#include "ink/pen_painters.h"

namespace drawing {
namespace ink {

namespace {

const QString kBrushName = QStringLiteral("br0");
constexpr double kWatercolorSize = 0.09701;                          // cm
constexpr double kHighlighterWidth = 0.08819, kHighlighterHeight = 0.35278;  // cm
constexpr double kModelBrushFactor = 0.05;
constexpr int32_t kModelValue = 20;
constexpr double kMinStepFactor = 0.2;

drawing::Color _brushColor(const ZInkCreatorData& data) { return drawing::Color::fromRgb(data.color.rgb(), false); }

// The pen's own width, in layer units.
Brush _widthBrush(const ZInkCreatorData& data) {
    const float w = float(data.width / kEmuPerLayerUnit);
    return Brush(w, w, unit::kLayer, unit::kLayer, _brushColor(data), 0, 0, true, false, false);
}

// One brush and one trace of the given points.
void _fillInk(ZInkCreator& creator, const QVector<QPointF>& trace, Ink* ink) {
    ink->setContext(Context(TraceFormat(), QDateTime::currentDateTime()));
    Brush brush;
    creator.fillBrush(&brush);
    ink->addBrush(kBrushName, brush);
    // The trace refers to its brush by name, so it must use the name the brush was added under.
    ink->addTrace(Trace(kBrushName, trace));
}

}  // namespace

// The absolute test applies only when one value is exactly zero: 0 and 1e-13 are equal, but 1e-13
// and 2e-13 are not, as their tolerance is 1e-25.
bool inkFuzzyEqual(double a, double b) {
    if (a == 0.0 || b == 0.0) return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) <= 1e-12 * std::min(std::abs(a), std::abs(b));
}

// The size is the plain coordinate difference: (10, 10) to (30, 20) gives 20 by 10, where QRect's
// two-corner constructor would give 21 by 11. normalized() turns a drag up or to the left into a
// valid rectangle.
QRect inkDragRect(const QVector<QPointF>& points) {
    const QPoint first = points.first().toPoint(), last = points.last().toPoint();
    return QRect(first, QSize(last.x() - first.x(), last.y() - first.y())).normalized();
}

// ---- ballpoint and watercolour --------------------------------------------------------------

ZInkPainter* ZBallPenInkCreator::createPainter() { return new ZBallPenInkPainter; }

ZInkPainter* ZWaterColorPenInkCreator::createPainter() { return new ZWaterColorPenInkPainter; }

void ZForceInkCreator::buildInk(const QVector<QPointF>& points, const QVector<int32_t>& forces, Ink* ink) {
    Brush brush;
    fillBrush(&brush);
    OnCreateInkDataWithForce(brush, points, forces, ink);
}

void ZBallPenInkCreator::fillBrush(Brush* brush) { *brush = _widthBrush(*m_data); }

void ZWaterColorPenInkCreator::fillBrush(Brush* brush) {
    *brush = Brush(kWatercolorSize, kWatercolorSize, unit::kCentimetre, unit::kCentimetre, _brushColor(*m_data), 0,
                   0, true, false, false);
}

// ---- highlighter ---------------------------------------------------------------------------------

ZInkPainter* ZNiteWriterInkCreator::createPainter() { return new ZNiteWriterInkPainter; }

ZInkCreatorData* ZNiteWriterInkCreator::createData() { return new ZNiteWriterCreatorData; }

void ZNiteWriterInkCreator::fillBrush(Brush* brush) {
    *brush = Brush(kHighlighterWidth, kHighlighterHeight, unit::kCentimetre, unit::kCentimetre,
                   _brushColor(*m_data), 1, 1, true, false, false);
}

void ZNiteWriterInkCreator::buildInk(const QVector<QPointF>& points, const QVector<int32_t>&, Ink* ink) {
    _fillInk(*this, points, ink);
}

bool ZNiteWriterInkCreator::onBegin(int x, int y) {
    _append(QPointF(x, y));
    if (!m_model) return true;
    _configureModel(_brushWidth());
    _feedModel(x, y, 1.0, inkmodel::kFirst);
    // The results are not used, because the starting point has already been appended above.
    _modelResults();
    return true;
}

bool ZNiteWriterInkCreator::onMove(int x, int y) { return _modelPoint(x, y, inkmodel::kMove); }

bool ZNiteWriterInkCreator::onEnd(int x, int y) { return _modelPoint(x, y, inkmodel::kLast); }

// Without a model the raw point is kept. With one, the input goes in at a constant 1.0 and each
// result must pass the distance test, so one call may append no point or several.
bool ZNiteWriterInkCreator::_modelPoint(int x, int y, int32_t phase) {
    if (!m_model) {
        _append(QPointF(x, y));
        return true;
    }
    const double minStep = _brushWidth() * kMinStepFactor;
    _feedModel(x, y, 1.0, phase);
    for (const inkmodel::Point& r : _modelResults()) {
        // The distance is measured from the last kept point, not the last result, so slow movement
        // adds up until it counts. A brush width of 50 gives a threshold of 10.
        if (!m_data->points.isEmpty() && QLineF(m_data->points.last(), QPointF(r.x, r.y)).length() < minStep)
            continue;
        // Truncation follows the distance test, so a result can pass and still land on the first
        // point: with a brush width of 2, (10.5, 10) is 0.5 from (10, 10), passes the 0.4
        // threshold, and is stored as (12, 10).
        QPointF q(std::trunc(r.x), std::trunc(r.y));
        // A highlight of one spot still shows as a short stroke.
        if (m_data->points.size() == 1 && m_data->points.first() == q) q.rx() += 2;
        _append(q);
    }
    return true;
}

// ---- line ------------------------------------------------------------------------------------------

ZInkPainter* ZLineInkCreator::createPainter() { return new ZLineInkPainter; }

void ZLineInkCreator::fillBrush(Brush* brush) { *brush = _widthBrush(*m_data); }

void ZLineInkCreator::buildInk(const QVector<QPointF>& points, const QVector<int32_t>&, Ink* ink) {
    if (points.size() < 2) return;
    _fillInk(*this, {points.first(), points.last()}, ink);
}

QRect ZLineInkCreator::boundingRect() const {
    const QVector<QPointF>& points = m_data->points;
    if (points.size() < 2) return QRect();
    const QPoint a = points.first().toPoint(), b = points.last().toPoint();
    // The two-corner QRect includes both corners, so a level line still has a height of 1 and is
    // not empty.
    return QRect(a, b).normalized();
}

// ---- wave --------------------------------------------------------------------------------------------

ZInkPainter* ZWaveInkCreator::createPainter() { return new ZWaveInkPainter; }

// _wave() casts m_data to this type without a check, so the creator must run on data of this type.
ZInkCreatorData* ZWaveInkCreator::createData() { return new ZWaveInkCreatorData; }

void ZWaveInkCreator::fillBrush(Brush* brush) { *brush = _widthBrush(*m_data); }

void ZWaveInkCreator::buildInk(const QVector<QPointF>& points, const QVector<int32_t>&, Ink* ink) {
    if (points.size() < 2) return;
    // The wave moves with the points (the ink host's origin).
    const QPointF offset = points.first() - m_data->points.first();
    // Shifts a copy, so the live wave stays in place. If points start at (110, 60) and the data at
    // (10, 10), the offset is (100, 50).
    QVector<QPointF> wave = _wave()->wavePoints;
    for (QPointF& p : wave) p += offset;
    _fillInk(*this, wave, ink);
}

bool ZWaveInkCreator::onBegin(int x, int y) {
    m_data->points.append(QPointF(x, y));
    return true;
}

bool ZWaveInkCreator::onMove(int x, int y) {
    m_data->points.append(QPointF(x, y));
    _rebuildWave();
    return true;
}

// The release counts as one more move, so the final position shapes the wave.
bool ZWaveInkCreator::onEnd(int x, int y) { return onMove(x, y); }

void ZWaveInkCreator::_rebuildWave() {
    const QVector<QPointF>& points = m_data->points;
    if (points.size() < 2) return;
    if (points.size() == 2 && inkFuzzyEqual(points[0].x(), points[1].x()) && inkFuzzyEqual(points[0].y(), points[1].y()))
        return;
    ZWaveInkCreatorData* wave = _wave();
    wave->wavePoints = buildInkWave(points.first().toPoint(), points.last().toPoint(), kAmplitude, kStep);
    if (wave->wavePoints.isEmpty()) return;
    wave->wavePath = QPainterPath();
    wave->wavePath.moveTo(wave->wavePoints.first());
    for (int i = 1; i < wave->wavePoints.size(); ++i) wave->wavePath.lineTo(wave->wavePoints[i]);
}

QRect ZWaveInkCreator::boundingRect() const {
    const QVector<QPointF>& wave = _wave()->wavePoints;
    if (wave.size() < 2) return QRect();
    // Taken from the wave and not from the drag, since lifted points lie up to 50 units off the
    // line and the last sample may run past its end.
    return inkPointBounds(wave);
}

// ---- rectangle ------------------------------------------------------------------------------------

ZInkPainter* ZRectangleInkCreator::createPainter() { return new ZRectangleInkPainter; }

void ZRectangleInkCreator::fillBrush(Brush* brush) { *brush = _widthBrush(*m_data); }

void ZRectangleInkCreator::buildInk(const QVector<QPointF>& points, const QVector<int32_t>&, Ink* ink) {
    if (points.isEmpty()) return;
    const QRect r = inkDragRect(points);
    // The first corner is repeated at the end so that the trace closes.
    _fillInk(*this, {QPointF(r.topLeft()), QPointF(r.topRight()), QPointF(r.bottomRight()), QPointF(r.bottomLeft()),
                     QPointF(r.topLeft())},
             ink);
}

QRect ZRectangleInkCreator::boundingRect() const {
    if (m_data->points.size() < 2) return QRect();
    return inkDragRect(m_data->points);
}

}  // namespace ink
}  // namespace drawing
