// Drawing containers parsed from bytes as a resource library reads them:
// the top group and its shapes, the connector rules and the colour scheme.
#include <gtest/gtest.h>

#include <functional>

#include "drawing_bytes.h"
#include "gallery/officeart/result_codes.h"
#include "gallery/officeart/shape_property_definitions.h"
#include "gallery/officeart/shape_property_table.h"
#include "hostsim/hostsim.h"

namespace {

using namespace drawing_bytes;
using hostsim::PropertyBlocks;
using hostsim::StorageServices;

constexpr uint16_t kFillColor = 0x0181;

// A shape of the given spid whose fill colour is the given value.
RecordBuilder filledShape(uint32_t spid, uint32_t fill) {
    return shape(RecordBuilder().bytes(fsp(1, spid, 0).data()).bytes(properties({{kFillColor, fill}}).data()));
}

ZShapeParseEx* topOf(const DrawingPtr& d) {
    ZShapeParseEx* top = nullptr;
    // GetTopGroup hands out a reference, given back here at once. The returned pointer is
    // therefore good just as long as the DrawingPtr lives; it is null when there is no top group.
    if (d->GetTopGroup(&top) == 0) top->release();  // the drawing keeps it
    return top;
}

std::vector<uint32_t> childSpids(const ZShapeParseEx* group) {
    std::vector<uint32_t> spids;
    for (const ZShapeParseEx* c : group->children()) spids.push_back(c->spid());
    return spids;
}

uint32_t fillOf(const ZShapeParseEx* s) {
    uint32_t v = 0;
    EXPECT_TRUE(getIntPropOfTable(s->properties(), kFillColor, &v));
    return v;
}

RecordBuilder scheme(uint32_t length, std::initializer_list<uint32_t> colours) {
    RecordBuilder b;
    // The length goes into the header as given and is not derived from the colours, so a case can
    // claim more than follows: scheme(16, two colours) announces 16 bytes and holds 8.
    b.header(0, 0, kScheme, length);
    for (uint32_t colour : colours) b.u32(colour);
    return b;
}

struct SchemeCase {
    const char* name;
    std::function<RecordBuilder()> scheme;
    uint32_t index;
    uint32_t fill;  // the shape's fill colour after the parse
};
void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }

class ColourSchemeTest : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(ColourSchemeTest, ResolvesOnlyWholeColoursOfTheRecord) {
    const SchemeCase& c = GetParam();
    // The scheme comes after the group: it is applied when the walk ends.
    HRESULT hr = -1;
    // The top byte 0x08 marks the fill as a scheme reference: index 2 is stored as 0x08000002. The
    // parse must replace it by the scheme's entry, or by the bare index where the scheme has no
    // such entry.
    DrawingPtr d = parse(
        drawingOf(RecordBuilder().bytes(topGroup(filledShape(2, 0x08000000 | c.index)).data()).bytes(c.scheme().data())),
        &hr);
    EXPECT_EQ(hr, 0);
    ZShapeParseEx* top = topOf(d);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->children().size(), 1u);
    EXPECT_EQ(fillOf(top->children()[0]), c.fill);
}

