/*
 * Serves the built-in shape gallery from constant tables. Each group has an array of items,
 * kGroups ties the arrays to their lengths, and static_asserts check the tables at compile time.
 * The constructor registers the arrays in m_items, and _item turns a (group, item) pair into a
 * table row, or null, for the queries that depend on one. Translated names and tooltips are built
 * on first use and then shared by all instances. CreateShape picks a ShapeFactory call by the
 * row's op and passes it the row's type.
 */
#include "gallery/create_shape_impl.h"

#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <iterator>
#include <memory>

#include "gallery/gallery_icons.h"
#include "host/zrt.h"

namespace {

using Item = ZCreateShapeImpl::Item;
using CreateOp = ZCreateShapeImpl::CreateOp;

constexpr const char* kContext = "vux_drawing";

struct GroupName {
    const char* key;
    const char* english;
};
// The position of a row is the group number. GetGroupInfo reads the name at that index, and
// kGroups and the icon folders follow the same order, so a row moved here has to move there too.
constexpr GroupName kGroupNames[ZCreateShapeImpl::kGroupCount] = {
    {"DRAWING2_SHAPE_GROUPTYPE_LINE", "Line"},
    {"DRAWING2_SHAPE_GROUPTYPE_RECTANGLE", "Rectangle"},
    {"DRAWING2_SHAPE_GROUPTYPE_NORMAL", "Base Shape"},
    {"DRAWING2_SHAPE_GROUPTYPE_ARROW", "Arrow"},
    {"DRAWING2_SHAPE_GROUPTYPE_FORMULA", "Formula"},
    {"DRAWING2_SHAPE_GROUPTYPE_PROCESS", "Process"},
    {"DRAWING2_SHAPE_GROUPTYPE_STARANDFLAG", "Star And Flag"},
    {"DRAWING2_SHAPE_GROUPTYPE_CALLOUT", "Callout"},
    {"DRAWING2_SHAPE_GROUPTYPE_ACTION", "Action Button"},
};

// The items of each group in gallery order. Some tooltip keys are shared or
// carry another item's name; they are the keys the translation tables use.
// Line
constexpr Item kGroup0[] = {
    {"DRAWING2_TOOLTIP_LINE", "Line", 0, CreateOp::kLine},
    {"DRAWING2_TOOLTIP_ARROW", "Arrow", 95, CreateOp::kArrow},
    {"DRAWING2_TOOLTIP_ELBOW_CONNECTOR", "Double Arrow", 95, CreateOp::kDoubleArrow},
    {"DRAWING2_TOOLTIP_ELBOW_ARROW_CONNECTOR", "Elbow Connector", 97, CreateOp::kLine},
    {"DRAWING2_TOOLTIP_ELBOW_ARROW_CONNECTOR", "Elbow Arrow Connector", 97, CreateOp::kArrow},
    {"DRAWING2_TOOLTIP_ELBOW_DOUBLE_ARROW_CONNECTOR", "Elbow Double Arrow Connector", 97, CreateOp::kDoubleArrow},
    {"DRAWING2_TOOLTIP_CURVED_CONNECTOR", "Curved Connector", 101, CreateOp::kLine},
    {"DRAWING2_TOOLTIP_CURVED_ARROW_CONNECTOR", "Curved Arrow Connector", 101, CreateOp::kArrow},
    {"DRAWING2_TOOLTIP_CURVED_DOUBLE_ARROW_CONNECTOR", "Curved Double Arrow Connector", 101, CreateOp::kDoubleArrow},
    {"DRAWING2_TOOLTIP_CURVE", "Curve", 231, CreateOp::kFreeform, popupkind::kCurve},
    {"DRAWING2_TOOLTIP_ARBITRARY_POLYGON", "Arbitrary Polygon", 231, CreateOp::kFreeform, popupkind::kPolygon},
    {"DRAWING2_TOOLTIP_FREE_CURVE", "Free Curve", 231, CreateOp::kFreeform, popupkind::kScribble},
};
// Rectangle
constexpr Item kGroup1[] = {
    {"DRAWING2_TOOLTIP_RECTANGLE", "Rectangle", 4},
    {"DRAWING2_TOOLTIP_ROUNDED_RECTANGLE", "Rounded Rectangle", 25},
    {"DRAWING2_TOOLTIP_SNIP_SINGLE_CORNER_RECTANGLE", "Snip Single Corner Rectangle", 30},
    {"DRAWING2_TOOLTIP_SNIP_SAME_SIDE_CORNER_RECTANGLE", "Snip Same Side Corner Rectangle", 31},
    {"DRAWING2_TOOLTIP_SNIP_DIAGONAL_CORNER_RECTANGLE", "Snip Diagonal Corner Rectangle", 32},
    {"DRAWING2_TOOLTIP_ROUND_SINGLE_CORNER_RECTANGLE_1", "Round Single Corner Rectangle 1", 29},
    {"DRAWING2_TOOLTIP_ROUND_SINGLE_CORNER_RECTANGLE_2", "Round Single Corner Rectangle 2", 26},
    {"DRAWING2_TOOLTIP_ROUND_SAME_SIDE_CORNER_RECTANGLE", "Round Same Side Corner Rectangle", 27},
    {"DRAWING2_TOOLTIP_ROUND_DIAGONAL_CORNER_RECTANGLE", "Round Diagonal Corner Rectangle", 28},
};
// Base Shape
constexpr Item kGroup2[] = {
    {"DRAWING2_TOOLTIP_TEXTBOX", "TextBox", 4, CreateOp::kTextBox, popupkind::kTextBox},
    {"DRAWING2_TOOLTIP_VERTICALTEXTBOX", "Vertical TextBox", 4, CreateOp::kTextBox, popupkind::kVerticalTextBox},
    {"DRAWING2_TOOLTIP_ELLIPSE", "Ellipse", 34},
    {"DRAWING2_TOOLTIP_ISOSCELES_TRIANGLE", "Isosceles Triangle", 2},
    {"DRAWING2_TOOLTIP_RIGHT_TRIANGLE", "Right Triangle", 3},
    {"DRAWING2_TOOLTIP_PARALLELOGRAM", "Parallelogram", 6},
    {"DRAWING2_TOOLTIP_TRAPEZOID", "Trapezoid", 7},
    {"DRAWING2_TOOLTIP_DIAMOND", "Diamond", 5},
    {"DRAWING2_TOOLTIP_REGULAR_PENTAGON", "Regular Pentagon", 9},
    {"DRAWING2_TOOLTIP_HEXAGON", "Hexagon", 10},
    {"DRAWING2_TOOLTIP_HEPTAGONAL", "Heptagonal", 11},
    {"DRAWING2_TOOLTIP_OCTAGON", "Octagon", 12},
    {"DRAWING2_TOOLTIP_DECAGON", "Decagon", 13},
    {"DRAWING2_TOOLTIP_DODECAGON", "Dodecagon", 14},
    {"DRAWING2_TOOLTIP_PIE", "Pie", 39, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_CHORD", "Chord", 87},
    {"DRAWING2_TOOLTIP_TEARDROP", "Teardrop", 35},
    {"DRAWING2_TOOLTIP_FRAME", "Frame", 83, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_HALF_FRAME", "Half Frame", 84, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_L_SHAPE", "L-Shape", 85},
    {"DRAWING2_TOOLTIP_DIAGONAL_STRIPE", "Diagonal Stripe", 86, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_CROSS", "Cross", 130},
    {"DRAWING2_TOOLTIP_MISSING_CORNER_RECTANGULAR", "Missing Corner Rectangular", 33},
    {"DRAWING2_TOOLTIP_CAN", "Can", 73},
    {"DRAWING2_TOOLTIP_CUBE", "Cube", 72},
    {"DRAWING2_TOOLTIP_FRUSTUM", "Frustum", 82},
    {"DRAWING2_TOOLTIP_CONCENTRIC_CIRCLE", "Concentric Circle", 41, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_FORBIDDENSYMBOLS", "Forbidden Symbols", 42, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_HOLLOW_ARC", "Hollow Arc", 40, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_FOLDA_NGLE", "Fold Angle", 81},
    {"DRAWING2_TOOLTIP_SMILEY_FACE", "Smiley Face", 78},
    {"DRAWING2_TOOLTIP_HEART", "Heart", 75},
    {"DRAWING2_TOOLTIP_LIGHTNING_BOLT", "Lightning Bolt", 74},
    {"DRAWING2_TOOLTIP_SUN", "Sun", 76},
    {"DRAWING2_TOOLTIP_MOON", "Moon", 77},
    {"DRAWING2_TOOLTIP_CLOUD", "Cloud", 120},
    {"DRAWING2_TOOLTIP_ARC", "Arc", 88, CreateOp::kArc},
    {"DRAWING2_TOOLTIP_DOUBLE_BRACKET", "Double Bracket", 93, CreateOp::kArc},
    {"DRAWING2_TOOLTIP_DOUBLE_BRACE", "Double Brace", 94, CreateOp::kArc},
    {"DRAWING2_TOOLTIP_LEFT_BRACKET", "Left Bracket", 89, CreateOp::kArc},
    {"DRAWING2_TOOLTIP_RIGHT_BRACKET", "Right Bracket", 90, CreateOp::kArc},
    {"DRAWING2_TOOLTIP_LEFT_BRACE", "Left Brace", 91, CreateOp::kArc},
    {"DRAWING2_TOOLTIP_RIGHT_BRACE", "Right Brace", 92, CreateOp::kArc},
};
// Arrow
constexpr Item kGroup3[] = {
    {"DRAWING2_TOOLTIP_RIGHT_ARROW", "Right Arrow", 43},
    {"DRAWING2_TOOLTIP_LEFT_ARROW", "Left Arrow", 44},
    {"DRAWING2_TOOLTIP_UP_ARROW", "Up Arrow", 45},
    {"DRAWING2_TOOLTIP_DOWN_ARROW", "Down Arrow", 46},
    {"DRAWING2_TOOLTIP_LEFT_AND_RIGHT_ARROW", "Left And Right Arrow", 50},
    {"DRAWING2_TOOLTIP_UP_AND_DOWN_ARROW", "Up And Down Arrow", 51},
    {"DRAWING2_TOOLTIP_CROSS_ARROW", "Cross Arrow", 54},
    {"DRAWING2_TOOLTIP_J_SHAPE_ARROW", "J-shape Arrow", 53},
    {"DRAWING2_TOOLTIP_FILLET_RIGHT_ARROW", "Fillet Right Arrow", 62, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_STICK_ARROW", "Stick Arrow", 63, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_RIGHT_ANGLE_TWOWAY_ARROW", "Right Angle Two-way Arrow", 52},
    {"DRAWING2_TOOLTIP_RIGHT_ANGLE_UP_ARROW", "Right Angle Up Arrow", 49},
    {"DRAWING2_TOOLTIP_LEFT_CURVED_ARROW", "Left Curved Arrow", 67, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_RIGHT_CURVED_ARROW", "Right Curved Arrow", 68, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_DOWN_CURVED_ARROW", "Down Curved Arrow", 69, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_UP_CURVED_ARROW", "Up Curved Arrow", 70, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_VIRTUAL_TAIL_ARROW", "Virtual Tail Arrow", 47},
    {"DRAWING2_TOOLTIP_DOVE_TAIL_ARROW", "Dove Tail Arrow", 48},
    {"DRAWING2_TOOLTIP_ARROW_PENTAGON", "Arrow Pentagon", 36},
    {"DRAWING2_TOOLTIP_DOVE_TAIL", "Dove Tail", 37},
    {"DRAWING2_TOOLTIP_RIGHT_ARROW_CALLOUT", "Right Arrow Callout", 56},
    {"DRAWING2_TOOLTIP_LEFT_ARROW_CALLOUT", "Left Arrow Callout", 55},
    {"DRAWING2_TOOLTIP_UP_ARROW_CALLOUT", "Up Arrow Callout", 57},
    {"DRAWING2_TOOLTIP_DOWN_ARROW_CALLOUT", "Down Arrow Callout", 58},
    {"DRAWING2_TOOLTIP_LEFT_RIGHT_ARROW_CALLOUT", "Left-Right Arrow Callout", 59},
    {"DRAWING2_TOOLTIP_CROSS_ARROW_CALLOUT", "Cross Arrow Callout", 61},
    {"DRAWING2_TOOLTIP_CIRCULAR_ARROW_CALLOUT", "Circular Arrow Callout", 64, CreateOp::kPresetEx},
};
// Formula
constexpr Item kGroup4[] = {
    {"DRAWING2_TOOLTIP_PLUS", "Plus", 175},
    {"DRAWING2_TOOLTIP_MINUS", "Minus", 176},
    {"DRAWING2_TOOLTIP_MULTIPLY", "Multiply", 177},
    {"DRAWING2_TOOLTIP_DIVISION", "Division", 178},
    {"DRAWING2_TOOLTIP_EQUAL", "Equal", 179, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_NOT_EQUAL", "Not Equal", 180, CreateOp::kPresetEx},
};
// Process
constexpr Item kGroup5[] = {
    {"DRAWING2_TOOLTIP_FLOWCHART_PROCESS", "Flowchart: Process", 131},
    {"DRAWING2_TOOLTIP_FLOWCHART_ALTERNATE_PROCESS", "Flowchart: Alternate Process", 158},
    {"DRAWING2_TOOLTIP_FLOWCHART_DECISION", "Flowchart: Decision", 132},
    {"DRAWING2_TOOLTIP_FLOWCHART_DATA", "Flowchart: Data", 133},
    {"DRAWING2_TOOLTIP_FLOWCHART_PREDEFINED_PROCESS", "Flowchart: Predefined Process", 134},
    {"DRAWING2_TOOLTIP_FLOWCHART_INTERNAL_STORAGE", "Flowchart: Internal Storage", 135},
    {"DRAWING2_TOOLTIP_FLOWCHART_DOCUMENT", "Flowchart: Document", 136},
    {"DRAWING2_TOOLTIP_FLOWCHART_MULTIDOCUMENT", "Flowchart: Multidocument", 137},
    {"DRAWING2_TOOLTIP_FLOWCHART_TERMINATOR", "Flowchart: Terminator", 138},
    {"DRAWING2_TOOLTIP_FLOWCHART_PREPARATION", "Flowchart: Preparation", 139},
    {"DRAWING2_TOOLTIP_FLOWCHART_MANUAL_INPUT", "Flowchart: Manual Input", 140},
    {"DRAWING2_TOOLTIP_FLOWCHART_MANUAL_OPERATION", "Flowchart: Manual Operation", 141},
    {"DRAWING2_TOOLTIP_FLOWCHART_CONNECTOR", "Flowchart: Connector", 142},
    {"DRAWING2_TOOLTIP_FLOWCHART_OFF_PAGE_CONNECTOR", "Flowchart: Off-Page Connector", 159},
    {"DRAWING2_TOOLTIP_FLOWCHART_CARD", "Flowchart: Card", 143},
    {"DRAWING2_TOOLTIP_FLOWCHART_PUNCHED_TAPE", "Flowchart: Punched Tape", 144},
    {"DRAWING2_TOOLTIP_FLOWCHART_SUMMING_JUNCTION", "Flowchart: Summing Junction", 145},
    {"DRAWING2_TOOLTIP_FLOWCHART_OR", "Flowchart: Or", 146},
    {"DRAWING2_TOOLTIP_FLOWCHART_COLLATE", "Flowchart: Collate", 147, CreateOp::kPresetEx},
    {"DRAWING2_TOOLTIP_FLOWCHART_SORT", "Flowchart: Sort", 148},
    {"DRAWING2_TOOLTIP_FLOWCHART_EXTRACT", "Flowchart: Extract", 149},
    {"DRAWING2_TOOLTIP_FLOWCHART_MERGE", "Flowchart: Merge", 150},
    {"DRAWING2_TOOLTIP_FLOWCHART_STORED_DATA", "Flowchart: Stored Data", 152},
    {"DRAWING2_TOOLTIP_FLOWCHART_DELAY", "Flowchart: Delay", 157},
    {"DRAWING2_TOOLTIP_FLOWCHART_SEQUENTIAL_ACCESS_STORAGE", "Flowchart: Sequential Access Storage", 153},
    {"DRAWING2_TOOLTIP_FLOWCHART_MAGNETIC_DISK", "Flowchart: Magnetic Disk", 154},
    {"DRAWING2_TOOLTIP_FLOWCHART_DIRECT_ACCESS_STORAGE", "Flowchart: Direct Access Storage", 155},
    {"DRAWING2_TOOLTIP_FLOWCHART_DISPLAY", "Flowchart: Display", 156},
};
// Star And Flag
constexpr Item kGroup6[] = {
    {"DRAWING2_TOOLTIP_EXPLOSION_1", "Explosion 1", 79},
    {"DRAWING2_TOOLTIP_EXPLOSION_2", "Explosion 2", 80},
    {"DRAWING2_TOOLTIP_4_POINT_STAR", "4-Point Star", 15},
    {"DRAWING2_TOOLTIP_5_POINT_STAR", "5-Point Star", 16},
    {"DRAWING2_TOOLTIP_6_POINT_STAR", "6-Point Star", 17},
    {"DRAWING2_TOOLTIP_7_POINT_STAR", "7-Point Star", 18},
    {"DRAWING2_TOOLTIP_8_POINT_STAR", "8-Point Star", 19},
    {"DRAWING2_TOOLTIP_10_POINT_STAR", "10-Point Star", 20},
    {"DRAWING2_TOOLTIP_12_POINT_STAR", "12-Point Star", 21},
    {"DRAWING2_TOOLTIP_16_POINT_STAR", "16-Point Star", 22},
    {"DRAWING2_TOOLTIP_24_POINT_STAR", "24-Point Star", 23},
    {"DRAWING2_TOOLTIP_32_POINT_STAR", "32-Point Star", 24},
    {"DRAWING2_TOOLTIP_CONVEX_STRIP", "Convex Strip", 122},
    {"DRAWING2_TOOLTIP_LORDOSIS_TRIP", "Lordosis Strip", 121},
    {"DRAWING2_TOOLTIP_CONVEX_CURVED_STRIP", "Convex Curved Strip", 124},
    {"DRAWING2_TOOLTIP_Lordosis_Bending_Strip", "Lordosis Bending Strip", 123},
    {"DRAWING2_TOOLTIP_VERTICALS_SCROLL", "VerticalS Scroll", 126},
    {"DRAWING2_TOOLTIP_HORIZONTAL_SCROLL", "Horizontal Scroll", 127},
    {"DRAWING2_TOOLTIP_WAVE", "Wave", 128},
    {"DRAWING2_TOOLTIP_DOUBLE_WAVE", "Double Wave", 129},
};
// Callout
constexpr Item kGroup7[] = {
    {"DRAWING2_TOOLTIP_RECTANGULAR_CALLOUT", "Rectangular Callout", 116},
    {"DDRAWING2_TOOLTIP_ROUNDED_RECTANGULAR_CALLOUT", "Rounded Rectangular Callout", 117},
    {"DRAWING2_TOOLTIP_OVAL_CALLOUT", "Oval Callout", 118},
    {"DRAWING2_TOOLTIP_CLOUD_CALLOUT", "Cloud Callout", 119},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_1", "Line Callout 1", 110},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_2", "Line Callout 2", 111},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_3", "Line Callout 3", 112},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_1_ACCENT_BAR", "Line Callout 1 (Accent Bar)", 107},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_2_ACCENT_BAR", "Line Callout 2 (Accent Bar)", 108},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_3_ACCENT_BAR", "Line Callout 3 (Accent Bar)", 109},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_1_NO_BORDER", "Line Callout 1 (No Border)", 104},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_2_NO_BORDER", "Line Callout 2 (No Border)", 105},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_3_NO_BORDER", "Line Callout 3 (No Border)", 106},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_1_BORDER_AND_ACCENT_BAR", "Line Callout 1 (Border and Accent Bar)", 113},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_2_BORDER_AND_ACCENT_BAR", "Line Callout 2 (Border and Accent Bar)", 114},
    {"DRAWING2_TOOLTIP_LINE_CALLOUT_3_BORDER_AND_ACCENT_BAR", "Line Callout 3 (Border and Accent Bar)", 115},
};
// Action Button
constexpr Item kGroup8[] = {
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_BACK_OR_PREVIOUS", "Action Button: Back or Previous", 165},
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_FORWARD_OR_NEXT", "Action Button: Forward or Next", 164},
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_BEGINNING", "Action Button: Beginning", 167},
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_END", "Action Button: End", 166},
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_HOME", "Action Button: Home", 161},
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_INFORMATION", "Action Button: Information", 163},
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_RETURN", "Action Button: Return", 168},
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_MOVIE", "Action Button: Movie", 171},
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_DOCUMENT", "Action Button: Document", 169},
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_SOUND", "Action Button: Sound", 170},
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_HELP", "Action Button: Help", 162},
    {"DRAWING2_TOOLTIP_ACTION_BUTTON_CUSTOM", "Action Button: Custom", 160},
};

