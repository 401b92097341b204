// The six pens' live painters. The free-hand pens draw each new segment once
// into the bitmap and copy it to the view; the shape pens draw their whole
// figure on the view at every paint.
#pragma once
#include "ink/ink_painter.h"

namespace drawing {
namespace ink {

// The free-hand painters' paint: the pending segments into the bitmap, then
// the bitmap onto the view.
class ZFreehandInkPainter : public ZInkPainter {
public:
    void paint(zpt::PainterExt* painter) override;

protected:
    // The pending segments onto the bitmap's painter.
    virtual void drawPending(zpt::PainterExt* bitmapPainter) = 0;
    // True: the copy darkens what lies beneath it.
    virtual bool darkens() const { return false; }

private:
    void _copyBitmap(zpt::PainterExt* painter, const QRectF& target);
};

class ZBallPenInkPainter final : public ZFreehandInkPainter {
protected:
    void drawPending(zpt::PainterExt* bitmapPainter) override;
};

class ZWaterColorPenInkPainter final : public ZFreehandInkPainter {
protected:
    void drawPending(zpt::PainterExt* bitmapPainter) override;
};

class ZNiteWriterInkPainter final : public ZFreehandInkPainter {
public:
    static constexpr double kNibWidth = 49.99748031496063, kNibHeight = 200.0012598425197;

protected:
    void drawPending(zpt::PainterExt* bitmapPainter) override;
    bool darkens() const override { return true; }
};

// The shape painters set the pen of the data's colour and width, then draw.
class ZShapeInkPainter : public ZInkPainter {
public:
    void paint(zpt::PainterExt* painter) override;

protected:
    virtual void drawFigure(zpt::PainterExt* painter, const QPen& pen) = 0;
};

class ZLineInkPainter final : public ZShapeInkPainter {
protected:
    void drawFigure(zpt::PainterExt* painter, const QPen& pen) override;
};

class ZWaveInkPainter final : public ZShapeInkPainter {
protected:
    void drawFigure(zpt::PainterExt* painter, const QPen& pen) override;
};

class ZRectangleInkPainter final : public ZShapeInkPainter {
protected:
    void drawFigure(zpt::PainterExt* painter, const QPen& pen) override;
};

}  // namespace ink
}  // namespace drawing