// Only whole four-byte colours that are really there count. A length of 10 gives 10 / 4 = 2
// colours, so index 2 finds none and the fill becomes 2, not 0x3333. A length of 16 with 8 bytes
// left in the drawing also gives two: index 1 yields 0x222222, index 2 becomes 2.
const SchemeCase kSchemes[] = {
    {"empty_scheme_resolves_nothing", [] { return scheme(0, {}); }, 0, 0},
    {"index_in_the_scheme", [] { return scheme(12, {0x111111, 0x222222, 0x333333}); }, 2, 0x333333},
    {"partial_colour_is_not_counted",
     [] { return scheme(10, {0x111111, 0x222222}).u16(0x3333); }, 2, 2},
    {"record_cut_by_the_container", [] { return scheme(16, {0x111111, 0x222222}); }, 1, 0x222222},
    {"index_past_a_cut_record", [] { return scheme(16, {0x111111, 0x222222}); }, 2, 2},
};
INSTANTIATE_TEST_SUITE_P(Schemes, ColourSchemeTest, ::testing::ValuesIn(kSchemes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingContainer, TopGroupWithoutChildrenGivesAnEmptyRoot) {
    HRESULT parsed = -1, built = -1;
    DrawingPtr d = parse(drawingOf(topGroup(RecordBuilder())), &parsed);
    std::unique_ptr<DgShapeNode> root = build(d.get(), &built);
    EXPECT_EQ(parsed, 0);
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(root->children.empty());
    EXPECT_EQ(root->type, 0u);
}

TEST(DrawingContainer, DeletedShapesGroupDoesNotReplaceTheDrawing) {
    // This second group stands beside the top group and carries the 0x5 flags of a top group's own
    // shape, plus 0x8 for deleted. If it were taken, the top spid would read 2048 instead of 1024.
    const RecordBuilder deleted = group(shape(fsp(0, 2048, 0x5 | 0x8)));
    DrawingPtr d = parse(drawingOf(RecordBuilder().bytes(topGroup(filledShape(2, 0)).data()).bytes(deleted.data())));
    ZShapeParseEx* top = topOf(d);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->spid(), 1024u);
    EXPECT_EQ(childSpids(top), std::vector<uint32_t>{2});
}

TEST(DrawingContainer, HeadersThatAreNoDrawing) {
    HRESULT hr = 0;
    // A group record where a drawing should start has the wrong type; the five bytes further down
    // cannot even fill the eight-byte record header.
    parse(RecordBuilder().container(kGroup, RecordBuilder()).data(), &hr);
    EXPECT_EQ(hr, officeart::kWrongRecordType);
    parse(QByteArray(5, '\0'), &hr);
    EXPECT_EQ(hr, officeart::kNoContainerHeader);
    DrawingPtr d = parse(drawingOf(RecordBuilder()), &hr);
    EXPECT_EQ(hr, 0);
    // A non-null start value shows that GetTopGroup itself writes null when it fails. An empty
    // drawing still parses with result 0; the missing group shows up at this call.
    ZShapeParseEx* top = reinterpret_cast<ZShapeParseEx*>(1);
    EXPECT_EQ(d->GetTopGroup(&top), status::kNoInterface);
    EXPECT_EQ(top, nullptr);
}

TEST(DrawingContainer, TextRecordGivesTextAndFontSize) {
    // RTF counts font sizes in half-points, so the 24 in fs24 comes out as a fontSize of 12.
    const QByteArray rtf("{\\rtf1\\fs24 Hello\\par}");
    const RecordBuilder text = RecordBuilder().bytes(fsp(202, 2, 0).data()).atom(kText, rtf);
    const RecordBuilder emptyText = RecordBuilder().bytes(fsp(202, 3, 0).data()).atom(kText, QByteArray());
    DrawingPtr d = parse(drawingOf(topGroup(RecordBuilder().bytes(shape(text).data()).bytes(shape(emptyText).data()))));
    std::unique_ptr<DgShapeNode> root = build(d.get());
    ASSERT_EQ(root->children.size(), 2u);
    const DgShapeNode* r = root->children[0];
    EXPECT_EQ(r->hasText, 1);
    EXPECT_EQ(r->text, QStringLiteral("Hello"));
    EXPECT_EQ(r->fontSize, 12u);
    EXPECT_EQ(root->children[1]->hasText, 1);
    EXPECT_TRUE(root->children[1]->text.isEmpty());
}

TEST(DrawingContainer, ConnectorRulesInFileOrder) {
    RecordBuilder rules;
    for (uint32_t r = 1; r <= 2; ++r) {
        rules.header(1, 0, kRule, 24);
        // Six 32-bit values make the 24 bytes of a rule. The second rule holds 20 to 25, so a
        // field read from the wrong place shows its position: spidA is value 1 (21), cptiB value 5
        // (25).
        for (uint32_t v = 0; v < 6; ++v) rules.u32(r * 10 + v);
    }
    HRESULT hr = -1;
    DrawingPtr d = parse(drawingOf(RecordBuilder().container(kSolver, rules)), &hr);
    EXPECT_EQ(hr, 0);
    ASSERT_TRUE(d->solver());
    ASSERT_EQ(d->solver()->rules().size(), 2u);
    EXPECT_EQ(d->solver()->rules()[0].ruid, 10u);
    EXPECT_EQ(d->solver()->rules()[1].spidA, 21u);
    EXPECT_EQ(d->solver()->rules()[1].cptiB, 25u);
}

