// The body hit test answers from the page index; after every kind of change
// a shape can go through (moved, resized, turned, grouped, deleted, undone,
// redone, edited in the model directly) it must give what a walk over every
// shape gives, at points on and off the shapes and on their edges.
#include <gtest/gtest.h>

#include <QtMath>
#include <functional>
#include <random>

#include "hostsim/hostsim.h"

namespace {

using hostsim::Host;
using hostsim::Shape;

// The walk: the topmost top-level shape containing p, and for a group its
// topmost child there.
void walkHit(const Host& host, QPointF p, int* top, int* child) {
    const QVector<Shape>& shapes = host.model.shapes;
    *top = *child = -1;
    for (int i = shapes.size() - 1; i >= 0 && *top < 0; --i)
        if (shapes[i].parent == 0 && hostsim::shapeContains(shapes[i], p)) *top = i;
    if (*top < 0 || shapes[*top].children.isEmpty()) return;
    for (int j = shapes.size() - 1; j >= 0 && *child < 0; --j)
        if (shapes[j].parent == shapes[*top].id && hostsim::shapeContains(shapes[j], p)) *child = j;
}

// A lattice over the page and beyond it, and every shape's corners, edge
// midpoints and centre (edges count as inside).
QVector<QPointF> probes(const Host& host) {
    QVector<QPointF> points;
    for (int y = -2; y <= 26; ++y)
        for (int x = -2; x <= 31; ++x) points.append(QPointF(x * 500.0 + 7, y * 500.0 + 3));
    for (const Shape& s : host.model.shapes) {
        const QRectF f = s.frame.normalized();
        for (const QPointF& p : {f.topLeft(), f.topRight(), f.bottomLeft(), f.bottomRight(), f.center(),
                                 QPointF(f.center().x(), f.top()), QPointF(f.left(), f.center().y())})
            points.append(p);
    }
    return points;
}

// Every probe gives the walk's answer; the first one that does not is named.
::testing::AssertionResult agrees(const Host& host) {
    for (const QPointF& p : probes(host)) {
        int top = -1, child = -1, walkTop = -1, walkChild = -1;
        host.bodyHitPlaces(p, &top, &child);
        walkHit(host, p, &walkTop, &walkChild);
        if (top != walkTop || child != walkChild)
            return ::testing::AssertionFailure() << "at (" << p.x() << ", " << p.y() << "): index " << top << "/"
                                                 << child << ", walk " << walkTop << "/" << walkChild;
    }
    return ::testing::AssertionSuccess();
}

// A page of overlapping shapes: some turned, one large behind the others, a
// group of three.
class PageIndexTest : public ::testing::Test {
public:
    void SetUp() override {
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> at(0, 14000), side(200, 2500);
        Shape back;
        back.frame = QRectF(-500, -500, 16000, 13000);
        backId = host.model.add(back).id;
        for (int i = 0; i < 60; ++i) {
            Shape s;
            s.type = i % 3 ? hostsim::shapetype::kRect : hostsim::shapetype::kEllipse;
            s.frame = QRectF(std::round(at(rng)), std::round(at(rng) * 0.8), std::round(side(rng)), std::round(side(rng)));
            if (i % 7 == 0) s.rot = 30.0 + i;
            ids.append(host.model.add(s).id);
        }
        groupId = host.model.group({ids[10], ids[11], ids[12]}, Shape())->id;
        ASSERT_TRUE(agrees(host));
    }
    hostsim::ShapeRef* ref(int id) { return host.shapeRef(id); }
    void commit() { host.transactions.CommitTrans(QStringLiteral("K"), QStringLiteral("T"), VuxCommitTrans_Normal); }

