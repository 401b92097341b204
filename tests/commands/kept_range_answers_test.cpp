// The enable rules keep their answers about the selected shapes from one
// query to the next while the selection's change stamp holds. Each case
// writes the one input a kept answer is worked out from between two queries
// of the same handler: the second answer must follow the shapes. Every case
// first asks all the commands of the table, so that answers kept for one
// command's question are in place when another command asks its own.
#include <gtest/gtest.h>

#include <functional>

#include "commands/cmd_shape_selection.h"
#include "host/command_ids.h"
#include "support/bring_up.h"
#include "support/row_name.h"
#include "support/shape_host_test.h"

namespace {

namespace st = hostsim::shapetype;

class KeptRangeAnswersTest : public support::ShapeHostTest {
public:
    using ShapeHostTest::host;
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }

    // COUNT shapes of TYPE with the properties, selected; a and b the first two.
    void selectShapes(int type, const QVariantMap& props, int count = 2) {
        QVector<int> ids;
        for (int i = 0; i < count; ++i) ids << add(type, QRectF(2000 * i, 0, 1000, 1000), props);
        a = ids[0];
        b = ids[1];
        host.model.selection = ids;
    }
    void write(int id, const char* key, const QVariant& value) {
        host.model.find(id)->props.insert(QLatin1String(key), value);
    }
    void writeBoth(const char* key, const QVariant& value) {
        write(a, key, value);
        write(b, key, value);
    }
    bool enabled(uint32_t id) {
        hostsim::CommandItem item;
        EXPECT_EQ(0, host.state(id, cmdkind::kExec, &item)) << id;
        return item.enabled;
    }

    int a = 0, b = 0;
};

struct KeptCase {
    const char* name;
    int type;
    QVariantMap props;  // both shapes
    uint32_t command;
    bool before;
    std::function<void(KeptRangeAnswersTest&)> change;
    bool after;
    int count = 2;  // the shapes selected
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

const KeptCase kKeptCases[] = {
    {"resize locked", st::kRect, {}, cmdid::kEqualSize, true, [](KeptRangeAnswersTest& t) { t.writeBoth("lock", 0x20); },
     false},
    {"move locked", st::kRect, {}, cmdid::kAlign, true, [](KeptRangeAnswersTest& t) { t.writeBoth("lock", 0x10); },
     false},
    {"locks lifted", st::kRect, {{"lock", 0x30}}, cmdid::kEqualSize, false,
     [](KeptRangeAnswersTest& t) { t.write(t.b, "lock", 0); }, true},
    {"a table among them", st::kRect, {}, cmdid::kEqualSize, true,
     [](KeptRangeAnswersTest& t) { t.write(t.a, "omtype", 19); }, false},
    {"nudge capability dropped", st::kRect, {{"cap9", 1}}, cmdid::kNudgeUp, true,
     [](KeptRangeAnswersTest& t) { t.write(t.b, "cap9", 0); }, false},
    {"arrow capability given", st::kRect, {}, cmdid::kArrowStylePalette, false,
     [](KeptRangeAnswersTest& t) { t.write(t.b, "cap3", 1); }, true},
    {"free rotation refused", st::kRect, {}, cmdid::kFreeRotate, true,
     [](KeptRangeAnswersTest& t) { t.write(t.a, "norotate", 1); }, false},
    {"rotation locked", st::kRect, {}, cmdid::kRotateLeft90, true,
     [](KeptRangeAnswersTest& t) { t.write(t.b, "rotatelock", 1); }, false},
    {"a diagram element", st::kRect, {}, cmdid::kFormatObject, true,
     [](KeptRangeAnswersTest& t) { t.write(t.a, "kind", "diagram"); }, false},
    {"smart art among them", st::kRect, {}, cmdid::kGroup, true,
     [](KeptRangeAnswersTest& t) { t.write(t.b, "kind", "smartart"); }, false},
    {"a canvas among them", st::kRect, {}, cmdid::kGroup, true,
     [](KeptRangeAnswersTest& t) { t.write(t.a, "omtype", 20); }, false},
    {"refused by the document", st::kRect, {}, cmdid::kFormatObject, true,
     [](KeptRangeAnswersTest& t) { t.write(t.b, "nocommand", 1); }, false},
    // The stand-in keeps its own answers for 16 shapes or more.
    {"refused by the document, many shapes", st::kRect, {}, cmdid::kFormatObject, true,
     [](KeptRangeAnswersTest& t) { t.write(t.b, "nocommand", 1); }, false, 16},
    {"contrast at its top", st::kPicture, {{"contrast", 0.5}}, cmdid::kPictureMoreContrast, true,
     [](KeptRangeAnswersTest& t) { t.writeBoth("contrast", 1.0); }, false},
    {"brightness at its bottom", st::kPicture, {{"brightness", 0.5}}, cmdid::kPictureLessBrightness, true,
     [](KeptRangeAnswersTest& t) { t.writeBoth("brightness", 0.0); }, false},
};

class KeptRangeAnswerChange : public KeptRangeAnswersTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptRangeAnswerChange, FollowsTheShapes) {
    const KeptCase& c = GetParam();
    selectShapes(c.type, c.props, c.count);
    for (const KeptCase& other : kKeptCases) enabled(other.command);
    EXPECT_EQ(c.before, enabled(c.command));
    EXPECT_EQ(c.before, enabled(c.command)) << "asked again";
    c.change(*this);
    EXPECT_EQ(c.after, enabled(c.command));
    for (const KeptCase& other : kKeptCases) enabled(other.command);
    EXPECT_EQ(c.after, enabled(c.command)) << "after the others";
}

INSTANTIATE_TEST_SUITE_P(Inputs, KeptRangeAnswerChange, ::testing::ValuesIn(kKeptCases), support::ByRowName());

// Questions that differ only in what they ask about the same shapes are kept
// apart: the move lock stops aligning but not sizing, and a contrast at its
// top stops only the step up.
TEST_F(KeptRangeAnswersTest, KeepsEachDetailApart) {
    selectShapes(st::kPicture, {{"lock", 0x10}, {"contrast", 1.0}});
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(enabled(cmdid::kAlign)) << round;
        EXPECT_TRUE(enabled(cmdid::kEqualSize)) << round;
        EXPECT_FALSE(enabled(cmdid::kPictureMoreContrast)) << round;
        EXPECT_TRUE(enabled(cmdid::kPictureLessContrast)) << round;
    }
}

}  // namespace
