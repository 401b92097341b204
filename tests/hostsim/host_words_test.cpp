// What the sandbox's host words stand on: grouping in the model, the report of
// injected failures, and the host's smart-guides service.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"
#include "support/shape_host_test.h"

using namespace hostsim;

namespace {

// The model keeps its shapes from bottom to top, so order() reads as the stacking order.
class HostWords : public support::ShapeHostTest {
protected:
    QStringList order() const {
        QStringList names;
        for (const Shape& s : host.model.shapes) names << s.name;
        return names;
    }
    // Makes a rectangle and returns its id. The name is what order() shows, so each shape of a
    // test needs its own.
    int named(const char* name, QRectF frame) {
        Shape s = shapeOf(shapetype::kRect, frame);
        s.name = QString::fromLatin1(name);
        return add(s);
    }
};

TEST_F(HostWords, AGroupTakesTheTopmostMembersPlaceWithItsMembersAboveIt) {
    const int a = named("a", QRectF(0, 0, 100, 100));
    named("x", QRectF(500, 500, 10, 10));
    const int b = named("b", QRectF(300, -50, 100, 400));
    named("y", QRectF(900, 900, 10, 10));
    host.model.selection = {b, a};
    Shape g;
    g.name = QStringLiteral("g");
    // The members are passed as b, a, but the group lists its children in stacking order, a before
    // b.
    Shape* made = host.model.group({b, a}, g);
    ASSERT_NE(nullptr, made);
    // The order was a, x, b, y. Both members leave their places, and the group goes where b, the
    // higher one, stood: above x and below y, followed by a and b.
    EXPECT_EQ((QStringList{"x", "g", "a", "b", "y"}), order());
    const Shape& group = *host.model.findByName(QStringLiteral("g"));
    EXPECT_EQ(shapetype::kGroup, group.type);
    // The union of the members: x from 0 to 400 and y from -50 to 350.
    EXPECT_EQ(QRectF(0, -50, 400, 400), group.frame);
    EXPECT_EQ((QVector<int>{a, b}), group.children);
    EXPECT_EQ(group.id, host.model.find(a)->parent);
    EXPECT_EQ(group.id, host.model.find(b)->parent);
    // Grouping empties the selection, which held both members.
    EXPECT_TRUE(host.model.selection.isEmpty());
    // The group is one shape to the object model: it moves its members.
    host.moveShape(group.id, QPointF(10, 0));
    EXPECT_EQ(QRectF(10, 0, 100, 100), host.model.find(a)->frame);
}

TEST_F(HostWords, AGroupIsRefusedWithoutTwoFreeTopLevelShapes) {
    const int a = named("a", QRectF(0, 0, 100, 100));
    const int b = named("b", QRectF(200, 0, 100, 100));
    const int c = named("c", QRectF(400, 0, 100, 100));
    // Puts b under a parent, which the last case relies on to be refused.
    ASSERT_NE(nullptr, host.model.group({b, c}, Shape()));
    struct Case { const char* name; QVector<int> members; };
    const Case cases[] = {
        {"one shape", {a}},
        {"a missing shape", {a, 999}},
        {"a shape twice", {a, a}},
        {"a shape in a group", {a, b}},
    };
    // A refused call must leave the model equal to this copy, so the members have to be checked
    // before anything is changed.
    const Model before = host.model;
    for (const Case& c : cases) {
        EXPECT_EQ(nullptr, host.model.group(c.members, Shape())) << c.name;
        EXPECT_TRUE(before == host.model) << c.name;
    }
}

TEST_F(HostWords, AFailureReportsTheNumberOfTheCallThatFailed) {
    QStringList fired;
    host.faults.onFail = [&](const QString& op, int call) { fired << QStringLiteral("%1 %2").arg(op).arg(call); };
    // The rule hits the second call alone, so the third Nudge passes again. Without a number, as
    // for Delete, the next call fails.
    host.faults.fail(QStringLiteral("Nudge"), 2);
    host.faults.fail(QStringLiteral("Delete"));
    QVector<bool> results;
    for (int i = 0; i < 3; ++i) results << host.faults.shouldFail(QStringLiteral("Nudge"));
    results << host.faults.shouldFail(QStringLiteral("Delete")) << host.faults.shouldFail(QStringLiteral("Select"));
    EXPECT_EQ((QVector<bool>{false, true, false, true, false}), results);
    EXPECT_EQ((QStringList{"Nudge 2", "Delete 1"}), fired);
}

TEST_F(HostWords, SmartGuidesPullTheNearestEdgeOrCentreOfAShapeThatStays) {
    const int moving = named("m", QRectF(0, 0, 100, 100));
    named("t", QRectF(1000, 2000, 200, 100));  // edges x 1000, 1100, 1200; y 2000, 2050, 2100
    // In the second case the right edge is at 795 + 300 = 1095, 5 short of the centre 1100, so the
    // rectangle moves by 5. The last case is 200 from the nearest line and stays.
    SmartGuides& guides = host.smartGuideService;
    struct Case { const char* name; QRectF rect; QRectF want; uint32_t flags; };
    const Case cases[] = {
        {"left onto left", {980, 0, 300, 100}, {1000, 0, 300, 100}, snapflag::kX},
        {"right onto centre", {795, 0, 300, 100}, {800, 0, 300, 100}, snapflag::kX},
        {"middle onto bottom", {5000, 1945, 100, 300}, {5000, 1950, 100, 300}, snapflag::kY},
        {"both axes", {980, 1945, 300, 300}, {1000, 1950, 300, 300}, snapflag::kX | snapflag::kY},
        {"beyond the tolerance", {1400, 0, 100, 100}, {1400, 0, 100, 100}, 0},
    };
    // Shapes in this set are left out as targets, which leaves t alone to snap to.
    guides.ResetService(nullptr, VuxShapeIdSet{moving}, true);
    for (const Case& c : cases) {
        // AdjustToShape moves the rectangle in place, so it works on a copy.
        QRectF r = c.rect;
        EXPECT_EQ(c.flags, guides.AdjustToShape(r, nullptr, nullptr)) << c.name;
        EXPECT_EQ(c.want, r) << c.name;
        EXPECT_EQ(c.flags != 0, guides.HasSmartGuide()) << c.name;
    }
    // The moving shape itself is no target.
    QRectF r(30, 0, 100, 100);
    // The rectangle's centre, 80, is 20 from the right edge of m, as close as the first case that
    // snapped. It stays because m is excluded.
    EXPECT_EQ(0u, guides.AdjustToShape(r, nullptr, nullptr));
}

}  // namespace
