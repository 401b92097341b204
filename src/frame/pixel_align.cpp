/*
 * Strokes a path on one side of its outline and snaps path points to device pixels. The snapping
 * and distance helpers take a painter-to-device transform, such as devicePixelTransform builds,
 * and give results in painter units.
 */
#include "frame/pixel_align.h"

#include <cmath>

namespace zpt {

void strokeAligned(PainterExt* painter, const QPainterPath& path, const QPen& pen, int alignment) {
    if (!painter) return;
    if (alignment == kPenCenter) {
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        return;
    }
    painter->save();
    QPen wide = pen;
    // A stroke lies half on each side of its path, so a 3-wide pen is drawn 6 wide and the clip
    // keeps 3.
    wide.setWidthF(pen.widthF() * 2.0);
    if (alignment == kPenInset) {
        painter->setClipPath(path, Qt::IntersectClip);
    } else {
        QPainterPath outside;
        outside.addRect(path.boundingRect().adjusted(-pen.widthF() * 2, -pen.widthF() * 2, pen.widthF() * 2,
                                                     pen.widthF() * 2));
        painter->setClipPath(outside.subtracted(path), Qt::IntersectClip);
    }
    painter->setPen(wide);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
}

QTransform devicePixelTransform(const QTransform& painterTransform, double ratio) {
    // Written as a negation so that NaN also falls back to 1.
    if (!(ratio > 0.0)) ratio = 1.0;
    return painterTransform * QTransform::fromScale(ratio, ratio);
}

QPainterPath alignToPixel(const QPainterPath& path, const QTransform& toDevice) {
    bool invertible = false;
    const QTransform back = toDevice.inverted(&invertible);
    if (!invertible) return path;
    QPainterPath out = path;
    // Curve control points are elements too, so they are rounded as well.
    for (int i = 0; i < out.elementCount(); ++i) {
        const QPainterPath::Element e = out.elementAt(i);
        const QPointF d = toDevice.map(QPointF(e.x, e.y));
        // At scale 2, x = 10.3 maps to 20.6, rounds to 21 and returns as 10.5.
        const QPointF snapped = back.map(QPointF(std::round(d.x()), std::round(d.y())));
        out.setElementPositionAt(i, snapped.x(), snapped.y());
    }
    return out;
}

double deviceToLogicDistance(const QTransform& toDevice, double pixels) {
    // The length of a mapped unit x step, which rotation leaves unchanged.
    const double perUnit = std::hypot(toDevice.m11(), toDevice.m12());
    return perUnit > 0.0 ? pixels / perUnit : pixels;
}

}  // namespace zpt
