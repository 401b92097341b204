// The pens' live painting: what each painter draws on the view's painter and
// into its off-screen bitmap, the bitmap's size and covered rectangle, and the
// highlighter's nib sweep.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>

#include "hostsim/hostsim.h"
#include "hostsim/native_bitmap.h"
#include "ink/ink_creator.h"
#include "ink/ink_geometry.h"
#include "ink/pen_painters.h"

namespace {

using drawing::ink::ZInkCreator;

// Calls as one readable line.
std::string text(const QStringList& calls) { return calls.join(QStringLiteral(" | ")).toStdString(); }

// Holds the host, the view image and the creators a test asks for. paint() makes a pen draw and
// bitmapCalls() then reads what has reached that pen's off-screen bitmap, so a test that expects a
// bitmap has to paint first.
class InkPainting : public ::testing::Test {
protected:
    void TearDown() override {
        // The runtime is one shared instance, so a ratio set by one test would otherwise carry
        // over into the next and change its bitmap sizes.
        hostsim::Runtime::instance().devicePixelRatio = 1.0;
        // The creators were given a pointer to host.inkHost, so they are deleted here, while the
        // fixture's members still exist. Deleting a null entry does nothing.
        for (ZInkCreator* c : creators) delete c;
    }
    // The fixture keeps ownership, so a test must not delete the result. It can be null, which the
    // parameterized test asserts against before using it.
    ZInkCreator* creator(int32_t kind) {
        ZInkCreator* c = drawing::ink::createInkCreator(kind, &host.inkHost, nullptr);
        creators.push_back(c);
        return c;
    }
    // One paint on a fresh view painter (100 %: 15 layer units a pixel): what it recorded.
    QStringList paint(ZInkCreator* c) {
        // A new recorder for each call means the returned list belongs to this paint alone, while
        // the pen's bitmap and pending points live on in the creator between paints.
        hostsim::RecordingPainter painter(&view, host.view.layerToDeviceTransform(), 1.0 / 15.0);
        c->painter()->paint(&painter);
        return painter.calls();
    }
    QStringList bitmapCalls(ZInkCreator* c) {
        // A dynamic_cast of null gives null, so a painter without a bitmap yields the placeholder
        // line. The list runs from the bitmap's creation, not from the last paint.
        auto* bitmap = dynamic_cast<hostsim::ImageBitmap*>(c->painter()->bitmap());
        return bitmap ? bitmap->calls() : QStringList{QStringLiteral("no bitmap")};
    }

