// The stand-in's freeform builder: what it makes of the nodes it is given,
// and the smooth chain the curve tools draw with.
#include <gtest/gtest.h>

#include "host/freeform.h"
#include "hostsim/hostsim.h"

namespace {

TEST(SmoothChain, KeepsItsPointsAndPutsControlsAThirdAlongTheTangents) {
    const QVector<QPointF> chain = zpt::convert2Beziers({{0, 0}, {300, 0}, {300, 300}});
    ASSERT_EQ(7, chain.size());
    EXPECT_EQ(QPointF(0, 0), chain[0]);
    EXPECT_EQ(QPointF(300, 0), chain[3]);
    EXPECT_EQ(QPointF(300, 300), chain[6]);
    EXPECT_EQ(QPointF(100, 0), chain[1]);   // the end's tangent: the way to its neighbour
    EXPECT_EQ(QPointF(250, -50), chain[2]); // the inner tangent: from (0,0) to (300,300), halved
    EXPECT_EQ(1, zpt::convert2Beziers({{5, 5}}).size());
}

TEST(FreeformBuilder, MakesVertexDataInLayerUnitsFromTheFramesCorner) {
    hostsim::Host host;
    IVuxFreeformBuilder* builder = nullptr;
    ASSERT_EQ(0, host.shapeFactory.StartFreeform(10, 10, freeform::kAuto, &builder));
    ASSERT_EQ(0, builder->AddNodes(freeform::kStraight, freeform::kAuto, 60, 10, 0, 0, 0, 0));
    ASSERT_EQ(0, builder->AddNodes(freeform::kCurved, freeform::kCorner, 60, 60, 70, 20, 70, 50));
    IZFreeformConvert* convert = nullptr;
    ASSERT_EQ(0, builder->QueryInterface(iids::IZFreeformConvert, reinterpret_cast<void**>(&convert)));
    oldapi::VuxShape* shape = nullptr;
    EXPECT_EQ(status::kUnexpected, convert->ConvertToShape(-1, -1, nullptr, 0, &shape));  // outside a transaction
    ASSERT_EQ(0, host.transactions.StartTrans(0));
    ASSERT_EQ(0, convert->ConvertToShape(-1, -1, nullptr, 0, &shape));
    oldapi::VuxShape* again = nullptr;
    EXPECT_EQ(status::kUnexpected, convert->ConvertToShape(-1, -1, nullptr, 0, &again));
    const hostsim::Shape& s = host.model.shapes.last();
    EXPECT_EQ(QRectF(200, 200, 1200, 1000), s.frame);
    const QVector<hostsim::Vertex> expected{{{0, 0}, 0, 1},     {{1000, 0}, 1, 1},   {{1200, 200}, 3, 0},
                                            {{1200, 800}, 3, 0}, {{1000, 1000}, 3, 1}};
    EXPECT_EQ(expected, s.vertices);
    shape->Release();
    convert->Release();
    builder->Release();
}

}  // namespace
