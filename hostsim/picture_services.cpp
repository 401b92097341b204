// What the picture tools ask of the host: the picture queries of a shape and
// its extension, the visual's crop flags, paths and bounds, the layer's crop
// mode, the resize handles around a picture, the geometry helper, the
// renderer's picture properties and a painter over an image.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "../src/host/auto_test_recorder.h"
#include "../src/host/layer_units.h"
#include "drawing_shape.h"
#include "picture_fill.h"
#include "recording_painter.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_props.h"
#include "shape_ref.h"

namespace hostsim {

namespace {

constexpr int32_t kColorChangeEffect = 11;

}  // namespace

// ---- the layer -------------------------------------------------------------------------------

namespace {

// The host's geometry helper: the whole picture from the frame and the cut.
class PictureGeometry final : public drawing::DrawingFunctionHelperBase {
public:
    QSize imageSize(const drawing::Blip* blip) const override { return blip ? blip->imageSize() : QSize(); }
    QRectF pictureBounds(const QSize&, const drawing::RelativeRectangle& src, const QRectF& frame) const override {
        const double kw = 1.0 - src.left - src.right, kh = 1.0 - src.top - src.bottom;
        if (!(std::fabs(kw) > 1e-9) || !(std::fabs(kh) > 1e-9)) return QRectF();
        const double w = frame.width() / kw, h = frame.height() / kh;
        return QRectF(frame.left() - src.left * w, frame.top() - src.top * h, w, h);
    }
    HRESULT cropPathAndRect(drawing::ShapeVisual* visual, QPainterPath* path, QRectF* rect) const override {
        if (!visual) return status::kInvalidArg;
        const QRectF f(QPointF(0, 0), visual->boundingRect().size());
        if (rect) *rect = f;
        if (path) {
            *path = QPainterPath();
            for (const drawing::PathItem& item : visual->getPaths(f))
                if (item.flag) *path = path->united(item.path);
        }
        return 0;
    }
    HRESULT GetCurShapeOrignRect(const QRectF& bounds, const drawing::RelativeRectangle& src,
                                 QRectF* out) const override {
        if (!out) return status::kPointer;
        *out = pictureBounds(QSize(), src, bounds);
        return out->isEmpty() ? status::kFail : 0;
    }
};

}  // namespace

}  // namespace hostsim

drawing::DrawingFunctionHelperBase* drawing::DrawingFunctionHelperInstance() {
    static hostsim::PictureGeometry helper;
    return &helper;
}

drawing::BlipProperty drawing::initBlipProp(ShapeVisual* visual, const Blip*, const QRectF&, const RelativeRectangle&,
                                            bool, const QTransform&) {
    BlipProperty p;
    drawing::AbstractShape* shape = visual ? visual->shape() : nullptr;
    auto* ds = dynamic_cast<hostsim::DrawingShape*>(shape);
    const hostsim::Shape* s = ds ? ds->ref()->shape() : nullptr;
    if (!s) return p;
    const QVariant alpha = s->props.value(QStringLiteral("alpha"));
    if (alpha.isValid()) p.hasAlpha = true, p.alpha = alpha.toDouble();
    p.grayscale = hostsim::intProp(*s, "gray") != 0;
    const QVariant b = s->props.value(QStringLiteral("brightness")), c = s->props.value(QStringLiteral("contrast"));
    if (b.isValid() || c.isValid()) p.hasBrightnessContrast = true, p.brightness = b.toDouble(), p.contrast = c.toDouble();
    // A colour made transparent is the renderer's colour key.
    const QVariantList effects = s->props.value(QStringLiteral("effects")).toList();
    for (const QVariant& e : effects) {
        const QVariantMap m = e.toMap();
        if (m.value(QStringLiteral("type")).toInt() != hostsim::kColorChangeEffect) continue;
        p.hasTransparentColor = p.transparentColorEnabled = true;
        p.transparentColor = QRgb(m.value(QStringLiteral("from")).toUInt());
        break;
    }
    return p;
}

std::unique_ptr<zpt::PainterExt> zpt::createImagePainter(QImage* image) {
    if (!image || image->isNull()) return nullptr;
    return std::make_unique<hostsim::RecordingPainter>(image, QTransform(), 1.0);
}

// The image render applies alpha itself.
bool zpt::supportsAllFillEffects(const PainterExt*) { return false; }

QPointF autotest::getNearestPointAtFrame(const QRectF& frame, const QPointF& pt, double distance) {
    const QRectF f = frame.normalized();
    const double x = std::clamp(pt.x(), f.left(), f.right()), y = std::clamp(pt.y(), f.top(), f.bottom());
    // The nearest side, then the point moved inwards off the outline.
    const double dl = x - f.left(), dr = f.right() - x, dt = y - f.top(), db = f.bottom() - y;
    const double d = std::min({dl, dr, dt, db});
    const double in = std::min(distance, std::min(f.width(), f.height()) / 2);
    if (d == dl) return QPointF(f.left() + in, y);
    if (d == dr) return QPointF(f.right() - in, y);
    if (d == dt) return QPointF(x, f.top() + in);
    return QPointF(x, f.bottom() - in);
}
