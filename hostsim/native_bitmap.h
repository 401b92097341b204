// The graphics system's bitmaps: transparent images under a recording painter.
#pragma once
#include <QImage>
#include <QStringList>

#include "../src/host/painter.h"

namespace hostsim {

class ImageBitmap final : public zpt::NativeBitmap {
public:
    explicit ImageBitmap(const QSize& size);
    QSize size() const override { return m_image.size(); }
    void fill(const QColor& color) override;
    // A recording painter on the image (identity transform, scale 1), whose
    // calls are kept in calls() when it goes.
    zpt::PainterExt* createPainter() override;

    const QImage& image() const { return m_image; }
    // The part of the bitmap (its pixels) to composite into the target image
    // at the device pixels `at` in the composition mode: what changed since it
    // was last composited there, all of it for another target, place, mode or
    // a target image made anew. From then on that part counts as composited.
    // A null target (a composite that is no whole-pixel copy) forgets the last one.
    QRect composited(const QImage* target, const QRect& at, int mode);
    // "fill #000000@0", then the calls of every painter opened on the bitmap.
    const QStringList& calls() const { return m_calls; }

private:
    QImage m_image;
    QStringList m_calls;
    QRect m_changed;  // painted since the last composite
    struct LastComposite {
        const QImage* target = nullptr;
        qint64 key = 0;  // the serial number in the target's cache key: a new image has a new one
        QRect at;
        int mode = 0;
    } m_last;
};

class ImageGraphicsSystem final : public zpt::GraphicsSystem {
public:
    static ImageGraphicsSystem& instance();
    // QImage::Format_ARGB32_Premultiplied.
    int32_t nativeFormat() const override;
    // Any other format, or an empty size: null.
    zpt::NativeBitmap* createNativeBitmap(const QSize& size, int32_t format, int32_t a, int32_t b,
                                          int32_t c) override;
};

}  // namespace hostsim
