/*
 * Lays a rectangle with the new picture's proportions over the old frame and measures each side's
 * overhang as a part of that rectangle's size.
 */
#include "commands/picture_fit.h"

#include <cmath>

namespace {
constexpr double kNoSize = 1e-12;
}

PictureCrop pictureCropFor(const QRectF& oldFrame, const QRectF& newBounds) {
    if (std::abs(newBounds.height()) <= kNoSize || std::abs(newBounds.width()) <= kNoSize) return {};
    const double aspect = newBounds.height() / newBounds.width();
    // A 100 by 100 frame and a 200 by 100 picture give 200 by 100; with both centres equal, left
    // and right are 0.25 each.
    QSizeF fitted = oldFrame.width() * aspect > oldFrame.height()
                        ? QSizeF(oldFrame.width(), oldFrame.width() * aspect)
                        : QSizeF(oldFrame.height() / aspect, oldFrame.height());
    if (std::abs(fitted.width()) <= kNoSize || std::abs(fitted.height()) <= kNoSize) return {};
    QRectF fit(QPointF(), fitted);
    fit.moveCenter(newBounds.center());
    return {(oldFrame.left() - fit.left()) / fit.width(), (oldFrame.top() - fit.top()) / fit.height(),
            (fit.right() - oldFrame.right()) / fit.width(), (fit.bottom() - oldFrame.bottom()) / fit.height()};
}
