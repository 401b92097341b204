#pragma once
#include <QImage>
#include <QString>

#include "../src/host/picture.h"

namespace hostsim {

class ShapeRef;
struct Shape;

// The picture fill of a shape, its blip and the blip's effect list, all
// answering from the shape's stand-in properties (hostsim/README.md,
// "Picture services"), so that a model snapshot holds them and undo restores
// them.
class PictureFill final : public drawing::Fill, public drawing::Blip, public drawing::Effects {
public:
    explicit PictureFill(ShapeRef* ref) : m_ref(ref) {}

    // Fill
    drawing::RelativeRectangle sourceRectangle() const override;
    HRESULT setSourceRectangle(const drawing::RelativeRectangle& src) override;
    drawing::Blip* mutableBlip() override { return this; }
    // Blip
    bool hasImage() const override;
    QSize imageSize() const override;
    int32_t imageFormat(int32_t initial) const override;
    HRESULT render(zpt::PainterExt* painter, const QRectF& target, const drawing::RelativeRectangle& src,
                   const QImageEffects& effects, bool a, bool b, bool c, bool d) const override;
    drawing::Effects* effects() override { return this; }
    // Effects
    int32_t count() const override;
    int32_t typeAt(int32_t index) const override;
    QVariantMap contentAt(int32_t index) const override;
    int32_t findFirst(int32_t type) const override;
    HRESULT replaceFirst(const drawing::AbstractEffect& effect) override;
    HRESULT removeAt(int32_t index) override;

    // The image of a shape's `image` property: a file, or "WxH" for a
    // generated one; null without one (or for an unreadable file).
    static QImage imageOf(const Shape& s);
    // A shape's source rectangle from its properties.
    static drawing::RelativeRectangle sourceOf(const Shape& s);
    // The part of an image that src leaves (null when nothing is left).
    static QImage croppedImage(const QImage& image, const drawing::RelativeRectangle& src);

private:
    QVariantList _effects() const;
    ShapeRef* m_ref;
};

}  // namespace hostsim
