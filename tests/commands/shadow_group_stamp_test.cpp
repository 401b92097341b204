// The shadow commands keep the selection's shadow group from one query to the
// next while the selection's change stamp holds: after every kind of change
// between two queries (a shape's fill, line, text or geometry written, a
// group's member written, the selection or its chosen children changed, a
// shape removed, a step undone, redone or rolled back, the model replaced, a
// host call made to fail) the answer is that of a handler that never kept
// one, and the stand-in's stamp is new when the shapes or the selection are.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commands/cmd_shape_selection.h"
#include "host/command_ids.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

namespace st = hostsim::shapetype;

struct FreshHandler : ZCmdShapeSelection {
    using ZCmdShapeSelection::CheckShadowGroup;
    using ZCmdShapeSelection::shadowGroup;
};

class ShadowGroupStamp : public support::ShapeHostTest {
public:
    using ShapeHostTest::add;
    using ShapeHostTest::host;
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        // Groups: bare 3 (nothing shown), lined 1 (a line around text),
        // the group 2 (its least member: text with neither fill nor line).
        bare = add(st::kRect, QRectF(0, 0, 1000, 1000), {{"legacy", 1}, {"fillVisible", 0}, {"lineVisible", 0}});
        hostsim::Shape lined = shapeOf(st::kRect, QRectF(2000, 0, 1000, 1000), {{"legacy", 1}, {"fillVisible", 0}});
        lined.text = QStringLiteral("ab");
        this->lined = add(lined);
        hostsim::Shape textOnly =
            shapeOf(st::kRect, QRectF(4000, 0, 500, 500), {{"legacy", 1}, {"fillVisible", 0}, {"lineVisible", 0}});
        textOnly.text = QStringLiteral("t");
        member = add(textOnly);
        const int other = add(st::kRect, QRectF(4500, 0, 500, 500), {{"legacy", 1}, {"fillVisible", 0}, {"lineVisible", 0}});
        hostsim::Shape g = shapeOf(st::kGroup, QRectF(4000, 0, 1000, 500), {{"legacy", 1}});
        group = host.model.group({member, other}, g)->id;
        host.model.selection = {bare, this->lined, group};
        expectFreshGroup("before", 1);
        expectFreshGroup("asked again", 1);
    }

    // The group a handler that keeps nothing works out for the active range.
    int32_t freshGroup() {
        oldapi::VuxTriState child = oldapi::kVuxFalse;
        host.selection.get_HasChildShapeRange(child);
        zv_comptr<oldapi::VuxShapeRange> range;
        if (child != oldapi::kVuxFalse)
            host.selection.get_ChildShapeRange(range.put());
        else
            host.selection.get_ShapeRange(range.put());
        FreshHandler fresh;
        fresh.CheckShadowGroup(range.get(), nullptr);
        return fresh.shadowGroup;
    }

    // The palette's group and the no-shadow item's state are what a fresh
    // handler gives; `expected` (unless -1) pins that group.
    void expectFreshGroup(const std::string& when, int32_t expected = -1) {
        const int32_t plain = freshGroup();
        if (expected >= 0) EXPECT_EQ(expected, plain) << when;
        hostsim::CommandItem palette, noShadow;
        ASSERT_EQ(0, host.state(cmdid::kShadowPalette, cmdkind::kPaletteGroup, &palette)) << when;
        ASSERT_EQ(0, host.state(cmdid::kNoShadow, cmdkind::kToggle, &noShadow)) << when;
        EXPECT_EQ(plain != 3, palette.enabled) << when;
        EXPECT_EQ(plain != 3, palette.hasProperty) << when;
        if (plain != 3) EXPECT_EQ(plain, palette.property) << when;
        EXPECT_EQ(plain != 3, noShadow.enabled) << when;
    }

    hostsim::Shape& writable(int id) { return *host.model.find(id); }

    int bare = 0, lined = 0, member = 0, group = 0;
};

struct StampCase {
    const char* name;
    std::function<void(ShadowGroupStamp&)> apply;
    int32_t group;  // the group after the change
    bool newStamp = true;  // false: the shapes and the selection are as they were
};

void commitStep(ShadowGroupStamp& t, const std::function<void()>& edit) {
    t.host.transactions.StartTrans(0);
    edit();
    t.host.transactions.CommitTrans(QStringLiteral("K"), QStringLiteral("T"), VuxCommitTrans_Normal);
}

void showFill(ShadowGroupStamp& t, int id) { t.writable(id).props.insert(QStringLiteral("fillVisible"), 1); }

