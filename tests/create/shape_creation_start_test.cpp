// The fixed creation buttons: which record each one arms in which document,
// the exact keep-armed option, the tools it ends, and the buttons' state.
#include <gtest/gtest.h>

#include "create/common_create_share_info.h"
#include "create/connector_create_share_info.h"
#include "create/line_create_share_info.h"
#include "create/shape_creation_start.h"
#include "create/signature_add_share_info.h"
#include "create/text_box_create_share_info.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"

namespace {

// A record of the format painters' class that a test arms.
class PainterRecord : public DefaultFilterShareInfo {
public:
    // Sets the base's flag directly, so the painter counts as active without any command having
    // run.
    void arm() { m_active = true; }
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        // Refuses every interface id, so the test reaches this record by a cast from getShareInfo
        // and not by a query.
        return status::kNoInterface;
    }
    // The upper 16 bits hold 2, the number the test gives isActive for painters; the creation
    // records' 0x4000x types hold 4 there.
    uint32_t type() const override { return 0x20000; }
};

// What a button armed: the record's type and its values, -2 where it has none.
struct Armed {
    uint32_t type = 0;
    uint32_t cmdId = 0;
    // Zero could not mark a missing value, since the buttons do use 0 as a shape type, group and
    // item.
    int32_t shapeType = -2, grpIdx = -2, itemIdx = -2, orientation = -2;
    bool compatible = false;
    // A field added to Armed must be compared here too, or a difference in it would pass
    // unnoticed.
    bool operator==(const Armed& o) const {
        return type == o.type && cmdId == o.cmdId && shapeType == o.shapeType && grpIdx == o.grpIdx &&
               itemIdx == o.itemIdx && orientation == o.orientation && compatible == o.compatible;
    }
};

// gtest prints both sides of a failed comparison with this. Only the type is in hex; the stream
// goes back to decimal before the command id.
std::ostream& operator<<(std::ostream& os, const Armed& a) {
    return os << std::hex << "type 0x" << a.type << std::dec << " cmd " << a.cmdId << " shape " << a.shapeType
              << " group " << a.grpIdx << " item " << a.itemIdx << " orientation " << a.orientation
              << (a.compatible ? " compatible" : "");
}

struct ButtonCase {
    uint32_t id;
    bool compatibleDoc;
    Armed armed;
};

// Values stand in the order of Armed's fields: 41095 arms type 0x40000 with shape 34, group 2,
// item 2, no orientation, in a compatible document. 41092 and 41093 arm a connector record
// (0x40001) or, in a compatible document, a line record (0x40004), which has no shape type. 41096
// and 41097 differ in their orientation, 1 and 4.
const ButtonCase kButtons[] = {
    {41092, false, {0x40001, 41092, 0, 0, 0, -2, false}},
    {41093, false, {0x40001, 41093, 0, 0, 1, -2, false}},
    {41092, true, {0x40004, 41092, -2, 0, 0, -2, true}},
    {41093, true, {0x40004, 41093, -2, 0, 1, -2, true}},
    {41094, false, {0x40000, 41094, 4, 1, 0, -2, false}},
    {41095, true, {0x40000, 41095, 34, 2, 2, -2, true}},
    {41096, false, {0x40007, 41096, -2, 0, 0, 1, false}},
    {41097, false, {0x40007, 41097, -2, 0, 0, 4, false}},
    {41278, true, {0x40008, 41278, -2, -2, -2, -2, true}},
};

class ShapeCreationStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
    }

    template <class Record>
    Record* record() {
        void* out = nullptr;
        IFilterShareInfo* info = host.filterMgr.getShareInfo(Record::kType);
        // The cast from void adjusts nothing, so the pointer is right only because the query for
        // kIid stored it as a Record.
        if (!info || FAILED(info->QueryInterface(Record::kIid, &out))) return nullptr;
        return static_cast<Record*>(out);
    }

    // The one active creation record, read back; type 0 when none is active.
    Armed armed() {
        Armed a;
        int active = 0;
        // Each of the five records is looked at even after one is found active, so that the count
        // below can tell of a second.
        if (auto* r = record<CommonCreateShareInfo>(); r->isActive()) {
            ++active;
            a = {r->type(), r->getCmdId(), r->getShapeType(), r->getGrpIdx(), r->getItemIdx(), -2,
                 r->isActiveByCompatibilityModeDoc()};
        }
        if (auto* r = record<ConnectorCreateShareInfo>(); r->isActive()) {
            ++active;
            a = {r->type(), r->getCmdId(), r->getShapeType(), r->getGrpIdx(), r->getItemIdx(), -2,
                 r->isActiveByCompatibilityModeDoc()};
        }
        if (auto* r = record<LineCreateShareInfo>(); r->isActive()) {
            ++active;
            a = {r->type(), r->getCmdID(), -2, r->getGrpIdx(), r->getItemIdx(), -2, r->isActiveByCompatibilityModeDoc()};
        }
        if (auto* r = record<TextBoxCreateShareInfo>(); r->isActive()) {
            ++active;
            a = {r->type(),      r->getCmdId(), -2, r->getGrpId(), r->getItemId(), r->getTextOrientation(),
                 r->isActiveByCompatibilityModeDoc()};
        }
        if (auto* r = record<SignatureAddShareInfo>(); r->isActive()) {
            ++active;
            a = {r->type(), r->getCmdId(), -2, -2, -2, -2, r->isActiveByCompatibilityModeDoc()};
        }
        // With two active, the result would hold the one checked last. This is an EXPECT because
        // gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_LE(active, 1);
        return a;
    }

    hostsim::Host host;
};

