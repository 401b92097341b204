#include "ink/ink_painter.h"

#include <QSize>
#include <cmath>

#include "host/zrt.h"

namespace drawing {
namespace ink {

namespace {

constexpr double kMaxSide = 16384.0;

// The device's size in device pixels; empty without a device.
QSize _bufferSize(zpt::PainterExt* painter) {
    const QSize device = painter ? painter->deviceSize() : QSize();
    if (device.isEmpty()) return QSize();
    const double ratio = zrt::devicePixelRatio();
    const double w = std::trunc(ratio * device.width()), h = std::trunc(ratio * device.height());
    // A ratio that is no number, or one that makes a bitmap no view needs, leaves no size.
    if (!(w > 0.0 && h > 0.0 && w <= kMaxSide && h <= kMaxSide)) return QSize();
    return QSize(int(w), int(h));
}

}  // namespace

ZInkPainter::~ZInkPainter() { resetBuffer(); }

void ZInkPainter::resetBuffer() {
    delete m_bitmap;
    m_bitmap = nullptr;
}

void ZInkPainter::ensureBuffer(zpt::PainterExt* painter) {
    // An existing bitmap stays whatever its size: it holds the stroke so far.
    if (m_bitmap) return;
    const QSize size = _bufferSize(painter);
    zpt::GraphicsSystem* system = zpt::compatibleSystem(painter);
    if (!system || size.isEmpty()) return;
    m_bitmap = system->createNativeBitmap(size, system->nativeFormat(), 0, 0, 1);
    if (m_bitmap) m_bitmap->fill(QColor(Qt::transparent));
}

QRectF ZInkPainter::bufferRect(zpt::PainterExt* painter) const {
    if (!painter) return QRectF();
    return painter->transform().inverted().mapRect(QRectF(QPointF(0, 0), QSizeF(_bufferSize(painter))));
}

}  // namespace ink
}  // namespace drawing
