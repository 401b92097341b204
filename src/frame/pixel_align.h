// Drawing thin marks crisply: a stroke kept inside its outline, and paths
// laid on whole device pixels. Free functions the marks of the picture and
// spacing tools share (the painter has neither).
#pragma once
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include "host/painter.h"

namespace zpt {

// Where a stroke lies against its outline.
enum PenAlignment : int { kPenCenter = 0, kPenOutset = 1, kPenInset = 2 };

// Strokes the path: an inset pen is drawn twice as wide and clipped to the
// path, so that all of it lies inside; an outset one the same outside.
void strokeAligned(PainterExt* painter, const QPainterPath& path, const QPen& pen, int alignment);

// The painter transform followed by the device-pixel ratio.
QTransform devicePixelTransform(const QTransform& painterTransform, double ratio);

// The path with every point moved onto the nearest whole device pixel under
// the transform (unchanged when the transform cannot be inverted).
QPainterPath alignToPixel(const QPainterPath& path, const QTransform& toDevice);

// The length in painter units that one device pixel covers (1 when the
// transform has no scale).
double deviceToLogicDistance(const QTransform& toDevice, double pixels);

}  // namespace zpt
