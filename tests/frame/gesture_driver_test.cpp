// The gesture driver's painter: a tool's band is drawn through its paint
// answer from beginPaint to endPaint, and the host's hold on the drawer is a
// hold on the tool.
#include <gtest/gtest.h>

#include <QStringList>

#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "hostsim/hostsim.h"

namespace {

// A drawing tool as the handlers are: its own identity, counted; its band a
// small square at the gesture's current point.
class PaintingTool : public ZLegacyUilBase, public ZGestureAnswers, public IUnknown {
public:
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (driver.answersDrawer(iid, out)) {
            AddRef();
            return status::S_OK_;
        }
        *out = nullptr;
        return status::kNoInterface;
    }
    uint32_t AddRef() override { return uint32_t(++refs); }
    uint32_t Release() override { return uint32_t(--refs); }
    HRESULT gesturePaint(zpt::PainterExt* painter) override {
        painter->drawRect(QRectF(driver.cur(), QSizeF(10, 10)));
        return status::S_OK_;
    }

    int refs = 1;
    ZGestureDriver driver{*this, *this, this};
};

class GesturePaint : public ::testing::Test {
protected:
    void SetUp() override { tool.InitShapeTreeCtrl(&host.layer); }

    // What one draw of the host's bands painted.
    QStringList drawn() {
        host.rubber.lastCalls.clear();
        tool.doRubber();
        return host.rubber.lastCalls;
    }

    hostsim::Host host;
    PaintingTool tool;
};

TEST_F(GesturePaint, TheBandIsTheToolsAnswerFromBeginToEndAcrossTheGesturesEnd) {
    tool.driver.begin(mouse::kLButtonDown, 0, QPoint(100, 200));
    EXPECT_EQ(0, tool.driver.beginPaint());
    EXPECT_TRUE(tool.driver.painting());
    // The host holds the tool while it may draw it.
    EXPECT_EQ(2, tool.refs);
    EXPECT_EQ(status::S_FALSE_, tool.driver.beginPaint());
    EXPECT_EQ(1u, host.rubber.drawers().size());
    EXPECT_EQ(QStringList{QStringLiteral("drawRect 100,200,10,10")}, drawn());

    // A mode draws across its gestures: the gesture's end leaves the band.
    tool.driver.cancel();
    tool.driver.begin(mouse::kLButtonDown, 0, QPoint(300, 400));
    EXPECT_EQ(QStringList{QStringLiteral("drawRect 300,400,10,10")}, drawn());

    tool.driver.endPaint();
    EXPECT_FALSE(tool.driver.painting());
    EXPECT_TRUE(host.rubber.drawers().empty());
    EXPECT_EQ(1, tool.refs);
    tool.driver.endPaint();
    EXPECT_EQ(QStringList(), drawn());
    EXPECT_EQ(1, tool.refs);
}

TEST_F(GesturePaint, TheDrawersQueriesAndReferencesAreTheTools) {
    IRubberDrawer* drawer = tool.driver.drawer();
    void* out = nullptr;
    ASSERT_EQ(0, tool.QueryInterface(iids::IRubberDrawer, &out));
    EXPECT_EQ(static_cast<void*>(drawer), out);
    out = nullptr;
    ASSERT_EQ(0, drawer->QueryInterface(iids::IRubberDrawer, &out));
    EXPECT_EQ(static_cast<void*>(drawer), out);
    EXPECT_EQ(3, tool.refs);
    drawer->Release();
    drawer->Release();
    EXPECT_EQ(1, tool.refs);
}

// A drawer the host holds without a hold on its tool could outlive it.
TEST_F(GesturePaint, ADriverWithoutTheToolsIdentityDrawsNothing) {
    ZLegacyUilBase owner;
    owner.InitShapeTreeCtrl(&host.layer);
    PaintingTool answers;
    ZGestureDriver driver(owner, answers);
    EXPECT_EQ(status::kUnexpected, driver.beginPaint());
    EXPECT_FALSE(driver.painting());
    EXPECT_TRUE(host.rubber.drawers().empty());
    void* out = &out;
    EXPECT_EQ(status::kNoInterface, driver.drawer()->QueryInterface(iids::IRubberDrawer, &out));
    EXPECT_EQ(nullptr, out);
}

TEST_F(GesturePaint, ARefusedRegistrationPaintsNothingAndMayBeAskedAgain) {
    host.faults.fail(QStringLiteral("addRubberDrawer"));
    EXPECT_TRUE(FAILED(tool.driver.beginPaint()));
    EXPECT_FALSE(tool.driver.painting());
    EXPECT_EQ(1, tool.refs);
    host.faults.clear();
    EXPECT_EQ(0, tool.driver.beginPaint());
    EXPECT_EQ(1u, host.rubber.drawers().size());
    tool.driver.endPaint();
}

}  // namespace