// Whichever read fails, a rule is kept whole or not at all, and a failed
// read inside the connector rules stops the walk.
TEST(DrawingContainer, FailedReadsKeepOnlyWholeRules) {
    RecordBuilder rules;
    for (uint32_t r = 1; r <= 2; ++r) {
        rules.header(1, 0, kRule, 24);
        for (uint32_t v = 0; v < 6; ++v) rules.u32(r * 10 + v);
    }
    const QByteArray bytes = drawingOf(RecordBuilder().container(kSolver, rules));
    StorageServices& services = StorageServices::instance();
    // A fault set for a call number that is not reached lets the parse run undisturbed while the
    // calls are counted. The loop below then fails them one at a time, from the first to the last.
    services.fail(QStringLiteral("StreamRead"), 1 << 30);
    parse(bytes);
    const int reads = services.faults.calls(QStringLiteral("StreamRead"));
    services.clearFaults();
    for (int nth = 1; nth <= reads; ++nth) {
        services.fail(QStringLiteral("StreamRead"), nth);
        HRESULT hr = 0;
        DrawingPtr d = parse(bytes, &hr);
        services.clearFaults();
        if (nth == 1) {
            EXPECT_EQ(hr, officeart::kNoContainerHeader);
            continue;
        }
        EXPECT_TRUE(hr == 0 || hr == status::kFail) << nth;
        const size_t kept = d->solver() ? d->solver()->rules().size() : 0;
        for (size_t r = 0; r < kept; ++r) {
            // With both the first and the last field right, a kept rule cannot be one that was
            // stored before its 24 bytes were read.
            EXPECT_EQ(d->solver()->rules()[r].ruid, 10 * (r + 1)) << nth;
            EXPECT_EQ(d->solver()->rules()[r].cptiB, 10 * (r + 1) + 5) << nth;
        }
        if (hr == status::kFail) {
            EXPECT_LT(kept, 2u) << nth;
        }
    }
}

// A rule cut short stops the walk; what it stored before stays.
TEST(DrawingContainer, ConnectorRuleCutShortStopsTheWalk) {
    // The rule has 20 of its 24 bytes. The top group before it must survive, and the scheme after
    // it must stay unread, which hasColourScheme shows.
    const RecordBuilder rules = RecordBuilder().header(1, 0, kRule, 20).bytes(QByteArray(20, '\1'));
    HRESULT hr = -1;
    DrawingPtr d = parse(drawingOf(RecordBuilder()
                                       .bytes(topGroup(filledShape(2, 0)).data())
                                       .container(kSolver, rules)
                                       .bytes(scheme(4, {0x123456}).data())),
                         &hr);
    EXPECT_EQ(hr, status::kFail);
    ASSERT_TRUE(topOf(d));
    EXPECT_EQ(childSpids(topOf(d)), std::vector<uint32_t>{2});
    EXPECT_FALSE(d->hasColourScheme());
}