    Host host;
    QVector<int> ids;
    int backId = 0, groupId = 0;
};

struct Change {
    const char* name;
    std::function<void(PageIndexTest&)> apply;
};

const Change kChanges[] = {
    {"moved", [](PageIndexTest& t) { t.ref(t.ids[3])->put_Left(400); }},
    {"moved by", [](PageIndexTest& t) { t.ref(t.ids[4])->IncrementTop(-120); }},
    {"resized", [](PageIndexTest& t) { t.ref(t.ids[5])->put_Width(600); }},
    {"turned", [](PageIndexTest& t) { t.ref(t.ids[6])->put_Rotation(45); }},
    {"turned back", [](PageIndexTest& t) { t.ref(t.ids[7])->put_Rotation(0); }},
    {"flipped", [](PageIndexTest& t) { t.ref(t.ids[8])->Flip(0); }},
    {"group moved", [](PageIndexTest& t) { t.ref(t.groupId)->IncrementLeft(150); }},
    {"grouped", [](PageIndexTest& t) { t.host.model.group({t.ids[20], t.ids[21]}, Shape()); }},
    {"deleted", [](PageIndexTest& t) { t.ref(t.ids[30])->Delete(); }},
    {"group deleted", [](PageIndexTest& t) { t.ref(t.groupId)->Delete(); }},
    {"added on top",
     [](PageIndexTest& t) {
         Shape s;
         s.frame = QRectF(5000, 5000, 3000, 3000);
         t.host.model.add(s);
     }},
    {"edited in the model", [](PageIndexTest& t) { t.host.model.find(t.ids[9])->frame = QRectF(100, 100, 50, 50); }},
    {"edited by place", [](PageIndexTest& t) { t.host.model.shapes[5].frame.translate(3000, -2000); }},
    {"every shape edited",
     [](PageIndexTest& t) {
         for (Shape& s : t.host.model.shapes.edit()) s.frame.translate(77, 33);
     }},
    {"reordered",
     [](PageIndexTest& t) {
         QVector<Shape>& shapes = t.host.model.shapes.edit();
         std::reverse(shapes.begin() + 20, shapes.end());
     }},
    {"replaced", [](PageIndexTest& t) { t.host.model = hostsim::Model(); }},
    {"background gone", [](PageIndexTest& t) { t.host.model.remove(t.backId); }},
    {"moved far away", [](PageIndexTest& t) { t.ref(t.ids[40])->put_Left(1e9f); }},
    {"frame not a number", [](PageIndexTest& t) { t.host.model.find(t.ids[41])->frame.setWidth(qQNaN()); }},
    {"undone",
     [](PageIndexTest& t) {
         t.host.transactions.StartTrans(0);
         t.ref(t.ids[13])->put_Left(50);
         t.ref(t.ids[14])->Delete();
         t.commit();
         ASSERT_TRUE(agrees(t.host));
         t.host.transactions.undo();
     }},
    {"redone",
     [](PageIndexTest& t) {
         t.host.transactions.StartTrans(0);
         t.ref(t.ids[15])->put_Top(30);
         t.ref(t.ids[16])->put_Rotation(80);
         t.commit();
         t.host.transactions.undo();
         ASSERT_TRUE(agrees(t.host));
         t.host.transactions.redo();
     }},
    {"rolled back",
     [](PageIndexTest& t) {
         t.host.transactions.StartTrans(0);
         t.ref(t.ids[17])->put_Left(10);
         ASSERT_TRUE(agrees(t.host));
         t.host.transactions.RollbackTrans();
     }},
    {"many writes",
     [](PageIndexTest& t) {
         // More places written than the vector notes one by one.
         for (int k = 0; k < 3000; ++k) t.host.model.shapes[k % t.host.model.shapes.size()].frame.translate(1, 0);
     }},
};

class PageIndexChange : public PageIndexTest, public ::testing::WithParamInterface<Change> {};

TEST_P(PageIndexChange, HitsAsTheWalkDoes) {
    GetParam().apply(*this);
    EXPECT_TRUE(agrees(host)) << GetParam().name;
    // A second change after the index caught up with the first.
    ref(ids[1])->put_Left(7000);
    EXPECT_TRUE(agrees(host)) << GetParam().name << ", then a move";
}

INSTANTIATE_TEST_SUITE_P(Changes, PageIndexChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Moves read again only the shapes written; an undo of the same shapes at the
// same places reads their geometry without building the grid again.
TEST_F(PageIndexTest, KeepsTheGridThroughMovesAndUndo) {
    const int built = host.pageIndex().rebuilds();
    for (int k = 0; k < 20; ++k) {
        ref(ids[k])->IncrementLeft(10);
        ASSERT_TRUE(agrees(host));
    }
    host.transactions.StartTrans(0);
    ref(ids[2])->put_Left(10);
    commit();
    host.transactions.undo();
    EXPECT_TRUE(agrees(host));
    EXPECT_EQ(built, host.pageIndex().rebuilds());
    host.model.remove(ids[3]);
    EXPECT_TRUE(agrees(host));
    EXPECT_EQ(built + 1, host.pageIndex().rebuilds());
}

// A shape added on top and taken away again (an insert rolled back, as a
// drawing tool's cancelled shape is) is placed or dropped alone: the grid is
// not built again, and every answer is the walk's in between.
TEST_F(PageIndexTest, ShapesAddedOnTopAndTakenAwayKeepTheGrid) {
    ASSERT_TRUE(agrees(host));
    const int built = host.pageIndex().rebuilds();
    host.transactions.StartTrans(0);
    Shape over;
    over.frame = QRectF(4000, 3000, 2500, 2000);
    host.model.add(over);
    Shape far;
    far.frame = QRectF(9.0e5, -4.0e5, 300, 300);  // outside the grid
    host.model.add(far);
    ASSERT_TRUE(agrees(host));
    ref(ids[2])->IncrementLeft(-900);
    ASSERT_TRUE(agrees(host));
    host.transactions.RollbackTrans();
    EXPECT_TRUE(agrees(host));
    Shape again;
    again.frame = QRectF(100, 100, 6000, 400);
    again.rot = 20;
    host.model.add(again);
    EXPECT_TRUE(agrees(host));
    host.model.remove(host.model.shapes.last().id);
    EXPECT_TRUE(agrees(host));
    EXPECT_EQ(built, host.pageIndex().rebuilds());
}

// A shape far larger than the others, or far away from them, stays outside
// the grid, which keeps its cells as fine as the rest need; both are hit.
TEST(PageIndex, OutlyingShapesStayOutsideTheGrid) {
    Host host;
    for (int i = 0; i < 400; ++i) {
        Shape s;
        s.frame = QRectF((i % 20) * 700.0, (i / 20) * 600.0, 500, 400);
        host.model.add(s);
    }
    Shape giant, far;
    giant.id = 100000;
    giant.frame = QRectF(-1e7, -1e7, 2e7, 2e7);
    far.frame = QRectF(5e8, 5e8, 100, 100);
    host.model.shapes.prepend(giant);
    host.model.add(far);
    int top = -1, child = -1;
    host.bodyHitPlaces(QPointF(-9e6, 0), &top, &child);
    EXPECT_EQ(0, top);
    host.bodyHitPlaces(QPointF(5e8 + 50, 5e8 + 50), &top, &child);
    EXPECT_EQ(host.model.shapes.size() - 1, top);
    host.bodyHitPlaces(QPointF(710, 610), &top, &child);
    EXPECT_EQ(1 + 21, top);
    EXPECT_EQ(2, host.pageIndex().looseCount());
    EXPECT_TRUE(agrees(host));
}

}  // namespace
