// The undo captions of the shape-selection commands.
#include <gtest/gtest.h>

#include <cstdlib>

#include "commands/shape_cmd_undo_name.h"
#include "hostsim/hostsim.h"

namespace {

// A null key or text leaves that half of the caption unchecked; any other string is compared
// exactly.
struct CaptionCase {
    const char* name;
    uint32_t id;
    int32_t subValue;
    const char* key;
    const char* text;
};

// Makes gtest print the row's name in a failure instead of the struct's raw bytes.
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

// An alignment or depth value without a row falls back to Value0: 41013 with 7 gives Align Left,
// and 41053 with 50 gives Value0, while 36 keeps its own key. The blanks ending "Group " and
// "Intersect Shapes " belong to the expected text.
constexpr CaptionCase kCases[] = {
    {"AlignLeft", 41013, 0, "DgUil_VUX_Cmd_DrawAlign_Value0", "Align Left"},
    {"AlignBottom", 41013, 5, "DgUil_VUX_Cmd_DrawAlign_Value5", "Align Bottom"},
    {"UnknownAlignFallsBackToLeft", 41013, 7, "DgUil_VUX_Cmd_DrawAlign_Value0", "Align Left"},
    {"DepthKeyedByItself", 41053, 36, "DgUil_VUX_Cmd_3DDepth_Value36", nullptr},
    {"UnknownDepthFallsBack", 41053, 50, "DgUil_VUX_Cmd_3DDepth_Value0", nullptr},
    {"GroupKeepsTrailingBlank", 41000, 0, "DgUil_VUX_Cmd_Group", "Group "},
    {"IntersectKeepsTrailingBlank", 41257, 0, nullptr, "Intersect Shapes "},
    {"NudgeRight", 41009, 0, "DgUil_VUX_Cmd_NudgeRight", "Nudge Object"},
    {"CurvedSegment", 41067, 1, "DgUil_VUX_Cmd_SegmentType_Value1", "Curved Segment"},
    {"TextToSmartArt", 41274, 0, "DgUil_TEXTTOSMARTART", "Convert To Smartart Graphic"},
    {"FormatPainter", 42028, 0, "DgUil_VUX_Cmd_FormatPainter", "Format Painter"},
    {"FormatPaneHasNone", 41219, 0, "", ""},
    {"AlignmentReferenceHasNone", 41226, 3, "", ""},
};

class ShapeCmdUndoName : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ShapeCmdUndoName, GivesTheRowOrItsFallback) {
    const CaptionCase& c = GetParam();
    const ZDgTransCaption& caption = getShapeCmdUndoName(c.id, c.subValue);
    if (c.key) {
        EXPECT_EQ(QString::fromUtf8(c.key), caption.key());
    }
    if (c.text) {
        EXPECT_EQ(QString::fromUtf8(c.text), caption.text());
    }
}

// The names become test name suffixes, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ShapeCmdUndoName, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table is built once per process: the check runs in a fresh one.
TEST(ShapeCmdUndoNameDeathTest, FirstCallTranslatesEveryRowAndLaterCallsNone) {
    // The threadsafe style runs the test binary again for the child, so a table already built in
    // this process is not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if the first lookup logs 163 translations and the next two log
    // none; a change in the number of translations must change the 163 too.
    EXPECT_EXIT(
        {
            hostsim::Runtime& rt = hostsim::Runtime::instance();
            rt.trLog.clear();
            getShapeCmdUndoName(41000, 0);
            const int first = rt.trLog.count(QStringLiteral("tr vux_dguil "));
            getShapeCmdUndoName(41013, 3);
            getShapeCmdUndoName(41219, 0);
            const int later = rt.trLog.count(QStringLiteral("tr vux_dguil ")) - first;
            std::exit(first == 163 && later == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