    hostsim::Host host;
    // At 15 layer units a pixel this image spans 1000 * 15 = 15000 by 800 * 15 = 12000 units, the
    // rectangle that the expected window and copy calls carry.
    QImage view{1000, 800, QImage::Format_ARGB32_Premultiplied};
    std::vector<ZInkCreator*> creators;
};

// ---- each pen's first paints ---------------------------------------------------------------

struct PenCase {
    const char* name;
    // 0 is the ballpoint, 1 the watercolour pen, 2 the highlighter, 3 the line, 4 the wave and 5
    // the rectangle. In the table 0 to 2 go through a bitmap, while 3 to 5 draw straight on the
    // view.
    int32_t kind;
    // The stroke so far: the press, then the moves.
    QVector<QPoint> stroke;
    QStringList view;    // what the paint drew on the view
    QStringList bitmap;  // what is in the bitmap after it
};

// The number after @ is the alpha. A new bitmap starts fully transparent, so copying it leaves the
// view visible wherever the pen has not drawn.
const QString kFill = QStringLiteral("fill #000000@0");
const QString kWindow = QStringLiteral("setWindow 0,0,15000,12000");
const QString kCopy = QStringLiteral("drawBitmap 0,0,15000,12000 1000x800");
// 16 is QPainter::CompositionMode_Darken. It is set on the view before the copy, so the darkening
// happens between the stroke and the page, not inside the bitmap.
const QString kDarken = QStringLiteral("setCompositionMode 16");

// The highlighter's boxes follow from a nib of about 50 by 200 centred on the point: 1000 - 25 =
// 975 and 2000 - 100 = 1900. Moving down by 1000 makes the height 1000 + 200 = 1200, and moving
// right by 1000 makes the width 1050. The number after fillPath counts path elements: 5 for one
// closed rectangle, 20 for four quadrilaterals.
const PenCase kPenCases[] = {
    {"ballpoint draws its segment with the pen width in layer units", 0, {{1000, 2000}, {1000, 3000}},
     {kCopy},
     {kFill, kWindow, QStringLiteral("setPen #000000 10 cap=round"),
      QStringLiteral("drawPolyline 1000,2000 1000,3000")}},
    {"watercolour draws at 58", 1, {{1000, 2000}, {1000, 3000}},
     {kCopy},
     {kFill, kWindow, QStringLiteral("setPen #000000 58 cap=round"),
      QStringLiteral("drawPolyline 1000,2000 1000,3000")}},
    {"highlighter's one pending point fills the nib and darkens", 2, {{1000, 2000}},
     {kDarken, kCopy},
     {kFill, kWindow, QStringLiteral("setRenderHints 0x1 on"),
      QStringLiteral("fillPath 5 975,1900,50,200 #000000")}},
    {"highlighter's vertical move is one tall rectangle", 2, {{1000, 2000}, {1000, 3000}},
     {kDarken, kCopy},
     {kFill, kWindow, QStringLiteral("setRenderHints 0x1 on"),
      QStringLiteral("fillPath 5 975,1900,50,1200 #000000")}},
    {"highlighter's diagonal move is four quadrilaterals", 2, {{1000, 2000}, {2000, 3000}},
     {kDarken, kCopy},
     {kFill, kWindow, QStringLiteral("setRenderHints 0x1 on"),
      QStringLiteral("fillPath 20 975,1900,1050,1200 #000000")}},
    {"the line pen draws one line, no bitmap", 3, {{1000, 2000}, {1500, 2500}, {3000, 2000}},
     {QStringLiteral("setPen #000000 10 cap=round join=svgmiter"), QStringLiteral("setRenderHints 0x1 on"),
      QStringLiteral("drawLines 1000,2000,3000,2000")},
     {QStringLiteral("no bitmap")}},
    {"the wave pen strokes its path", 4, {{1000, 2000}, {1130, 2000}},
     {QStringLiteral("setPen #000000 10 cap=round join=svgmiter"), QStringLiteral("setRenderHints 0x1 on"),
      QStringLiteral("strokePath 4 1000,2000,120,50 #000000 10 cap=round join=svgmiter cosmetic")},
     {QStringLiteral("no bitmap")}},
    {"the rectangle pen draws one rectangle from the first to the last point", 5,
     {{1000, 2000}, {2000, 2200}, {3000, 2500}},
     {QStringLiteral("setPen #000000 10 cap=round join=svgmiter"), QStringLiteral("setRenderHints 0x1 on"),
      QStringLiteral("drawRects 1000,2000,2000,500")},
     {QStringLiteral("no bitmap")}},
};

class PenPainting : public InkPainting, public ::testing::WithParamInterface<PenCase> {};

TEST_P(PenPainting, DrawsItsStrokeAsThePenDoes) {
    const PenCase& c = GetParam();
    ZInkCreator* pen = creator(c.kind);
    ASSERT_TRUE(pen);
    pen->beginStroke(c.stroke[0].x(), c.stroke[0].y(), -1.0);
    // Starting at 1 leaves a one-point stroke as a press without a move, which is how the
    // highlighter's single dab is reached.
    for (int i = 1; i < c.stroke.size(); ++i) pen->moveStroke(c.stroke[i].x(), c.stroke[i].y(), -1.0);
    EXPECT_EQ(text(paint(pen)), text(c.view));
    // Read after the paint above, because painting is what creates the bitmap and empties the
    // pending points into it.
    EXPECT_EQ(text(bitmapCalls(pen)), text(c.bitmap));
    // What the free-hand painters drew waits no more.
    if (!drawing::ink::pen::isShapeKind(c.kind)) EXPECT_EQ(pen->painter()->pendingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pens, PenPainting, ::testing::ValuesIn(kPenCases),
                         [](const ::testing::TestParamInfo<PenCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must stay unique after the replacement. The cast
                             // matters because isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// ---- the bitmap ------------------------------------------------------------------------------

TEST_F(InkPainting, APaintWithoutPendingPointsOnlyCopiesTheBitmap) {
    // One pen that copies plainly and one that sets the darken mode first, since the mode has to
    // be set again on a repaint that adds nothing to the bitmap.
    for (int32_t kind : {0, 2}) {
        ZInkCreator* pen = creator(kind);
        pen->beginStroke(1000, 2000, -1.0);
        pen->moveStroke(1000, 3000, -1.0);
        paint(pen);
        // The bitmap's call list keeps growing, so an unchanged length after the second paint
        // proves that no segment was drawn again. Drawing twice would make semi-transparent ink
        // denser.
        const int drawn = bitmapCalls(pen).size();
        const QStringList again = paint(pen);
        EXPECT_EQ(again, kind == 2 ? QStringList({kDarken, kCopy}) : QStringList({kCopy})) << kind;
        EXPECT_EQ(bitmapCalls(pen).size(), drawn) << "nothing drawn twice";
    }
}

TEST_F(InkPainting, EachNewSegmentIsDrawnOnceAndTheBitmapLastsTheStroke) {
    ZInkCreator* pen = creator(0);
    pen->beginStroke(1000, 2000, -1.0);
    pen->moveStroke(1000, 3000, -1.0);
    paint(pen);
    zpt::NativeBitmap* first = pen->painter()->bitmap();
    pen->moveStroke(2000, 3000, -1.0);
    paint(pen);
    EXPECT_EQ(pen->painter()->bitmap(), first);
    // The first paint left four calls: fill, window, pen and polyline. What follows has no second
    // fill, which would have wiped the earlier segment, and the new polyline starts at 1000,3000,
    // the end of the previous one, so the stroke has no gap.
    EXPECT_EQ(bitmapCalls(pen).mid(4), QStringList({kWindow, QStringLiteral("setPen #000000 10 cap=round"),
                                                    QStringLiteral("drawPolyline 1000,3000 2000,3000")}));
    // A new stroke starts on a new bitmap.
    pen->beginStroke(500, 500, -1.0);
    EXPECT_EQ(pen->painter()->bitmap(), nullptr);
}

TEST_F(InkPainting, TheBitmapHasTheDevicesFullPixelSizeAndCoversItsLogicalArea) {
    struct Case {
        double ratio;
        QSize bitmap;
        QRectF covered;
    };
    // The bitmap is the view's size times the ratio, and the covered area is that size times 15
    // units. For 1.5 this gives 1000 * 1.5 = 1500 pixels and 1500 * 15 = 22500 units across.
    const Case cases[] = {
        {1.0, {1000, 800}, {0, 0, 15000, 12000}},
        {1.5, {1500, 1200}, {0, 0, 22500, 18000}},
        {2.25, {2250, 1800}, {0, 0, 33750, 27000}},
    };
    for (const Case& c : cases) {
        hostsim::Runtime::instance().devicePixelRatio = c.ratio;
        ZInkCreator* pen = creator(1);
        pen->beginStroke(1000, 2000, -1.0);
        hostsim::RecordingPainter painter(&view, host.view.layerToDeviceTransform(), 1.0 / 15.0);
        pen->painter()->ensureBuffer(&painter);
        ASSERT_TRUE(pen->painter()->bitmap()) << c.ratio;
        EXPECT_EQ(pen->painter()->bitmap()->size(), c.bitmap) << c.ratio;
        EXPECT_EQ(pen->painter()->bufferRect(&painter), c.covered) << c.ratio;
        // An existing bitmap stays whatever the ratio becomes.
        hostsim::Runtime::instance().devicePixelRatio = c.ratio * 2;
        pen->painter()->ensureBuffer(&painter);
        EXPECT_EQ(pen->painter()->bitmap()->size(), c.bitmap) << c.ratio;
    }
}

TEST_F(InkPainting, TheCoveredRectangleFollowsTheViewsTransform) {
    ZInkCreator* pen = creator(0);
    host.view.zoomPercent = 200;
    hostsim::RecordingPainter painter(&view, host.view.layerToDeviceTransform(), 2.0 / 15.0);
    // At 200 % a pixel is 7.5 layer units, so the 1000 by 800 image covers 7500 by 6000. No stroke
    // or bitmap is needed to ask for the rectangle.
    const QRectF r = pen->painter()->bufferRect(&painter);
    EXPECT_EQ(r.size(), QSizeF(7500, 6000));
    EXPECT_EQ(r, host.view.layerToDeviceTransform().inverted().mapRect(QRectF(0, 0, 1000, 800)));
}

TEST_F(InkPainting, WithoutADeviceNoBitmapIsMadeAndTheSegmentsWait) {
    ZInkCreator* pen = creator(0);
    pen->beginStroke(1000, 2000, -1.0);
    pen->moveStroke(1000, 3000, -1.0);
    hostsim::RecordingPainter painter(nullptr, QTransform(), 1.0);
    pen->painter()->paint(&painter);
    EXPECT_EQ(pen->painter()->bitmap(), nullptr);
    EXPECT_TRUE(painter.calls().isEmpty());
    // Both the press and the move are still pending, so a later paint with a real device can draw
    // them.
    EXPECT_EQ(pen->painter()->pendingCount(), 2);
}

TEST_F(InkPainting, NothingIsDrawnBeforeTheStrokeHasAPoint) {
    for (int32_t kind : {0, 2}) {
        ZInkCreator* pen = creator(kind);
        // No beginStroke has run, so even the highlighter's composition mode must not reach the
        // view.
        EXPECT_TRUE(paint(pen).isEmpty()) << kind;
        EXPECT_EQ(pen->painter()->bitmap(), nullptr) << kind;
    }
}

TEST_F(InkPainting, TheHighlighterKeepsThePensAlpha) {
    ZInkCreator* pen = creator(2);
    pen->setColor(QColor(0x20, 0x40, 0x60, 0x80));
    pen->beginStroke(1000, 2000, -1.0);
    paint(pen);
    // 0x80 is 128, the alpha after the @. The colour is set before the stroke begins and goes into
    // the bitmap with its alpha intact.
    EXPECT_EQ(bitmapCalls(pen).last(), QStringLiteral("fillPath 5 975,1900,50,200 #204060@128"));
}

// ---- the nib sweep ----------------------------------------------------------------------------

using Nib = drawing::ink::ZNiteWriterInkPainter;

QVector<QPolygonF> polygons(const QPainterPath& path) { return path.toSubpathPolygons().toVector(); }

// Repeats the first point at the end, because the polygons taken from a closed subpath end where
// they start and the comparison is point by point.
QPolygonF closed(std::initializer_list<QPointF> pts) {
    QPolygonF p(pts);
    p << p.first();
    return p;
}

TEST(NibSweep, ADabIsTheNibRectangleCentredOnThePoint) {
    QPainterPath path;
    drawing::ink::addNibSweep(path, {1000, 2000}, {1000, 2000}, Nib::kNibWidth, Nib::kNibHeight);
    const QRectF nib(1000 - Nib::kNibWidth / 2, 2000 - Nib::kNibHeight / 2, Nib::kNibWidth, Nib::kNibHeight);
    ASSERT_EQ(polygons(path).size(), 1);
    EXPECT_EQ(polygons(path)[0].boundingRect(), nib);
    // The exact nib size is slightly off the whole numbers 50 and 200 that the recorded calls show
    // in the painting tests.
    EXPECT_DOUBLE_EQ(nib.width(), 49.99748031496063);
    EXPECT_DOUBLE_EQ(nib.height(), 200.0012598425197);
}

TEST(NibSweep, AStraightMoveIsOneRectangleEitherWay) {
    // Each span is the box around both nib positions. From (10,20) to (10,80) with a 10 by 20 nib,
    // x runs from 5 to 15 and y from 10 to 90, giving 5,10,10,80. Swapping the ends must give the
    // same box.
    for (const auto& [p, q, span] :
         {std::tuple<QPointF, QPointF, QRectF>{{10, 20}, {10, 80}, {5, 10, 10, 80}},
          {{10, 80}, {10, 20}, {5, 10, 10, 80}},
          {{10, 20}, {70, 20}, {5, 10, 70, 20}},
          {{70, 20}, {10, 20}, {5, 10, 70, 20}}}) {
        QPainterPath path;
        drawing::ink::addNibSweep(path, p, q, 10, 20);
        ASSERT_EQ(polygons(path).size(), 1);
        EXPECT_EQ(polygons(path)[0].boundingRect(), span);
    }
}

TEST(NibSweep, ADiagonalMoveIsTheFourEdgeQuadrilateralsLeftRightTopBottom) {
    QPainterPath path;
    // Up and to the right: the left rectangle is the lower one.
    drawing::ink::addNibSweep(path, {10, 100}, {50, 20}, 10, 20);
    const QVector<QPolygonF> quads = polygons(path);
    // The nib rectangles at the two ends: 10 - 5 = 5 and 100 - 10 = 90 for the start, 50 - 5 = 45
    // and 20 - 10 = 10 for the end.
    const QRectF p(5, 90, 10, 20), q(45, 10, 10, 20);
    // The comparison is exact, so the order of the quadrilaterals and of the corners within them
    // counts. Here the left and right ones start at p, the top and bottom ones at q.
    const QVector<QPolygonF> expected{
        closed({p.topLeft(), q.topLeft(), q.bottomLeft(), p.bottomLeft()}),
        closed({p.topRight(), q.topRight(), q.bottomRight(), p.bottomRight()}),
        closed({q.topLeft(), q.topRight(), p.topRight(), p.topLeft()}),
        closed({q.bottomLeft(), q.bottomRight(), p.bottomRight(), p.bottomLeft()}),
    };
    EXPECT_EQ(quads, expected);
}

}  // namespace
