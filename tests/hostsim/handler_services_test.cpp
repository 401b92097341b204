// The stand-in's objects behind the handler services.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"

namespace {

// A drawer that fills one rectangle in layer units.
class FillDrawer final : public IRubberDrawer {
public:
    // The out pointer is cleared first, so a refused id leaves null behind. A granted one is this
    // same object with one more reference, which the caller owes back.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        *out = nullptr;
        if (iid != iids::IUnknown && iid != iids::IRubberDrawer) return status::kNoInterface;
        *out = this;
        AddRef();
        return 0;
    }
    // The count is a plain number and nothing is deleted at zero, because the drawer lives on the
    // test's stack. The test reads it to see whether the service holds a reference.
    uint32_t AddRef() override { return uint32_t(++refs); }
    uint32_t Release() override { return uint32_t(--refs); }
    HRESULT drawRubber(zpt::PainterExt* painter) override {
        ++drawn;
        // At 15 layer units a pixel this covers pixels 100 to 109 both ways, so a probe at 105 is
        // well inside and one at 300 is far outside.
        painter->fillRect(QRectF(1500, 1500, 150, 150), QBrush(Qt::red));
        return 0;
    }
    int refs = 1;
    int drawn = 0;
};

// The new shape replaces the selection instead of joining it, and the returned id is how the
// caller finds the shape again.
int addShape(hostsim::Host& host, int type, const QRectF& frame) {
    hostsim::Shape s;
    s.type = type;
    s.frame = frame;
    const int id = host.model.add(s).id;
    host.model.selection = {id};
    return id;
}

}  // namespace

TEST(HandlerServices, TheRubberServiceDrawsOnTheViewsImageAtOnce) {
    hostsim::Host host;
    FillDrawer drawer;
    ASSERT_EQ(0, host.rubber.addRubberDrawer(&drawer));
    EXPECT_EQ(2, drawer.refs);
    EXPECT_EQ(0, drawer.drawn);
    ASSERT_EQ(0, host.rubber.doRubber());
    EXPECT_EQ(1, drawer.drawn);
    EXPECT_EQ(QColor(Qt::red), host.view.image.pixelColor(105, 105));  // layer 1500 + 75 at 15 a pixel
    EXPECT_EQ(QColor(Qt::white), host.view.image.pixelColor(300, 300));
    EXPECT_EQ(0, host.rubber.removeRubberDrawer(&drawer));
    EXPECT_EQ(1, drawer.refs);
    // The first removal gave the reference back, so the drawer is no longer known and a second
    // removal is a failure.
    EXPECT_EQ(status::kFail, host.rubber.removeRubberDrawer(&drawer));
    EXPECT_EQ((QStringList{"rubber begin", "rubber draw 1", "rubber end"}), host.log.take());
}

TEST(HandlerServices, ThePainterSourceHandsOutOnePainterOfEachKind) {
    hostsim::Host host;
    host.view.zoomPercent = 200;
    zpt::PainterExt* painter = nullptr;
    zpt::PainterExt* alt = nullptr;
    ASSERT_EQ(0, host.painterSource.getPainter(&painter));
    // A painter of this kind is already out, so a second request is refused. The alternate kind is
    // counted apart and can still be had.
    EXPECT_EQ(status::kFail, host.painterSource.getPainter(&alt));
    ASSERT_EQ(0, host.painterSource.getAltPainter(&alt));
    EXPECT_EQ(QTransform::fromScale(2, 2), painter->transform());  // view units
    // A painter goes back only through the call of its own kind. The refusal leaves it out, so
    // releaseAltPainter still succeeds below.
    EXPECT_EQ(status::kFail, host.painterSource.releasePainter(alt));
    painter->drawLine(QLineF(0, 0, 10, 10));
    EXPECT_EQ(0, host.painterSource.releasePainter(painter));
    // The call is recorded with the coordinates as passed, not as scaled by the transform of 2.
    EXPECT_EQ(QStringList{"drawLine 0,0,10,10"}, host.painterSource.lastCalls);
    EXPECT_EQ(0, host.painterSource.releaseAltPainter(alt));
}

