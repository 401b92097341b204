// A shape's geometry as the stand-in draws and hits it.
#pragma once
#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <QVector>

namespace hostsim {

struct Shape;

// Rotation (clockwise, degrees) and flips about the frame's centre, into layer units.
QTransform shapeToLayer(const Shape& s);

// The frame, turned and flipped, contains p (edges count).
bool shapeContains(const Shape& s, QPointF p);

// A freeform's vertex data as a path in layer units (unturned); empty when it has none.
QPainterPath vertexPath(const Shape& s);
// Its points as vertexPath places them: the vertices' bounds stretched onto the frame.
QVector<QPointF> vertexPoints(const Shape& s);

// Layer units in a point: where a placement is given in points.
constexpr double kUnitsPerPoint = 20.0;

// A handle's half size and the rotation handle's distance above the top edge, device pixels.
constexpr double kHandleHalfPx = 4.0;

constexpr double kRotateHandlePx = 20.0;

// The nine handle points in the shape's own frame: the resize handles 10..17
// clockwise from the top-left corner, then the rotation handle (2).
QVector<QPointF> shapeHandlePoints(const Shape& s, double unitsPerPixel);

}  // namespace hostsim
