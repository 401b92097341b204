// The painter handed to handlers: paints on a QImage and records each call.
#include "recording_painter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "../src/host/command.h"
#include "../src/host/layer_units.h"
#include "native_bitmap.h"
#include "runtime.h"

namespace hostsim {

namespace {

// Position and size, not two corners: a rectangle from 10,20 to 40,60 reads "10,20,30,40".
QString rc(const QRectF& r) {
    return RecordingPainter::num(r.x()) + QLatin1Char(',') + RecordingPainter::num(r.y()) + QLatin1Char(',') +
           RecordingPainter::num(r.width()) + QLatin1Char(',') + RecordingPainter::num(r.height());
}

QString poly(const QPolygonF& p) {
    QStringList parts;
    for (const QPointF& q : p) parts << RecordingPainter::point(q);
    return parts.join(QLatin1Char(' '));
}

// Alpha is written only when not opaque: half-transparent red is "#ff0000@128".
QString colour(const QColor& c) {
    QString s = c.name(QColor::HexRgb);
    if (c.alpha() != 255) s += QStringLiteral("@%1").arg(c.alpha());
    return s;
}

QString brushText(const QBrush& b) {
    if (b.style() == Qt::NoBrush) return QStringLiteral("none");
    QString s = colour(b.color());
    if (b.style() != Qt::SolidPattern) s += QStringLiteral(" style=%1").arg(int(b.style()));
    return s;
}

// The order is the two scale and shear rows, then the offset: a scale by 2 moved by 10,5 reads
// "2,0,0,2,10,5". The projective part is not written.
QString matrix(const QTransform& t) {
    return QStringList{RecordingPainter::num(t.m11()), RecordingPainter::num(t.m12()),
                       RecordingPainter::num(t.m21()), RecordingPainter::num(t.m22()),
                       RecordingPainter::num(t.dx()),  RecordingPainter::num(t.dy())}
        .join(QLatin1Char(','));
}

// What a pen has beyond its colour and width, only where it differs from a
// plain solid pen: " style=3 cap=flat join=svgmiter dash=2,1".
QString penDetails(const QPen& p) {
    // Square caps and bevel or miter joins add nothing, so pens that differ only there give the
    // same text.
    QString s;
    if (p.style() != Qt::SolidLine) s += QStringLiteral(" style=%1").arg(int(p.style()));
    if (p.capStyle() == Qt::FlatCap) s += QStringLiteral(" cap=flat");
    if (p.capStyle() == Qt::RoundCap) s += QStringLiteral(" cap=round");
    if (p.joinStyle() == Qt::SvgMiterJoin) s += QStringLiteral(" join=svgmiter");
    // The built-in dash styles are told by their number; only a custom pattern needs its lengths,
    // which Qt counts in pen widths.
    if (p.style() == Qt::CustomDashLine) {
        QStringList parts;
        for (qreal v : p.dashPattern()) parts << RecordingPainter::num(v);
        s += QStringLiteral(" dash=") + parts.join(QLatin1Char(','));
    }
    return s;
}

}  // namespace

struct RecordingPainter::Impl {
    QPainter painter;
    QImage* target = nullptr;  // while active
    QTransform base;  // layer -> device
    double scale = 1.0;
    bool active = false;
    QPainterPath clip;  // without an image: the clip last set, as it was given
    QPen pen;           // what setPen and setBrush last set, kept across save and restore
    QBrush brush;
    std::vector<std::pair<QPen, QBrush>> saved;
    // Has to match the hints the constructor switches on in the painter, since renderHints answers
    // from here.
    uint32_t hints = QPainter::Antialiasing | QPainter::TextAntialiasing;
    std::vector<uint32_t> savedHints;  // restored with the pen and brush
};

QString RecordingPainter::point(const QPointF& p) { return num(p.x()) + QLatin1Char(',') + num(p.y()); }

// The range test keeps the cast within qint64, and a NaN fails it, so both huge values and NaN
// take the decimal way.
QString RecordingPainter::num(double v) {
    // Whole numbers, the usual layer coordinates, print as integers: the
    // same text without the decimal formatting.
    if (v > -1e15 && v < 1e15 && v == std::trunc(v)) return QString::number(qint64(v));
    // 1.5 becomes "1.50" and is trimmed to "1.5". Zeros are cut only behind a decimal point, so a
    // text without one stays whole.
    QString s = QString::number(v, 'f', 2);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    // A small negative such as -0.001 rounds to "-0.00" and is trimmed to "-0".
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

// Without a usable image the painter still records calls and keeps pen, brush, hints and clip, but
// paints nothing. The target is not owned and must outlive the painter.
RecordingPainter::RecordingPainter(QImage* target, const QTransform& layerToDevice, double scale) : d(new Impl) {
    if (target && !target->isNull()) m_deviceSize = target->size();
    d->base = layerToDevice;
    d->scale = scale;
    if (target && !target->isNull()) {
        d->active = d->painter.begin(target);
        // Set only after a successful begin, so _changed and _changedAll note nothing for an image
        // that is not being painted.
        if (d->active) d->target = target;
        if (d->active) {
            d->painter.setRenderHint(QPainter::Antialiasing, true);
            d->painter.setRenderHint(QPainter::TextAntialiasing, true);
            d->painter.setWorldTransform(layerToDevice);
        }
    }
}

RecordingPainter::~RecordingPainter() {
    // The sink must still exist here: the calls reach it only when the painter is destroyed.
    if (m_sink) *m_sink += m_calls;
    if (d->active) d->painter.end();
}

void RecordingPainter::save() {
    m_calls << QStringLiteral("save");
    d->saved.emplace_back(d->pen, d->brush);
    d->savedHints.push_back(d->hints);
    if (d->active) d->painter.save();
}

void RecordingPainter::restore() {
    m_calls << QStringLiteral("restore");
    // A restore without a save is recorded but leaves the kept pen, brush and hints as they are.
    if (!d->saved.empty()) {
        d->pen = d->saved.back().first;
        d->brush = d->saved.back().second;
        d->saved.pop_back();
        d->hints = d->savedHints.back();
        d->savedHints.pop_back();
    }
    if (d->active) d->painter.restore();
}

void RecordingPainter::setPen(const QPen& pen) {
    m_calls << (pen.style() == Qt::NoPen ? QStringLiteral("setPen none")
                                         : QStringLiteral("setPen %1 %2").arg(colour(pen.color()), num(pen.widthF())) +
                                               penDetails(pen));
    // Kept apart from QPainter so that pen() answers without an image too, and drawLines can work
    // out the pen's reach.
    d->pen = pen;
    if (d->active) d->painter.setPen(pen);
}

QPen RecordingPainter::pen() const { return d->pen; }

QBrush RecordingPainter::brush() const { return d->brush; }

void RecordingPainter::setBrush(const QBrush& b) {
    m_calls << QStringLiteral("setBrush %1").arg(brushText(b));
    d->brush = b;
    if (d->active) d->painter.setBrush(b);
}

void RecordingPainter::setOpacity(double opacity) {
    m_calls << QStringLiteral("setOpacity %1").arg(num(opacity));
    if (d->active) d->painter.setOpacity(opacity);
}

uint32_t RecordingPainter::renderHints() const { return d->hints; }

void RecordingPainter::setRenderHints(uint32_t hints, bool on) {
    m_calls << QStringLiteral("setRenderHints 0x%1 %2")
                   .arg(hints, 0, 16)
                   .arg(on ? QStringLiteral("on") : QStringLiteral("off"));
    // The mask names the hints to change and the others stay: from 0x3, 0x1 off leaves 0x2.
    d->hints = on ? (d->hints | hints) : (d->hints & ~hints);
    if (d->active) d->painter.setRenderHints(QPainter::RenderHints(int(hints)), on);
}

void RecordingPainter::setTransform(const QTransform& t, bool combine) {
    m_calls << QStringLiteral("setTransform %1%2").arg(matrix(t), combine ? QStringLiteral(" combine") : QString());
    // Without combine the given matrix replaces the whole world transform, the layer-to-device one
    // from the constructor included.
    if (d->active) d->painter.setWorldTransform(t, combine);
}

QTransform RecordingPainter::transform() const {
    return d->active ? d->painter.worldTransform() : d->base;
}

void RecordingPainter::drawLine(const QLineF& line) {
    m_calls << QStringLiteral("drawLine %1,%2").arg(RecordingPainter::point(line.p1()), RecordingPainter::point(line.p2()));
    _changedAll();
    if (d->active) d->painter.drawLine(line);
}

void RecordingPainter::drawRect(const QRectF& rect) {
    m_calls << QStringLiteral("drawRect %1").arg(rc(rect));
    _changedAll();
    if (d->active) d->painter.drawRect(rect);
}

void RecordingPainter::drawRects(const QRectF* rects, int count) {
    QStringList parts;
    for (int i = 0; i < count; ++i) parts << rc(rects[i]);
    m_calls << QStringLiteral("drawRects %1").arg(parts.join(QLatin1Char(' ')));
    _changedAll();
    if (d->active && count > 0) d->painter.drawRects(rects, count);
}

void RecordingPainter::fillRect(const QRectF& rect, const QBrush& b) {
    m_calls << QStringLiteral("fillRect %1 %2").arg(rc(rect), brushText(b));
    _changedAll();
    if (d->active) d->painter.fillRect(rect, b);
}

void RecordingPainter::drawEllipse(const QRectF& rect) {
    m_calls << QStringLiteral("drawEllipse %1").arg(rc(rect));
    _changedAll();
    if (d->active) d->painter.drawEllipse(rect);
}

void RecordingPainter::drawPolygon(const QPolygonF& p) {
    m_calls << QStringLiteral("drawPolygon %1").arg(poly(p));
    _changedAll();
    if (d->active) d->painter.drawPolygon(p);
}

void RecordingPainter::drawPolyline(const QPolygonF& p) {
    m_calls << QStringLiteral("drawPolyline %1").arg(poly(p));
    _changedAll();
    if (d->active) d->painter.drawPolyline(p);
}

void RecordingPainter::drawPath(const QPainterPath& path) {
    m_calls << QStringLiteral("drawPath %1 %2").arg(path.elementCount()).arg(rc(path.boundingRect()));
    _changedAll();
    if (d->active) d->painter.drawPath(path);
}

void RecordingPainter::invertDrawPath(const QPainterPath& path) {
    m_calls << QStringLiteral("invertDrawPath %1 %2").arg(path.elementCount()).arg(rc(path.boundingRect()));
    _changedAll();
    if (!d->active) return;
    // Exclusive or: a second pass over the same path restores the pixels, which
    // smoothing would spoil.
    d->painter.save();
    // Saved and restored on the QPainter directly, so these settings leave no recorded line and do
    // not touch the stacks of save.
    d->painter.setRenderHint(QPainter::Antialiasing, false);
    d->painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    d->painter.setBrush(Qt::NoBrush);
    d->painter.drawPath(path);
    d->painter.restore();
}

void RecordingPainter::drawImage(const QRectF& target, const QImage& image) {
    m_calls << QStringLiteral("drawImage %1 %2x%3").arg(rc(target)).arg(image.width()).arg(image.height());
    _changedAll();
    if (d->active) d->painter.drawImage(target, image);
}

void RecordingPainter::drawText(const QRectF& rect, const QString& text) {
    // Both texts go into one arg call, so a %1 in the drawn text is kept as it is and not
    // replaced.
    m_calls << QStringLiteral("drawText %1 \"%2\"").arg(rc(rect), text);
    _changedAll();
    if (d->active) d->painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, text);
}

double RecordingPainter::scale() const { return d->scale; }

// ---- clipping (used by the resize tool) ----------------------------------------------

namespace {

QString clipOperation(Qt::ClipOperation op) {
    switch (op) {
    case Qt::NoClip: return QStringLiteral("none");
    case Qt::ReplaceClip: return QStringLiteral("replace");
    default: return QStringLiteral("intersect");
    }
}

}  // namespace

QPainterPath RecordingPainter::clipPath() const { return d->active ? d->painter.clipPath() : d->clip; }

void RecordingPainter::setClipPath(const QPainterPath& path, Qt::ClipOperation op) {
    m_calls << QStringLiteral("setClipPath %1 %2 %3").arg(path.elementCount()).arg(rc(path.boundingRect()), clipOperation(op));
    if (d->active) {
        // An empty path replacing the clip is no clip at all.
        if (op == Qt::ReplaceClip && path.isEmpty())
            d->painter.setClipping(false);
        else
            d->painter.setClipPath(path, op);
    }
    // An empty kept clip counts as none, so an intersect then takes the path itself.
    d->clip = (op == Qt::IntersectClip && !d->clip.isEmpty()) ? d->clip.intersected(path) : path;
}

void RecordingPainter::setClipRect(const QRectF& rect, Qt::ClipOperation op) {
    m_calls << QStringLiteral("setClipRect %1 %2").arg(rc(rect), clipOperation(op));
    if (d->active) d->painter.setClipRect(rect, op);
    QPainterPath path;
    path.addRect(rect);
    d->clip = (op == Qt::IntersectClip && !d->clip.isEmpty()) ? d->clip.intersected(path) : path;
}

}  // namespace hostsim