TEST(HandlerServices, AutoScrollingNeedsTheCaptureAndTheEdgeZone) {
    hostsim::Host host;
    // Five pixels from the right and top edges when the page is 1000 pixels wide: 995 * 15 = 14925
    // and 5 * 15 = 75 layer units.
    const QPointF corner = host.view.deviceToLayer(QPointF(995, 5));
    EXPECT_EQ(0, host.view.getAutoScrollState(int(corner.x()), int(corner.y())));
    host.view.setCapture(0, 0);
    EXPECT_EQ(2 | 4, host.view.getAutoScrollState(int(corner.x()), int(corner.y())));  // right and top
    // The middle of the page lies in no edge zone, so capture alone doesn't scroll.
    EXPECT_EQ(0, host.view.getAutoScrollState(7500, 6000));
    host.view.releaseCapture();
    EXPECT_EQ(0, host.view.getAutoScrollState(int(corner.x()), int(corner.y())));
}

TEST(HandlerServices, RawHandleHitsOfConnectorEndsAndAdjustmentHandles) {
    hostsim::Host host;
    // The frame spans x 3000 to 6000. An adjustment value is a share of 21600 across that width:
    // 10800 gives 3000 + 1500 = 4500, 5400 gives 3750, and 30000 stops at 6000. The code is
    // 0x50005 plus the number in the property's name.
    struct Case {
        int type;
        QVariantMap props;
        QPointF at;
        uint32_t code;
    } cases[] = {
        {hostsim::shapetype::kConnector, {}, QPointF(3000, 3000), 0x50003},
        {hostsim::shapetype::kConnector, {}, QPointF(6000, 4500), 0x50004},
        {hostsim::shapetype::kRect, {}, QPointF(3000, 3000), 0x5000A},
        {hostsim::shapetype::kRect, {{"adj0", 10800}}, QPointF(4500, 3000), 0x50005},  // over the top middle
        {hostsim::shapetype::kRect, {{"adj2", 5400}}, QPointF(3750, 3000), 0x50007},
        {hostsim::shapetype::kRect, {{"adj4", 30000}}, QPointF(6000, 3000), 0x50009},  // clamped to the right
        {hostsim::shapetype::kRect, {}, QPointF(3750, 3000), 0x0},
    };
    for (const Case& c : cases) {
        // A fresh model keeps the shape of one case from being hit in the next.
        host.model = hostsim::Model();
        const int id = addShape(host, c.type, QRectF(3000, 3000, 3000, 1500));
        host.model.find(id)->props = c.props;
        VuxHitTest raw;
        ASSERT_EQ(0, host.layer.hitTestHandle(c.at, &raw));
        EXPECT_EQ(c.code, raw.code()) << c.type << " " << c.at.x() << "," << c.at.y();
        if (c.code) {
            EXPECT_EQ(id, hostsim::Host::shapeIdOf(raw.object));
        }
    }
}

TEST(HandlerServices, PopupsAreFoundByNameUnlessMissing) {
    hostsim::Host host;
    host.commandBars.missingPopups << QStringLiteral("ZGone");
    IZCommandBarPopup* popup = nullptr;
    // The answer 1 is a success code in COM terms, so a caller has to look at the pointer, which
    // stays null.
    EXPECT_EQ(1, host.commandBars.Item(QVariant(QStringLiteral("ZGone")), &popup));
    EXPECT_EQ(nullptr, popup);
    EXPECT_EQ(status::kInvalidArg, host.commandBars.Item(QVariant(3), &popup));
    ASSERT_EQ(0, host.commandBars.Item(QVariant(QStringLiteral("ZShapeMenu")), &popup));
    // A fractional coordinate is refused and no menu is logged for it: the log below holds one
    // line, from the call with whole numbers.
    EXPECT_EQ(status::kInvalidArg, popup->ShowPopup(QVariant(1.5), QVariant(2)));
    EXPECT_EQ(0, popup->ShowPopup(QVariant(10), QVariant(20)));
    popup->Release();
    EXPECT_EQ(QStringList{"menu ZShapeMenu"}, host.log.take());
}