const StampCase kStampCases[] = {
    {"fill shown", [](ShadowGroupStamp& t) { showFill(t, t.lined); }, 0},
    {"line hidden", [](ShadowGroupStamp& t) { t.writable(t.lined).props.insert(QStringLiteral("lineVisible"), 0); }, 2},
    {"text taken away", [](ShadowGroupStamp& t) { t.writable(t.lined).text = QString(); }, 0},
    {"outline only without its line",
     [](ShadowGroupStamp& t) {
         t.writable(t.lined).props.insert(QStringLiteral("lineVisible"), 0);
         t.writable(t.lined).props.insert(QStringLiteral("geomoutline"), 1);
         t.writable(t.member).props.insert(QStringLiteral("testp"), 0);
     },
     3},
    {"left out of shadows", [](ShadowGroupStamp& t) { t.writable(t.lined).props.insert(QStringLiteral("testp"), 0); }, 2},
    {"a grouped member's fill shown", [](ShadowGroupStamp& t) { showFill(t, t.member); }, 0},
    {"selection narrowed", [](ShadowGroupStamp& t) { t.host.model.selection.removeAll(t.lined); }, 2},
    {"selection widened",
     [](ShadowGroupStamp& t) {
         t.host.model.selection.append(t.add(st::kRect, QRectF(0, 2000, 500, 500), {{"legacy", 1}}));
     },
     0},
    {"a child chosen", [](ShadowGroupStamp& t) { t.host.model.subSelection = {t.member}; }, 2},
    {"removed", [](ShadowGroupStamp& t) { t.host.model.remove(t.lined); }, 2},
    {"replaced",
     [](ShadowGroupStamp& t) {
         hostsim::Model copy = t.host.model;
         copy.find(t.lined)->props.insert(QStringLiteral("fillVisible"), 1);
         t.host.model = copy;
     },
     0},
    {"rolled back",
     [](ShadowGroupStamp& t) {
         t.host.transactions.StartTrans(0);
         showFill(t, t.lined);
         t.expectFreshGroup("inside", 0);
         t.host.transactions.RollbackTrans();
     },
     1},
    {"undone",
     [](ShadowGroupStamp& t) {
         commitStep(t, [&t] { showFill(t, t.lined); });
         t.expectFreshGroup("after the step", 0);
         t.host.transactions.undo();
     },
     1},
    {"redone",
     [](ShadowGroupStamp& t) {
         commitStep(t, [&t] { t.host.model.remove(t.lined); });
         t.host.transactions.undo();
         t.expectFreshGroup("undone", 1);
         t.host.transactions.redo();
     },
     2},
    // A failure to come is no state of the shapes: while one is armed the
    // host gives no stamp, and once it is dropped nothing stale is kept.
    {"a failing line read",
     [](ShadowGroupStamp& t) {
         t.host.faults.fail(QStringLiteral("get_Line"));
         t.expectFreshGroup("armed", 2);
         t.host.faults.pass(QStringLiteral("get_Line"));
     },
     1, false},
};
void PrintTo(const StampCase& c, std::ostream* os) { *os << c.name; }

class ShadowGroupStampChange : public ShadowGroupStamp, public ::testing::WithParamInterface<StampCase> {};

TEST_P(ShadowGroupStampChange, AnswersAsAHandlerThatKeptNothing) {
    const uint64_t before = host.selection.changeStamp();
    ASSERT_NE(0u, before);
    EXPECT_EQ(before, host.selection.changeStamp());
    GetParam().apply(*this);
    const uint64_t after = host.selection.changeStamp();
    EXPECT_NE(0u, after);
    EXPECT_EQ(GetParam().newStamp, before != after);
    expectFreshGroup(GetParam().name, GetParam().group);
    expectFreshGroup(std::string(GetParam().name) + ", asked again", GetParam().group);
}

INSTANTIATE_TEST_SUITE_P(Changes, ShadowGroupStampChange, ::testing::ValuesIn(kStampCases),
                         [](const ::testing::TestParamInfo<StampCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// While a failure is armed the stand-in gives no stamp, and the stamp a
// caller had before it is not given again for what follows.
TEST_F(ShadowGroupStamp, NoStampWhileAFailureIsArmed) {
    const uint64_t before = host.selection.changeStamp();
    host.faults.fail(QStringLiteral("get_Fill"), 3);
    EXPECT_EQ(0u, host.selection.changeStamp());
    host.faults.clear();
    EXPECT_EQ(before, host.selection.changeStamp());
    showFill(*this, lined);
    EXPECT_NE(before, host.selection.changeStamp());
}

}  // namespace
