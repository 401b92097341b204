/*
 * Backs the graphics system's bitmaps with premultiplied ARGB images that log what is done to
 * them. Fills and the painters opened on a bitmap feed its call list and its changed rectangle.
 * composited() hands that rectangle out and clears it, so repeating a composite covers just what
 * was painted in between.
 */
#include "native_bitmap.h"

#include "recording_painter.h"

namespace hostsim {

ImageBitmap::ImageBitmap(const QSize& size) : m_image(size, QImage::Format_ARGB32_Premultiplied) {
    m_image.fill(Qt::transparent);
}

void ImageBitmap::fill(const QColor& color) {
    m_calls << QStringLiteral("fill %1@%2").arg(color.name(QColor::HexRgb)).arg(color.alpha());
    m_image.fill(color);
    m_changed = m_image.rect();
}

QRect ImageBitmap::composited(const QImage* target, const QRect& at, int mode) {
    // The serial part of the key: painting on the image changes the rest.
    const qint64 key = target ? target->cacheKey() >> 32 : 0;
    const bool same = target && m_last.target == target && m_last.key == key && m_last.at == at && m_last.mode == mode;
    // After a fill of a 100x50 bitmap, a repeat with the same target, place and mode yields 0,0
    // 100x50; repeated with nothing painted since, it yields an empty rectangle.
    const QRect part = same ? m_changed.intersected(m_image.rect()) : m_image.rect();
    m_last = target ? LastComposite{target, key, at, mode} : LastComposite{};
    m_changed = QRect();
    return part;
}

zpt::PainterExt* ImageBitmap::createPainter() {
    auto* painter = new RecordingPainter(&m_image, QTransform(), 1.0);
    // The painter gets pointers to members here, so it must not outlive the bitmap.
    painter->keepCallsIn(&m_calls);
    painter->noteChangesIn(&m_changed);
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
