#include "native_bitmap.h"

#include "recording_painter.h"

namespace hostsim {

ImageBitmap::ImageBitmap(const QSize& size) : m_image(size, QImage::Format_ARGB32_Premultiplied) {
    m_image.fill(Qt::transparent);
}

void ImageBitmap::fill(const QColor& color) {
    m_calls << QStringLiteral("fill %1@%2").arg(color.name(QColor::HexRgb)).arg(color.alpha());
    m_image.fill(color);
}

zpt::PainterExt* ImageBitmap::createPainter() {
    auto* painter = new RecordingPainter(&m_image, QTransform(), 1.0);
    painter->keepCallsIn(&m_calls);
    return painter;
}

ImageGraphicsSystem& ImageGraphicsSystem::instance() {
    static ImageGraphicsSystem system;
    return system;
}

int32_t ImageGraphicsSystem::nativeFormat() const { return int32_t(QImage::Format_ARGB32_Premultiplied); }

zpt::NativeBitmap* ImageGraphicsSystem::createNativeBitmap(const QSize& size, int32_t format, int32_t, int32_t,
                                                           int32_t) {
    if (size.isEmpty() || format != nativeFormat()) return nullptr;
    return new ImageBitmap(size);
}

}  // namespace hostsim