// Pairs an item array with its length, which a bare pointer would lose. std::size takes the length
// from the array, so a new row needs no count changed in kGroups.
struct GroupItems {
    const Item* items;
    size_t count;
};
// Group 4, for instance, is kGroup4 with 6 items, so its item numbers run from 0 to 5. The arrays
// have static storage, which lets m_items and the pointers from _item refer to them for as long as
// the program runs.
constexpr GroupItems kGroups[ZCreateShapeImpl::kGroupCount] = {
    {kGroup0, std::size(kGroup0)}, {kGroup1, std::size(kGroup1)}, {kGroup2, std::size(kGroup2)},
    {kGroup3, std::size(kGroup3)}, {kGroup4, std::size(kGroup4)}, {kGroup5, std::size(kGroup5)},
    {kGroup6, std::size(kGroup6)}, {kGroup7, std::size(kGroup7)}, {kGroup8, std::size(kGroup8)},
};

// Compares the number of icons with the number of items in each group, not their order. DrawItem
// picks the icon by the same numbers that pick the tooltip, so reordering the rows of a group
// means reordering its icon list by hand in the same way.
constexpr bool iconsMatchItems() {
    for (int g = 0; g < ZCreateShapeImpl::kGroupCount; ++g)
        if (size_t(gallery_icons::kIconFolders[g].count) != kGroups[g].count) return false;
    return true;
}
static_assert(iconsMatchItems(), "every gallery item has exactly one icon");
// Pins the total, 12 + 9 + 43 + 27 + 6 + 28 + 20 + 16 + 12. An item and its icon removed together
// would still pass the check above but not this one, so a deliberate change to the gallery has to
// update the number.
static_assert(std::size(kGroup0) + std::size(kGroup1) + std::size(kGroup2) + std::size(kGroup3) +
                      std::size(kGroup4) + std::size(kGroup5) + std::size(kGroup6) + std::size(kGroup7) +
                      std::size(kGroup8) ==
                  173,
              "the gallery has 173 items");

