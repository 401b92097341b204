/*
 * Turns a shape's stored properties into a cropped image, draws it, and edits the shape's crop and
 * effect list. One object plays fill, blip and effects, and it holds no picture state of its own:
 * each call looks the shape up again through the ShapeRef, with readShape() to look and shape() to
 * change. Drawing runs from imageOf through croppedImage to the painter, using the crop and
 * effects the caller passes rather than the stored ones. Decoded images are shared between shapes
 * through a cache in imageOf.
 */
#include "picture_fill.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>

#include "../src/host/layer_units.h"
#include "host.h"
#include "recording_painter.h"
#include "runtime.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"

namespace hostsim {

namespace {

const QString kImage = QStringLiteral("image");
const QString kEffects = QStringLiteral("effects");
const QString kType = QStringLiteral("type");
// The order left, top, right, bottom is relied on by index in sourceOf and setSourceRectangle.
const char* const kSourceKeys[4] = {"srcl", "srct", "srcr", "srcb"};

// Four quadrants of plain colours, so that a pick knows what it should find.
QImage generated(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    const QRgb colours[4] = {qRgb(200, 40, 40), qRgb(40, 160, 60), qRgb(40, 70, 200), qRgb(230, 200, 40)};
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // The right half adds 1 and the lower half adds 2 to the colour index. An odd size gives
        // the extra pixel to the right or lower half: at width 5, columns 0 and 1 are left, 2 to 4
        // right.
        for (int x = 0; x < w; ++x) line[x] = colours[(x >= w / 2 ? 1 : 0) + (y >= h / 2 ? 2 : 0)];
    }
    return img;
}

// A missing property reads as 0, which is why setSourceRectangle can remove a zero instead of
// storing it.
double propDouble(const Shape& s, const char* key) {
    return s.props.value(QLatin1String(key)).toDouble();
}

}  // namespace

QImage PictureFill::imageOf(const Shape& s) {
    const QString value = s.props.value(kImage).toString();
    if (value.isEmpty() || value == QLatin1String("none")) return QImage();
    // Keyed by the property text and kept for the life of the process. Null results are stored as
    // well, so a file is looked up once, and a later change on disk does not show under the same
    // name.
    static QHash<QString, QImage> cache;
    auto it = cache.constFind(value);
    if (it != cache.constEnd()) return *it;
    QImage img;
    const QStringList wh = value.split(QLatin1Char('x'));
    bool okW = false, okH = false;
    // Only two whole numbers around a single x count as a size: "640x480" is generated, while
    // "box.png" splits into "bo" and ".png", fails to parse and is looked up as a file. So is a
    // size beyond 4096 either way.
    const int w = wh.size() == 2 ? wh[0].toInt(&okW) : 0, h = wh.size() == 2 ? wh[1].toInt(&okH) : 0;
    // Generated images are kept small: the render scales them anyway.
    if (okW && okH && w > 0 && h > 0 && w <= 4096 && h <= 4096)
        img = generated(w, h);
    else if (const QString path = Runtime::instance().mediaPath(value); QFileInfo(path).isFile())
        img = QImage(path).convertToFormat(QImage::Format_ARGB32);
    cache.insert(value, img);
    return img;
}

drawing::RelativeRectangle PictureFill::sourceOf(const Shape& s) {
    drawing::RelativeRectangle r;
    r.left = propDouble(s, kSourceKeys[0]);
    r.top = propDouble(s, kSourceKeys[1]);
    r.right = propDouble(s, kSourceKeys[2]);
    r.bottom = propDouble(s, kSourceKeys[3]);
    return r;
}

// Works in fractions of the image size. A 200 pixel wide image with left and right at 0.25 keeps x
// 50 to 150; a left of -0.1 counts as 0 here.
QImage PictureFill::croppedImage(const QImage& image, const drawing::RelativeRectangle& src) {
    if (image.isNull()) return QImage();
    const double w = image.width(), h = image.height();
    // Negative fractions are empty margins: the image part stays whole there.
    const QRectF part(w * qMax(0.0, src.left), h * qMax(0.0, src.top),
                      w * (1.0 - qMax(0.0, src.left) - qMax(0.0, src.right)),
                      h * (1.0 - qMax(0.0, src.top) - qMax(0.0, src.bottom)));
    // Rounding goes outwards to whole pixels, so a partly covered pixel is kept; the intersection
    // then holds the result inside the image.
    const QRect r = part.toAlignedRect().intersected(image.rect());
    return r.isEmpty() ? QImage() : image.copy(r);
}

drawing::RelativeRectangle PictureFill::sourceRectangle() const {
    const Shape* s = m_ref->readShape();
    return s ? sourceOf(*s) : drawing::RelativeRectangle();
}

HRESULT PictureFill::setSourceRectangle(const drawing::RelativeRectangle& src) {
    Shape* s = m_ref->shape();
    if (!s) return status::kFail;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("setSourceRectangle"))) return status::kFail;
    const double v[4] = {src.left, src.top, src.right, src.bottom};
    for (int i = 0; i < 4; ++i) {
        // A zero side is stored as no property, so a crop set back to zero leaves the same
        // properties as a picture that never had one.
        if (v[i] == 0.0)
            s->props.remove(QLatin1String(kSourceKeys[i]));
        else
            s->props.insert(QLatin1String(kSourceKeys[i]), v[i]);
    }
    return 0;
}

