// The gallery tool start: the kind and shape type a source reports for an
// item choose the creation tool that is armed, with the item and the lock.
#include <gtest/gtest.h>

#include "create/callout_create_share_info.h"
#include "create/common_create_share_info.h"
#include "create/connector_create_share_info.h"
#include "create/curve_create_share_info.h"
#include "create/free_curve_create_share_info.h"
#include "create/line_create_share_info.h"
#include "create/polygon_create_share_info.h"
#include "create/popup_shape_start.h"
#include "create/text_box_create_share_info.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gallery_source.h"

namespace {

// A source whose every item has the kind and shape type a test sets.
class FakeSource final : public support::GallerySource {
public:
    // Type 4 stands until a test sets another. The refusal test leaves it, so what differs there
    // is the kind, the source's answer or a null argument.
    FakeSource() { type = 4; }
};

// Handed to each start and read back through getCmdId of the text box and common records.
constexpr uint32_t kGalleryCommand = 41145;

// gtest makes a new fixture for each test, so no armed record or source setting passes between
// tests. Within one test both stay, and later steps build on them.
class PopupShapeStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running on a host that has no layer.
        ASSERT_EQ(0, support::bringUpLayer(host));
    }
    template <class Record>
    Record* record() {
        // Null to begin with, so a query that writes nothing gives null and not a stray pointer.
        Record* r = nullptr;
        queryShareInfo(&host.filterMgr, &r);
        return r;
    }
    // The types of the records that are armed now.
    std::vector<uint32_t> armed() {
        std::vector<uint32_t> out;
        // Both ends count, and the types come out in ascending order. A record of type 0x40008 or
        // above would go unseen here.
        for (uint32_t type = 0x40000; type <= 0x40007; ++type) {
            IFilterShareInfo* info = host.filterMgr.getShareInfo(type);
            if (info && info->isActive()) out.push_back(type);
        }
        return out;
    }
    // The option defaults to 0, which asks for no lock. Calls that need a null source or layer go
    // to the entry point directly.
    HRESULT start(int32_t group, int32_t item, OLECMDEXECOPT opt = 0) {
        return _DgCmdCreatePopupShape(group, item, &source, kGalleryCommand, opt, nullptr, &host, &host.layer);
    }
    hostsim::Host host;
    FakeSource source;
};

TEST_F(PopupShapeStartTest, KindsAndShapeTypesArmTheirTools) {
    struct Case {
        int32_t kind, type;
        uint32_t armedType;
    };
    // Kinds 1 to 5 choose the tool themselves: type 231 gives a curve, a polygon or a free curve
    // by kind alone. With kind 0 the shape type decides: 95 is a connector but 96 a common shape,
    // and 0x1001 is common although 0x1014 is a line.
    const Case cases[] = {
        {1, 231, CurveCreateShareInfo::kType},      {2, 231, PolygonCreateShareInfo::kType},
        {3, 231, FreeCurveCreateShareInfo::kType},  {4, 4, TextBoxCreateShareInfo::kType},
        {5, 4, TextBoxCreateShareInfo::kType},      {0, 0, ConnectorCreateShareInfo::kType},
        {0, 95, ConnectorCreateShareInfo::kType},   {0, 101, ConnectorCreateShareInfo::kType},
        {0, 0x1020, ConnectorCreateShareInfo::kType}, {0, 0x1026, ConnectorCreateShareInfo::kType},
        {0, 0x1014, LineCreateShareInfo::kType},    {0, 0x102C, CalloutCreateShareInfo::kType},
        {0, 0x10B5, CalloutCreateShareInfo::kType}, {0, 4, CommonCreateShareInfo::kType},
        {0, 0x1001, CommonCreateShareInfo::kType},  {0, 96, CommonCreateShareInfo::kType},
    };
    for (const Case& c : cases) {
        source.kind = c.kind;
        source.type = c.type;
        EXPECT_EQ(start(3, 7), 0) << c.kind << " " << c.type;
        // Nothing is disarmed between rows, so comparing the whole list also shows that the tool
        // of the row before has ended.
        EXPECT_EQ(armed(), std::vector<uint32_t>{c.armedType}) << c.kind << " " << c.type;
    }
}

TEST_F(PopupShapeStartTest, RecordsCarryTheItemLockAndType) {
    source.type = 0x1020;
    ASSERT_EQ(start(3, 7, cmdopt::kKeepArmed), 0);
    auto* connector = record<ConnectorCreateShareInfo>();
    EXPECT_EQ(connector->getShapeType(), 0x1020);
    EXPECT_EQ(connector->getGrpIdx(), 3);
    EXPECT_EQ(connector->getItemIdx(), 7);
    EXPECT_EQ(connector->getPopupShape(), &source);
    EXPECT_TRUE(connector->isLock());

    source.type = 0x102C;
    ASSERT_EQ(start(3, 8, cmdopt::kKeepArmed | 0x1), 0);  // not exactly the keep-armed option
    auto* callout = record<CalloutCreateShareInfo>();
    // The callout's type comes back without its 0x1000: 0x102C is read as 0x2C, while the
    // connector above kept 0x1020 whole.
    EXPECT_EQ(callout->getShapeType(), 0x2C);
    EXPECT_FALSE(callout->isLock());
    // The pointer was taken before the second start, so this needs the record to outlive its
    // disarming.
    EXPECT_FALSE(connector->isActive()) << "arming another tool ends the first";

    // The type is still 0x102C, a callout under kind 0; kind 5 must win over it.
    source.kind = 5;
    ASSERT_EQ(start(2, 1), 0);
    auto* textBox = record<TextBoxCreateShareInfo>();
    EXPECT_EQ(textBox->getTextOrientation(), textorientation::kVertical);
    EXPECT_EQ(textBox->getCmdId(), kGalleryCommand);

    // Back to kind 0, so that the shape type counts again.
    source.kind = 0;
    source.type = 34;
    ASSERT_EQ(start(2, 2), 0);
    auto* common = record<CommonCreateShareInfo>();
    EXPECT_EQ(common->getShapeType(), 34);
    EXPECT_EQ(common->getGrpIdx(), 2);
    EXPECT_EQ(common->getItemIdx(), 2);
    EXPECT_EQ(common->getCmdId(), kGalleryCommand);
    EXPECT_EQ(common->getPopupShape(), &source);
}

TEST_F(PopupShapeStartTest, RefusalsArmNothing) {
    // One past the highest kind that the table above arms.
    source.kind = 6;
    EXPECT_EQ(start(0, 0), status::kFail);
    EXPECT_TRUE(armed().empty());

    // Kind 0 with type 4 arms the common tool in the table above, so only the source's missing
    // answer can cause this refusal.
    source.kind = 0;
    source.answersEx = false;
    EXPECT_EQ(start(0, 0), status::kFail);
    EXPECT_EQ(_DgCmdCreatePopupShape(0, 0, nullptr, kGalleryCommand, 0, nullptr, &host, &host.layer),
              status::kFail);
    // The source answers again, which leaves the null layer as the one reason to refuse.
    source.answersEx = true;
    EXPECT_EQ(_DgCmdCreatePopupShape(0, 0, &source, kGalleryCommand, 0, nullptr, &host, nullptr), status::kFail);
    EXPECT_TRUE(armed().empty());
}

}  // namespace