// Default sizes of shape types, for the types first..last; any other type is 1440 x 1440.
struct TypeSize {
    // Both ends belong to the range, so a row for a single type repeats its number, as in {10,
    // 10}.
    int32_t first, last;
    uint32_t width, height;
};
// Row order is free, since no two ranges may overlap. {43, 44} gives the right and left arrows
// 1542 by 765, while {45, 46} turns that round to 765 by 1542 for the up and down arrows. A type
// left out, such as 4 for the rectangle, stays square.
constexpr TypeSize kTypeSizes[] = {
    {2, 2, 1672, 1440},     {10, 10, 1672, 1440},   {6, 6, 1916, 1440},     {7, 7, 1440, 1916},
    {73, 73, 1440, 1916},   {9, 9, 1513, 1440},     {36, 36, 1542, 765},    {43, 44, 1542, 765},
    {47, 48, 1542, 765},    {37, 37, 765, 765},     {45, 46, 765, 1542},    {49, 49, 1338, 1151},
    {50, 50, 1916, 765},    {51, 51, 765, 1916},    {52, 52, 1338, 1338},   {53, 53, 1916, 1338},
    {54, 54, 1916, 1916},   {61, 61, 1916, 1916},   {72, 72, 1916, 1916},   {59, 59, 1916, 907},
    {62, 62, 1281, 1366},   {63, 63, 1394, 1383},   {64, 64, 1542, 1542},   {67, 68, 1151, 1916},
    {69, 70, 1916, 1151},   {77, 77, 720, 1440},    {147, 148, 720, 1440},  {82, 82, 1644, 1644},
    {160, 171, 1644, 1644}, {89, 90, 113, 1440},    {91, 92, 243, 1440},    {94, 94, 1683, 1440},
    {104, 119, 1440, 963},  {131, 134, 1440, 963},  {136, 136, 1440, 963},  {141, 141, 1440, 963},
    {152, 152, 1440, 963},  {154, 154, 1440, 963},  {156, 156, 1440, 963},  {158, 158, 1440, 963},
    {121, 122, 1916, 963},  {123, 124, 1916, 1196}, {126, 126, 1803, 1627}, {127, 127, 1627, 1803},
    {135, 135, 963, 963},   {145, 146, 963, 963},   {153, 153, 963, 963},   {157, 157, 963, 963},
    {159, 159, 963, 963},   {137, 137, 1672, 1196}, {138, 138, 1440, 476},  {139, 139, 1672, 963},
    {140, 140, 1440, 720},  {142, 142, 720, 720},   {144, 144, 1440, 1270}, {149, 150, 1082, 1082},
    {155, 155, 1440, 1082},
};
// The lowest and highest types in kTypeSizes, from the rows {2, 2} and {160, 171}. defaultSize
// skips the search outside them, for example for type 0 of the plain line or 231 of the curves. A
// new row beyond either end must widen these bounds, or the build stops.
constexpr int32_t kFirstSizedType = 2, kLastSizedType = 171;

