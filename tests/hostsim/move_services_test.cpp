// The stand-in's router beyond the previews, and its registry read.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"
#include "support/shape_host_test.h"

using namespace hostsim;

namespace {

// Checks connector routing and the registry read by calling them directly and comparing results,
// model and log. The two routing tests add shapes through the fixture and hand the router their
// drawing shapes, which core fetches by id. In both, the router must hold a route before it can
// convert or draw, so each first expects a failure. The registry test needs no shapes and works on
// the shared Runtime settings.
class StandInRouter : public support::ShapeHostTest {
protected:
    drawing::AbstractShape* core(int id) { return host.shapeRef(id)->drawingShape(); }
};

TEST_F(StandInRouter, ConvertToShapeGivesTheConnectorTheRoutesEndsAsItsDiagonal) {
    const int a = add(shapetype::kRect, QRectF(1000, 0, 200, 100));
    const int b = add(shapetype::kRect, QRectF(0, 500, 200, 100));
    const int k = add(shapetype::kConnector, QRectF(0, 0, 10, 10));
    ZConnectRouter2 router;
    EXPECT_EQ(status::kFail, router.ConvertToShape(core(k), true, false));
    ASSERT_EQ(0, router.RerouteConnector(ConnectParameter(core(k), -1), ConnectParameter(core(a), 1),
                                         ConnectParameter(core(b), 3)));
    ASSERT_EQ(0, router.ConvertToShape(core(k), true, false));
    const Shape* c = host.model.find(k);
    // Site 1 of a is (1000, 50) and site 3 of b is (200, 550), so the frame spans x 200 to 1000
    // and y 50 to 550. The route runs leftwards and down, hence flipH without flipV.
    EXPECT_EQ(QRectF(200, 50, 800, 500), c->frame);  // from a's left to b's right midpoint
    EXPECT_TRUE(c->flipH);
    EXPECT_FALSE(c->flipV);
}

TEST_F(StandInRouter, AChosenStyleOverridesTheConnectorsOwn) {
    const int k = add(shapetype::kConnector, QRectF(0, 0, 10, 10), {{"route", "curved"}});
    EXPECT_EQ(cxnstyle::kCurved, getCxnStyleFrom(core(k)));
    RecordingPainter painter(nullptr, QTransform(), 1.0);
    ZConnectRouter2 router;
    EXPECT_EQ(status::kFail, router.DrawPreviewPath(&painter, core(k)));  // nothing routed yet
    router.SetParameter(QPointF(0, 0), QPointF(300, 100), ZOPLDirection_Right, ZOPLDirection_Left, QRectF(), QRectF());
    ASSERT_EQ(0, router.Arrange());
    router.SetConnectorStyle(cxnstyle::kElbow);
    ASSERT_EQ(0, router.DrawPreviewPath(&painter, core(k)));
    // The connector's own route is curved, so elbow here comes from SetConnectorStyle. A single
    // line also shows that the failed draw logged no route.
    EXPECT_EQ(QStringList{"route " + host.model.find(k)->name + " elbow"}, host.log.take().filter("route "));
}

TEST(StandInRegistry, AValueIsReadFromTheSettingsWhenItIsANumber) {
    struct Case { QVariant setting; HRESULT status; int32_t value; };
    const Case cases[] = {{QVariant(), status::kFail, -7}, {QVariant("2"), 0, 2}, {QVariant("two"), status::kFail, -7}};
    for (const Case& c : cases) {
        Runtime::instance().settings.remove("Backup/IncbackupAutoTest");
        if (c.setting.isValid()) Runtime::instance().settings["Backup/IncbackupAutoTest"] = c.setting;
        // A failed read must leave the caller's value alone, so -7 has to survive it.
        int32_t value = -7;
        EXPECT_EQ(c.status, _vux_RegQueryValueI(regroot::kUser, "Backup", "IncbackupAutoTest", value));
        EXPECT_EQ(c.value, value);
    }
    Runtime::instance().reset();
}

}  // namespace
