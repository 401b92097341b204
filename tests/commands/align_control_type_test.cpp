// The alignment reference commands: the choice they keep and how their items show it.
#include <gtest/gtest.h>

#include "commands/cmd_align_control_type.h"
#include "hostsim/hostsim.h"

namespace {

// The chosen reference, m_Align and the handlers' contexts all live outside the fixture, so one
// test's choice would carry into the next. SetUp and TearDown both put them back, which also
// shields these tests from others run earlier in the same process.
class AlignReference : public ::testing::Test {
protected:
    void SetUp() override {
        hostsim::Runtime::instance().reset();
        ZCmdAlignControlType::setAppAlignControlType(nullptr, kAlignNotChosen);
        ZCmdRelativeToPage::m_Align = oldapi::kVuxFalse;
        for (ICommandHandle* h : handlers()) h->SetContext(&host.layer);
    }
    void TearDown() override {
        // The contexts point into this fixture's host, which is destroyed after TearDown, so the
        // shared handlers have to drop them first.
        for (ICommandHandle* h : handlers()) h->SetContext(nullptr);
        ZCmdAlignControlType::setAppAlignControlType(nullptr, kAlignNotChosen);
        ZCmdRelativeToPage::m_Align = oldapi::kVuxFalse;
    }
    static std::vector<ICommandHandle*> handlers() {
        return {&getCmdNormalAlignControl(), &getCmdReferenceObjectAlignControl(), &getCmdRelativeToPage()};
    }
    // Replaces the selection but leaves earlier shapes in the model. The frames never touch: the
    // first spans x 1000 to 2000, the second 3000 to 4000.
    void selectShapes(int n) {
        host.model.selection.clear();
        for (int i = 0; i < n; ++i) {
            hostsim::Shape s;
            s.frame = QRectF(1000 + 2000 * i, 1000, 1000, 1000);
            host.model.selection.push_back(host.model.add(s).id);
        }
    }
    bool checked(ICommandHandle& h, uint32_t id) {
        hostsim::CommandItem item;
        EXPECT_EQ(0, h.Get(id, nullptr, &host, &item));
        return item.checked;
    }

