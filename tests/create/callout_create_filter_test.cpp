// The callout creation filter on a brought-up drawing layer: a line-callout
// gallery item arms it, the callout's tracker gives the geometry from the
// press to the pointer, the release makes the callout in one undo step, and
// every way out before that leaves no callout and no open transaction.
#include <gtest/gtest.h>

#include "create/callout_create_share_info.h"
#include "create/popup_shape_start.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gallery_source.h"
#include "support/gesture.h"

namespace {

// Used to arm the tool and, in the command test, as the pump key under which the chosen gallery
// item is stored.
constexpr uint32_t kGalleryCommand = 41145;
constexpr int32_t kLineCalloutCode = 4137;

// A gallery whose every item is a line callout, made with the points a test sets.
class CalloutSource final : public support::GallerySource {
public:
    explicit CalloutSource(hostsim::Host& host) : m_host(host) { type = kLineCalloutCode; }
    // Adds a real shape to the host's model and hands back a reference to it, so the filter works
    // on a shape the tests can inspect afterwards.
    HRESULT CreateShape(int32_t, int32_t, int32_t, IZShapeContainer*, int32_t, IUnknown** out) override {
        *out = nullptr;
        hostsim::Shape s;
        s.name = "callout";
        // The gallery code is the shape type plus 4096: 4137 - 4096 = 41, the type the first test
        // expects on the finished callout.
        s.type = kLineCalloutCode - 4096;
        s.props.insert("callout", points);
        hostsim::ShapeRef* ref = m_host.shapeRef(m_host.model.add(s).id);
        // The caller receives its own reference through the out parameter, as COM requires, so one
        // is added before the pointer is handed over.
        ref->AddRef();
        *out = ref->unknown();
        return 0;
    }

    // Space-separated x,y pairs. A drag rewrites the first pair with the press point relative to
    // the frame and keeps the rest. Set it before the gesture, because CreateShape copies it into
    // the new shape.
    QString points = "0,0 300,200";

private:
    hostsim::Host& m_host;
};

class CalloutCreateFilterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }

    CalloutCreateShareInfo* record() {
        CalloutCreateShareInfo* r = nullptr;
        queryShareInfo(&host.filterMgr, &r);
        return r;
    }
    // The 2 and 5 identify the gallery item and return packed as (2 << 16) | 5 in the command
    // test. A failed ASSERT here leaves this helper but does not stop the calling test.
    void arm(OLECMDEXECOPT opt = 0) {
        ASSERT_EQ(0, _DgCmdCreatePopupShape(2, 5, &source, kGalleryCommand, opt, nullptr, &host, &host.layer));
        ASSERT_TRUE(record()->isActive());
    }
    void key(uint32_t vk) {
        host.uil.OnKeyboard(keyev::kKeyDown, vk, 0);
        host.uil.OnKeyboard(keyev::kKeyUp, vk, 0);
    }
    QStringList undoKeys() const {
        QStringList out;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) out << e.key;
        return out;
    }
    // Also requires the tool to be disarmed, so it does not suit a keep-armed run.
    void expectNoCallout() {
        EXPECT_TRUE(host.model.shapes.isEmpty());
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(record()->isActive());
    }

    // Declared before source, which stores a reference to it.
    hostsim::Host host;
    CalloutSource source{host};
};

TEST_F(CalloutCreateFilterTest, AReleaseWithoutADragTracksOnceThereAndCommitsTheTrackersRectangle) {
    arm();
    support::Gesture g(host);
    g.press({1000, 1000});
    // The frame still runs from press to release: 1030 - 1000 = 30 wide and 1045 - 1000 = 45 high,
    // with no minimum size applied.
    g.release({1030, 1045});  // under the drag threshold

    ASSERT_EQ(1, host.model.shapes.size());
    const hostsim::Shape& made = host.model.shapes.first();
    EXPECT_EQ(41, made.type);
    EXPECT_EQ(QRectF(1000, 1000, 30, 45), made.frame);
    // No move tracked anything, so the single call is the one made by the release.
    EXPECT_EQ(1, host.faults.calls("CalloutTrack"));
    EXPECT_EQ("0,0 300,200", made.props.value("callout").toString()) << "no adjustment values without a drag";
    EXPECT_FALSE(made.props.contains("dummy"));
    EXPECT_EQ(QVector<int>{made.id}, host.model.selection);
    EXPECT_TRUE(host.log.lines().contains("activate callout 1 0"));
    EXPECT_EQ(QStringList{"DgUil_InsertShape"}, undoKeys());
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_FALSE(record()->isActive());
}