constexpr bool typeSizesDisjoint() {
    for (size_t i = 0; i < std::size(kTypeSizes); ++i) {
        // Rejects a reversed range, which could never match, and one reaching outside the bounds,
        // where defaultSize does not search.
        if (kTypeSizes[i].first > kTypeSizes[i].last || kTypeSizes[i].first < kFirstSizedType ||
            kTypeSizes[i].last > kLastSizedType)
            return false;
        // Each pair is compared once, since j starts after i. Two inclusive ranges overlap when
        // each begins no later than the other ends: for {43, 44} and {47, 48}, 43 <= 48 holds but
        // 47 <= 44 does not, so they are apart. A row {119, 120} beside {104, 119} would meet it
        // at 119 and fail the build.
        for (size_t j = i + 1; j < std::size(kTypeSizes); ++j)
            if (kTypeSizes[i].first <= kTypeSizes[j].last && kTypeSizes[j].first <= kTypeSizes[i].last) return false;
    }
    return true;
}
static_assert(typeSizesDisjoint(), "each shape type has at most one default size");

// The translated group names, filled on the first gallery built.
const QStringList& groupNameTable() {
    // A function-local static is initialised once, even when several threads arrive together, and
    // lives until the program ends. The names therefore keep the language in force at that first
    // call.
    static const QStringList names = [] {
        QStringList list;
        // The row holds the key first, but kCachedTr is given the English text before the key.
        for (const GroupName& g : kGroupNames) list.append(zrt::kCachedTr(kContext, g.english, g.key));
        return list;
    }();
    return names;
}

