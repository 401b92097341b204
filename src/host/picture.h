// Pictures in the host's drawing model: the picture fill with its source
// rectangle, the blip (the image) with its effect list, colours of the
// drawing model, the renderer's picture properties and the host's geometry
// helper for pictures.
#pragma once
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <memory>
#include <utility>

#include "com.h"
#include "fwd.h"
#include "image_effects.h"

namespace drawing {

class ShapeVisual;

// Four fractions of the whole picture's width and height by which each side
// is cut away; a negative fraction leaves an empty margin.
struct RelativeRectangle {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    bool operator==(const RelativeRectangle& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool isNull() const { return left == 0.0 && top == 0.0 && right == 0.0 && bottom == 0.0; }
};

// A colour of the drawing model: an RGB value (or a scheme colour) and the
// transforms applied to it in order.
class Color {
public:
    enum TransformOp : int32_t { kAlpha = 0 };  // value: opacity 0..1

    static Color fromRgb(QRgb rgb, bool scheme = false) {
        Color c;
        c.m_rgb = rgb;
        c.m_scheme = scheme;
        return c;
    }
    // Colour number `index` of the document's colour scheme.
    static Color fromScheme(int32_t index, QRgb rgb = 0) {
        Color c = fromRgb(rgb, true);
        c.m_schemeIndex = index;
        return c;
    }
    // No colour at all.
    static Color none() {
        Color c;
        c.m_empty = true;
        return c;
    }
    void addTransform(int32_t op, double value) { m_transforms.append({op, value}); }
    // Sets the RGB value (the alpha is dropped) and clears the transforms.
    void setRgb(QRgb rgb) {
        *this = fromRgb(rgb & 0xFFFFFFu);
    }
    // Applies one of the host's colour transforms to the value at once.
    void transform(int32_t op, double value);
    // The colour with its transforms applied; delegate: through the scheme.
    QColor toRgb(bool delegate) const;
    QRgb rgb() const { return m_rgb; }
    bool isScheme() const { return m_scheme; }
    bool isEmpty() const { return m_empty; }
    // 3 for a scheme colour, 1 for an RGB one.
    int32_t type() const { return m_scheme ? 3 : 1; }
    // The scheme index; -1 when the colour names none.
    int32_t getScheme() const { return m_schemeIndex; }
    QRgb getRgb() const { return m_rgb & 0xFFFFFFu; }
    const QVector<std::pair<int32_t, double>>& transforms() const { return m_transforms; }
    bool operator==(const Color& o) const {
        return m_rgb == o.m_rgb && m_alpha == o.m_alpha && m_scheme == o.m_scheme && m_transforms == o.m_transforms &&
               m_schemeIndex == o.m_schemeIndex && m_empty == o.m_empty;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }

private:
    QRgb m_rgb = 0;
    int32_t m_alpha = 255;  // what the transforms made of the opacity
    bool m_scheme = false;
    int32_t m_schemeIndex = -1;
    bool m_empty = false;
    QVector<std::pair<int32_t, double>> m_transforms;
};

namespace ColorHelper {
inline QRgb RGBApremultiply(QRgb c) { return qPremultiply(c); }
}  // namespace ColorHelper

// An image effect of a blip. Library effects derive from it.
class AbstractEffect {
public:
    virtual ~AbstractEffect() = default;
    virtual int32_t type() const = 0;
    virtual AbstractEffect* clone() const = 0;
    // The effect as the host stores it.
    virtual QVariantMap serialContent() const = 0;
    virtual int32_t query() const { return 0; }
    virtual std::pair<QString, QVariant> parameter() const = 0;
    virtual void touch() {}
    virtual bool equals(const AbstractEffect& other) const = 0;
};

// A blip's effects in order. The host keeps each in its stored form (the
// effect's serialContent with its type under "type").
class Effects {
public:
    virtual ~Effects() = default;
    virtual int32_t count() const = 0;
    // -1 outside 0..count-1.
    virtual int32_t typeAt(int32_t index) const = 0;
    virtual QVariantMap contentAt(int32_t index) const = 0;
    // The first effect of the type; -1 when there is none.
    virtual int32_t findFirst(int32_t type) const = 0;
    // The first effect of the same type is replaced; without one, appended.
    virtual HRESULT replaceFirst(const AbstractEffect& effect) = 0;
    // 0x80070057 outside 0..count-1.
    virtual HRESULT removeAt(int32_t index) = 0;
};

// The picture data of a fill.
class Blip {
public:
    virtual ~Blip() = default;
    virtual bool hasImage() const = 0;
    // Empty without an image.
    virtual QSize imageSize() const = 0;
    virtual bool hasValidSvg() const { return false; }
    // The image's format code; initial when the host cannot tell.
    virtual int32_t imageFormat(int32_t initial) const = 0;
    // Draws the part of the image that src leaves into target (the host's
    // image render). 0x80004005 without an image.
    virtual HRESULT render(zpt::PainterExt* painter, const QRectF& target, const RelativeRectangle& src,
                           const QImageEffects& effects, bool a, bool b, bool c, bool d) const = 0;
    // Lives as long as the blip.
    virtual Effects* effects() = 0;
};

// A shape's picture fill.
class Fill {
public:
    virtual ~Fill() = default;
    virtual RelativeRectangle sourceRectangle() const = 0;
    virtual HRESULT setSourceRectangle(const RelativeRectangle& src) = 0;
    // Null without picture data; lives as long as the fill.
    virtual Blip* mutableBlip() = 0;
};

// What the renderer reads of a picture to draw it.
struct BlipProperty {
    bool substitute = false;  // recolour mode
    QRgb substituteColor = 0;
    bool hasAlpha = false;
    double alpha = 1.0;  // fraction
    bool hasDuotone = false;
    QRgb duotone1 = 0, duotone2 = 0;
    bool hasBrightnessContrast = false;
    double brightness = 0.0, contrast = 0.0;  // -1 .. 1
    bool blackWhite = false;
    int32_t bilevelThreshold = 0;
    bool grayscale = false;
    QImageEffects::RemapTable remap, brushRemap;
    bool hasTransparentColor = false, transparentColorEnabled = false;
    QRgb transparentColor = 0;
    bool effectMode = false;
};

// A path of a visual's geometry; items whose flag is 0 draw nothing.
struct PathItem {
    int32_t flag = 1;
    QPainterPath path;
};

// The host's geometry helper of pictures.
class DrawingFunctionHelperBase {
public:
    virtual ~DrawingFunctionHelperBase() = default;
    // Empty for a blip without an image.
    virtual QSize imageSize(const Blip* blip) const = 0;
    // The rectangle the whole image covers when frame shows it cut by src.
    virtual QRectF pictureBounds(const QSize& image, const RelativeRectangle& src, const QRectF& frame) const = 0;
    // The crop outline and crop frame of a visual, in its own frame at the origin.
    virtual HRESULT cropPathAndRect(ShapeVisual* visual, QPainterPath* path, QRectF* rect) const = 0;
    // The uncropped rectangle of a shape with these bounds and source rectangle.
    virtual HRESULT GetCurShapeOrignRect(const QRectF& bounds, const RelativeRectangle& src, QRectF* out) const = 0;
};
// Null when the host offers none.
DrawingFunctionHelperBase* DrawingFunctionHelperInstance();

// The renderer's picture properties of a visual's blip drawn into rect.
BlipProperty initBlipProp(ShapeVisual* visual, const Blip* blip, const QRectF& rect, const RelativeRectangle& src,
                          bool forDisplay, const QTransform& matrix);

}  // namespace drawing

// The host's reset of a picture's crop: the whole picture shows again.
HRESULT ResetShapeCrop(drawing::AbstractShape* shape);

namespace zpt {
// A painter that draws on the image in its pixels; the caller owns it and
// ends it before reading the image.
std::unique_ptr<PainterExt> createImagePainter(QImage* image);
// Whether the painter applies every fill effect itself (opacity included).
bool supportsAllFillEffects(const PainterExt* painter);
}  // namespace zpt

// The application's recorder of the command its repeat command runs again.
struct IZRepeatRecorder {
    virtual ~IZRepeatRecorder() = default;
    virtual HRESULT record(int32_t kind, const QVariantList& args) = 0;
};
