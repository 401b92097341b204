// The creation tools' share-info records as the host's filter manager makes
// them after bring-up: one per type, their interface queries, what clear
// keeps, and the copies the host may take.
#include <gtest/gtest.h>

#include <iterator>

#include "create/common_create_share_info.h"
#include "create/text_box_create_share_info.h"
#include "host/popup_shape.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"

namespace {

// Registers the create hook filter against a simulated host, then fetches share-info records from
// that host's filter manager by numeric type and reads their fields through the concrete classes.
// Records are driven directly with init and clear; one test also sends a mouse move, because an
// armed filter enters itself in the record only on an event. The manager keeps the records, so a
// test works on the same object the filter registers with, and gtest's new fixture per test keeps
// armings apart.
struct RecordRow {
    uint32_t type;
    GUID iid;
};

constexpr RecordRow kRecords[] = {
    {0x40000, GUID::parse("{CA6DF83F-4225-4297-8F21-9B4E07D0616E}")},
    {0x40001, GUID::parse("{122F88A7-3F64-4BD5-92BB-8CAA0324ECE9}")},
    {0x40002, GUID::parse("{2B15C411-6778-474E-AAFF-816EAFFCB6EC}")},
    {0x40003, GUID::parse("{A6A7A1E6-72BF-4F95-8823-C9545E5FE773}")},
    {0x40004, GUID::parse("{E9860CC5-C773-4C0A-AB60-28FCF9E5FAEA}")},
    {0x40005, GUID::parse("{6CF0A4AB-79B9-4560-87FE-8BAD39312302}")},
    {0x40006, GUID::parse("{EFFA4D5C-FCC9-4966-9E0C-A8CB716D5F03}")},
    {0x40007, GUID::parse("{41A4ABE2-391B-4F98-9E49-C795467BAFE7}")},
    {0x40008, GUID::parse("{41E70DF4-FFD1-4614-9084-2F65D0DE88ED}")},
};

class CreateShareInfosTest : public ::testing::Test {
protected:
    void SetUp() override { _Dg_RegisterCreateHookFilter(&host.hostLayer, &host.uil); }

    // Gives null both for a type the manager does not know and for a refused interface. Only the
    // success path reaches the cast, which relies on QueryInterface for Record::kIid answering
    // with the address of the Record itself.
    template <class Record>
    Record* record() {
        void* out = nullptr;
        IFilterShareInfo* info = host.filterMgr.getShareInfo(Record::kType);
        if (!info || FAILED(info->QueryInterface(Record::kIid, &out))) return nullptr;
        return static_cast<Record*>(out);
    }

