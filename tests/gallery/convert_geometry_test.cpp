// The geometry converter: shapes with the geometry properties given, built
// as a library builds them, the keys their records get and the points.
#include "convert_cases.h"

namespace {

using namespace convert_cases;

constexpr uint32_t kArc = 19;
// The leading 0xE marks plain values, compared as they are; the buffer keys below start with 0 and
// are compared by byte length.
constexpr uint32_t kWidth = 0xE0000027, kHeight = 0xE0000028;
constexpr uint16_t kVertices = 0x0145, kSegments = 0x0146, kSites = 0x0151, kSiteDirs = 0x0152;
constexpr uint16_t kInscribe = 0x0157;

// 0xFFF0 is not the real element size: each point is two 16-bit words, 4 bytes. The negative x
// checks that short coordinates are sign-extended when widened.
Prop threeVertices() { return array(kVertices, 3, 0xFFF0, {0, 0, 10, 20, -5, 7}); }

class GeometryTest : public ConvertTest {};
TEST_P(GeometryTest, WritesTheKeys) { expectKeys(GetParam()); }

// A missing left or top counts as 0. Points take 8 bytes each whatever their source size, so three
// short pairs give 24 and two elements of the unusable size 2 still give 16; other arrays keep
// their element bytes without the 6-byte header. An array yields no key when its count is 0, when
// it is shorter than the header, or when it promises more than it holds: five elements of 16 need
// 80 bytes, but only 8 follow.
const Case kGeometries[] = {
    {"width_from_left_and_right", kShape, {{0x0140, 100}, {0x0142, 21700}}, {{kWidth, 21600}}},
    {"right_alone_is_width", kShape, {{0x0142, 21600}}, {{kWidth, 21600}}},
    {"height_from_top_and_bottom", kShape, {{0x0141, 50}, {0x0143, 150}}, {{kHeight, 100}}},
    {"size_wraps_unsigned", kShape, {{0x0140, 0x80000000}, {0x0142, 0x7FFFFFFF}}, {{kWidth, 0xFFFFFFFF}}},
    {"adjust_values_raw_ninth_not", kShape,
     {{0x0147, 1}, {0x0148, 2}, {0x0149, 3}, {0x014A, 4}, {0x014B, 5}, {0x014C, 6}, {0x014D, 7}, {0x014E, 0xFFFFFFFF},
      {0x014F, 9}},
     {{0xE0000038, 1}, {0xE0000039, 2}, {0xE000003A, 3}, {0xE000003B, 4}, {0xE000003C, 5}, {0xE000003D, 6},
      {0xE000003E, 7}, {0xE000003F, 0xFFFFFFFF}}},
    {"vertices_as_points", kShape, {threeVertices()}, {{0x29, 24}}},
    {"arc_gets_segments_not_vertices", kArc, {threeVertices(), array(kSegments, 2, 2, {0x4001, 0x6001})},
     {{0x2A, 4}}},
    {"no_elements_no_key", kShape, {array(kVertices, 0, 8, {}), array(kSegments, 0, 2, {})}, {}},
    {"odd_element_size_gives_zero_points", kShape, {array(kVertices, 2, 2, {1, 2})}, {{0x29, 16}}},
    {"sites_points_and_directions", kShape,
     {array(kSites, 1, 8, {1, 0, 2, 0}), array(kSiteDirs, 2, 4, {0, 0x5A, 0, 0xB4})}, {{0x2E, 8}, {0x2F, 8}}},
    {"handles_guides_inscribe", kShape,
     {array(0x0155, 1, 4, {1, 2}), array(0x0156, 1, 6, {1, 2, 3}), array(kInscribe, 1, 16, {1, 0, 2, 0, 3, 0, 4, 0})},
     {{0x2B, 4}, {0x2C, 6}, {0x2D, 16}}},
    {"inscribe_shorter_than_its_elements_absent", kShape, {array(kInscribe, 5, 16, {1, 0, 2, 0})}, {}},
    {"inscribe_shorter_than_a_header_absent", kShape, {{kInscribe, 0, QByteArray("\x01\x00\x10\x00", 4)}}, {}},
    {"plain_vertices_absent", kShape, {{kVertices, 3}}, {}},
};
INSTANTIATE_TEST_SUITE_P(Converters, GeometryTest, ::testing::ValuesIn(kGeometries), nameOf);

// xy lists x and y in turn, two numbers per expected point.
struct PointsCase {
    const char* name;
    std::vector<Prop> props;
    uint32_t key;
    std::vector<int32_t> xy;
};
// Must stay in the namespace of PointsCase, where googletest looks it up to print a failing row by
// name.
void PrintTo(const PointsCase& c, std::ostream* os) { *os << c.name; }

class GeometryPointsTest : public ::testing::TestWithParam<PointsCase> {};

// Comparing the whole block checks the number of points as well as their coordinates.
TEST_P(GeometryPointsTest, MovesThemToTheOrigin) {
    const PointsCase& c = GetParam();
    std::unique_ptr<DgShapeNode> root = buildOne(kShape, c.props);
    RecordBuilder want;
    for (int32_t v : c.xy) want.u32(uint32_t(v));
    EXPECT_EQ(countedOf(root->children[0], c.key), want.data());
}

// Left is subtracted from x and top from y, so 20 with top 10 gives 10. Long coordinates are
// written low word first: {0, 0x8000} is 0x80000000, and less 1 it must wrap to 0x7FFFFFFF, which
// signed arithmetic could not do without overflow. Points of an unusable element size stay 0 and
// are not moved, or x would be -5 in the last row.
const PointsCase kPoints[] = {
    {"short_pairs_moved_up_by_top", {threeVertices(), {0x0141, 10}}, 0x29, {0, -10, 10, 10, -5, -3}},
    {"long_pairs_moved_by_left_and_top",
     {array(kVertices, 2, 8, {100, 0, 200, 0, -1, -1, 0x7FFF, 0}), {0x0140, 50}, {0x0141, 100}},
     0x29,
     {50, 100, -51, 0x7FFF - 100}},
    {"offsets_wrap_unsigned", {array(kSites, 1, 8, {0, int16_t(0x8000), 0, 0}), {0x0140, 1}}, 0x2E,
     {int32_t(0x7FFFFFFF), 0}},
    {"odd_element_size_zero", {array(kVertices, 2, 2, {1, 2}), {0x0140, 5}}, 0x29, {0, 0, 0, 0}},
};
// nameOf accepts only Case rows, so this table brings its own naming function.
INSTANTIATE_TEST_SUITE_P(Converters, GeometryPointsTest, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