TEST_F(CalloutCreateFilterTest, TheBandIsDrawnFromThePressToTheRelease) {
    arm();
    support::Gesture g(host);
    g.press({1000, 1000});
    // The band is registered by the press itself, before any move, and the release must take it
    // out again.
    ASSERT_EQ(1u, host.rubber.drawers().size());
    g.moveTo({1000, 1000}, {2500, 2000});
    EXPECT_TRUE(host.log.lines().contains("rubber draw 1"));
    g.release({2500, 2000});
    EXPECT_TRUE(host.rubber.drawers().empty());
    EXPECT_EQ(1, host.model.shapes.size());
}

TEST_F(CalloutCreateFilterTest, ACalloutTheHostCannotActivateStillStands) {
    // Activation is the one failure here that does not roll the callout back: the shape and its
    // undo step stay, and just the selection is missing.
    host.faults.fail("Activate");
    arm();
    support::Gesture(host).drag({1000, 1000}, {2000, 1800});
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_TRUE(host.model.selection.isEmpty());
    EXPECT_EQ(QStringList{"DgUil_InsertShape"}, undoKeys());
    EXPECT_EQ(0, host.transactions.depth());
}

TEST_F(CalloutCreateFilterTest, ADragGivesTheCalloutTheTrackedFrameAndItsPointerAtThePress) {
    arm();
    // Dragging up and left gives a normalized frame: corner 1000,1000 and size 2000 x 1000. The
    // press point relative to that corner is 3000 - 1000, 2000 - 1000, hence the first pair
    // 2000,1000.
    support::Gesture(host).drag({3000, 2000}, {1000, 1000});

    ASSERT_EQ(1, host.model.shapes.size());
    const hostsim::Shape& made = host.model.shapes.first();
    EXPECT_EQ(QRectF(1000, 1000, 2000, 1000), made.frame);
    EXPECT_EQ("2000,1000 300,200", made.props.value("callout").toString());
    EXPECT_EQ(1, host.transactions.undoStack().size());
    // One undo must remove the shape together with its geometry, which shows that no part of the
    // gesture was committed separately.
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model.shapes.isEmpty());
}

TEST_F(CalloutCreateFilterTest, ACalloutKindWithoutAGalleryItemIsMadeByTheFactory) {
    // Fills the record directly instead of going through arm(), with no gallery source. Kind 42
    // reaches the shape as it is, without the 4096 offset of gallery codes.
    record()->init(0, 42, -1, -1, false, nullptr);
    support::Gesture(host).drag({1000, 1000}, {2000, 1800});
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_EQ(42, host.model.shapes.first().type);
    EXPECT_EQ(QRectF(1000, 1000, 1000, 800), host.model.shapes.first().frame);
}

TEST_F(CalloutCreateFilterTest, EscAfterThePressLeavesNoCalloutAndNoTransaction) {
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "during the drag" : "right after the press");
        // The draw line checked at the end must come from this pass, not from an earlier one.
        host.log.clear();
        arm();
        support::Gesture g(host);
        g.press({1000, 1000});
        if (dragged) g.moveTo({1000, 1000}, {2500, 2000});
        // The transaction is open from the press on, so Esc has something to roll back even when
        // nothing was dragged.
        ASSERT_EQ(1, host.transactions.depth());
        key(vk::kEscape);
        // The button still comes up after Esc; this late release must not create a callout.
        g.release({2500, 2000});
        expectNoCallout();
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_TRUE(host.rubber.drawers().empty()) << "the band goes with the gesture";
        // The dummy erases what it drew at its tracked geometry; untracked, it drew nothing.
        EXPECT_EQ(dragged, host.log.lines().contains("dummy-draw callout 1000,1000,1500,1000"));
    }
}

TEST_F(CalloutCreateFilterTest, EveryFailureLeavesNoProvisionalCallout) {
    // The host calls that can fail between the press and the finished callout: making the dummy,
    // reading its callout, tracking it and turning it into the final shape.
    const char* const failing[] = {"CreateGalleryDummyShape", "get_Callout", "CalloutTrack", "CreateShapeFromDummy"};
    for (const char* op : failing) {
        SCOPED_TRACE(op);
        // Leaves one failing call per pass. Arming again in the next pass also shows that the
        // previous failure did not block the tool.
        host.faults.clear();
        host.faults.fail(op);
        arm();
        support::Gesture(host).drag({1000, 1000}, {2500, 2000});
        expectNoCallout();
    }
}

