// The six pen styles. The free-hand pens feed the stroke model and store
// per-point forces; the highlighter feeds it without pressure; the three
// shape pens record raw points and store a figure of their first and last.
#pragma once
#include "ink/ink_creator.h"

namespace drawing {
namespace ink {

// The free-hand pens: the stroke model's points with their forces, from
// which the host builds the ink.
class ZForceInkCreator : public ZInkCreator {
public:
    void buildInk(const QVector<QPointF>& points, const QVector<int32_t>& forces, Ink* ink) override;
    bool usesStrokeModel() const override { return true; }
};

class ZBallPenInkCreator final : public ZForceInkCreator {
public:
    ZInkPainter* createPainter() override;
    void fillBrush(Brush* brush) override;
};

class ZWaterColorPenInkCreator final : public ZForceInkCreator {
public:
    ZInkPainter* createPainter() override;
    void fillBrush(Brush* brush) override;
};

// The highlighter: the model's points without pressure, no forces.
class ZNiteWriterInkCreator final : public ZInkCreator {
public:
    ZInkPainter* createPainter() override;
    ZInkCreatorData* createData() override;
    void buildInk(const QVector<QPointF>& points, const QVector<int32_t>& forces, Ink* ink) override;
    void fillBrush(Brush* brush) override;
    bool onBegin(int x, int y) override;
    bool onMove(int x, int y) override;
    bool onEnd(int x, int y) override;

private:
    bool _modelPoint(int x, int y, int32_t phase);
};

class ZLineInkCreator final : public ZInkCreator {
public:
    ZInkPainter* createPainter() override;
    void buildInk(const QVector<QPointF>& points, const QVector<int32_t>& forces, Ink* ink) override;
    void fillBrush(Brush* brush) override;
    QRect boundingRect() const override;
};

class ZWaveInkCreator final : public ZInkCreator {
public:
    static constexpr double kAmplitude = 50.0, kStep = 40.0;

    ZInkPainter* createPainter() override;
    ZInkCreatorData* createData() override;
    void buildInk(const QVector<QPointF>& points, const QVector<int32_t>& forces, Ink* ink) override;
    void fillBrush(Brush* brush) override;
    bool onBegin(int x, int y) override;
    bool onMove(int x, int y) override;
    bool onEnd(int x, int y) override;
    QRect boundingRect() const override;

private:
    ZWaveInkCreatorData* _wave() const { return static_cast<ZWaveInkCreatorData*>(m_data); }
    void _rebuildWave();
};

class ZRectangleInkCreator final : public ZInkCreator {
public:
    ZInkPainter* createPainter() override;
    void buildInk(const QVector<QPointF>& points, const QVector<int32_t>& forces, Ink* ink) override;
    void fillBrush(Brush* brush) override;
    QRect boundingRect() const override;
};

}  // namespace ink
}  // namespace drawing