    hostsim::Host host;
};

// With nothing chosen, one shape ticks the page item and two tick the objects item. The last line
// shows that this answer is worked out for each query and is not stored as a choice.
TEST_F(AlignReference, BeforeAnyChoiceTheSelectionSizeDecides) {
    selectShapes(1);
    EXPECT_TRUE(checked(getCmdRelativeToPage(), 41106));
    // SetUp left this false and no command has run, so asking for an item's state is what updates
    // it. A caller that reads m_Align depends on that query having come first.
    EXPECT_EQ(oldapi::kVuxTrue, ZCmdRelativeToPage::m_Align);
    EXPECT_FALSE(checked(getCmdNormalAlignControl(), 41276));

    selectShapes(2);
    EXPECT_FALSE(checked(getCmdRelativeToPage(), 41106));
    EXPECT_EQ(oldapi::kVuxFalse, ZCmdRelativeToPage::m_Align);
    EXPECT_TRUE(checked(getCmdNormalAlignControl(), 41276));
    EXPECT_EQ(kAlignNotChosen, ZCmdAlignControlType::getAppAlignControlType(&host));
}

// One shape would tick the page item in other applications, as the previous test shows, so the
// ticked objects item here comes from the application id alone.
TEST_F(AlignReference, TheSpreadsheetAlignsToTheObjectsEvenForOneShape) {
    host.appId = QStringLiteral("Excel.Application.12");
    selectShapes(1);
    EXPECT_TRUE(checked(getCmdNormalAlignControl(), 41276));
    host.appId = QStringLiteral("excel.application");  // compared case-sensitively
    EXPECT_FALSE(checked(getCmdNormalAlignControl(), 41276));
}

struct ChoiceCase {
    const char* name;
    // A function rather than a reference, so that building the static table does not call the
    // getters; the handler is fetched when the test runs.
    ICommandHandle& (*handler)();
    uint32_t id;
    AlignControlType type;
    oldapi::VuxTriState align;
    bool tag;
    bool normal, page, reference;  // what the three items show afterwards, for one and for two shapes
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// Ids 41106 and 41107 run the same handler and store the same type, so after either one the state
// of 41106 is ticked.
const ChoiceCase kChoices[] = {
    {"RelativeToObjects", [] () -> ICommandHandle& { return getCmdNormalAlignControl(); }, 41276, kAlignToObjects,
     oldapi::kVuxFalse, false, true, false, false},
    {"ReferenceObject", [] () -> ICommandHandle& { return getCmdReferenceObjectAlignControl(); }, 41277,
     kAlignToReferenceObject, oldapi::kVuxFalse, true, false, false, true},
    {"RelativeToPage", [] () -> ICommandHandle& { return getCmdRelativeToPage(); }, 41106, kAlignToPage,
     oldapi::kVuxTrue, false, false, true, false},
    {"RelativeToSlide", [] () -> ICommandHandle& { return getCmdRelativeToPage(); }, 41107, kAlignToPage,
     oldapi::kVuxTrue, false, false, true, false},
};

class AlignChoice : public AlignReference, public ::testing::WithParamInterface<ChoiceCase> {};

// Each choice is queried with one shape and with two, because the size rule would pull them apart.
// Page with two shapes stays page, and objects with one shape stays objects.
TEST_P(AlignChoice, KeepsItWhateverTheSelection) {
    const ChoiceCase& c = GetParam();
    selectShapes(1);
    EXPECT_EQ(0, c.handler().Exec(&cmdgroup::kShape, c.id, 0, nullptr, &host));
    EXPECT_EQ(c.type, ZCmdAlignControlType::getAppAlignControlType(&host));
    EXPECT_EQ(c.align, ZCmdRelativeToPage::m_Align);
    EXPECT_EQ(c.tag, hostsim::Runtime::instance().referenceAlignTag);
    for (int n : {1, 2}) {
        selectShapes(n);
        EXPECT_EQ(c.normal, checked(getCmdNormalAlignControl(), 41276)) << n;
        EXPECT_EQ(c.page, checked(getCmdRelativeToPage(), 41106)) << n;
        EXPECT_EQ(c.reference, checked(getCmdReferenceObjectAlignControl(), 41277)) << n;
        // Checked again after the queries, since they write shared state too and must leave the
        // tag as the command set it.
        EXPECT_EQ(c.reference, hostsim::Runtime::instance().referenceAlignTag) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, AlignChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlignReference, EnablingFollowsTheLayerAndItsSelection) {
    selectShapes(1);
    hostsim::CommandItem item;
    getCmdRelativeToPage().Get(41106, nullptr, &host, &item);
    EXPECT_TRUE(item.enabled);
    host.selection.enabled = 0;
    getCmdRelativeToPage().Get(41106, nullptr, &host, &item);
    EXPECT_FALSE(item.enabled);
    // The context goes before the selection is enabled again, so the last false can only come from
    // the missing layer.
    getCmdRelativeToPage().SetContext(nullptr);
    host.selection.enabled = 1;
    getCmdRelativeToPage().Get(41106, nullptr, &host, &item);
    EXPECT_FALSE(item.enabled);
    // No application or item: nothing is read or set.
    EXPECT_EQ(0, getCmdRelativeToPage().Get(41106, nullptr, nullptr, &item));
    EXPECT_EQ(0, getCmdRelativeToPage().Get(41106, nullptr, &host, nullptr));
}

TEST_F(AlignReference, CountsTheApplicationsChildRangeFirst) {
    selectShapes(2);
    EXPECT_EQ(2, ZCmdAlignControlType::getSelectionCounts(&host));
    // Two shapes are selected but one is in the child range, so the count drops from 2 to 1.
    // Without an application selection it is 0, although the model still holds both lists.
    host.model.subSelection = {host.model.selection.front()};
    EXPECT_EQ(1, ZCmdAlignControlType::getSelectionCounts(&host));
    host.hasAppSelection = false;
    EXPECT_EQ(0, ZCmdAlignControlType::getSelectionCounts(&host));
    EXPECT_EQ(0, ZCmdAlignControlType::getSelectionCounts(nullptr));
}

}  // namespace