// Whichever read of the nested group fails, it is dropped alone: the shapes
// before and after it are read.
TEST(DrawingContainer, NestedGroupThatFailsKeepsItsSiblings) {
    // Shape 3 is the nested group's own shape and 5 its child, with 2 and 4 as neighbours on
    // either side. A child list of exactly 2 and 4 therefore means that the group went and nothing
    // else did.
    const RecordBuilder nested = group(RecordBuilder().bytes(shape(fsp(0, 3, 0x3)).data()).bytes(filledShape(5, 0).data()));
    const QByteArray bytes = drawingOf(
        topGroup(RecordBuilder().bytes(filledShape(2, 0).data()).bytes(nested.data()).bytes(filledShape(4, 0).data())));
    StorageServices& services = StorageServices::instance();
    services.fail(QStringLiteral("StreamRead"), 1 << 30);
    parse(bytes);
    const int reads = services.faults.calls(QStringLiteral("StreamRead"));
    services.clearFaults();
    ASSERT_GT(reads, 0);

    int droppedAlone = 0;
    for (int nth = 1; nth <= reads; ++nth) {
        services.fail(QStringLiteral("StreamRead"), nth);
        HRESULT hr = -1;
        DrawingPtr d = parse(bytes, &hr);
        services.clearFaults();
        ZShapeParseEx* top = topOf(d);
        if (!top) continue;
        if (childSpids(top) == std::vector<uint32_t>{2, 4}) {
            ++droppedAlone;
            EXPECT_EQ(hr, 0) << nth;
        }
    }
    // Without this the test would pass even if no failing read had ever led to a dropped group.
    EXPECT_GT(droppedAlone, 0);
}

// A tree of groups nested 100,000 deep: what lies past the nesting limit is
// dropped, and nothing of it takes a call per level.
TEST(DrawingContainer, DeepNestingIsCutAtTheLimit) {
    constexpr uint32_t kLevels = 100000;
    // The length arithmetic below relies on this shape having the same size at every level. Level
    // 0 gets the flags 0x5 of a top group, the others 0x3, and the fill refers to scheme entry 0.
    auto own = [](uint32_t level) {
        return shape(RecordBuilder()
                         .bytes(fsp(0, level, level ? 0x3 : 0x5).data())
                         .bytes(rect32(kChildAnchor, 0, 0, 10, 10).data())
                         .bytes(properties({{kFillColor, 0x08000000}}).data()));
    };
    // Each group: its header, its own shape, then the next group.
    const uint32_t perLevel = 8 + uint32_t(own(0).size());
    const uint32_t groups = perLevel * (kLevels + 1);
    const RecordBuilder colours = scheme(4, {0x00ABCDEF});
    RecordBuilder b;
    b.header(0xF, 0, kDrawing, groups + uint32_t(colours.size()));
    for (uint32_t level = 0; level <= kLevels; ++level) {
        // The length covers what follows this header up to the end of the innermost group: all
        // group bytes less the outer levels and these 8. At the last level perLevel - 8 remains,
        // just its own shape.
        b.header(0xF, 0, kGroup, groups - perLevel * level - 8);
        b.bytes(own(level).data());
    }
    b.bytes(colours.data());
    // Taken before the inner scope, whose end destroys both the drawing and the built tree. Equal
    // counts afterwards show that no property body or block was left behind, dropped levels
    // included.
    const int64_t bodies = PropertyBlocks::liveBodies();
    const int64_t blocks = PropertyBlocks::liveBlocks();
    {
        HRESULT hr = -1;
        DrawingPtr d = parse(b.data(), &hr);
        EXPECT_EQ(hr, 0);
        size_t groupsKept = 0;
        // Going down by the single child makes the number of steps equal to the levels kept below
        // the top group. The scheme follows all groups in the bytes, yet the fill must be resolved
        // at the deepest level too.
        for (const ZShapeParseEx* g = topOf(d); g && !g->children().empty(); g = g->children()[0]) {
            ASSERT_EQ(g->children().size(), 1u);
            EXPECT_EQ(fillOf(g->children()[0]), 0x00ABCDEFu);
            ++groupsKept;
        }
        EXPECT_EQ(groupsKept, ZShapeParseEx::kMaxNesting);
        std::unique_ptr<DgShapeNode> root = build(d.get(), &hr);
        EXPECT_EQ(hr, 0);
        size_t depth = 0;
        for (const DgShapeNode* n = root.get(); !n->children.empty(); n = n->children[0]) {
            ASSERT_EQ(n->children.size(), 1u);
            ++depth;
        }
        // The top group's own shape is no record.
        EXPECT_EQ(depth, ZShapeParseEx::kMaxNesting);
    }
    EXPECT_EQ(PropertyBlocks::liveBodies(), bodies);
    EXPECT_EQ(PropertyBlocks::liveBlocks(), blocks);
}

}  // namespace