TEST_F(CalloutCreateFilterTest, AdjustmentValuesAreReadWithinTheRecord) {
    // More points than the record's adjustment block can carry.
    source.points = "0,0 1,1 2,2 3,3 4,4 5,5 6,6";
    arm();
    support::Gesture(host).drag({3000, 2000}, {1000, 1000});
    ASSERT_EQ(1, host.model.shapes.size());
    // Seven pairs go in and seven come out: the first becomes the pointer, 2000,1000, and the
    // other six keep their values.
    EXPECT_EQ("2000,1000 1,1 2,2 3,3 4,4 5,5 6,6", host.model.shapes.first().props.value("callout").toString());
}

TEST_F(CalloutCreateFilterTest, AltRetracksAndEnterReleasesAtTheLastPointerPoint) {
    arm();
    support::Gesture g(host);
    g.press({1000, 1000});
    g.moveTo({1000, 1000}, {2000, 1600}, 0, 4);
    // Counted after the moves, so the one extra call below can come from nothing but the Alt key.
    const int tracked = host.faults.calls("CalloutTrack");
    host.uil.OnKeyboard(keyev::kKeyUp, vk::kMenu, 0);
    EXPECT_EQ(tracked + 1, host.faults.calls("CalloutTrack"));

    // No mouse release is sent. The frame ends at the last moved point: 2000 - 1000 = 1000 wide,
    // 1600 - 1000 = 600 high.
    key(vk::kReturn);
    ASSERT_EQ(1, host.model.shapes.size());
    EXPECT_EQ(QRectF(1000, 1000, 1000, 600), host.model.shapes.first().frame);
    EXPECT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_FALSE(record()->isActive());
}

TEST_F(CalloutCreateFilterTest, OnlyTheArmedGalleryItemAgainIsTheToolsCommand) {
    arm();
    IZMsgHandler* filter = nullptr;
    // The filter is called directly below, so the answers are its own and not those of the layer
    // around it.
    for (IZMsgHandler* h : host.uil.hookFilters())
        if (hostsim::classNameOf(h) == "ZCreateCalloutFilter") filter = h;
    ASSERT_NE(nullptr, filter);
    hostsim::DataPump pump;
    // Item 2, 5 packed as arm() passed it, the first number in the high 16 bits and the second in
    // the low 16.
    pump.values.insert(pumpkey::value(kGalleryCommand), (2u << 16) | 5u);
    // A different command is refused even though the pump still names the armed item.
    EXPECT_EQ(status::kNotHandled, filter->OnCommand(cmdgroup::kShape, 41163, 0, &pump));
    EXPECT_FALSE(record()->isLock());
    // Command and item both match, so the call is handled, and its keep-armed option turns the
    // armed tool into a locked one.
    EXPECT_EQ(0, filter->OnCommand(cmdgroup::kShape, kGalleryCommand, cmdopt::kKeepArmed, &pump));
    EXPECT_TRUE(record()->isLock());
    // Same command but item 6 instead of 5: a match on the command alone is not enough.
    pump.values.insert(pumpkey::value(kGalleryCommand), (2u << 16) | 6u);
    EXPECT_EQ(status::kNotHandled, filter->OnCommand(cmdgroup::kShape, kGalleryCommand, 0, &pump));
    EXPECT_TRUE(record()->isActive()) << "the record is never cleared by a command";
}

TEST_F(CalloutCreateFilterTest, TheKeepArmedOptionDrawsCalloutAfterCallout) {
    // A locked record survives each commit, so the second drag draws without arming again, and
    // each callout gets its own undo step.
    arm(cmdopt::kKeepArmed);
    support::Gesture(host).drag({1000, 1000}, {2000, 2000});
    support::Gesture(host).drag({4000, 1000}, {5000, 2000});
    EXPECT_EQ(2, host.model.shapes.size());
    EXPECT_EQ(2, host.transactions.undoStack().size());
    EXPECT_TRUE(record()->isActive());
    // The lock holds against finished drawings, not against Esc.
    key(vk::kEscape);
    EXPECT_FALSE(record()->isActive());
}

}  // namespace