// The translated tooltips of every group, filled on the first request.
const std::array<QStringList, ZCreateShapeImpl::kGroupCount>& tooltipTables() {
    // Constructing a gallery translates only the group names. The 173 tooltips wait until
    // GetItemInfo first asks for one, and then all groups are filled together.
    static const std::array<QStringList, ZCreateShapeImpl::kGroupCount> tables = [] {
        std::array<QStringList, ZCreateShapeImpl::kGroupCount> t;
        // Appending in row order makes entry i of list g the tooltip of kGroups[g].items[i], which
        // GetItemInfo relies on when it indexes with the caller's numbers.
        for (int g = 0; g < ZCreateShapeImpl::kGroupCount; ++g)
            for (size_t i = 0; i < kGroups[g].count; ++i)
                t[size_t(g)].append(zrt::kCachedTr(kContext, kGroups[g].items[i].english, kGroups[g].items[i].key));
        return t;
    }();
    return tables;
}

}  // namespace

ZCreateShapeImpl::ZCreateShapeImpl() {
    // Each Group points at the static table instead of copying its rows. The keys are unsigned, so
    // lookups cast their group number the same way.
    for (int32_t g = 0; g < kGroupCount; ++g) m_items.emplace(uint32_t(g), Group{kGroups[g].items, kGroups[g].count});
    m_groupNames = groupNameTable();
}

