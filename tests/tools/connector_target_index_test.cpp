// The connector targets' searches once their sites are loaded (answered from
// an index of the targets' frames and reaches) against a plain walk over the
// targets, on pages of ordinary, turned, flipped, stacked, giant and far-off shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>

#include <QPainterPath>

#include "host/visual.h"
#include "hostsim/hostsim.h"
#include "support/shape_host_test.h"
#include "tools/connector_target.h"
#include "tools/connector_target_grid.h"
#include "tools/connector_target_list.h"

using namespace hostsim;

namespace {

// Sets two answers side by side: that of the loaded list and that of a plain walk over the same
// targets by their own frames and sites. The walk is the measure, so it must stay free of the
// list's searches.
class ConnectorTargetIndex : public support::ShapeHostTest {
protected:
    void load() {
        oldapi::VuxShapeRange* all = nullptr;
        ASSERT_EQ(0, host.shapeFactory.Range(QVariant(), &all));
        ASSERT_EQ(0, targets.collect(all));
        all->Release();
        targets.loadSites();
    }
    // What the searches answer by walking every target in order.
    bool walkedHit(const QPoint& pt) const {
        for (size_t i = 0; i < targets.size(); ++i)
            if (targets.at(i)->isNearSite(pt)) return true;
        return false;
    }
    ConnectorTarget* walkedTargetAt(const QPoint& pt) const {
        for (size_t i = 0; i < targets.size(); ++i)
            if (targets.at(i)->frame().contains(pt)) return targets.at(i);
        return nullptr;
    }
    // Every probe answered as the walk answers it; how many probes hit a site.
    int expectSameAnswers(const std::vector<QPoint>& probes) {
        // The count lets the caller make sure that some probes came near a site, since two
        // searches that miss everywhere agree as well.
        int hits = 0;
        for (const QPoint& pt : probes) {
            const bool hit = walkedHit(pt);
            hits += hit;
            EXPECT_EQ(hit, targets.hit(pt)) << pt.x() << "," << pt.y();
            EXPECT_EQ(walkedTargetAt(pt), targets.targetAt(pt)) << pt.x() << "," << pt.y();
        }
        return hits;
    }
    // Probes on and around every site and frame corner, and at random.
    std::vector<QPoint> probesAround(std::mt19937& rng, QRect area, int random) const {
        std::vector<QPoint> probes;
        const double range = ConnectorTarget::snapRange();
        for (size_t i = 0; i < targets.size(); ++i) {
            const ConnectorTarget* t = targets.at(i);
            for (int s = 0; s < t->siteCount(); ++s) {
                const QPointF p = t->sitePoint(s);
                // The steps lie on both sides of the limit: at 96 dpi the range is 180, giving 0,
                // 179, 180 and 181. The three directions have length 1, so (0.6, 0.8) at 180 is an
                // offset of (108, 144).
                for (double d : {0.0, range - 1, range, range + 1})
                    for (QPointF dir : {QPointF(1, 0), QPointF(0, -1), QPointF(0.6, 0.8)})
                        probes.push_back((p + dir * d).toPoint());
            }
            const QRect f = t->frame();
            // A QRect's corners are its last points inside: a frame that starts at 1000 and is
            // 1000 wide ends at 1999, so one step outward from the bottom right is already off it.
            for (QPoint c : {f.topLeft(), f.bottomRight(), f.topRight(), f.bottomLeft()})
                for (QPoint d : {QPoint(0, 0), QPoint(1, 1), QPoint(-1, -1)}) probes.push_back(c + d);
        }
        std::uniform_int_distribution<int> x(area.left(), area.right()), y(area.top(), area.bottom());
        for (int i = 0; i < random; ++i) probes.push_back(QPoint(x(rng), y(rng)));
        return probes;
    }