    hostsim::Host host;
};

TEST_F(CreateShareInfosTest, BringUpGivesTheFilterManagerOneRecordPerType) {
    for (const RecordRow& row : kRecords) {
        SCOPED_TRACE(row.type);
        IFilterShareInfo* info = host.filterMgr.getShareInfo(row.type);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(row.type, info->type());
        EXPECT_FALSE(info->isActive());
        EXPECT_EQ(info, host.filterMgr.getShareInfo(row.type));

        void* own = nullptr;
        void* base = nullptr;
        EXPECT_EQ(0, info->QueryInterface(row.iid, &own));
        EXPECT_EQ(0, info->QueryInterface(iids::IFilterShareInfo, &base));
        EXPECT_EQ(static_cast<void*>(info), own);
        EXPECT_EQ(static_cast<void*>(info), base);

        // Another record's identifier is no interface of this one.
        const GUID& other = kRecords[(&row - kRecords + 1) % std::size(kRecords)].iid;
        // Starts non-null, so the check after the call proves that a refusal clears the pointer.
        // The neighbour's index wraps: row 8 of 0 to 8 is tried with row 0's identifier.
        void* wrong = &own;
        EXPECT_EQ(status::kNoInterface, info->QueryInterface(other, &wrong));
        EXPECT_EQ(nullptr, wrong);
    }
    EXPECT_EQ(nullptr, host.filterMgr.getShareInfo(0x40009));
}

struct FormControlCase {
    uint32_t cmdId;
    bool isFC;
    // -1 stands for no form control; 0 cannot, because command 41154 has type 0.
    int32_t formCtrlType;
};

constexpr FormControlCase kFormControls[] = {
    {41152, true, 5}, {41154, true, 0}, {41157, true, 6}, {41160, true, 9}, {41094, false, -1},
};

TEST_F(CreateShareInfosTest, TheCommandIdNamesTheFormControl) {
    auto* common = record<CommonCreateShareInfo>();
    for (const FormControlCase& c : kFormControls) {
        SCOPED_TRACE(c.cmdId);
        // clear resets the control type to -1 but keeps isFC, so the last row, run after four form
        // controls, shows that init writes false over a kept true.
        common->clear();
        common->init(false, c.cmdId, 201, -1, 0, false, nullptr);
        EXPECT_EQ(c.isFC, common->isFC());
        EXPECT_EQ(c.formCtrlType, common->getFormCtrlType());
    }
}

TEST_F(CreateShareInfosTest, ClearOfTheCommonRecordKeepsWhatTheNextArmingRecomputes) {
    auto* common = record<CommonCreateShareInfo>();
    // These values differ from the ones expected of a reset field, so whatever still reads 7 or
    // true below was kept by clear.
    common->init(true, 41153, 201, 3, 7, true, nullptr);
    common->clear();
    EXPECT_FALSE(common->isActive());
    EXPECT_FALSE(common->bLocked());
    EXPECT_EQ(-1, common->getGrpIdx());
    EXPECT_EQ(0u, common->getCmdId());
    EXPECT_EQ(-1, common->getFormCtrlType());
    EXPECT_TRUE(common->isFC());
    EXPECT_TRUE(common->isActiveByCompatibilityModeDoc());
    EXPECT_EQ(7, common->getItemIdx());

    common->init(false, 41094, 4, 1, 0, false, nullptr);
    EXPECT_FALSE(common->isFC());
}

TEST_F(CreateShareInfosTest, ACopyTakesTheRegisteredFiltersAndTheFields) {
    auto* common = record<CommonCreateShareInfo>();
    common->init(true, 41094, 4, 1, 0, false, nullptr);
    host.uil.OnMouse(mouse::kMove, 0, 100, 100);  // the armed filter registers on its next event
    ASSERT_EQ(1u, common->registeredFilters().size());
    IZSharedMsgHandler* filter = common->registeredFilters().front();

    CommonCreateShareInfo copy(*common);
    EXPECT_TRUE(copy.isActive());
    EXPECT_TRUE(copy.bLocked());
    EXPECT_EQ(41094u, copy.getCmdId());
    EXPECT_EQ(std::vector<IZSharedMsgHandler*>{filter}, copy.registeredFilters());
    EXPECT_EQ(static_cast<GlobalFilterMgr*>(&host.filterMgr), copy.filterMgr());
}

TEST_F(CreateShareInfosTest, TheTextBoxRecordHoldsItsGalleryItem) {
    IZPopupShape* gallery = nullptr;
    ASSERT_EQ(0, createPopupShapeImpl(&gallery));
    // Release returns the count that is left, so this pair reads the count and leaves it
    // unchanged.
    auto refs = [gallery] {
        gallery->AddRef();
        return gallery->Release();
    };
    const uint32_t alone = refs();

    auto* textBox = record<TextBoxCreateShareInfo>();
    textBox->init(0, 4, 41097, 2, 3, false, gallery);
    EXPECT_EQ(alone + 1, refs());
    {
        // Copying takes a reference of its own and the end of the block drops it: with a count of
        // 1 at the start, init makes 2, the copy 3, the block's end 2 and clear 1.
        TextBoxCreateShareInfo copy(*textBox);
        EXPECT_EQ(gallery, copy.getPopupShape());
        EXPECT_EQ(alone + 2, refs());
    }
    EXPECT_EQ(alone + 1, refs());
    textBox->clear();
    EXPECT_EQ(alone, refs());
    EXPECT_EQ(nullptr, textBox->getPopupShape());
    EXPECT_EQ(1, textBox->getTextOrientation());
    gallery->Release();
}

}  // namespace