// The bounds check behind the item queries: once this returns non-null, both numbers are valid
// indexes into the tables. A negative group becomes a huge unsigned key, -1 being 4294967295,
// which the constructor never inserts. Group 4, item 5 gives the Not Equal row with type 180,
// while item 6 gives null because the group holds six rows. The sign of item is tested before its
// cast to size_t for the same reason.
const ZCreateShapeImpl::Item* ZCreateShapeImpl::_item(int32_t group, int32_t item) const {
    const auto it = m_items.find(uint32_t(group));
    if (it == m_items.end() || item < 0 || size_t(item) >= it->second.count) return nullptr;
    return &it->second.items[item];
}

// Either pointer may be null when the caller wants only one side. Type 36 gives 1542 by 765. Type
// 175 lies past kLastSizedType and type 4 lies within the bounds but matches no row, so both get
// kDefaultSide twice.
void ZCreateShapeImpl::defaultSize(int32_t type, uint32_t* width, uint32_t* height) {
    uint32_t w = kDefaultSide, h = kDefaultSide;
    if (type >= kFirstSizedType && type <= kLastSizedType) {
        for (const TypeSize& s : kTypeSizes) {
            if (type >= s.first && type <= s.last) {
                w = s.width;
                h = s.height;
                break;
            }
        }
    }
    if (width) *width = w;
    if (height) *height = h;
}

