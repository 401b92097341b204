// Picture references, the picture converter and the fill converter: shapes
// with the properties given, built as a library builds them, and the keys
// their records get.
#include "convert_cases.h"

namespace {

using namespace convert_cases;

constexpr uint32_t kGamma = 0xE00000EF;
constexpr uint32_t kFillType = 0xE0000043, kPreset = 0xE0000052, kFillColour = 0xE0000044;
constexpr uint32_t kAngle = 0xE0000048, kFocus = 0xE0000049;
// Angles keep whole degrees in the upper 16 bits and the fraction in the lower ones: 0x0087 is
// 135, so this is exactly 135 degrees.
constexpr uint32_t k135 = 0x00870000;

class PictureTest : public ConvertTest {};
TEST_P(PictureTest, WritesTheKeys) { expectKeys(GetParam()); }

// The gamma rows fit value * 50 / 0x10000 with a 32-bit product: 0x20000 gives 100, and 0x80000000
// * 50 has 32 zero low bits, so it gives 0. Without 0x0104 the other picture properties write
// nothing, though a fill blip still counts. With both blips given, 0x0104 wins unless 0x0106 has
// the value 4. Bilevel matters only together with gray, which then writes 0xE00000F5 in place of
// 0xE00000F4. A string key is expected by its size in bytes: "Logo" is (4 + 1) * 2 = 10.
const Case kPictures[] = {
    {"gamma_neutral_is_50", kPictureFrame, {{0x0104, 1}, {0x010A, 0x10000}}, {{kGamma, 50}}, 1},
    {"gamma_double_is_100", kPictureFrame, {{0x0104, 1}, {0x010A, 0x20000}}, {{kGamma, 100}}, 1},
    {"gamma_zero_is_0", kPictureFrame, {{0x0104, 1}, {0x010A, 0}}, {{kGamma, 0}}, 1},
    {"gamma_extreme_wraps", kPictureFrame, {{0x0104, 1}, {0x010A, 0x80000000}}, {{kGamma, 0}}, 1},
    {"pib_after_fill_blip_wins", kPictureFrame, {{0x0186, 3}, {0x0104, 5}}, {}, 5},
    {"pib_flags_bit_4_keeps_fill_blip", kPictureFrame, {{0x0186, 3}, {0x0104, 5}, {0x0106, 4}}, {{0xE00000EA, 4}}, 3},
    {"no_pib_no_picture_keys", kPictureFrame, {{0x0100, 7}, {0x0106, 0}, {0x010A, 0x20000}}, {}, 0},
    {"no_pib_fill_blip_still_counts", kPictureFrame, {{0x0186, 3}}, {}, 3},
    {"bilevel_alone_writes_nothing", kPictureFrame, {{0x0104, 1}, flags(0x013F, {{0x013E, true}})}, {}, 1},
    {"gray_and_bilevel", kPictureFrame, {{0x0104, 1}, flags(0x013F, {{0x013D, true}, {0x013E, true}})},
     {{0xE00000F5, 1}}, 1},
    {"gray_alone", kPictureFrame, {{0x0104, 1}, flags(0x013F, {{0x013D, true}, {0x013E, false}})},
     {{0xE00000F4, 1}}, 1},
    {"active_and_relative_resize", kPictureFrame,
     {{0x0104, 1}, flags(0x013F, {{0x013F, false}}), flags(0x033F, {{0x033B, true}})},
     {{0xE00000F6, 0}, {0xE0000007, 1}}, 1},
    {"empty_pib_name_writes_nothing", kPictureFrame, {{0x0104, 1}, text(0x0105, u"")}, {}, 1},
    {"pib_name_is_a_string", kPictureFrame, {{0x0104, 1}, text(0x0105, u"Logo")}, {{0xF0000054, 10}}, 1},
    {"crops_contrast_brightness_raw", kPictureFrame,
     {{0x0104, 2}, {0x0100, 1}, {0x0101, 2}, {0x0102, 3}, {0x0103, 0xFFFFFFFF}, {0x0108, 5}, {0x0109, 6}},
     {{0xE00000F0, 1}, {0xE00000F1, 2}, {0xE00000F2, 3}, {0xE00000F3, 0xFFFFFFFF}, {0xE00000ED, 5},
      {0xE00000EE, 6}},
     2},
    {"transparent_and_colour_mode", kPictureFrame, {{0x0104, 2}, {0x0107, 0x00FFFFFF}, {0x010C, 0x00112233}},
     {{0xE00000EC, 0x00FFFFFF}, {0xE00000EB, 0xFF332211}}, 2},
};
INSTANTIATE_TEST_SUITE_P(Converters, PictureTest, ::testing::ValuesIn(kPictures), nameOf);

class FillTest : public ConvertTest {};
TEST_P(FillTest, WritesTheKeys) { expectKeys(GetParam()); }

// Two colour stops, 8 bytes each.
Prop shadeColours() { return array(0x0197, 2, 8, {0x00FF, 0, 0, 0, 0x0FF0, 0, 0, 1}); }

// For shaded types the preset depends on 0x019C: missing gives -2 and 8 gives -1. With 0 it comes
// from 0x0196, where 143 maps to 1 and 160 to 0, but only if the colour array has entries. An
// empty array still writes 0x4C with size 0, and a plain value in its place writes nothing. Angles
// 45 and -45 both end at 135, and 90 ends at 0. The angle 30 row expects 0x00780CCD, about 120.05,
// so the fraction is compared too. Focus 50 turns into -50.
const Case kFills[] = {
    {"filled_without_colour_is_white", kShape, {flags(0x01BF, {{0x01BB, true}})},
     {{0xE0000042, 1}, {kFillColour, 0xFFFFFFFF}}},
    {"not_filled_without_colour_no_colour", kShape, {flags(0x01BF, {{0x01BB, false}, {0x01BC, true}})},
     {{0xE0000042, 0}, {0xE0000058, 1}}},
    {"fill_colour", kShape, {{0x0181, 0x000000FF}, {0x0183, 0x00FF0000}},
     {{kFillColour, 0xFFFF0000}, {0xE0000046, 0xFF0000FF}}},
    {"type_12_is_0_without_preset", kShape, {{0x0180, 12}}, {{kFillType, 0}}},
    {"shade_one_colour_preset_minus_1", kShape, {{0x0180, 4}, {0x019C, 0x8}}, {{kFillType, 4}, {kPreset, -1}}},
    {"shade_without_shade_type_minus_2", kShape, {{0x0180, 4}}, {{kFillType, 4}, {kPreset, -2}}},
    {"shade_preset_mapped", kShape, {{0x0180, 5}, {0x019C, 0}, {0x0196, 143}, shadeColours()},
     {{kFillType, 5}, {kPreset, 1}, {0x4C, 16}}},
    {"shade_preset_unknown_is_0", kShape, {{0x0180, 8}, {0x019C, 0}, {0x0196, 160}, shadeColours()},
     {{kFillType, 8}, {kPreset, 0}, {0x4C, 16}}},
    {"shade_without_colours_no_preset", kShape, {{0x0180, 4}, {0x019C, 0}, {0x0196, 143}}, {{kFillType, 4}}},
    {"shade_colours_empty_no_preset", kShape, {{0x0180, 4}, {0x019C, 0}, array(0x0197, 0, 8, {})},
     {{kFillType, 4}, {0x4C, 0}}},
    {"shade_colours_plain_value_absent", kShape, {{0x0180, 4}, {0x019C, 0}, {0x0197, 2}}, {{kFillType, 4}}},
    {"opacities_and_extra_raw", kShape, {{0x0182, 0x8000}, {0x0184, 0x4000}, {0x2005, 9}},
     {{0xE0000045, 0x8000}, {0xE0000047, 0x4000}, {0xE0000051, 9}}},
    {"fill_blip_with_name_and_flags", kShape, {{0x0186, 4}, text(0x0187, u"Tex"), {0x0188, 0}},
     {{0xE00000EA, 0}, {0xF0000054, 8}}, 4},
    {"dz_type_8_keeps_aspect", kShape, {{0x0195, 8}}, {{0xE0000057, 1}}},
    {"dz_type_other_is_0", kShape, {{0x0195, 2}}, {{0xE0000057, 0}}},
    {"focus_rect_right_and_bottom_win", kShape, {{0x018D, 1}, {0x018E, 2}, {0x018F, 3}, {0x0190, 4}},
     {{0xE000004F, 3}, {0xE0000050, 4}}},
    {"angle_0_is_90", kShape, {{0x018B, 0}}, {{kAngle, 0x005A0000}}},
    {"angle_minus_45_scale_focus_0_is_100", kShape, {{0x0180, 7}, {0x018B, 0xFFD30000}, {0x018C, 0}},
     {{kFillType, 7}, {kPreset, -2}, {kAngle, k135}, {kFocus, 100}}},
    {"angle_45_focus_50_is_minus_50", kShape, {{0x018B, 0x002D0000}, {0x018C, 50}}, {{kAngle, k135}, {kFocus, -50}}},
    {"angle_90_is_0_focus_50_is_minus_50", kShape, {{0x018B, 0x005A0000}, {0x018C, 50}}, {{kAngle, 0}, {kFocus, -50}}},
    {"shape_fill_without_angle_focus_100", kShape, {{0x0180, 6}}, {{kFillType, 6}, {kPreset, -2}, {kFocus, 100}}},
    {"linear_without_focus_no_focus", kShape, {{0x0180, 7}, {0x018B, 0x001E0000}},
     {{kFillType, 7}, {kPreset, -2}, {kAngle, 0x00780CCD}}},
};
INSTANTIATE_TEST_SUITE_P(Converters, FillTest, ::testing::ValuesIn(kFills), nameOf);

// The shape is built once and its block is checked twice, first through countedOf for the bytes
// and then directly in memory for the count in front of them. The root has to stay alive
// throughout, since the slot lies in its child's property bag.
TEST(ConvertedCountedBlocks, AStringHoldsItsTextTerminatedWithTheBagsOnlyReference) {
    std::unique_ptr<DgShapeNode> root = buildOne(kPictureFrame, {{0x0104, 1}, text(0x0105, u"Logo")});
    const QByteArray block = countedOf(root->children[0], 0xF0000054);
    // The length is given because the text holds zero bytes: four UTF-16 units and a terminator
    // make 10 bytes, and without it QByteArray would stop after the L.
    EXPECT_EQ(block, QByteArray("L\0o\0g\0o\0\0\0", 10));
    // The slot holds the address of the block's data as an integer, not the data itself.
    const int64_t* slot = vux::ZPropertyBag::findValue(root->children[0]->properties, 0xF0000054);
    ASSERT_TRUE(slot);
    int32_t count = 0;
    // The reference count is the 32-bit number that starts 8 bytes before the data. It is copied
    // out with memcpy rather than read through a cast pointer. A count above 1 would mean that
    // something besides the bag still holds the block.
    std::memcpy(&count, reinterpret_cast<const char*>(*slot) - 8, sizeof count);
    EXPECT_EQ(count, 1);
}

TEST(ConvertedCountedBlocks, ShadeColoursAreCopiedAsTheyAre) {
    std::unique_ptr<DgShapeNode> root = buildOne(kShape, {shadeColours()});
    // The array is written as 16-bit words and read here as little-endian 32-bit ones. The last
    // pair, 0 and 1, therefore becomes 0x10000, and the two stops give 16 bytes with no colour
    // conversion.
    const QByteArray want = RecordBuilder().u32(0xFF).u32(0).u32(0x0FF0).u32(0x10000).data();
    EXPECT_EQ(countedOf(root->children[0], 0x4C), want);
}

}  // namespace
