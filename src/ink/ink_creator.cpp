/*
 * Records one pen stroke and turns it into a single ink shape. The factory joins a creator to its
 * data and painter. Each point of the press, the moves and the release is then offered to the
 * style's own hook first; a declined point is stored as it is, or replaced by the stroke model's
 * results with a force for each. Storing a point also passes it to the painter, which draws the
 * live stroke. Insertion reads the stored points and does not clear them, so a new stroke has to
 * start with beginStroke, which empties the data and the painter's buffers.
 */
#include "ink/ink_creator.h"

#include <QLineF>
#include <algorithm>
#include <climits>
#include <cmath>

#include "frame/dg_trans_caption.h"
#include "host/layer.h"
#include "host/visual.h"
#include "ink/draw_ink_filter.h"
#include "ink/pen_creators.h"
#include "ink/stroke_model_library.h"

namespace drawing {
namespace ink {

namespace {

constexpr int32_t kInkShapeType = 233;
// A size this small is no size: the shape gets the host's minimum.
constexpr double kMinimumEmu = 360.0;
constexpr double kModelBrushFactor = 0.05;
constexpr int32_t kModelValue = 20;
// Results nearer than this share of the brush width to the last kept point are dropped.
constexpr double kMinStepFactor = 0.2;
constexpr double kSpeedWidthFactor = 60.0;
constexpr int32_t kSpeedLevel = 5;

// Turns a span of layer units into EMU: 10 units give 6350, and a span of 0 gives 360.
double _emu(int32_t layerUnits) {
    const double emu = layerUnits * kEmuPerLayerUnit;
    return std::abs(emu) <= 1e-12 ? kMinimumEmu : emu;
}

// A scaled edge: coordinate x factor / its integer part. An integer part of 0
// would divide by zero: it counts as 1.
int _scaled(int coordinate, float factor) {
    // With factor 2.5 the coordinate 100 becomes 100 x 2.5 / 2 = 125; with 0.5 the divisor is 1
    // and the result is 50.
    float whole = std::trunc(factor);
    if (whole == 0.0f) whole = 1.0f;
    const float v = float(coordinate) * factor / whole;
    // Written as a negated test so that NaN fails it too and ends as INT_MIN. float(INT_MAX)
    // rounds up to 2147483648, so the comparison must be strict to keep the int conversion in
    // range.
    if (!(v > float(INT_MIN) && v < float(INT_MAX))) return v > 0 ? INT_MAX : INT_MIN;
    return int(v);
}

}  // namespace

// Stored forces run from 255 to 767: pressure 1.0 gives 767, and a negative pressure would give
// 255.
int32_t inkForce(double pressure) { return int32_t(std::clamp(pressure, 0.25, 0.75) * 1023.0); }

drawing::ShapeTreeControl* inkShapeTreeControl(IZInkHost* host) {
    if (!host) return nullptr;
    IZInkLayer* layer = nullptr;
    host->inkLayer(&layer);
    if (!layer) return nullptr;
    // The layer's reference is given back here and the control goes out as a borrowed pointer;
    // insertInk uses it without releasing it.
    drawing::ShapeTreeControl* ctl = layer->shapeTreeControl();
    layer->Release();
    return ctl;
}

// The library gets the address of the member, and the destructor passes the same address back.
// Without a model, strokes are recorded from the raw points.
ZInkCreator::ZInkCreator() : m_context(new ZInkCreatorContext) { m_model = acquireStrokeModel(&m_model); }

ZInkCreator::~ZInkCreator() {
    releaseStrokeModel(&m_model);
    // The painter goes before m_data, because it was given that pointer through setData.
    delete m_context->painter;
    delete m_context;
    delete m_data;
}

// Data and painter come from virtual methods of the style, which the base constructor could not
// reach, so they are attached here once the object is complete. The data is made first because the
// painter is pointed at it.
ZInkCreator* createInkCreator(int32_t kind, IZInkHost* host, ZDrawInkFilter* filter) {
    ZInkCreator* creator = nullptr;
    switch (kind) {
    case pen::kBallpoint: creator = new ZBallPenInkCreator; break;
    case pen::kWatercolor: creator = new ZWaterColorPenInkCreator; break;
    case pen::kHighlighter: creator = new ZNiteWriterInkCreator; break;
    case pen::kLine: creator = new ZLineInkCreator; break;
    case pen::kWave: creator = new ZWaveInkCreator; break;
    case pen::kRectangle: creator = new ZRectangleInkCreator; break;
    default: return nullptr;
    }
    creator->m_data = creator->createData();
    if (!creator->m_data) creator->m_data = new ZInkCreatorData;
    *creator->m_context = ZInkCreatorContext{creator->createPainter(), host, kind, filter};
    if (ZInkPainter* painter = creator->m_context->painter) painter->setData(creator->m_data);
    return creator;
}

QRect inkPointBounds(const QVector<QPointF>& points) {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    // Points (1.4, 2.6) and (5.5, 3.0) give left 1, top 3, right 6, bottom 3. QRect counts both
    // corners as inside, so that is 6 wide and 1 high.
    for (const QPointF& p : points) {
        const QPoint q = p.toPoint();
        left = std::min(left, q.x());
        top = std::min(top, q.y());
        right = std::max(right, q.x());
        bottom = std::max(bottom, q.y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect ZInkCreator::boundingRect() const { return inkPointBounds(m_data->points); }

// ---- the stroke ------------------------------------------------------------------------------

double ZInkCreator::_brushWidth() {
    Brush brush;
    fillBrush(&brush);
    return brush.getWidthBy(unit::kLayer);
}

void ZInkCreator::_configureModel(double brushWidth) {
    const inkmodel::Config config{float(brushWidth * kModelBrushFactor), kModelValue, false};
    m_model->configure(&config);
}

void ZInkCreator::_feedModel(double x, double y, double pressure, int32_t phase) {
    const inkmodel::Point input{x, y, pressure};
    m_model->addInput(&input, phase);
}

std::vector<inkmodel::Point> ZInkCreator::_modelResults() {
    std::vector<inkmodel::Point> results;
    m_model->results(&results);
    return results;
}

void ZInkCreator::_append(const QPointF& pt) {
    m_data->points.append(pt);
    _syncPainter();
}

// Points and forces are paired by index, so a stroke has to use one overload of _append
// throughout; mixing them would shift the forces against the points.
void ZInkCreator::_append(const QPointF& pt, int32_t force) {
    m_data->points.append(pt);
    m_data->forces.append(force);
    _syncPainter();
}

void ZInkCreator::_syncPainter() {
    ZInkPainter* painter = this->painter();
    if (!painter || m_data->points.isEmpty()) return;
    const QVector<QPointF>& points = m_data->points;
    const QVector<int32_t>& forces = m_data->forces;
    const int n = points.size();
    // When the painter has nothing pending, the point before the new one is handed over again so
    // that the next piece joins the last: with 5 points, indexes 3 and 4 are sent. Otherwise, or
    // for the very first point, the newest is enough.
    const int from = (painter->pendingCount() > 0 || n == 1) ? n - 1 : n - 2;
    for (int i = from; i < n; ++i) {
        painter->addPendingPoint(points[i]);
        if (i < forces.size()) painter->addPendingForce(forces[i]);
    }
}

void ZInkCreator::beginStroke(int x, int y, double pressure) {
    m_data->points.clear();
    m_data->forces.clear();
    m_data->reset();
    if (ZInkPainter* painter = this->painter()) {
        painter->resetBuffer();
        painter->clearPending();
    }
    // A style that takes the press itself gets no model setup and no stored point from here.
    if (onBegin(x, y)) return;
    if (m_model && usesStrokeModel()) {
        _configureModel(_brushWidth());
        _feedModel(x, y, 1.0, inkmodel::kFirst);
        // The results of the first input are fetched and discarded; the press point is stored
        // directly below, so it would otherwise be able to appear twice.
        _modelResults();
        // A negative pressure, as the mouse sends, counts as full and is stored as 767.
        _append(QPointF(x, y), inkForce(pressure < 0 ? 1.0 : pressure));
        return;
    }
    _append(QPointF(x, y));
}

void ZInkCreator::moveStroke(int x, int y, double pressure) {
    if (!onMove(x, y)) _addPoint(x, y, pressure, false);
}

void ZInkCreator::endStroke(int x, int y, double pressure) {
    if (!onEnd(x, y)) _addPoint(x, y, pressure, true);
}

void ZInkCreator::_addPoint(int x, int y, double pressure, bool last) {
    if (!m_model || !usesStrokeModel()) {
        _append(QPointF(x, y));
        return;
    }
    const double w = _brushWidth();
    PressureInput input;
    // The comparison is with the last kept point and its stored force, not with the last input.
    // After a press at full pressure the previous pressure therefore reads 767 / 1023, about 0.75.
    input.previous = m_data->points.isEmpty() ? QPointF(x, y) : m_data->points.last();
    input.current = QPointF(x, y);
    input.previousPressure = m_data->forces.isEmpty() ? 0.0 : m_data->forces.last() / 1023.0;
    input.currentPressure = pressure;
    ZDrawInkFilter* filter = m_context->filter;
    input.viewScale = filter ? filter->GetViewScale() : 1.0;
    input.width = w * kSpeedWidthFactor;
    input.level = kSpeedLevel;
    const double corrected = FixPressureValueBySpeed(input);
    _feedModel(x, y, corrected, last ? inkmodel::kLast : inkmodel::kMove);
    for (const inkmodel::Point& r : _modelResults()) {
        const QPointF pt(r.x, r.y);
        // For a brush 10 layer units wide, results less than 2 units from the last kept point are
        // skipped. This holds at the release as well, so the stroke may end slightly before the
        // pointer.
        if (!m_data->points.isEmpty() && QLineF(m_data->points.last(), pt).length() < w * kMinStepFactor) continue;
        _append(pt, inkForce(r.pressure));
    }
}

// ---- insertion -------------------------------------------------------------------------------

GestureDrop ZInkCreator::insertInk() {
    // Without points the bounds are the empty extremes, whose width overflows: nothing to insert.
    if (m_data->points.isEmpty()) return GestureDrop::unchanged();
    IZInkHost* host = _host();
    QPoint origin;
    // Stays false without a host or when it reports no origin. The shift is applied to a copy, so
    // the recorded points keep their place.
    const bool shifted = host && host->inkOrigin(&origin);
    QVector<QPointF> points = m_data->points;
    if (shifted)
        for (QPointF& p : points) p -= QPointF(origin);
    Ink ink;
    buildInk(points, m_data->forces, &ink);

    drawing::ShapeTreeControl* ctl = inkShapeTreeControl(host);
    ZDrawInkFilter* filter = m_context->filter;
    // A null host yields a null control, so the host can be used unchecked from here on.
    if (!ctl || !filter) return GestureDrop::unchanged();
    float sx = 0.0f, sy = 0.0f;
    host->inkScale(&sx, &sy);
    // The returns above leave before any step is opened; from here on a failure is reported as
    // failed, not as unchanged.
    HRESULT hr = filter->openInsertStep();
    if (FAILED(hr)) return GestureDrop::failed(hr);
    host->beforeInsertInk();

    QRect r = boundingRect();
    if (shifted) r.translate(-origin);
    QRect s = r;
    s.setLeft(_scaled(r.left(), sx));
    s.setRight(_scaled(r.right(), sx));
    s.setTop(_scaled(r.top(), sy));
    s.setBottom(_scaled(r.bottom(), sy));
    // Both edges belong to the rectangle, hence the 1: edges 10 and 19 give 10 units. The
    // difference is taken in 64 bits because _scaled can return the int extremes.
    const int32_t width = int32_t(int64_t(s.right()) - s.left() + 1);
    const int32_t height = int32_t(int64_t(s.bottom()) - s.top() + 1);

    drawing::AbstractShape* shape = nullptr;
    hr = ctl->createShape(kInkShapeType, &shape);
    if (SUCCEEDED(hr) && !shape) hr = status::kFail;
    // Each call runs only if the one before succeeded, so hr keeps the first error.
    if (SUCCEEDED(hr)) hr = shape->setPositionEmu(s.left() * kEmuPerLayerUnit, s.top() * kEmuPerLayerUnit);
    if (SUCCEEDED(hr)) hr = shape->setSizeEmu(_emu(width), _emu(height));
    if (SUCCEEDED(hr)) hr = shape->setInk(ink);
    if (FAILED(hr)) return GestureDrop::failed(hr);
    // The host is told the rectangle shifted to its origin but not scaled, unlike the one used for
    // position and size.
    host->inkInserted(shape, &r);
    return GestureDrop::changedBy();
}

void ZInkCreator::paint(zpt::PainterExt* painter) {
    ZInkPainter* inkPainter = this->painter();
    if (!painter || !inkPainter) return;
    painter->save();
    inkPainter->paint(painter);
    painter->restore();
}

void ZInkCreator::setColor(const QColor& color) {
    if (!color.isValid() || color.alpha() <= 0 || color == m_data->color) return;
    m_data->color = color;
}

void ZInkCreator::setWidth(int32_t width) {
    if (width > 0) m_data->width = width;
}

}  // namespace ink
}  // namespace drawing
