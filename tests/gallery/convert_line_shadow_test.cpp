// The line and shadow converters: shapes with the properties given, built as
// a library builds them, and the keys their records get.
#include "convert_cases.h"

namespace {

using namespace convert_cases;

constexpr uint32_t kShown = 0xE0000066, kStyle = 0xE000006D, kNoDash = 0xE000007B, kHasArrows = 0xE0000079;
constexpr uint32_t kShadowType = 0xE000008A;

// GetParam() hands one row of kLines to expectKeys, so a new conversion rule needs a new row and
// no new test body. The suite has its own class because the instantiation below binds a table to a
// suite by name.
class LineTest : public ConvertTest {};
TEST_P(LineTest, WritesTheKeys) { expectKeys(GetParam()); }

// A line switched off gets neither colour nor style, even with 0x01C0 and 0x01CD given. A positive
// 0x0301 alone leaves the style out, while 0x80000000, negative as a signed number, does not count
// as one. Joins go through a table: 0 gives 1, 1 gives 2, 2 gives 0. Arrow sizes 0, 1 and 2 become
// 2, 3 and 5, and 7 stays 7. Colours swap their outer bytes and gain a full top byte, so
// 0x000000FF becomes 0xFFFF0000. Only a nonzero 0x01C4 lets the line's blip replace the fill's.
const Case kLines[] = {
    {"picture_with_master_no_style", kPictureFrame, {{0x0301, 1}}, {}, 0, {kStyle}},
    {"master_no_style", kShape, {{0x0301, 1}}, {}, 0, {kStyle}},
    {"negative_master_single", kShape, {{0x0301, 0x80000000}}, {}},
    {"line_off_writes_only_off_and_no_dash", kShape,
     {flags(0x01FF, {{0x01FC, false}, {0x01FF, true}}), {0x01C0, 0x000000FF}, {0x01CD, 2}},
     {{kShown, 0}, {kNoDash, 1}}, 0, {kStyle}},
    {"line_on_without_style_single_despite_master", kShape, {flags(0x01FF, {{0x01FC, true}}), {0x0301, 2}},
     {{kShown, 1}, {kStyle, 256}}},
    {"line_style_7_is_single", kShape, {{0x0301, 1}, {0x01CD, 7}}, {{kStyle, 256}}},
    {"line_style_4_is_1536", kShape, {{0x01CD, 4}}, {{kStyle, 1536}}},
    {"dashing_11_is_0", kShape, {{0x01CE, 11}}, {{0xE000006E, 0}}},
    {"dashing_10_kept", kShape, {{0x01CE, 10}}, {{0xE000006E, 10}}},
    {"join_2_is_0", kShape, {{0x01D6, 2}}, {{0xE0000075, 0}}},
    {"join_0_is_1_cap_5_is_2", kShape, {{0x01D6, 0}, {0x01D7, 5}}, {{0xE0000075, 1}, {0xE0000076, 2}}},
    {"join_1_is_2", kShape, {{0x01D6, 1}}, {{0xE0000075, 2}}},
    // A join the table does not know is the host's first join.
    {"unknown_join_3_is_1", kShape, {{0x01D6, 3}}, {{0xE0000075, 1}}},
    {"unknown_join_max_is_1", kShape, {{0x01D6, 0x7FFFFFFF}}, {{0xE0000075, 1}}},
    {"start_arrow_sizes", kShape, {{0x01D0, 1}, {0x01D2, 2}, {0x01D3, 7}},
     {{0xE000006F, 1}, {kHasArrows, 1}, {0xE0000070, 5}, {0xE0000071, 7}}},
    {"end_arrow_sizes", kShape, {{0x01D1, 2}, {0x01D4, 0}, {0x01D5, 1}},
     {{0xE0000072, 2}, {kHasArrows, 1}, {0xE0000073, 2}, {0xE0000074, 3}}},
    {"line_type_fill_takes_line_blip", kShape, {{0x01C4, 1}, {0x01C5, 6}, {0x01C7, 0}},
     {{0xE000006A, 1}, {0xE00000EA, 0}}, 6},
    {"solid_line_ignores_line_blip", kShape, {{0x01C4, 0}, {0x01C5, 6}, {0x01C7, 0}}, {{0xE000006A, 0}}},
    {"line_blip_after_fill_blip_wins", kShape, {{0x0186, 3}, {0x01C4, 2}, {0x01C5, 6}}, {{0xE000006A, 1}}, 6},
    {"colours_width_opacity_raw", kShape,
     {{0x01C0, 0x000000FF}, {0x01C2, 0x0000FF00}, {0x01CB, 12700}, {0x01C1, 0x8000}, {0x2007, 3},
      flags(0x01FF, {{0x01FB, true}})},
     {{0xE0000067, 0xFFFF0000}, {0xE0000069, 0xFF00FF00}, {0xE000006B, 12700}, {0xE0000068, 0x8000},
      {0xE0000077, 3}, {0xE0000036, 1}}},
};
INSTANTIATE_TEST_SUITE_P(Converters, LineTest, ::testing::ValuesIn(kLines), nameOf);

// The whole key map is compared here, so an extra key fails the test too. Unlike the picture row
// with 0x0301 set, a picture with no properties at all does get a style, 256.
TEST(LineOfAPicture, WithoutLinePropertiesIsOffAndSingle) {
    std::unique_ptr<DgShapeNode> root = buildOne(kPictureFrame, {});
    EXPECT_EQ(keysOf(root->children[0]), (std::map<uint32_t, int64_t>{{kShown, 0}, {kStyle, 256}}));
}

class ShadowTest : public ConvertTest {};
TEST_P(ShadowTest, WritesTheKeys) { expectKeys(GetParam()); }

// Type 3 lets the keys 0xE0000092 to 0xE0000099 through. With type 1, or with no type, 0x0209 is
// dropped, but 0x020F is written either way. The type 3 row gives each property a different value
// from 1 to 8, so two swapped keys would show. Types are mapped: 5 becomes 2 and 9 becomes 0. Of
// the colours, 0x0201 and 0x0202 are converted, while 0x0205 passes through unchanged.
const Case kShadows[] = {
    {"double_skips_perspective_keys", kShape, {{0x0200, 1}, {0x0209, 5}, {0x020D, 3}, {0x020F, 4}},
     {{kShadowType, 1}, {0xE000009A, 4}}},
    {"perspective_keys_for_type_3", kShape,
     {{0x0200, 3}, {0x020D, 1}, {0x020E, 2}, {0x0209, 3}, {0x020B, 4}, {0x020A, 5}, {0x020C, 6}, {0x0210, 7},
      {0x0211, 8}},
     {{kShadowType, 3}, {0xE0000098, 1}, {0xE0000099, 2}, {0xE0000094, 3}, {0xE0000096, 4}, {0xE0000095, 5},
      {0xE0000097, 6}, {0xE0000092, 7}, {0xE0000093, 8}}},
    {"without_type_0x0209_not_written_0x020F_is", kShape, {{0x0209, 5}, {0x020F, 9}}, {{0xE000009A, 9}}},
    {"type_5_is_2", kShape, {{0x0200, 5}}, {{kShadowType, 2}}},
    {"type_9_is_0", kShape, {{0x0200, 9}}, {{kShadowType, 0}}},
    {"shown_colours_offsets", kShape,
     {flags(0x023F, {{0x023E, true}}), {0x0201, 0x00808080}, {0x0202, 0x000000FF}, {0x0204, 0x8000},
      {0x0205, 0xFFFF0000}, {0x0206, 3}, {0x0207, 4}, {0x0208, 5}},
     {{0xE0000089, 1}, {0xE000008B, 0xFF808080}, {0xE000008C, 0xFFFF0000}, {0xE000008D, 0x8000},
      {0xE000008E, 0xFFFF0000}, {0xE000008F, 3}, {0xE0000090, 4}, {0xE0000091, 5}}},
};
INSTANTIATE_TEST_SUITE_P(Converters, ShadowTest, ::testing::ValuesIn(kShadows), nameOf);

}  // namespace