// ---- IZPopupShape -------------------------------------------------------------------

HRESULT ZCreateShapeImpl::GetGroupCount(uint32_t* count) {
    if (!count) return status::kPointer;
    *count = uint32_t(kGroupCount);
    return status::S_OK_;
}

HRESULT ZCreateShapeImpl::GetStyleCode(uint32_t* code) {
    if (!code) return status::kPointer;
    *code = 3;  // interpreted by the host's gallery control
    return status::S_OK_;
}

// For a group number out of range the fields are reset before the error is returned, so a caller
// that ignores the result sees empty strings and type -1, not the values of an earlier group.
// GetItemInfo, by contrast, leaves info untouched on error.
HRESULT ZCreateShapeImpl::GetGroupInfo(int32_t group, PopupShapeGroupInfo* info) {
    if (!info) return status::kPointer;
    if (group < 0 || group >= m_groupNames.size()) {
        info->name.clear();
        info->tip.clear();
        info->groupType = -1;
        return status::kInvalidArg;
    }
    info->name = m_groupNames.at(group);
    info->tip = m_groupNames.at(group);
    info->groupType = group < kGroupCount ? group : -1;
    return status::S_OK_;
}

HRESULT ZCreateShapeImpl::GetItemCount(int32_t group, uint32_t* count) {
    if (!count) return status::kPointer;
    // An unknown group counts as empty and succeeds, unlike in GetGroupInfo, so a loop over its
    // items simply runs zero times.
    const auto it = m_items.find(uint32_t(group));
    *count = it == m_items.end() ? 0u : uint32_t(it->second.count);
    return status::S_OK_;
}

HRESULT ZCreateShapeImpl::GetItemInfo(int32_t group, int32_t item, PopupShapeItemInfo* info) {
    if (!info) return status::kPointer;
    // Has to come before the lookup below: neither the array's operator[] nor QStringList::at
    // accepts an index out of range, and _item bounds both numbers by the tables the tooltips were
    // built from.
    if (!_item(group, item)) return status::kInvalidArg;
    // The id stays as the caller set it: the gallery's items have none.
    info->name = tooltipTables()[size_t(group)].at(item);
    return status::S_OK_;
}