namespace hostsim {

// ---- live ink ------------------------------------------------------------------------------

void RecordingPainter::setCompositionMode(int32_t mode) {
    m_calls << QStringLiteral("setCompositionMode %1").arg(mode);
    // Kept so that compositionMode answers without an image; the number is cast straight to Qt's
    // enumeration, so it has to be one of its values.
    m_compositionMode = mode;
    if (d->active) d->painter.setCompositionMode(QPainter::CompositionMode(mode));
}

void RecordingPainter::setWindow(const QRect& window) {
    m_calls << QStringLiteral("setWindow %1").arg(rc(window));
    // The window changes the mapping to device coordinates but not the world transform, so
    // transform() does not show it; _changed and drawBitmap work with combinedTransform, which
    // does.
    if (d->active) d->painter.setWindow(window);
}

void RecordingPainter::fillPath(const QPainterPath& path, const QBrush& b) {
    m_calls << QStringLiteral("fillPath %1 %2 %3").arg(path.elementCount()).arg(rc(path.boundingRect()), brushText(b));
    _changed(path.boundingRect());
    if (d->active) d->painter.fillPath(path, b);
}

void RecordingPainter::strokePath(const QPainterPath& path, const QPen& p, bool cosmetic) {
    m_calls << QStringLiteral("strokePath %1 %2 %3 %4%5%6")
                   .arg(path.elementCount())
                   .arg(rc(path.boundingRect()), colour(p.color()), num(p.widthF()), penDetails(p),
                        cosmetic ? QStringLiteral(" cosmetic") : QString());
    // A zero-width pen is drawn one pixel wide whatever the scale, so its reach is counted in
    // device pixels as for a cosmetic one.
    _changed(path.boundingRect(), _penReach(p), cosmetic || p.widthF() <= 0);
    if (!d->active) return;
    QPen pen = p;
    pen.setCosmetic(cosmetic);
    d->painter.strokePath(path, pen);
}

void RecordingPainter::drawBitmap(const QRectF& target, zpt::NativeBitmap* bitmap) {
    // A null bitmap is recorded with the invalid size "-1x-1".
    const QSize size = bitmap ? bitmap->size() : QSize();
    m_calls << QStringLiteral("drawBitmap %1 %2x%3").arg(rc(target)).arg(size.width()).arg(size.height());
    auto* image = dynamic_cast<ImageBitmap*>(bitmap);
    // Another kind of bitmap is recorded but neither painted nor counted as a change, because the
    // painting below needs ImageBitmap's image.
    if (!d->active || !image) return;
    _changed(target);
    // Laid on whole pixels at its own size, the bitmap is composited only
    // where it changed since it was last composited there, as a compositor
    // does with a layer's damage; anywhere else, all of it.
    const QTransform toDevice = d->painter.combinedTransform();
    // A 64 by 32 bitmap on target 10,5,32,16 under a scale of 2 lands on 20,10,64,32, its own size
    // on whole pixels. At x 10.25 it lands at 20.5, is rounded to 21 and misses the tolerance.
    const QRectF place = toDevice.mapRect(target);
    const QRect pixels(qRound(place.x()), qRound(place.y()), size.width(), size.height());
    constexpr double kOnPixel = 1e-3;
    // A clip or an opacity would leave part of the change behind.
    const bool onPixels = !d->painter.hasClipping() && d->painter.opacity() == 1.0 &&
                          toDevice.type() <= QTransform::TxScale && std::abs(place.x() - pixels.x()) < kOnPixel &&
                          std::abs(place.y() - pixels.y()) < kOnPixel &&
                          std::abs(place.width() - size.width()) < kOnPixel &&
                          std::abs(place.height() - size.height()) < kOnPixel;
    if (!onPixels) {
        image->composited(nullptr, QRect(), 0);
        d->painter.drawImage(target, image->image());
        return;
    }
    // The part is in the bitmap's own pixels: below it is the source rectangle and, moved by the
    // bitmap's corner, the place on the image.
    const QRect part = image->composited(d->target, pixels, int(d->painter.compositionMode()));
    if (part.isEmpty()) return;
    d->painter.save();
    // The destination is already in device coordinates, so world transform and window must be off
    // while the part is drawn; the composition mode stays in force.
    d->painter.resetTransform();
    d->painter.drawImage(pixels.topLeft() + part.topLeft(), image->image(), part);
    d->painter.restore();
}

void RecordingPainter::drawLines(const QLineF* lines, int count) {
    QStringList parts;
    for (int i = 0; i < count; ++i) parts << point(lines[i].p1()) + QLatin1Char(',') + point(lines[i].p2());
    m_calls << QStringLiteral("drawLines %1").arg(parts.join(QLatin1Char(' ')));
    // lines[0] is read for the starting extremes, so an empty call must not get in here.
    if (count > 0) {
        // By the ends' extremes: a rectangle of no size unites as none.
        double left = lines[0].x1(), top = lines[0].y1(), right = left, bottom = top;
        for (int i = 0; i < count; ++i)
            for (const QPointF& q : {lines[i].p1(), lines[i].p2()}) {
                left = std::min(left, q.x());
                right = std::max(right, q.x());
                top = std::min(top, q.y());
                bottom = std::max(bottom, q.y());
            }
        _changed(QRectF(QPointF(left, top), QPointF(right, bottom)), _penReach(d->pen),
                 d->pen.isCosmetic() || d->pen.widthF() <= 0);
    }
    if (d->active && count > 0) d->painter.drawLines(lines, count);
}

double RecordingPainter::_penReach(const QPen& pen) {
    if (pen.style() == Qt::NoPen) return 0;
    // A zero width is a one-pixel cosmetic line; a miter may stand out by
    // its limit's times the half width, a square cap by the half width.
    const double width = pen.widthF() > 0 ? pen.widthF() : 1.0;
    const bool miter = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin;
    // A pen 4 wide reaches 4 with a round join and 8 with a miter join of limit 2. The max keeps a
    // miter limit below 1 from shrinking the reach.
    return width * std::max(1.0, miter ? pen.miterLimit() : 1.0);
}

void RecordingPainter::_changedAll() {
    // A plain assignment is enough, because the rectangles _changed adds are cut to the image and
    // so lie within this one.
    if (m_changed && d->target) *m_changed = d->target->rect();
}

void RecordingPainter::_changed(const QRectF& logical, double reach, bool cosmetic) {
    if (!m_changed || !d->target) return;
    // A cosmetic reach is in device pixels, so it must not pass through the transform and is added
    // to the pad instead.
    const QRectF grown = cosmetic ? logical : logical.adjusted(-reach, -reach, reach, reach);
    // With a scale of 2, a rectangle from 10,10 to 30,30 and a reach of 3 grows to 7..33, maps to
    // 14..66 and is padded to 12..68.
    QRectF device = d->painter.combinedTransform().mapRect(grown);
    // Written as a negated test so that NaN, which fails each comparison, ends here too; a place
    // that cannot be bounded counts as the whole image.
    if (!(device.width() >= 0 && device.height() >= 0 && std::isfinite(device.x()) && std::isfinite(device.y()) &&
          std::isfinite(device.right()) && std::isfinite(device.bottom()))) {
        _changedAll();
        return;
    }
    const double pad = 2 + (cosmetic ? reach : 0);
    device.adjust(-pad, -pad, pad, pad);
    const QRectF image(d->target->rect());
    // Cutting to the image before the conversion keeps the values within int; a change wholly
    // outside notes nothing.
    const QRectF inside = device.intersected(image);
    if (inside.isEmpty()) return;
    // Rounded outwards. QRect's second corner is itself inside, hence the -1: 12 to 68 gives
    // pixels 12 to 67.
    const QRect pixels(QPoint(int(std::floor(inside.left())), int(std::floor(inside.top()))),
                       QPoint(int(std::ceil(inside.right())) - 1, int(std::ceil(inside.bottom())) - 1));
    *m_changed = m_changed->united(pixels);
}

QSize RecordingPainter::deviceSize() const { return m_deviceSize; }

// Gives the address of a shared instance, not a new object, so the caller does not own it.
zpt::GraphicsSystem* RecordingPainter::graphicsSystem() { return &ImageGraphicsSystem::instance(); }

}  // namespace hostsim

// The runtime says whether painters are accelerated (Runtime::hardwareAccelerated).
bool zpt::isHardwareAccelerated(zpt::PainterExt* painter) {
    // The painter is only tested for null; the answer is the same for every other one.
    return painter && hostsim::Runtime::instance().hardwareAccelerated;
}
