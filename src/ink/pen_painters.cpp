/*
 * Draws the stroke while it is being made. Free-hand painters render the waiting points into the
 * off-screen bitmap, empty the pending lists and copy the bitmap to the view, so earlier segments
 * need no redrawing; if the bitmap gives no painter, the points stay pending. Shape painters skip
 * the bitmap and redraw their figure from the data at each paint, after the shared paint method
 * has set the pen.
 */
#include "ink/pen_painters.h"

#include <QPainter>
#include <QPen>
#include <memory>

#include "host/ink.h"
#include "host/picture.h"
#include "ink/ink_creator_data.h"
#include "ink/ink_geometry.h"

namespace drawing {
namespace ink {

namespace {

constexpr int32_t kDarken = QPainter::CompositionMode_Darken;
constexpr float kWatercolorWidth = 58.0f;
constexpr int32_t kMaxForce = 1023;
// The host's colour transforms the highlighter's colour goes through.
constexpr int32_t kColorOpBefore = 7, kColorOpAlpha = 27, kColorOpAfter = 16;

// The pen's width in layer units, as the painters draw it.
float _penWidth(const ZInkCreatorData& data) { return float(data.width / kEmuPerLayerUnit); }

}  // namespace

// ---- free-hand ------------------------------------------------------------------------------

void ZFreehandInkPainter::_copyBitmap(zpt::PainterExt* painter, const QRectF& target) {
    // Darken keeps the darker value in each colour channel, so dark content under the stroke stays
    // visible.
    if (darkens()) painter->setCompositionMode(kDarken);
    if (bitmap()) painter->drawBitmap(target, bitmap());
}

void ZFreehandInkPainter::paint(zpt::PainterExt* painter) {
    if (!painter || !data() || data()->points.isEmpty()) return;
    const QRectF r = bufferRect(painter);
    if (pendingPoints().isEmpty()) {
        _copyBitmap(painter, r);
        return;
    }
    ensureBuffer(painter);
    // Without a bitmap the segments wait: the next paint with a device draws them.
    if (!bitmap()) return;
    {
        // The inner scope destroys the bitmap's painter before the bitmap is copied, so that
        // drawing into it has ended by then.
        std::unique_ptr<zpt::PainterExt> onBitmap(bitmap()->createPainter());
        if (!onBitmap) return;
        onBitmap->setWindow(r.toRect());
        drawPending(onBitmap.get());
    }
    // Clearing follows drawing: points left in the lists would be drawn over themselves again at
    // the next paint.
    clearPending();
    _copyBitmap(painter, r);
}

// The cast to int cuts the width to whole units: 35.9 draws as 35.
void ZBallPenInkPainter::drawPending(zpt::PainterExt* bitmapPainter) {
    drawInkRubber(bitmapPainter, pendingPoints(), pendingForces(), data()->color, float(int(_penWidth(*data()))), 0,
                  kMaxForce);
}

void ZWaterColorPenInkPainter::drawPending(zpt::PainterExt* bitmapPainter) {
    drawInkRubber(bitmapPainter, pendingPoints(), pendingForces(), data()->color, kWatercolorWidth, 0, kMaxForce);
}

void ZNiteWriterInkPainter::drawPending(zpt::PainterExt* bitmapPainter) {
    QPainterPath path;
    // Neighbouring sweeps overlap around their shared point, and the default odd-even rule could
    // leave holes there.
    path.setFillRule(Qt::WindingFill);
    QVector<QPointF> points = pendingPoints();
    // A lone point is a dab of the nib.
    if (points.size() == 1) points.append(points.first());
    for (int i = 0; i + 1 < points.size(); ++i) addNibSweep(path, points[i], points[i + 1], kNibWidth, kNibHeight);

    drawing::Color color;
    // QColor::rgb() reports full opacity, so the alpha has to be handed to a transform separately
    // below.
    color.setRgb(data()->color.rgb());
    color.transform(kColorOpBefore, 0.0);
    color.transform(kColorOpAlpha, data()->color.alphaF());
    color.transform(kColorOpAfter, 0.0);
    bitmapPainter->setRenderHints(QPainter::Antialiasing, true);
    // One fill covers the whole path, so overlapping sweeps within it are not blended twice.
    bitmapPainter->fillPath(path, QBrush(color.toRgb(false)));
}

namespace {

QRectF _nib(const QPointF& c, double w, double h) { return QRectF(c.x() - w / 2, c.y() - h / 2, w, h); }

void _addQuad(QPainterPath& path, const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d) {
    // addPolygon leaves its outline open, so the first corner is repeated to close it.
    path.addPolygon(QPolygonF({a, b, c, d, a}));
}

}  // namespace

void addNibSweep(QPainterPath& path, const QPointF& p, const QPointF& q, double w, double h) {
    const QRectF rp = _nib(p, w, h), rq = _nib(q, w, h);
    if (inkFuzzyEqual(p.x(), q.x()) && inkFuzzyEqual(p.y(), q.y())) {
        path.addPolygon(QPolygonF(rp));
        return;
    }
    // For a vertical move one rectangle spans both nibs. With a 50 x 200 nib, (100, 100) to (100,
    // 300) gives x from 75 to 125 and y from 0 to 400.
    if (p.x() == q.x()) {
        const QRectF& upper = p.y() < q.y() ? rp : rq;
        const QRectF& lower = p.y() < q.y() ? rq : rp;
        path.addRect(QRectF(upper.topLeft(), lower.bottomRight()));
        return;
    }
    if (p.y() != q.y()) {
        const QRectF& a = p.y() < q.y() ? rp : rq;  // upper
        const QRectF& b = p.y() < q.y() ? rq : rp;
        const QRectF& l = p.x() < q.x() ? rp : rq;  // left
        const QRectF& r = p.x() < q.x() ? rq : rp;
        _addQuad(path, l.topLeft(), r.topLeft(), r.bottomLeft(), l.bottomLeft());
        _addQuad(path, l.topRight(), r.topRight(), r.bottomRight(), l.bottomRight());
        _addQuad(path, a.topLeft(), a.topRight(), b.topRight(), b.topLeft());
        _addQuad(path, a.bottomLeft(), a.bottomRight(), b.bottomRight(), b.bottomLeft());
        return;
    }
    // The heights are equal here: with the same nib, (100, 100) to (160, 100) gives x from 75 to
    // 185 and y from 0 to 200.
    const QRectF& left = p.x() < q.x() ? rp : rq;
    const QRectF& right = p.x() < q.x() ? rq : rp;
    path.addRect(QRectF(left.topLeft(), right.bottomRight()));
}

// ---- shapes -------------------------------------------------------------------------------------

void ZShapeInkPainter::paint(zpt::PainterExt* painter) {
    if (!painter || !data()) return;
    QPen pen(QBrush(data()->color, Qt::SolidPattern), _penWidth(*data()), Qt::SolidLine, Qt::RoundCap,
             Qt::SvgMiterJoin);
    painter->setPen(pen);
    painter->setRenderHints(QPainter::Antialiasing, true);
    // The pen is also passed as an argument because strokePath takes one, while the line and
    // rectangle calls rely on the pen set on the painter.
    drawFigure(painter, pen);
}

void ZLineInkPainter::drawFigure(zpt::PainterExt* painter, const QPen&) {
    const QVector<QPointF>& points = data()->points;
    if (points.isEmpty()) return;
    const QLineF line(points.first(), points.last());
    painter->drawLines(&line, 1);
}

void ZWaveInkPainter::drawFigure(zpt::PainterExt* painter, const QPen& pen) {
    const auto* wave = dynamic_cast<const ZWaveInkCreatorData*>(data());
    if (!wave || wave->wavePath.isEmpty()) return;
    painter->strokePath(wave->wavePath, pen, true);
}

void ZRectangleInkPainter::drawFigure(zpt::PainterExt* painter, const QPen&) {
    const QVector<QPointF>& points = data()->points;
    if (points.size() < 2) return;
    const QRectF rect(inkDragRect(points));
    painter->drawRects(&rect, 1);
}

}  // namespace ink
}  // namespace drawing
