// The host painter handed to handlers for rubber bands, handles and guides.
#pragma once
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <cstdint>

namespace zpt {

class PainterExt;

// A bitmap of the graphics system (its own pixel format) that a painter can
// be opened on.
class NativeBitmap {
public:
    virtual ~NativeBitmap() = default;
    virtual QSize size() const = 0;
    virtual void fill(const QColor& color) = 0;
    // A painter on the bitmap, owned by the caller, who deletes it before the bitmap.
    virtual PainterExt* createPainter() = 0;
};

// The graphics system's bitmap factory.
class GraphicsSystem {
public:
    virtual ~GraphicsSystem() = default;
    virtual int32_t nativeFormat() const = 0;
    // A new bitmap owned by the caller; null for an empty size.
    virtual NativeBitmap* createNativeBitmap(const QSize& size, int32_t format, int32_t a, int32_t b, int32_t c) = 0;
};

class PainterExt {
public:
    virtual ~PainterExt() = default;
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void setPen(const QPen& pen) = 0;
    virtual void setBrush(const QBrush& brush) = 0;
    // The pen and brush in use, so that a caller can give them back.
    virtual QPen pen() const { return QPen(); }
    virtual QBrush brush() const { return QBrush(); }
    virtual void setOpacity(double opacity) = 0;
    // Render hints (QPainter::RenderHint bits) in use; setRenderHints turns the given ones on or off.
    virtual uint32_t renderHints() const { return 0; }
    virtual void setRenderHints(uint32_t hints, bool on) { (void)hints, (void)on; }
    virtual void setTransform(const QTransform& t, bool combine) = 0;
    virtual QTransform transform() const = 0;
    virtual void drawLine(const QLineF& line) = 0;
    virtual void drawRect(const QRectF& rect) = 0;
    virtual void drawRects(const QRectF* rects, int count) {
        for (int i = 0; i < count; ++i) drawRect(rects[i]);
    }
    virtual void fillRect(const QRectF& rect, const QBrush& brush) = 0;
    virtual void drawEllipse(const QRectF& rect) = 0;
    virtual void drawPolygon(const QPolygonF& poly) = 0;
    virtual void drawPolyline(const QPolygonF& poly) = 0;
    virtual void drawPath(const QPainterPath& path) = 0;
    // Draws the path with the current pen by inverting what lies beneath it,
    // so that drawing the same path again restores the picture.
    virtual void invertDrawPath(const QPainterPath& path) = 0;
    virtual void drawImage(const QRectF& target, const QImage& image) = 0;
    virtual void drawText(const QRectF& rect, const QString& text) = 0;
    // Device pixels per layer unit of the view being painted.
    virtual double scale() const = 0;
    // Clipping, in the painter's current coordinates. The defaults clip nothing.
    virtual QPainterPath clipPath() const { return QPainterPath(); }
    virtual void setClipPath(const QPainterPath& path, Qt::ClipOperation op) { (void)path, (void)op; }
    virtual void setClipRect(const QRectF& rect, Qt::ClipOperation op) { (void)rect, (void)op; }

    // QPainter::CompositionMode numbers.
    virtual void setCompositionMode(int32_t mode) { (void)mode; }
    virtual int32_t compositionMode() const { return 0; }
    // The logical rectangle that is mapped onto the whole paint device.
    virtual void setWindow(const QRect& window) { (void)window; }
    virtual void fillPath(const QPainterPath& path, const QBrush& brush) {
        save();
        setPen(QPen(Qt::NoPen));
        setBrush(brush);
        drawPath(path);
        restore();
    }
    // cosmetic: the pen's width is kept in device pixels whatever the transform.
    virtual void strokePath(const QPainterPath& path, const QPen& pen, bool cosmetic) {
        (void)cosmetic;
        save();
        setPen(pen);
        setBrush(QBrush(Qt::NoBrush));
        drawPath(path);
        restore();
    }
    virtual void drawBitmap(const QRectF& target, NativeBitmap* bitmap) { (void)target, (void)bitmap; }
    virtual void drawLines(const QLineF* lines, int count) {
        for (int i = 0; i < count; ++i) drawLine(lines[i]);
    }
    // The paint device's size in pixels; empty when the painter has none.
    virtual QSize deviceSize() const { return QSize(); }
    // Not owned; null when the painter offers no bitmaps.
    virtual GraphicsSystem* graphicsSystem() { return nullptr; }
};

// The bitmap factory of the painter's graphics system; null without one.
inline GraphicsSystem* compatibleSystem(PainterExt* painter) { return painter ? painter->graphicsSystem() : nullptr; }

// Whether the painter draws through accelerated graphics.
bool isHardwareAccelerated(PainterExt* painter);

}  // namespace zpt