bool PictureFill::hasImage() const {
    const Shape* s = m_ref->readShape();
    return s && !imageOf(*s).isNull();
}

QSize PictureFill::imageSize() const {
    const Shape* s = m_ref->readShape();
    return s ? imageOf(*s).size() : QSize();
}

// The caller's initial value comes back when the shape is gone, and is also the default for the
// property lookup.
int32_t PictureFill::imageFormat(int32_t initial) const {
    const Shape* s = m_ref->readShape();
    return s ? intProp(*s, "imageformat", initial) : initial;
}

// The src and effects arguments decide the result; the shape's stored crop and effect list are not
// consulted. The four flags are ignored. A missing painter or shape is an invalid argument, while
// an image that is null after cropping is a failure, and neither reaches the log.
HRESULT PictureFill::render(zpt::PainterExt* painter, const QRectF& target, const drawing::RelativeRectangle& src,
                            const QImageEffects& effects, bool, bool, bool, bool) const {
    const Shape* s = m_ref->readShape();
    if (!painter || !s) return status::kInvalidArg;
    QImage img = croppedImage(imageOf(*s), src);
    if (img.isNull()) return status::kFail;
    // Alpha and grey are applied; the other effects are only recorded.
    if (effects.gray()) img = img.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
    // Collects the effects that are not drawn, leaving out neutral values (brightness 0, contrast
    // 1). Brightness 0.5 with mode 2 logs "brightness=0.5 mode=2" after the shape's name; with
    // nothing to list, trimmed() drops the trailing space.
    QStringList rest;
    if (effects.hasColorKey())
        rest << QStringLiteral("key=%1/%2").arg(effects.colorKey(), 8, 16, QLatin1Char('0')).arg(effects.colorKeyTolerance());
    if (effects.brightness() != 0.0f) rest << QStringLiteral("brightness=%1").arg(double(effects.brightness()));
    if (effects.contrast() != 1.0f) rest << QStringLiteral("contrast=%1").arg(double(effects.contrast()));
    if (effects.hasDuotone() && !effects.gray()) rest << QStringLiteral("duotone");
    if (effects.hasSubstituteColor()) rest << QStringLiteral("substitute");
    if (effects.hasBilevel()) rest << QStringLiteral("bilevel");
    if (effects.effectMode()) rest << QStringLiteral("mode=%1").arg(effects.effectMode());
    m_ref->host()->log.add(QStringLiteral("render-image %1 %2").arg(s->name, rest.join(QLatin1Char(' '))).trimmed());
    if (effects.hasAlpha() && effects.alpha() < 255) {
        // The save and restore keep the opacity from reaching later drawing on the same painter.
        // An alpha of 51 draws at 0.2; 255 needs no opacity and takes the plain branch.
        painter->save();
        painter->setOpacity(effects.alpha() / 255.0);
        painter->drawImage(target, img);
        painter->restore();
    } else {
        painter->drawImage(target, img);
    }
    return 0;
}

// Returns a copy of the list, so edits must be written back to the property, as replaceFirst and
// removeAt do.
QVariantList PictureFill::_effects() const {
    const Shape* s = m_ref->readShape();
    return s ? s->props.value(kEffects).toList() : QVariantList();
}

int32_t PictureFill::count() const { return int32_t(_effects().size()); }

int32_t PictureFill::typeAt(int32_t index) const {
    const QVariantList list = _effects();
    if (index < 0 || index >= list.size()) return -1;
    return list[index].toMap().value(kType).toInt();
}

QVariantMap PictureFill::contentAt(int32_t index) const {
    const QVariantList list = _effects();
    if (index < 0 || index >= list.size()) return {};
    return list[index].toMap();
}

int32_t PictureFill::findFirst(int32_t type) const {
    const QVariantList list = _effects();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].toMap().value(kType).toInt() == type) return i;
    return -1;
}

// Overwrites the first effect of the same type in place, or appends when there is none. With types
// 3, 5, 5 stored, a new 5 changes index 1 only, and a 7 goes to index 3.
HRESULT PictureFill::replaceFirst(const drawing::AbstractEffect& effect) {
    Shape* s = m_ref->shape();
    if (!s) return status::kFail;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("replaceEffect"))) return status::kFail;
    QVariantMap stored = effect.serialContent();
    // Inserted after the effect's own content, so this type wins over an entry of the same key;
    // findFirst and typeAt depend on it.
    stored.insert(kType, effect.type());
    QVariantList list = s->props.value(kEffects).toList();
    const int at = findFirst(effect.type());
    if (at >= 0)
        list[at] = stored;
    else
        list.append(stored);
    s->props.insert(kEffects, list);
    return 0;
}

// Later effects move down by one, so indexes a caller took before the removal no longer match.
HRESULT PictureFill::removeAt(int32_t index) {
    Shape* s = m_ref->shape();
    if (!s) return status::kFail;
    QVariantList list = s->props.value(kEffects).toList();
    if (index < 0 || index >= list.size()) return status::kInvalidArg;
    if (m_ref->host()->faults.shouldFail(QStringLiteral("removeEffect"))) return status::kFail;
    list.removeAt(index);
    // An empty list is stored as no property, the same state as a picture that never had effects.
    if (list.isEmpty())
        s->props.remove(kEffects);
    else
        s->props.insert(kEffects, list);
    return 0;
}

}  // namespace hostsim