TEST_F(ShapeCreationStartTest, EachButtonArmsItsRecordForTheDocumentsMode) {
    // All rows run on one host, so each button must also end the tool before it. Neighbouring rows
    // have different ids, as pressing an armed button again can disarm it, which the rectangle
    // test below shows.
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.id);
        host.document.compatibilityMode = c.compatibleDoc;
        EXPECT_EQ(0, host.exec(c.id));
        EXPECT_EQ(c.armed, armed());
    }
}

struct LockCase {
    OLECMDEXECOPT opt;
    bool locked;
};

// The last option has the keep-armed bits and one more, so a test of those bits alone would
// wrongly lock.
constexpr LockCase kLocks[] = {{0, false}, {cmdopt::kKeepArmed, true}, {cmdopt::kKeepArmed | 0x1, false}};

TEST_F(ShapeCreationStartTest, OnlyExactlyTheKeepArmedOptionLocks) {
    for (const LockCase& c : kLocks) {
        SCOPED_TRACE(c.opt);
        // Ends whatever creation tool the last round left, so each option is tried from the same
        // start.
        host.filterMgr.deActive(4);
        EXPECT_EQ(0, _DgCmdShapeCreation(41094, c.opt, nullptr, &host, &host.layer));
        EXPECT_EQ(c.locked, record<CommonCreateShareInfo>()->bLocked());
        EXPECT_EQ(0, _DgCmdShapeCreation(41278, c.opt, nullptr, &host, &host.layer));
        EXPECT_EQ(c.locked, record<SignatureAddShareInfo>()->isLock());
    }
}

TEST_F(ShapeCreationStartTest, EveryIdEndsTheArmedPainterAndCreationTools) {
    // The factory must be registered first, for getShareInfo to have a painter record to give.
    host.filterMgr.registerShareInfoFactory(0x20000, [] { return new PainterRecord; });
    auto* painter = static_cast<PainterRecord*>(host.filterMgr.getShareInfo(0x20000));
    // Neither id is in the button table, yet both must return 0 and end the tools.
    for (uint32_t id : {41100u, 30000u}) {
        SCOPED_TRACE(id);
        // The creation tool comes first, because starting it would end a painter armed earlier.
        _DgCmdShapeCreation(41094, 0, nullptr, &host, &host.layer);
        painter->arm();
        // Without these two checks, the expectations after the call could pass with nothing ever
        // armed.
        ASSERT_TRUE(host.filterMgr.isActive(2));
        ASSERT_TRUE(host.filterMgr.isActive(4));

        EXPECT_EQ(0, _DgCmdShapeCreation(id, 0, nullptr, &host, &host.layer));
        EXPECT_FALSE(host.filterMgr.isActive(2));
        EXPECT_FALSE(host.filterMgr.isActive(4));
    }
}

TEST_F(ShapeCreationStartTest, TheRectangleButtonShowsCheckedWhileItsToolIsArmed) {
    hostsim::CommandItem before;
    host.state(41094, 0x204, &before);
    EXPECT_TRUE(before.enabled);
    EXPECT_FALSE(before.checked);

    host.exec(41094);
    // A new item for each query, so a checked state cannot be left over from the one before.
    hostsim::CommandItem armedItem;
    host.state(41094, 0x204, &armedItem);
    // It stays enabled while checked, since pressing it again is how the tool is put down.
    EXPECT_TRUE(armedItem.enabled);
    EXPECT_TRUE(armedItem.checked);

    host.exec(41094);  // the armed button again disarms
    hostsim::CommandItem after;
    host.state(41094, 0x204, &after);
    EXPECT_FALSE(after.checked);
}

}  // namespace
