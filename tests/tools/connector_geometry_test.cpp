// The geometry the connector tools share, over the stand-in's shapes and router:
// the snap range, the sites of a target, the frame and the drawing of a path.
#include <gtest/gtest.h>

#include <QImage>

#include "hostsim/hostsim.h"
#include "support/shape_host_test.h"
#include "tools/connector_create_info.h"
#include "tools/connector_target.h"
#include "tools/connector_target_list.h"

using namespace hostsim;

namespace {

class ConnectorGeometry : public support::ShapeHostTest {
protected:
    void TearDown() override { Runtime::instance().logicalDpi = 96.0; }

    // A new connector in the given style from press, the start free or on the
    // nearest site of the shape there.
    std::unique_ptr<ConnectorCreateInfo> draw(int32_t type, QPoint press, const char* route, bool freeStart = true) {
        oldapi::VuxShapeRange* all = nullptr;
        EXPECT_EQ(0, host.shapeFactory.Range(QVariant(), &all));
        targets.collect(all);
        targets.loadSites();
        all->Release();
        EXPECT_EQ(0, host.transactions.StartTrans(0));
        IUnknown* connector = nullptr;
        EXPECT_EQ(0, host.shapeFactory.AddConnector(0, 0, &connector));
        host.model.find(Host::shapeIdOf(connector))->props.insert("route", route);
        auto info = std::make_unique<ConnectorCreateInfo>(type, press, static_cast<IZShapeFactory*>(&host.shapeFactory));
        EXPECT_EQ(0, info->begin(&targets, nullptr, freeStart, false, connector));
        connector->Release();
        return info;
    }
    QStringList paint(const ConnectorInfo& info) {
        QImage image(100, 100, QImage::Format_ARGB32);
        RecordingPainter painter(&image, QTransform(), 1.0);
        info.drawPath(&painter, QPen(Qt::black, 0));
        return painter.calls();
    }

    ConnectorTargetList targets;
};

TEST_F(ConnectorGeometry, TheSnapRangeIsTwelveDevicePixelsAtTheLogicalResolution) {
    struct Row { double dpi, range; };
    for (const Row& row : {Row{96, 180}, Row{128, 135}, Row{144, 120}}) {
        Runtime::instance().logicalDpi = row.dpi;
        EXPECT_DOUBLE_EQ(row.range, ConnectorTarget::snapRange()) << row.dpi;
    }
}

TEST_F(ConnectorGeometry, ATargetsSitesAndTheirDirectionsTurnWithTheShape) {
    Shape turned = shapeOf(shapetype::kRect, QRectF(1000, 1000, 2000, 1000));
    turned.rot = 90;  // about the centre (2000, 1500): the top edge faces right
    ConnectorTarget target(host.shapeRef(add(turned)));
    ASSERT_EQ(0, target.loadSites());
    EXPECT_EQ(QRect(1500, 500, 1000, 2000), target.frame());
    ASSERT_EQ(4, target.siteCount());
    const QPoint expected[] = {{2500, 1500}, {2000, 500}, {1500, 1500}, {2000, 2500}};
    const int angles[] = {0, -90, 180, 90};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i], target.sitePoint(i).toPoint()) << i;
        EXPECT_EQ(angles[i], target.siteAngle(i)) << i;
    }
    // Nearest of the four; near only within 180 of it.
    EXPECT_EQ(3, target.nearestSite({2100, 2400}));
    EXPECT_TRUE(target.isNearSite({2000, 2680}));
    EXPECT_FALSE(target.isNearSite({2000, 2681}));
}

TEST_F(ConnectorGeometry, ACurvedPathOfFourPointsIsDrawnAsTwoCubicSegments) {
    auto info = draw(ConnectorInfo::kCurved, {1000, 1000}, "curved");
    info->moveEnd({5000, 3000}, nullptr, false, false);
    info->routePath(false);
    ASSERT_EQ(4, info->path().size());
    // One move and two cubic segments of three elements each.
    EXPECT_TRUE(paint(*info).last().startsWith("drawPath 7 ")) << paint(*info).join('\n').toStdString();
}

TEST_F(ConnectorGeometry, WithoutARouteTheStraightSegmentOfTheEndsIsDrawnAndFramed) {
    auto info = draw(ConnectorInfo::kElbow, {1000, 1000}, "elbow");
    info->moveEnd({4000, 1002}, nullptr, false, false);
    host.faults.fail("RouteConnector");
    info->routePath(false);
    ASSERT_TRUE(info->path().isEmpty());
    EXPECT_EQ("drawPolyline 1000,1000 4000,1002", paint(*info).last());
    // Mostly right: unturned, and never thinner than 5.
    EXPECT_EQ(QRect(1000, 1000, 3000, 5), connectorFrameRect(*info));
    // The creation writes nothing without a route.
    EXPECT_EQ(status::S_FALSE_, info->apply(nullptr));
}

TEST_F(ConnectorGeometry, AnElbowFrameIsTurnedByTheDirectionThePathLeavesIn) {
    add(shapetype::kRect, QRectF(0, 0, 2000, 1000));
    // Pressed near the bottom site: the start attaches there and the route leaves downwards.
    auto info = draw(ConnectorInfo::kElbow, {1000, 990}, "elbow", false);
    ASSERT_NE(nullptr, info->endTarget(0));
    EXPECT_EQ(2, info->endSite(0));
    info->moveEnd({3000, 5000}, nullptr, false, false);
    info->routePath(false);
    EXPECT_EQ((QVector<QPoint>{{1000, 1000}, {1000, 3000}, {3000, 3000}, {3000, 5000}}), info->path());
    // Turned a quarter about the middle of the ends.
    EXPECT_EQ(QRect(0, 2000, 4000, 2000), connectorFrameRect(*info));
}

}  // namespace
