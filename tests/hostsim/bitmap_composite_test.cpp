// A bitmap laid on whole pixels is composited only where it changed since its
// last composite there: after every kind of painting on it, the target holds
// what compositing all of it would give, and a target made anew, another
// place or another composition mode gets all of it again.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <memory>

#include "hostsim/native_bitmap.h"
#include "hostsim/recording_painter.h"

namespace {

using hostsim::ImageBitmap;
using hostsim::RecordingPainter;

constexpr int kWidth = 120, kHeight = 80;
// Layer units to device pixels, as the view maps them (15 units a pixel).
const QTransform kToDevice(1 / 15.0, 0, 0, 1 / 15.0, 0, 0);
const QRect kWindow(0, 0, kWidth * 15, kHeight * 15);

QImage whiteImage() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Composites the bitmap into the target the way the ink's paint does: over
// the view in layer units.
void composite(QImage* target, ImageBitmap* bitmap, int mode = QPainter::CompositionMode_SourceOver) {
    RecordingPainter painter(target, kToDevice, 1 / 15.0);
    if (mode != QPainter::CompositionMode_SourceOver) painter.setCompositionMode(mode);
    painter.drawBitmap(kToDevice.inverted().mapRect(QRectF(0, 0, kWidth, kHeight)), bitmap);
}

// White with all of the bitmap composited once.
QImage wholeComposite(const ImageBitmap& bitmap, int mode = QPainter::CompositionMode_SourceOver) {
    QImage out = whiteImage();
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode(mode));
    p.drawImage(QPoint(0, 0), bitmap.image());
    return out;
}

void paintOn(ImageBitmap& bitmap, const std::function<void(zpt::PainterExt*)>& draw) {
    std::unique_ptr<zpt::PainterExt> painter(bitmap.createPainter());
    painter->setWindow(kWindow);
    draw(painter.get());
}

QPainterPath zigzag() {
    QPainterPath path;
    path.moveTo(150, 900);
    path.lineTo(450, 150);
    path.lineTo(750, 900);
    path.lineTo(1050, 200);
    return path;
}

struct PaintCase {
    const char* name;
    std::function<void(ImageBitmap&)> paint;
    int mode;
};
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

constexpr int kOver = QPainter::CompositionMode_SourceOver;
constexpr int kDarken = QPainter::CompositionMode_Darken;

const PaintCase kPaintCases[] = {
    {"filled path",
     [](ImageBitmap& b) {
         paintOn(b, [](zpt::PainterExt* p) {
             QPainterPath disc;
             disc.addEllipse(QRectF(300, 300, 400, 250));
             p->fillPath(disc, QBrush(QColor(200, 20, 20)));
         });
     },
     kOver},
    {"wide mitred stroke",
     [](ImageBitmap& b) {
         paintOn(b, [](zpt::PainterExt* p) {
             QPen pen(QColor(20, 20, 200), 90);
             pen.setJoinStyle(Qt::SvgMiterJoin);
             pen.setCapStyle(Qt::SquareCap);
             p->strokePath(zigzag(), pen, false);
         });
     },
     kOver},
    {"cosmetic stroke",
     [](ImageBitmap& b) {
         paintOn(b, [](zpt::PainterExt* p) { p->strokePath(zigzag(), QPen(QColor(0, 120, 0, 160), 4), true); });
     },
     kOver},
    {"lines with the painter's pen",
     [](ImageBitmap& b) {
         paintOn(b, [](zpt::PainterExt* p) {
             QPen pen(QColor(90, 0, 90), 120);
             pen.setCapStyle(Qt::SquareCap);
             p->setPen(pen);
             const QLineF lines[] = {{QPointF(600, 600), QPointF(610, 610)}, {QPointF(1500, 100), QPointF(1700, 1100)}};
             p->drawLines(lines, 2);
         });
     },
     kOver},
    {"other drawing",
     [](ImageBitmap& b) {
         paintOn(b, [](zpt::PainterExt* p) {
             p->setPen(QPen(Qt::black, 30));
             p->drawEllipse(QRectF(100, 100, 1500, 900));
         });
     },
     kOver},
    {"two painters",
     [](ImageBitmap& b) {
         paintOn(b, [](zpt::PainterExt* p) { p->strokePath(zigzag(), QPen(Qt::red, 40), false); });
         paintOn(b, [](zpt::PainterExt* p) {
             QPainterPath dot;
             dot.addEllipse(QRectF(1600, 1000, 150, 150));
             p->fillPath(dot, QBrush(Qt::blue));
         });
     },
     kOver},
    {"filled all over", [](ImageBitmap& b) { b.fill(QColor(10, 200, 200, 128)); }, kOver},
    {"darkening",
     [](ImageBitmap& b) {
         paintOn(b, [](zpt::PainterExt* p) { p->strokePath(zigzag(), QPen(QColor(250, 230, 0, 120), 150), false); });
     },
     kDarken},
};

class BitmapComposite : public ::testing::TestWithParam<PaintCase> {};

TEST_P(BitmapComposite, TheTargetGetsEveryChangedPixel) {
    ImageBitmap bitmap(QSize(kWidth, kHeight));
    QImage target = whiteImage();
    composite(&target, &bitmap, GetParam().mode);  // all of it, still empty
    ASSERT_EQ(whiteImage(), target);
    GetParam().paint(bitmap);
    composite(&target, &bitmap, GetParam().mode);
    EXPECT_EQ(wholeComposite(bitmap, GetParam().mode), target);
}

INSTANTIATE_TEST_SUITE_P(Paintings, BitmapComposite, ::testing::ValuesIn(kPaintCases),
                         [](const ::testing::TestParamInfo<PaintCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// What was composited is not composited again; a target made anew, a
// composite elsewhere or in another mode gets all of the bitmap.
TEST(BitmapCompositeTargets, OnlyTheSameTargetPlaceAndModeGetAPart) {
    ImageBitmap bitmap(QSize(kWidth, kHeight));
    paintOn(bitmap, [](zpt::PainterExt* p) {
        QPainterPath disc;
        disc.addEllipse(QRectF(300, 300, 400, 250));
        p->fillPath(disc, QBrush(QColor(200, 20, 20)));
    });
    QImage target = whiteImage();
    composite(&target, &bitmap);
    const QImage once = wholeComposite(bitmap);
    ASSERT_EQ(once, target);
    // Unchanged since: a scribble over the target stays.
    target.fill(Qt::green);
    composite(&target, &bitmap);
    EXPECT_EQ(QColor(Qt::green).rgba(), target.pixel(40, 28));
    // The same image, painted over, in another mode: all of it.
    target.fill(Qt::white);
    composite(&target, &bitmap, kDarken);
    EXPECT_EQ(wholeComposite(bitmap, kDarken), target);
    // The target made anew: all of it.
    target = whiteImage();
    composite(&target, &bitmap, kDarken);
    EXPECT_EQ(wholeComposite(bitmap, kDarken), target);
    // Another target: all of it.
    QImage other = whiteImage();
    composite(&other, &bitmap, kDarken);
    EXPECT_EQ(wholeComposite(bitmap, kDarken), other);
}

}  // namespace
