// The stand-in's equation functions follow the text: an insertion grows a
// function holding its position and moves later ones; a removal shortens
// them, and one whose characters all go goes.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"

namespace {

struct MoveCase {
    const char* name;
    int start, removed;
    const char* inserted;
    int expectedStart, expectedLength;  // -1: the function is gone
};

class FunctionMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FunctionMoves, FollowTheText) {
    hostsim::TextStory story = hostsim::TextStory::fromParagraphs({QStringLiteral("abcdefgh")});
    hostsim::MathZone m;
    m.id = story.nextMathId++;
    m.start = 0;
    m.length = 8;
    story.maths.append(m);
    hostsim::MathFunction f;
    f.id = story.nextFunctionId++;
    f.start = 2;
    f.length = 3;  // "cde"
    f.math = m.id;
    story.functions.append(f);
    const MoveCase& c = GetParam();
    story.replace(c.start, c.removed, QString::fromLatin1(c.inserted), hostsim::CharProps());
    if (c.expectedStart < 0) {
        EXPECT_TRUE(story.functions.isEmpty());
        return;
    }
    ASSERT_EQ(1, story.functions.size());
    EXPECT_EQ(c.expectedStart, story.functions[0].start);
    EXPECT_EQ(c.expectedLength, story.functions[0].length);
}

const MoveCase kMoves[] = {
    {"InsertedBeforeMovesIt", 1, 0, "xy", 4, 3},
    {"InsertedAtItsStartGrowsIt", 2, 0, "xy", 2, 5},
    {"InsertedInsideGrowsIt", 4, 0, "x", 2, 4},
    {"InsertedAtItsEndLeavesIt", 5, 0, "x", 2, 3},
    {"RemovedPartShortensIt", 3, 4, "", 2, 1},
    {"ReplacedWhollyGoes", 1, 5, "z", -1, 0},
};
INSTANTIATE_TEST_SUITE_P(Edits, FunctionMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
