// The signature placement filter: a press and its release post where the
// signature goes (the snapped press point, -1 x -1), then that the tool ended;
// every other way out posts the end alone. Nothing is made and no transaction
// is opened.
#include <gtest/gtest.h>

#include "create/signature_add_share_info.h"
#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

// Code of the post that carries the placement rectangle. A finished gesture posts it first, then
// kEnded with a null rectangle.
constexpr int32_t kPlace = 4738;
constexpr int32_t kEnded = 4739;

class SignatureFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        // Arms the tool for each test, so every body starts with an active record and an empty
        // post list to compare against.
        ASSERT_EQ(0, host.exec(cmdid::kAddSignature));
    }
    SignatureAddShareInfo* record() {
        void* out = nullptr;
        host.filterMgr.getShareInfo(SignatureAddShareInfo::kType)->QueryInterface(SignatureAddShareInfo::kIid, &out);
        return static_cast<SignatureAddShareInfo*>(out);
    }
    // The codes posted to the layer's notifier, in order.
    QVector<int32_t> posted() const {
        QVector<int32_t> codes;
        for (const auto& p : host.layerNotifier.posted) codes << p.code;
        return codes;
    }
    void key(uint32_t vk, VUX_KeyEvent ev) { host.uil.OnKeyboard(ev, vk, 0); }
    // An empty undo stack shows that no step was committed; depth 0 shows that none is still open.
    // Both are needed, as are both capture checks.
    void expectNothingMade() {
        EXPECT_TRUE(host.model.shapes.isEmpty());
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_FALSE(host.view.viewportCaptured);
    }

    // Must stay above gesture, which binds a reference to it: members are constructed in
    // declaration order.
    hostsim::Host host;
    support::Gesture gesture{host};
};

TEST_F(SignatureFilterTest, APressAndReleaseElsewherePostTheSnappedPressPointThenTheEnd) {
    host.snapToGrid = true;
    // Snapping goes to the nearest grid line, not down: with pitch 100, 1234 becomes 1200 and 567
    // becomes 600.
    host.gridPitch = 100;
    gesture.press({1234, 567});
    EXPECT_TRUE(host.uil.IsInCaptureState());
    gesture.moveTo({1234, 567}, {5000, 4000});
    gesture.release({5000, 4000});

    ASSERT_EQ((QVector<int32_t>{kPlace, kEnded}), posted());
    EXPECT_EQ(QRectF(1200, 600, -1, -1), host.layerNotifier.posted[0].rect);
    EXPECT_TRUE(host.layerNotifier.posted[1].rect.isNull());
    EXPECT_FALSE(record()->isActive());
    expectNothingMade();
}

TEST_F(SignatureFilterTest, EscActsOnKeyUpAndPostsTheEndAlone) {
    // Each of these two events meets half the condition, Esc on the way down and another key on
    // the way up, so neither may end the tool.
    key(vk::kEscape, keyev::kKeyDown);
    key(vk::kTab, keyev::kKeyUp);
    EXPECT_TRUE(record()->isActive());
    EXPECT_TRUE(posted().isEmpty());
    key(vk::kEscape, keyev::kKeyUp);
    EXPECT_EQ(QVector<int32_t>{kEnded}, posted());
    EXPECT_FALSE(record()->isActive());
    expectNothingMade();
}

TEST_F(SignatureFilterTest, TheCommandAgainKeepsTheToolAndAnotherOneOnlyClearsIt) {
    EXPECT_EQ(0, host.exec(cmdid::kAddSignature));
    EXPECT_TRUE(record()->isActive());
    // Being replaced by another command clears the record silently: unlike Esc, it posts no end.
    host.exec(cmdid::kInsertRectangle);
    EXPECT_FALSE(record()->isActive());
    EXPECT_TRUE(posted().isEmpty());
}

TEST_F(SignatureFilterTest, AResetOfTheRegisteredFilterPostsTheEnd) {
    host.mouse.move({1000, 1000}, 0);  // the filter registers with its armed record
    host.filterMgr.deActive(4);
    EXPECT_EQ(QVector<int32_t>{kEnded}, posted());
}

TEST_F(SignatureFilterTest, APressWhereNothingMayBeMadePostsTheEndAlone) {
    // Set after SetUp has armed the tool, so the refusal comes from the press and not from the
    // command.
    host.document.coopEditMode = 2;
    gesture.click({1000, 1000});
    EXPECT_EQ(QVector<int32_t>{kEnded}, posted());
    EXPECT_FALSE(record()->isActive());
    expectNothingMade();
}

}  // namespace
