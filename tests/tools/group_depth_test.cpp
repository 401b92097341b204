// The walks down a range's groups and up a shape's groups stop at the nesting
// bound: a host that hands over a tree deeper than that, or one that leads back
// into itself, gets a failure rather than a walk without end.
#include <gtest/gtest.h>

#include "frame/shape_helpers.h"
#include "hostsim/hostsim.h"
#include "support/shape_host_test.h"
#include "tools/connector_target_list.h"

namespace {

class GroupDepth : public support::ShapeHostTest {
protected:
    // A rectangle inside `depth` groups, each group of the one before and a
    // rectangle of its own; the ids of the innermost rectangle and of the groups,
    // innermost first.
    int nest(int depth, QVector<int>* groups) {
        const int inner = add(hostsim::shapetype::kRect, QRectF(0, 0, 100, 100));
        int held = inner;
        for (int i = 0; i < depth; ++i) {
            const int beside = add(hostsim::shapetype::kRect, QRectF(200 + 10 * i, 0, 100, 100));
            hostsim::Shape* g = host.model.group({held, beside}, hostsim::Shape());
            EXPECT_NE(nullptr, g);
            held = g->id;
            groups->append(held);
        }
        return inner;
    }

    HRESULT collect(ConnectorTargetList& targets) {
        oldapi::VuxShapeRange* all = nullptr;
        EXPECT_EQ(0, host.shapeFactory.Range(QVariant(), &all));
        const HRESULT hr = targets.collect(all);
        all->Release();
        return hr;
    }

    HRESULT outermost(int id, int* found) {
        oldapi::VuxShape* group = nullptr;
        const HRESULT hr = getOutermostGroup(host.shapeRef(id), &group);
        *found = group ? hostsim::Host::shapeIdOf(group) : 0;
        if (group) group->Release();
        return hr;
    }
};

TEST_F(GroupDepth, ConnectionTargetsAreCollectedDownToTheBound) {
    struct Case {
        int depth;
        bool collected;
    };
    for (const Case& c : {Case{1, true}, Case{kMaxGroupDepth, true}, Case{kMaxGroupDepth + 1, false}, Case{300, false}}) {
        SCOPED_TRACE(c.depth);
        host.model = hostsim::Model();
        QVector<int> groups;
        const int inner = nest(c.depth, &groups);
        ConnectorTargetList targets;
        const HRESULT hr = collect(targets);
        EXPECT_EQ(c.collected, SUCCEEDED(hr));
        EXPECT_EQ(c.collected, targets.byId(inner) != nullptr);
        if (!c.collected) {
            EXPECT_TRUE(targets.empty());
        }
    }
}

TEST_F(GroupDepth, MembersThatLeadBackEndTheCollectionWithAFailure) {
    QVector<int> groups;
    nest(3, &groups);
    // Edited behind the stand-in's back: the innermost group holds the outermost.
    host.model.find(groups.first())->children.append(groups.last());
    ConnectorTargetList targets;
    EXPECT_TRUE(FAILED(collect(targets)));
    EXPECT_TRUE(targets.empty());
}

TEST_F(GroupDepth, TheOutermostGroupIsFoundUpToTheBound) {
    QVector<int> groups;
    const int inner = nest(kMaxGroupDepth, &groups);
    int found = -1;
    EXPECT_EQ(0, outermost(inner, &found));
    EXPECT_EQ(groups.last(), found);
    EXPECT_EQ(0, outermost(groups.last(), &found));
    EXPECT_EQ(0, found);  // at top level
    // One group more is past the bound.
    const int beside = add(hostsim::shapetype::kRect, QRectF(0, 500, 100, 100));
    ASSERT_NE(nullptr, host.model.group({groups.last(), beside}, hostsim::Shape()));
    EXPECT_TRUE(FAILED(outermost(inner, &found)));
    EXPECT_EQ(0, found);
}

TEST_F(GroupDepth, ParentsThatLeadBackEndTheWalkWithAFailure) {
    QVector<int> groups;
    const int inner = nest(2, &groups);
    host.model.find(groups.last())->parent = groups.first();
    int found = -1;
    EXPECT_TRUE(FAILED(outermost(inner, &found)));
    EXPECT_EQ(0, found);
}

}  // namespace
