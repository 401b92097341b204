// The snap positions' sort against the comparison sort it stands for, on
// lists short and long, with repeats, negative positions and the sentinels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <random>
#include <vector>

#include "frame/snap_tool.h"
#include "frame/sorted_positions.h"

namespace {

// One row per run of the test. The size counts the values drawn, before the sentinels are added
// and repeats are removed, and low must not exceed high.
struct PositionList {
    const char* name;
    size_t size;
    int32_t low, high;  // drawn uniformly from [low, high]
};

const PositionList kLists[] = {
    {"Empty", 0, 0, 0},
    {"One", 1, -5, 5},
    {"ShortWithRepeats", 300, -20, 20},
    {"JustLongEnough", 512, -100000, 100000},
    {"PageOfShapes", 20002, -2000, 60000},
    {"AllTheSame", 5000, 777, 777},
    {"OnlyTheLowDigitDiffers", 5000, 4096, 4096 + 2047},
    {"WholeRange", 40000, INT32_MIN, INT32_MAX},
    {"ManyRepeats", 30000, -3, 3},
};

// GoogleTest finds this by argument lookup, so a failure shows the row's name instead of its
// bytes.
void PrintTo(const PositionList& list, std::ostream* os) { *os << list.name; }

class SortedPositions : public ::testing::TestWithParam<PositionList> {};

TEST_P(SortedPositions, AnswerAsSortAndUnique) {
    const PositionList& c = GetParam();
    // The seed comes from the size, so a failing row draws the same list when it is run again.
    std::mt19937 rng(unsigned(c.size) + 3);
    std::uniform_int_distribution<int32_t> value(c.low, c.high);
    std::vector<int32_t> list;
    for (size_t i = 0; i < c.size; ++i) list.push_back(value(rng));
    // Empty and One stay as drawn, so the sort also meets lists of 0 and 1 values.
    if (c.size > 2) {
        list.push_back(ZSnapTool::kLowSentinel);
        list.push_back(ZSnapTool::kHighSentinel);
    }
    // Copied first, since sortUniquePositions works in place.
    std::vector<int32_t> expected = list;
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    sortUniquePositions(list);
    EXPECT_EQ(expected, list);
}

INSTANTIATE_TEST_SUITE_P(Lists, SortedPositions, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<PositionList>& info) { return std::string(info.param.name); });

}  // namespace
