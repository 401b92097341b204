// What a creator records of one stroke: its points, per-point forces, and the
// pen's colour and width; the highlighter and the wave keep a little more.
#pragma once
#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QVector>
#include <cstdint>

namespace drawing {
namespace ink {

// Stroke points are layer units; 635 EMU make one.
constexpr double kEmuPerLayerUnit = 635.0;

class ZInkCreatorData {
public:
    ZInkCreatorData() = default;
    ZInkCreatorData(const ZInkCreatorData&) = default;
    ZInkCreatorData& operator=(const ZInkCreatorData&) = default;
    virtual ~ZInkCreatorData() = default;
    // Called at the start of every stroke after the points and forces are cleared.
    virtual void reset() {}

    QVector<QPointF> points;
    QVector<int32_t> forces;  // 0..1023; empty for the styles that record none
    QColor color{Qt::black};
    int32_t width = 6350;  // EMU
};

class ZNiteWriterCreatorData final : public ZInkCreatorData {
public:
    void reset() override { points.clear(); }
};

class ZWaveInkCreatorData final : public ZInkCreatorData {
public:
    void reset() override {
        wavePath = QPainterPath();
        wavePoints.clear();
    }

    QPainterPath wavePath;        // the live polyline
    QVector<QPointF> wavePoints;  // what is stored
};

}  // namespace ink
}  // namespace drawing