// Null pointers and unknown items give error codes, whereas a known item without an icon is not an
// error: nothing is drawn and the result is S_OK_. That holds both when the icon list is too short
// and when its entry is null.
HRESULT ZCreateShapeImpl::DrawItem(QPainter* painter, const int32_t* rect, int32_t group, int32_t item,
                                   int32_t dark) {
    if (!painter || !rect) return status::kPointer;
    if (!_item(group, item)) return status::kInvalidArg;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);

    // The list is taken by reference because buildGalleryIcons fills it in place; with a copy, the
    // list behind galleryIcons would stay empty and be rebuilt at each draw. Any nonzero dark
    // selects the dark list.
    gallery_icons::IconList& icons = gallery_icons::galleryIcons(dark != 0);
    if (icons.isEmpty()) gallery_icons::buildGalleryIcons(icons, dark != 0);
    // _item has ruled out negative numbers, so only the upper ends are tested, with the group
    // first because at(group) needs a valid index. The compile-time count check does not replace
    // this test, since the list is filled at run time.
    if (group >= icons.size() || item >= icons.at(group).size()) return status::S_OK_;
    // Copying the shared_ptr keeps the renderer alive for this draw, whatever happens to the list
    // meanwhile.
    const std::shared_ptr<QSvgRenderer> renderer = icons.at(group).at(item);
    if (!renderer) return status::S_OK_;
    // render() stretches the drawing to fill the bounds it is given, so the proportions are
    // settled here, where fitIconRect gets the view box size along with the four numbers of rect.
    const QRectF target =
        gallery_icons::fitIconRect(renderer->viewBoxF().size(), rect[0], rect[1], rect[2], rect[3]);
    renderer->render(painter, target);
    return status::S_OK_;
}

HRESULT ZCreateShapeImpl::FindItemById(int32_t, uint16_t*, uint16_t*) { return status::kNotImpl; }

// ---- IZPopupShapeImpEx --------------------------------------------------------------

int32_t ZCreateShapeImpl::GetShapeCount(int32_t, int32_t) { return 1; }

HRESULT ZCreateShapeImpl::CreateShape(int32_t group, int32_t item, int32_t, IZShapeContainer* container, int32_t,
                                      IUnknown** out) {
    // An unknown item is not refused here but inside the callback, which then returns null.
    // createOne thus sees each request and alone decides the result code and what happens to out.
    const Item* it = _item(group, item);
    return createOne(container, out, [it](ShapeFactory& factory) -> IUnknown* {
        if (!it) return nullptr;
        // Without a default label, compilers that check switches over enums can point out a
        // CreateOp added without a case; the return after the switch covers any other value. Items
        // 1 and 2 of group 0 share type 95, and only op leads one to createArrow and the other to
        // createDoubleArrow.
        switch (it->op) {
        case CreateOp::kLine: return factory.createLine(it->type, true);
        case CreateOp::kArrow: return factory.createArrow(it->type, true);
        case CreateOp::kDoubleArrow: return factory.createDoubleArrow(it->type, true);
        case CreateOp::kPreset: return factory.createPreset(it->type, true);
        case CreateOp::kArc: return factory.createArc(it->type, true);
        // Passes 0 instead of the row's type 231. The curve, polygon and scribble rows are created
        // alike here, and GetItemKind is what tells them apart.
        case CreateOp::kFreeform: return factory.createFreeform(0, true);
        case CreateOp::kTextBox: return factory.createTextBox(it->type, true, 0);
        case CreateOp::kPresetEx: return factory.createPresetEx(it->type, true);
        }
        return nullptr;
    });
}

// A type does not identify an item: 4 is shared by the rectangle and both text boxes, and 97 by
// the three elbow connectors. No row uses -1, so it marks a pair that names no item.
int32_t ZCreateShapeImpl::GetShapeType(int32_t group, int32_t item, int32_t) {
    const Item* it = _item(group, item);
    return it ? it->type : -1;
}

// An unknown pair gives kShape, not an error value, so GetShapeType is the call that shows whether
// an item exists. The two text boxes have the same type and op and differ only in their kind.
int32_t ZCreateShapeImpl::GetItemKind(int32_t group, int32_t item) {
    const Item* it = _item(group, item);
    return it ? it->kind : popupkind::kShape;
}

HRESULT ZCreateShapeImpl::GetAspectRatio(int32_t, int32_t, float*) { return status::kFail; }

// Group 3, item 0 has type 43, which falls in the range {43, 44} and gives 1542 by 765.
HRESULT ZCreateShapeImpl::GetShapeSize(int32_t group, int32_t item, int32_t, uint32_t* width, uint32_t* height) {
    if (!width || !height) return status::kPointer;
    *width = kDefaultSide;
    *height = kDefaultSide;
    // The default square is already stored at this point, so an unknown item returns kFail with
    // both outputs set.
    const Item* it = _item(group, item);
    if (!it) return status::kFail;
    defaultSize(it->type, width, height);
    return status::S_OK_;
}

// extern "C" keeps C++ mangling off the function's name, so it can be looked up by its plain name.
// The output is cleared before the object is created, so a failed creation leaves the caller with
// null.
extern "C" HRESULT createPopupShapeImpl(IZPopupShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zbase::ZComObject<ZCreateShapeImpl, zbase::ZMultiThreadModel>* gallery = nullptr;
    HRESULT hr = zbase::ZComObject<ZCreateShapeImpl, zbase::ZMultiThreadModel>::CreateInstance(&gallery);
    if (FAILED(hr)) return hr;
    *out = static_cast<IZPopupShape*>(gallery);  // the caller takes the creation reference
    return status::S_OK_;
}
