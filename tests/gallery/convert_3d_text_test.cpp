// The 3-D, geometry-text, callout and text-layout converters: shapes with
// the properties given, built as a library builds them, and the keys their
// records get.
#include "convert_cases.h"

namespace {

using namespace convert_cases;

// The flag sits at set id minus pseudo id, 0x02BF - 0x02BC = bit 3, with its set bit 16 higher. On
// gives 0x00080008 and off gives 0x00080000, so off is stated outright, which differs from leaving
// the property out.
Prop threeD(bool on) { return flags(0x02BF, {{0x02BC, on}}); }
// The callout set: value bits as given, set bits as given (each shifted up 16).
Prop callout(uint32_t values, uint32_t sets) { return {0x037F, values | sets << 16}; }
// Bit positions within the 0x037F set, usable for either argument of callout(). Both arguments
// must fit in 16 bits, or values would spill into the set half.
constexpr uint32_t kAccentBar = 1u << 5, kMinusX = 1u << 3;

// Each table has a fixture of its own, because an instantiation feeds its rows to every TEST_P of
// that fixture.
class ThreeDTest : public ConvertTest {};
TEST_P(ThreeDTest, WritesTheKeys) { expectKeys(GetParam()); }

// 0xE00000B0 is expected only where the switch is given as on; otherwise the row's other
// properties must leave no key. Colours come out with the low byte moved up and the top byte
// filled: 0x000000FF becomes 0xFFFF0000. Values are compared as 64-bit numbers, so 0xFFFFFFFF must
// be stored as 4294967295, not -1.
const Case k3Ds[] = {
    {"without_switch_nothing", kShape, {{0x02C9, 1}, {0x0287, 0x000000FF}, {0x02C0, 5}}, {}},
    {"switch_off_nothing", kShape, {threeD(false), {0x02C9, 1}}, {}},
    {"render_mode_5_is_0", kShape, {threeD(true), {0x02C9, 5}}, {{0xE00000B0, 1}, {0xE00000BD, 0}}},
    {"render_mode_2_kept", kShape, {threeD(true), {0x02C9, 2}}, {{0xE00000B0, 1}, {0xE00000BD, 2}}},
    {"extrusion_colour_marks_it_set", kShape, {threeD(true), {0x0287, 0x000000FF}},
     {{0xE00000B0, 1}, {0xE00000AF, 0xFFFF0000}, {0xE00000B2, 1}}},
    {"raw_values_and_parallel", kShape,
     {threeD(true), {0x02C0, 0x002D0000}, {0x0284, 100}, {0x02D9, 0xFFFFFFFF}, flags(0x02FF, {{0x02FD, true}})},
     {{0xE00000B0, 1}, {0xE00000B4, 0x002D0000}, {0xE00000AC, 100}, {0xE00000CD, 0xFFFFFFFF}, {0xE00000D1, 1}}},
};
INSTANTIATE_TEST_SUITE_P(Converters, ThreeDTest, ::testing::ValuesIn(k3Ds), nameOf);

class GeometryTextTest : public ConvertTest {};
TEST_P(GeometryTextTest, WritesTheKeys) { expectKeys(GetParam()); }

// Keys starting with 0xF are compared by byte length, terminator included: "Hi" is 3 units or 6
// bytes, "Sans" 10. The empty text still goes in as a complex entry of 2 bytes, so that row
// differs from having no text entry. In the last row four flags go in and only two keys come out.
const Case kGeometryTexts[] = {
    {"without_text_nothing_not_even_font", kShape, {text(0x00C5, u"Sans"), {0x00C2, 2}}, {}},
    {"empty_text_nothing", kShape, {text(0x00C0, u""), text(0x00C5, u"Sans")}, {}},
    {"text_font_and_align_past_5", kShape, {text(0x00C0, u"Hi"), text(0x00C5, u"Sans"), {0x00C2, 7}},
     {{0xF00000D5, 6}, {0xF00000D9, 10}, {0xE00000D6, 0}}},
    {"size_spacing_raw", kShape, {text(0x00C0, u"Hi"), {0x00C3, 0x00240000}, {0x00C4, 0x10000}},
     {{0xF00000D5, 6}, {0xE00000D7, 0x00240000}, {0xE00000D8, 0x10000}}},
    {"kern_and_best_fit_not_carried", kShape,
     {text(0x00C0, u"Hi"), flags(0x00FF, {{0x00FA, true}, {0x00F3, true}, {0x00F7, true}, {0x00F1, false}})},
     {{0xF00000D5, 6}, {0xE00000E2, 1}, {0xE00000D4, 0}}},
};
INSTANTIATE_TEST_SUITE_P(Converters, GeometryTextTest, ::testing::ValuesIn(kGeometryTexts), nameOf);

// The tables compare lengths only, so the content is checked here. The explicit 6 is needed
// because the literal holds zero bytes that would otherwise end it after "H".
TEST(GeometryText, TheTextIsTheHostString) {
    std::unique_ptr<DgShapeNode> root = buildOne(kShape, {text(0x00C0, u"Hi")});
    EXPECT_EQ(countedOf(root->children[0], 0xF00000D5), QByteArray("H\0i\0\0\0", 6));
}

class CalloutTest : public ConvertTest {};
TEST_P(CalloutTest, WritesTheKeys) { expectKeys(GetParam()); }

// The set bit of kMinusX alone decides whether anything is written; its value may be 0. A flag's
// own key needs both bits: in the third row bit 4 has only a value and bit 1 only a set bit, so
// just bit 3 yields a key.
const Case kCallouts[] = {
    {"accent_bar_alone_nothing", kShape, {callout(kAccentBar, kAccentBar), {0x0342, 1}}, {}},
    {"minus_x_set_bit_makes_it_a_callout", kShape, {callout(kAccentBar, kAccentBar | kMinusX)},
     {{0xE0000100, 1}, {0xE0000101, 1}}},
    {"flag_needs_value_and_set_bit", kShape, {callout(kMinusX | 1u << 4, kMinusX | 1u << 1)},
     {{0xE0000100, 1}, {0xE0000103, 1}}},
    {"angle_and_drop_mapped_lengths_raw", kShape,
     {callout(0, kMinusX), {0x0342, 7}, {0x0343, 2}, {0x0344, 10}, {0x0341, 20}, {0x0345, 30}},
     {{0xE0000100, 1}, {0xE00000FC, 0}, {0xE00000FD, 2}, {0xE00000FE, 10}, {0xE00000FB, 20}, {0xE00000FF, 30}}},
};
INSTANTIATE_TEST_SUITE_P(Converters, CalloutTest, ::testing::ValuesIn(kCallouts), nameOf);

class TextLayoutTest : public ConvertTest {};
TEST_P(TextLayoutTest, WritesTheKeys) { expectKeys(GetParam()); }

// Values outside the mapped range are expected as a stored 0, which is not the same as an absent
// key. The flags row builds 0x000F000E: all four set bits, with bit 0 off, and unlike a callout
// flag the one that is off still gets its key, holding 0.
const Case kTextLayouts[] = {
    {"anchor_10_is_top", kShape, {{0x0087, 10}}, {{0xE000001B, 1}}},
    {"anchor_bottom_centred_baseline", kShape, {{0x0087, 9}}, {{0xE000001B, 0x1010004}}},
    {"flow_6_is_7", kShape, {{0x0088, 6}}, {{0xE000001C, 7}}},
    {"flow_1_is_13", kShape, {{0x0088, 1}}, {{0xE000001C, 13}}},
    {"flow_11_is_0", kShape, {{0x0088, 11}}, {{0xE000001C, 0}}},
    {"margins_next_raw", kShape, {{0x0081, 1}, {0x0082, 2}, {0x0083, 3}, {0x0084, 4}, {0x008A, 1025}},
     {{0xE0000015, 1}, {0xE0000016, 2}, {0xE0000017, 3}, {0xE0000018, 4}, {0xE0000024, 1025}}},
    {"wrap_5_and_direction_4_are_0", kShape, {{0x0085, 5}, {0x0089, 4}}, {{0xE0000019, 0}, {0xE000001D, 0}}},
    {"wrap_and_direction_kept", kShape, {{0x0085, 2}, {0x0089, 3}}, {{0xE0000019, 2}, {0xE000001D, 3}}},
    {"text_flags", kShape, {flags(0x00BF, {{0x00BE, true}, {0x00BF, false}, {0x00BD, true}, {0x00BC, true}})},
     {{0xE0000023, 1}, {0xE0000022, 0}, {0xE0000021, 1}, {0xE0000020, 1}}},
};
INSTANTIATE_TEST_SUITE_P(Converters, TextLayoutTest, ::testing::ValuesIn(kTextLayouts), nameOf);

}  // namespace
