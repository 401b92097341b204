#pragma once
#include <QRectF>
#include <QVector>

#include "../src/host/visual.h"

namespace hostsim {

// The four connection sites of a frame (own coordinates): 0 top, 1 left,
// 2 bottom, 3 right edge midpoints. Connectors, lines and groups have none.
QVector<drawing::ConnectionSite> frameConnectionSites(const QRectF& frame);
// Their points alone, in the same order.
QVector<QPointF> frameConnectionSitePoints(const QRectF& frame);

bool hasConnectionSites(int type);

// The direction each site of frameConnectionSites leaves in, whole degrees
// (0 along +x, 90 along +y): -90 top, 180 left, 90 bottom, 0 right.
QVector<int32_t> frameConnectionSiteAngles();

// The sites of a shape that has them: the frame's edge midpoints.
constexpr int kFrameConnectionSites = 4;

}  // namespace hostsim
