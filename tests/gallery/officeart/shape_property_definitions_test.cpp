/*
 * Checks the shape property table and the bags built on it, from a fresh bag's layout through
 * lookup and inheritance to the release of what the bags hold. A property id carries its kind in
 * the top four bits and its table index in the other 28; the values sit in chunks of eight slots
 * that stay null until one is set. A lookup tries the bag, then the parent linked through slot 0,
 * then the table's default, and reports whether it fell back to the default. Live-object counts
 * taken before and after show that nothing stays held.
 */
#include <gtest/gtest.h>

#include "gallery/officeart/shape_property_definitions.h"
#include "hostsim/hostsim.h"
#include "support/bag_layout.h"
#include "support/counted_object.h"
#include "support/recording_visitor.h"

namespace {

using vux::ZPropertyBag;
using hostsim::PropertyBlocks;
namespace bag = support::bag;

// The caller owns the one reference returned and has to release it, or the live counts of later
// comparisons would not match.
ZPropertyBag* freshBag() {
    ZPropertyBag* b = nullptr;
    EXPECT_EQ(0, createPropertyBag(shapePropertyDefinitions(), &b));
    return b;
}

// With 322 entries in chunks of eight, 40 chunks hold 320 and a 41st holds the last two. The body
// is 24 bytes plus one 8-byte pointer for each chunk, 352 in total.
TEST(ShapePropertyDefinitions, FreshBagIsChunkedWithFortyOneEmptyChunks) {
    const vux::ZPropertyDefinition* d = shapePropertyDefinitions();
    EXPECT_EQ(d, shapePropertyDefinitions());
    EXPECT_EQ(322u, d->count);
    // Packed members: read, not referenced.
    const auto hook = shapePropertyDefinitionRecord().releaseHook;
    EXPECT_EQ(&releaseInterfaceValue, hook);
    const auto visit = d->visit;
    EXPECT_EQ(nullptr, visit) << "the release hook is no visit callback";

    ZPropertyBag* b = freshBag();
    EXPECT_EQ(1, bag::blockCount(b));
    EXPECT_EQ(24u + 41u * 8u, bag::bodySize(b));
    EXPECT_EQ(d, bag::definitionOf(b));
    EXPECT_EQ(0, bag::form(b));
    for (int g = 0; g < 41; ++g) EXPECT_EQ(nullptr, bag::chunk(b, g)) << g;
    b->Release();

    // The two null arguments are told apart: kPointer for the missing output, kInvalidArg for the
    // missing definition.
    EXPECT_EQ(status::kPointer, createPropertyBag(d, nullptr));
    ZPropertyBag* none = nullptr;
    EXPECT_EQ(status::kInvalidArg, createPropertyBag(nullptr, &none));
}

struct SlotCase {
    const char* name;
    uint32_t id;
    uint32_t kind;
    int64_t value;
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class ShapePropertyDefault : public ::testing::TestWithParam<SlotCase> {};

TEST_P(ShapePropertyDefault, IsReadFromAFreshBag) {
    const SlotCase& c = GetParam();
    // The table entry keeps the kind alone, with the index bits zero: 0xE000006B looks up entry
    // 107, whose id is 0xE0000000.
    EXPECT_EQ(c.kind << 28, shapePropertyDefinitions()->entries[c.id & 0x0FFFFFFF].id);
    ZPropertyBag* b = freshBag();
    int isDefault = 0;
    EXPECT_EQ(c.value, lookupInheritedProperty(b, c.id, &isDefault));
    EXPECT_EQ(1, isDefault);
    b->Release();
}

// The number in each name is the decimal index, so 0x6B is 107. The values are 64-bit: 0xFFFFFFFF
// and 0x80000000 must come back as positive numbers, distinct from slots whose default really is
// -1.
const SlotCase kSlots[] = {
    {"lockAspect13", 0xE000000D, 0xE, 0},
    {"lineWidth107", 0xE000006B, 0xE, 9525},
    {"minusOne1", 0xE0000001, 0xE, -1},
    {"textInset21", 0xE0000015, 0xE, 91440},
    {"whiteNotSignExtended68", 0xE0000044, 0xE, 0xFFFFFFFF},
    {"negative192", 0xE00000C0, 0xE, -1250000},
    {"rangeEnd283", 0xE000011B, 0xE, -1},
    {"highBit314", 0xE000013A, 0xE, 0x80000000},
    {"last321", 0xE0000141, 0xE, 0},
    {"parentLink0", 0xA0000000, 0xA, 0},
    {"interface232", 0xB00000E8, 0xB, 0},
    {"string311", 0xF0000137, 0xF, 0},
    {"buffer47", 0x0000002F, 0x0, 0},
};
INSTANTIATE_TEST_SUITE_P(Slots, ShapePropertyDefault, ::testing::ValuesIn(kSlots),
                         [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

TEST(ShapePropertyDefinitions, ParentValueThroughSlotZeroIsNotADefault) {
    const int64_t bodies = PropertyBlocks::liveBodies();
    const int64_t blocks = PropertyBlocks::liveBlocks();
    ZPropertyBag* parent = freshBag();
    ZPropertyBag* child = freshBag();
    // Stands in slot 0 of the child as an interface that leads to the parent bag. Its count starts
    // at 0, so the 0 after the child's release means the bag gave back what it took.
    support::CountedObject link(parent);
    ASSERT_EQ(0, ZPropertyBag::setValue(parent, 0xE000006B, 12700));
    ASSERT_EQ(0, ZPropertyBag::setValue(child, 0xA0000000, link.asValue()));

    int isDefault = 1;
    EXPECT_EQ(12700, lookupInheritedProperty(child, 0xE000006B, &isDefault));
    EXPECT_EQ(0, isDefault);
    EXPECT_EQ(-1, lookupInheritedProperty(child, 0xE0000001, &isDefault));
    EXPECT_EQ(1, isDefault);
    EXPECT_EQ(1, bag::blockCount(parent));

    // The child goes before the parent because its link leads there.
    child->Release();
    EXPECT_EQ(0, link.refs());
    parent->Release();
    EXPECT_EQ(bodies, PropertyBlocks::liveBodies());
    EXPECT_EQ(blocks, PropertyBlocks::liveBlocks());
}

TEST(ShapePropertyDefinitions, IndexPastTheTableReadsNoEntry) {
    ZPropertyBag* b = freshBag();
    // 0x142 is 322, past the last entry yet still inside the last chunk's eight slots; 0x148 is
    // 328, the first index of a chunk that does not exist; the last id has the largest index 28
    // bits can hold. A check on the chunk alone would let the first one through.
    for (uint32_t id : {0xE0000142u, 0xE0000148u, 0xEFFFFFFFu}) {
        int isDefault = 0;
        EXPECT_EQ(0, lookupInheritedProperty(b, id, &isDefault));
        EXPECT_EQ(1, isDefault);
        EXPECT_EQ(status::kInvalidArg, ZPropertyBag::setValue(b, id, 1));
    }
    for (int g = 0; g < 41; ++g) EXPECT_EQ(nullptr, bag::chunk(b, g));
    b->Release();
    int isDefault = 0;
    // Without a bag there is no table to take a default from, so the answer is 0 and not the 9525
    // of this slot.
    EXPECT_EQ(0, lookupInheritedProperty(nullptr, 0xE000006B, &isDefault));
    EXPECT_EQ(1, isDefault);
}

TEST(ShapePropertyDefinitions, ReleaseInterfaceValueReleasesAndClearsTheSlot) {
    support::CountedObject object;
    object.AddRef();
    int64_t slot = object.asValue();
    EXPECT_EQ(0, releaseInterfaceValue(&slot));
    EXPECT_EQ(0, object.refs());
    EXPECT_EQ(0, slot);
    // The first call zeroed the slot, so a repeat finds nothing to release and the count cannot
    // drop twice.
    EXPECT_EQ(0, releaseInterfaceValue(&slot));
    EXPECT_EQ(0, releaseInterfaceValue(nullptr));
}

// The library's bags have no visit callback: a visit answers -1, and the
// release hook never sees the visitor's arguments (the interface stays held).
TEST(ShapePropertyDefinitions, VisitingABagOfTheLibraryAnswersMinusOneAndReleasesNothing) {
    support::CountedObject object;
    ZPropertyBag* b = freshBag();
    ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xA0000000, object.asValue()));
    EXPECT_EQ(1, object.refs());
    support::RecordingVisitor visitor;
    visitor.expected = b;
    EXPECT_EQ(-1, b->visit(&visitor));
    EXPECT_TRUE(visitor.calls.isEmpty());
    EXPECT_EQ(1, object.refs());
    const int64_t* slot = ZPropertyBag::findValue(b, 0xA0000000);
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(object.asValue(), *slot);
    EXPECT_EQ(1, bag::blockCount(b));
    b->Release();
    EXPECT_EQ(0, object.refs());
}

TEST(ShapePropertyDefinitions, ReleasingBagsLeavesNoLiveBodyOrBlock) {
    const int64_t bodies = PropertyBlocks::liveBodies();
    const int64_t blocks = PropertyBlocks::liveBlocks();
    support::CountedObject object;
    {
        ZPropertyBag* b = freshBag();
        char16_t* name = ZPropertyBag::newString(u"Shape", 5);
        const char bytes[] = {1, 2, 3};
        void* buffer = ZPropertyBag::newCounted(bytes, 3);
        ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xF0000009, int64_t(reinterpret_cast<uintptr_t>(name))));
        ASSERT_EQ(0, ZPropertyBag::setValue(b, 0x0000000B, int64_t(reinterpret_cast<uintptr_t>(buffer))));
        ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xB0000005, object.asValue()));
        ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xE0000140, 4));
        // The test gives up its own hold on the string and the buffer; from here the bag's hold
        // keeps them.
        ZPropertyBag::releaseCounted(name);
        ZPropertyBag::releaseCounted(buffer);
        ZPropertyBag* copy = b;
        // The extra reference is the one detach trades for a separate body, so b stays valid and
        // both pointers need their own Release.
        copy->AddRef();
        ZPropertyBag::detach(copy);
        ASSERT_EQ(0, ZPropertyBag::setValue(copy, 0xE0000007, 1));  // copies the first chunk
        // Slots 5 and 7 share the first chunk, so writing slot 7 duplicates the interface in slot
        // 5 as well, and the copy takes its own reference.
        EXPECT_EQ(2, object.refs());
        EXPECT_EQ(2, PropertyBlocks::liveBodies() - bodies);
        b->Release();
        copy->Release();
    }
    EXPECT_EQ(0, object.refs());
    EXPECT_EQ(bodies, PropertyBlocks::liveBodies());
    EXPECT_EQ(blocks, PropertyBlocks::liveBlocks());
}

}  // namespace
