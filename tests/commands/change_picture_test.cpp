// A changed picture keeps its frame: the crop that covers it.
#include <gtest/gtest.h>

#include <ostream>

#include "commands/picture_fit.h"

namespace {

struct FitCase {
    const char* name;
    QRectF oldFrame, newBounds;
    PictureCrop crop;
};
const FitCase kFits[] = {
    {"SquareOnWideFrame", {0, 0, 100, 50}, {25, 0, 50, 50}, {0, 0.25, 0, 0.25}},
    {"WideOnSquareFrame", {0, 0, 50, 50}, {-25, 12.5, 100, 25}, {0.375, 0, 0.375, 0}},
    {"SameAspect", {10, 10, 40, 20}, {0, 5, 60, 30}, {0, 0, 0, 0}},
    {"ZeroWidthPicture", {0, 0, 100, 50}, {50, 0, 0, 50}, {}},
    {"ZeroHeightPicture", {0, 0, 100, 50}, {0, 25, 100, 0}, {}},
    // No size to fit into: the crop stays 0 rather than 0/0.
    {"ZeroSizeFrame", {40, 40, 0, 0}, {0, 0, 80, 80}, {}},
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PictureFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFitTest, CropsToTheOldFrame) {
    const PictureCrop crop = pictureCropFor(GetParam().oldFrame, GetParam().newBounds);
    EXPECT_DOUBLE_EQ(crop.left, GetParam().crop.left);
    EXPECT_DOUBLE_EQ(crop.top, GetParam().crop.top);
    EXPECT_DOUBLE_EQ(crop.right, GetParam().crop.right);
    EXPECT_DOUBLE_EQ(crop.bottom, GetParam().crop.bottom);
}
INSTANTIATE_TEST_SUITE_P(Fits, PictureFitTest, ::testing::ValuesIn(kFits),
                         [](const ::testing::TestParamInfo<FitCase>& i) { return std::string(i.param.name); });

}  // namespace
