#pragma once
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

#include "../src/host/painter.h"

namespace hostsim {

// Paints on a QImage in device pixels (the transform maps layer units) and
// records one line per call ("drawEllipse x,y,w,h").
class RecordingPainter final : public zpt::PainterExt {
public:
    RecordingPainter(QImage* target, const QTransform& layerToDevice, double scale);
    ~RecordingPainter() override;
    void save() override;
    void restore() override;
    void setPen(const QPen& pen) override;
    void setBrush(const QBrush& brush) override;
    QPen pen() const override;
    QBrush brush() const override;
    void setOpacity(double opacity) override;
    // Antialiasing and text antialiasing are on from the start.
    uint32_t renderHints() const override;
    void setRenderHints(uint32_t hints, bool on) override;
    void setTransform(const QTransform& t, bool combine) override;
    QTransform transform() const override;
    void drawLine(const QLineF& line) override;
    void drawRect(const QRectF& rect) override;
    void drawRects(const QRectF* rects, int count) override;
    void fillRect(const QRectF& rect, const QBrush& brush) override;
    void drawEllipse(const QRectF& rect) override;
    void drawPolygon(const QPolygonF& poly) override;
    void drawPolyline(const QPolygonF& poly) override;
    void drawPath(const QPainterPath& path) override;
    void invertDrawPath(const QPainterPath& path) override;
    void drawImage(const QRectF& target, const QImage& image) override;
    void drawText(const QRectF& rect, const QString& text) override;
    // Clipping (resize_support.cpp): recorded, and applied to the image.
    QPainterPath clipPath() const override;
    void setClipPath(const QPainterPath& path, Qt::ClipOperation op) override;
    void setClipRect(const QRectF& rect, Qt::ClipOperation op) override;
    double scale() const override;
    // Live ink: recorded as "setCompositionMode 16", "setWindow x,y,w,h",
    // "fillPath N x,y,w,h COLOUR", "strokePath N x,y,w,h COLOUR WIDTH[ cosmetic]",
    // "drawBitmap x,y,w,h WxH", "drawLines x,y,x,y ...".
    void setCompositionMode(int32_t mode) override;
    // The mode last set (0, source over, at first).
    int32_t compositionMode() const override { return m_compositionMode; }
    void setWindow(const QRect& window) override;
    void fillPath(const QPainterPath& path, const QBrush& brush) override;
    void strokePath(const QPainterPath& path, const QPen& pen, bool cosmetic) override;
    void drawBitmap(const QRectF& target, zpt::NativeBitmap* bitmap) override;
    void drawLines(const QLineF* lines, int count) override;
    // The target image's size; empty without one.
    QSize deviceSize() const override;
    // Bitmaps of transparent images (native_bitmap.h).
    zpt::GraphicsSystem* graphicsSystem() override;

    const QStringList& calls() const { return m_calls; }
    // The calls are appended there when the painter goes.
    void keepCallsIn(QStringList* sink) { m_sink = sink; }
    // Every pixel the painter may change from now on is united into the
    // rectangle (device pixels): precisely for the live-ink calls, the whole
    // image for any other drawing.
    void noteChangesIn(QRect* changed) { m_changed = changed; }
    // "1.5", "10", "-0.25": at most two decimals, trailing zeros trimmed.
    static QString num(double v);
    // "X,Y" in num's form.
    static QString point(const QPointF& p);

private:
    // What a call may change: the logical rectangle through the transform,
    // grown by `reach` (a pen's, in logical units, or in device pixels for a
    // cosmetic one) and a pixel of smoothing on each side.
    void _changed(const QRectF& logical, double reach = 0, bool cosmetic = false);
    void _changedAll();
    // How far a stroke of the pen may reach beyond its path.
    static double _penReach(const QPen& pen);
    struct Impl;
    std::unique_ptr<Impl> d;
    QStringList m_calls;
    int32_t m_compositionMode = 0;
    QStringList* m_sink = nullptr;
    QRect* m_changed = nullptr;
    QSize m_deviceSize;
};

}  // namespace hostsim