    ConnectorTargetList targets;
};

struct Page {
    const char* name;
    int shapes;
    double extent;  // the page's side
    bool giants, farOff, turned;
};

// GoogleTest finds this by argument-dependent lookup in Page's namespace and prints the name in
// place of the struct's bytes.
void PrintTo(const Page& page, std::ostream* os) { *os << page.name; }

class ConnectorTargetPages : public ConnectorTargetIndex, public ::testing::WithParamInterface<Page> {};

TEST_P(ConnectorTargetPages, TheSearchesAnswerAsTheWalk) {
    const Page& c = GetParam();
    // A fixed seed gives the same page on each run of a build, so a failing probe can be repeated.
    // The probes have a generator of their own, and their numbers do not depend on how many the
    // page used.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(0, c.extent), size(200, 1500), unit(0, 1);
    for (int i = 0; i < c.shapes; ++i) {
        Shape s = shapeOf(unit(rng) < 0.25 ? shapetype::kEllipse : shapetype::kRect,
                          QRectF(std::round(pos(rng)), std::round(pos(rng)), std::round(size(rng)), std::round(size(rng))));
        if (c.turned) {
            s.rot = std::round(unit(rng) * 360);
            s.flipH = unit(rng) < 0.3;
            s.flipV = unit(rng) < 0.3;
        }
        // Each tenth shape, from the first on, covers the page with 500 to spare, so a point there
        // lies in many frames at once and the first listed must win.
        if (c.giants && i % 10 == 0) s.frame = QRectF(-500, -500, c.extent + 1000, c.extent + 1000);
        add(s);
    }
    // One shape two million units off stretches the bounds of the page far beyond its other
    // shapes, which lie around a square of 15000.
    if (c.farOff) add(shapetype::kRect, QRectF(2.0e6, -1.5e6, 800, 600));
    load();
    ASSERT_GT(targets.size(), 0u);
    std::mt19937 probe(11);
    const int extent = int(c.extent);
    EXPECT_GT(expectSameAnswers(probesAround(probe, QRect(-2000, -2000, extent + 4000, extent + 4000), 2000)), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, ConnectorTargetPages,
                         ::testing::Values(Page{"OneShape", 1, 3000, false, false, false},
                                           Page{"Sparse", 60, 60000, false, false, false},
                                           Page{"Crowded", 300, 8000, false, false, true},
                                           Page{"TurnedAndFlipped", 150, 20000, false, false, true},
                                           Page{"PageSizedAmongSmall", 120, 20000, true, false, false},
                                           Page{"OneFarOff", 80, 15000, false, true, true}),
                         [](const ::testing::TestParamInfo<Page>& info) { return std::string(info.param.name); });

TEST_F(ConnectorTargetIndex, ATargetListedAgainAfterTheLoadIsFoundByTheWalk) {
    add(shapetype::kRect, QRectF(1000, 1000, 1000, 1000));
    load();
    ASSERT_TRUE(targets.hit({1500, 1000}));
    // Collected again without a load: frames and sites are not read yet, and
    // the index of the first load must not answer for them.
    const int later = add(shapetype::kRect, QRectF(5000, 5000, 1000, 1000));
    oldapi::VuxShapeRange* all = nullptr;
    ASSERT_EQ(0, host.shapeFactory.Range(QVariant(), &all));
    ASSERT_EQ(0, targets.collect(all));
    all->Release();
    // The first target was loaded and is still listed, so it answers at its top site (1500, 1000);
    // the new shape's top site (5500, 5000) is unknown until loadSites() runs again.
    EXPECT_TRUE(targets.hit({1500, 1000}));
    EXPECT_FALSE(targets.hit({5500, 5000}));
    targets.loadSites();
    EXPECT_TRUE(targets.hit({5500, 5000}));
    ASSERT_NE(nullptr, targets.targetAt({5500, 5500}));
    EXPECT_EQ(targets.byId(later), targets.targetAt({5500, 5500}));
}

// Ids looked up as the walk finds them: the first target of an id, whatever
// the order of the ids on the page, and none for an id not listed.
TEST_F(ConnectorTargetIndex, AnIdFindsItsFirstTargetAsTheWalkDoes) {
    for (int i = 0; i < 30; ++i) add(shapetype::kRect, QRectF(i * 700.0, 500, 500, 400));
    QVector<Shape>& shapes = host.model.shapes.edit();
    // Leaves the ids neither rising nor falling in page order, so that a lookup which takes them
    // to be sorted would miss some.
    std::reverse(shapes.begin(), shapes.end());
    std::swap(shapes[3], shapes[17]);
    load();
    // Listed again: every id now has two targets.
    oldapi::VuxShapeRange* all = nullptr;
    // collect() adds to the list, so the 30 shapes stand in it twice, and the first of the two
    // must be found.
    ASSERT_EQ(0, host.shapeFactory.Range(QVariant(), &all));
    ASSERT_EQ(0, targets.collect(all));
    all->Release();
    targets.loadSites();
    ASSERT_EQ(60u, targets.size());
    std::vector<int32_t> ids;
    for (size_t i = 0; i < targets.size(); ++i) {
        int32_t id = 0;
        ASSERT_EQ(0, targets.at(i)->shape()->get_ID(id));
        ids.push_back(id);
    }
    for (const Shape& s : host.model.shapes) {
        const size_t first = size_t(std::find(ids.begin(), ids.end(), s.id) - ids.begin());
        ASSERT_LT(first, targets.size());
        EXPECT_EQ(targets.at(first), targets.byId(s.id)) << s.id;
    }
    EXPECT_EQ(nullptr, targets.byId(0));
    EXPECT_EQ(nullptr, targets.byId(*std::max_element(ids.begin(), ids.end()) + 1));
}

TEST_F(ConnectorTargetIndex, AFrameIsTheBoundsOfTheShapesOutlineTurnedIntoTheLayer) {
    struct Turn { double rot; bool flipH, flipV; };
    // Turned by 90 about its centre (2000, 1500), the first box, 2000 by 1000, has its bounds at
    // (1500, 500) with 1000 by 2000; at 17 or 133.3 they grow to take in the slanted corners.
    const Turn turns[] = {{0, false, false}, {17, false, false}, {45, true, false}, {90, false, true},
                          {133.3, true, true}, {180, false, false}, {270, true, false}, {359.5, false, true}};
    // Next to the plain box are one with fractions and a negative corner, one without width and
    // one that is a single point.
    const QRectF frames[] = {{1000, 1000, 2000, 1000}, {-333.5, 120.25, 777.75, 91.5}, {5000, 5000, 0, 700},
                             {4000, 4000, 0, 0}};
    for (const Turn& turn : turns)
        for (const QRectF& frame : frames) {
            Shape s = shapeOf(shapetype::kRect, frame);
            s.rot = turn.rot;
            s.flipH = turn.flipH;
            s.flipV = turn.flipV;
            oldapi::VuxShape* shape = host.shapeRef(add(s));
            ConnectorTarget target(shape);
            ASSERT_EQ(0, target.loadSites());
            // What the outline of the shape's own box gives through a painter path.
            zv_comptr<IVuxShapeEx> ex;
            ASSERT_EQ(0, shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid()));
            QRect rect;
            QTransform t;
            ASSERT_EQ(0, ex->GetShapeRect(rect));
            ASSERT_EQ(0, ex->GetTransform(t));
            QPainterPath outline;
            // The transform takes the box from its own origin into the layer, so the box is moved
            // to (0, 0) first; mapped where it lies, its position would count twice.
            outline.addRect(QRectF(rect.translated(-rect.topLeft())));
            EXPECT_EQ(drawing::QRectF2Rect(t.map(outline).boundingRect()), target.frame())
                << turn.rot << " " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        }
}

TEST(ConnectorTargetGridTest, ItemsComeInTheListsOrderFromCellsAndFromEverywhere) {
    using Box = ConnectorTargetGrid::Box;
    // A box is left, top, right, bottom and whether it holds anything. The checks below name boxes
    // by their place in this list, so the order matters.
    std::vector<Box> boxes = {
        {0, 0, 100, 100, true},
        {-1e9, -1e9, 1e9, 1e9, true},  // over too many cells: asked everywhere
        {50, 50, 60, 60, true},
        {0, 0, 0, 0, false},           // holds nothing
        {NAN, 0, 10, 10, true},        // not a number: asked everywhere
        {40, 40, 500, 500, true},
    };
    for (int i = 0; i < 40; ++i) boxes.push_back({i * 100.0, 0, i * 100.0 + 50, 50, true});
    ConnectorTargetGrid grid;
    grid.build(boxes);
    auto all = [&](QPoint pt) {
        std::vector<size_t> asked;
        // Answering false for each item makes the grid go on to the next, so asked ends up with
        // the whole sequence.
        grid.first(pt, [&](size_t i) { return asked.push_back(i), false; });
        return asked;
    };
    const std::vector<size_t> at55 = all({55, 55});
    // The grid may ask about a box that does not hold the point, so the count has a lower bound
    // and the five that must be asked are looked up one by one.
    ASSERT_GE(at55.size(), 5u);
    EXPECT_TRUE(std::is_sorted(at55.begin(), at55.end()));
    for (size_t must : {0u, 1u, 2u, 4u, 5u}) EXPECT_NE(at55.end(), std::find(at55.begin(), at55.end(), must)) << must;
    EXPECT_EQ(at55.end(), std::find(at55.begin(), at55.end(), 3u));
    // Off every placed box only the ones asked everywhere remain.
    EXPECT_EQ((std::vector<size_t>{1, 4}), all({-5000, 90000}));
    // The first that answers.
    EXPECT_EQ(2, grid.first({55, 55}, [](size_t i) { return i == 2 || i == 5; }));
    // When no item answers the result is -1, which cannot be taken for the first item, 0.
    EXPECT_EQ(-1, grid.first({55, 55}, [](size_t) { return false; }));
}

}  // namespace
