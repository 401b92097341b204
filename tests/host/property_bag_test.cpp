/*
 * Checks how a property bag stores, shares and looks up values. A value's id carries its kind in
 * the top four bits and its index in the rest, and a definition gives each index its kind and
 * default. Bags with few indices start in a small form of sixteen keyed slots and move to chunks
 * of eight when these run out; larger ones are chunked from the start. Several tests take the
 * live-block counts first and compare them again after the last release, so a lost reference shows
 * as a failure.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "hostsim/hostsim.h"
#include "support/bag_layout.h"
#include "support/counted_object.h"
#include "support/recording_visitor.h"

namespace {

using vux::ZPropertyBag;
using hostsim::PropertyBlocks;
namespace bag = support::bag;

// A definition of the test's own: slot 0 the parent link, 1 an interface, 2 a
// string, 3 a buffer, 4 an 8-byte value, 5 a kind the bag cannot hold, the
// rest 32-bit values defaulting to 1000 + index.
struct TestDefinition {
    // definition keeps a pointer into this vector, so the vector must not grow after the
    // constructor, and a copy of the struct would still point at the original's entries.
    std::vector<vux::ZPropertyDefinitionEntry> entries;
    vux::ZPropertyDefinition definition{};

    explicit TestDefinition(uint32_t count) : entries(count) {
        constexpr uint32_t kinds[] = {0xA, 0xB, 0xF, 0x0, 0x5, 0x6};
        for (uint32_t i = 0; i < count; ++i)
            entries[i] = i < 6 ? vux::ZPropertyDefinitionEntry{kinds[i] << 28, 0}
                               : vux::ZPropertyDefinitionEntry{0xEu << 28, 1000 + int64_t(i)};
        definition = {count, entries.data(), nullptr};
    }
};

const TestDefinition& smallDefinition() {
    // Static because each bag keeps the address of its definition, which must outlive it.
    static const TestDefinition d(64);
    return d;
}
const TestDefinition& largeDefinition() {
    // 300 indices are past the small form's limit of 254, so bags made from this are chunked from
    // the start.
    static const TestDefinition d(300);
    return d;
}

ZPropertyBag* makeBag(bool large) {
    ZPropertyBag* b = nullptr;
    EXPECT_EQ(0, ZPropertyBag::create(&(large ? largeDefinition() : smallDefinition()).definition, &b));
    return b;
}

int64_t ptrValue(const void* p) { return int64_t(reinterpret_cast<uintptr_t>(p)); }

// The counts are taken when the object is constructed, so it has to stand before the first bag of
// a test; expectBack belongs after the last release. The counters are static, hence differences
// and not absolute numbers.
struct LiveCounts {
    int64_t bodies = PropertyBlocks::liveBodies();
    int64_t blocks = PropertyBlocks::liveBlocks();
    void expectBack() const {
        EXPECT_EQ(bodies, PropertyBlocks::liveBodies());
        EXPECT_EQ(blocks, PropertyBlocks::liveBlocks());
    }
};

TEST(PropertyBag, SmallBagTurnsChunkedAtItsSeventeenthValueAndKeepsTheSixteen) {
    LiveCounts live;
    ZPropertyBag* b = makeBag(false);
    EXPECT_EQ(1, bag::form(b));
    EXPECT_EQ(1, bag::blockCount(b));
    EXPECT_EQ(24u + 152u, bag::bodySize(b));  // the small form has room for the 8 chunk handles
    // Sixteen indices, 0x10 to 0x1F, fill the sixteen slots: the mask becomes 0xFFFF and the last
    // slot holds key 0x1F.
    for (uint32_t i = 0; i < 16; ++i) ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xE0000010 + i, 70 + i));
    EXPECT_EQ(1, bag::form(b));
    EXPECT_EQ(0xFFFF, bag::smallMask(b));
    EXPECT_EQ(0x1F, bag::smallKey(b, 15));
    EXPECT_EQ(live.blocks, PropertyBlocks::liveBlocks());  // no chunk yet

    // Index 0x20 finds no free slot, which forces the change of form. A chunk covers eight
    // indices, so 0x10 to 0x17 go to chunk 2, 0x18 to 0x1F to chunk 3, and 0x20 to chunk 4.
    ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xE0000020, 99));
    EXPECT_EQ(0, bag::form(b));
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(70 + int64_t(i), ZPropertyBag::getValue(b, 0xE0000010 + i));
    EXPECT_EQ(99, ZPropertyBag::getValue(b, 0xE0000020));
    // Moved values are present only; the new one is marked written.
    EXPECT_EQ(0xFFu, bag::chunkMask(b, 2));
    EXPECT_EQ(0xFFu, bag::chunkMask(b, 3));
    // Bit 0 says slot 0 is present, and bit 16 that it was written: the low half of the mask holds
    // the first, the upper half the second.
    EXPECT_EQ(0x10001u, bag::chunkMask(b, 4));
    EXPECT_EQ(nullptr, bag::chunk(b, 0));
    EXPECT_EQ(3, PropertyBlocks::liveBlocks() - live.blocks);
    b->Release();
    live.expectBack();
}

struct RefusedCase {
    const char* name;
    uint32_t id;
    bool large;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PropertyBagRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PropertyBagRefuses, AndLeavesTheBagUnchanged) {
    const RefusedCase& c = GetParam();
    ZPropertyBag* b = makeBag(c.large);
    ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xE0000007, 7));
    // Copies the bag's own body, so a changed mask, key or chunk handle is caught; values kept in
    // chunks lie outside it, hence the read below.
    std::vector<char> before(reinterpret_cast<const char*>(b), reinterpret_cast<const char*>(b) + bag::bodySize(b));
    const int64_t blocks = PropertyBlocks::liveBlocks();

    EXPECT_EQ(status::kInvalidArg, ZPropertyBag::setValue(b, c.id, 5));
    EXPECT_EQ(0, std::memcmp(before.data(), b, before.size()));
    EXPECT_EQ(blocks, PropertyBlocks::liveBlocks());
    EXPECT_EQ(7, ZPropertyBag::getValue(b, 0xE0000007));
    b->Release();
}

// Slot 5 has kind 0x6 in the definition, so even a value id of kind 0xE is refused there;
// elsewhere the id's kind must match the slot's, as index 7 takes 0xE and index 1 takes 0xB. 0x12C
// is 300, the first index past the larger definition.
const RefusedCase kRefusedCases[] = {
    {"kind6_small", 0x60000007, false},
    {"kind7_small", 0x70000007, false},
    {"kind8_small", 0x80000007, false},
    {"kind6_chunked", 0x60000007, true},
    {"kind7_chunked", 0x70000007, true},
    {"kind8_chunked", 0x80000007, true},
    {"invalidKind1", 0x10000007, false},
    {"slotOfRefusedKind", 0xE0000005, false},
    {"stringIntoValueSlot", 0xF0000007, false},
    {"valueIntoInterfaceSlot", 0xE0000001, true},
    // Index 0x107 shares its low byte with slot 7.
    {"indexPastCount_small", 0xE0000107, false},
    {"indexPastCount_chunked", 0xE000012C, true},
    {"largestIndex_chunked", 0xEFFFFFFF, true},
};
INSTANTIATE_TEST_SUITE_P(Ids, PropertyBagRefuses, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

struct FormCase {
    const char* name;
    bool large;
};
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
const FormCase kForms[] = {{"small", false}, {"chunked", true}};
std::string formName(const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; }

class PropertyBagForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(PropertyBagForms, IndicesPastTheDefinitionReadNothing) {
    ZPropertyBag* b = makeBag(GetParam().large);
    ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xE0000008, 8));
    // The first field of the definition is its count, so the first id in the loop is the first one
    // out of range: 0xE0000040 for 64 indices, 0xE000012C for 300.
    const uint32_t count = bag::at<uint32_t>(bag::definitionOf(b), 0);
    // 0x408 shares its low byte with slot 8.
    for (uint32_t id : {0xE0000000u | count, 0xE0000408u, 0xEFFFFFFFu}) {
        int isDefault = 0;
        EXPECT_EQ(nullptr, ZPropertyBag::findValue(b, id));
        EXPECT_EQ(0, ZPropertyBag::getValue(b, id, &isDefault));
        EXPECT_EQ(1, isDefault);
        ZPropertyBag::removeValue(b, id);
    }
    EXPECT_EQ(8, ZPropertyBag::getValue(b, 0xE0000008));
    b->Release();
}

TEST_P(PropertyBagForms, InterfaceValuesAreHeldWithAReference) {
    LiveCounts live;
    // These live on the stack and start without a reference, so each count below is what the bags
    // hold; they must outlive the bags.
    support::CountedObject first, second;
    ZPropertyBag* b = makeBag(GetParam().large);
    ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xB0000001, first.asValue()));
    EXPECT_EQ(1, first.refs());
    ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xB0000001, second.asValue()));
    EXPECT_EQ(0, first.refs());
    EXPECT_EQ(1, second.refs());

    // A copy holds its own reference in the small form; chunks are shared.
    ZPropertyBag* copy = b;
    // detach copies only a bag that has more than one holder, so a second reference is taken
    // first; detach then moves copy to a body of its own and leaves b with one.
    copy->AddRef();
    ZPropertyBag::detach(copy);
    EXPECT_EQ(GetParam().large ? 1 : 2, second.refs());
    // In the small form this drops the copy's own reference, from 2 to 1. In the chunked form the
    // copy must first part from the shared chunk, and b keeps the one reference that is left.
    ZPropertyBag::removeValue(copy, 0xB0000001);
    EXPECT_EQ(1, second.refs());
    EXPECT_EQ(second.asValue(), ZPropertyBag::getValue(b, 0xB0000001));
    EXPECT_EQ(nullptr, ZPropertyBag::findValue(copy, 0xB0000001));
    copy->Release();
    b->Release();
    EXPECT_EQ(0, second.refs());
    live.expectBack();
}

TEST_P(PropertyBagForms, StringsAreCountedAndARemovedOneLeavesTheSharedEmptyString) {
    LiveCounts live;
    static const char16_t kText[] = u"abc";
    char16_t* text = ZPropertyBag::newString(kText, 3);
    EXPECT_EQ(1, bag::countedRefs(text));
    EXPECT_EQ(6u, bag::countedBytes(text));
    EXPECT_EQ(0, text[3]);
    ZPropertyBag* b = makeBag(GetParam().large);
    ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xF0000002, ptrValue(text)));
    EXPECT_EQ(2, bag::countedRefs(text));
    // Gives up the test's own count, so the bag is now the only holder and the removal below frees
    // the text.
    ZPropertyBag::releaseCounted(text);
    EXPECT_EQ(ptrValue(text), ZPropertyBag::getValue(b, 0xF0000002));

    const int32_t emptyRefs = bag::countedRefs(ZPropertyBag::emptyString());
    ZPropertyBag::removeValue(b, 0xF0000002);
    EXPECT_EQ(nullptr, ZPropertyBag::findValue(b, 0xF0000002));
    EXPECT_EQ(0u, bag::countedBytes(ZPropertyBag::emptyString()));
    if (GetParam().large) {
        // A removed string slot keeps a counted pointer to the empty string. Bit 18 in the mask
        // below is the written bit of slot 2, 16 + 2.
        EXPECT_EQ(ptrValue(ZPropertyBag::emptyString()), bag::chunkSlot(b, 0, 2));
        EXPECT_EQ(0x40000u, bag::chunkMask(b, 0));  // written, not present
        EXPECT_EQ(emptyRefs + 1, bag::countedRefs(ZPropertyBag::emptyString()));
    } else {
        EXPECT_EQ(ZPropertyBag::kFreeKey, bag::smallKey(b, 0));
    }
    b->Release();
    live.expectBack();  // the string was freed with its last count
}

INSTANTIATE_TEST_SUITE_P(Forms, PropertyBagForms, ::testing::ValuesIn(kForms), formName);

TEST(PropertyBag, CopySharesChunksUntilOneSideWrites) {
    LiveCounts live;
    ZPropertyBag* first = makeBag(true);
    ASSERT_EQ(0, ZPropertyBag::setValue(first, 0xE0000007, 1));
    // 0x2A is 42, slot 2 of chunk 5, while index 7 lies in chunk 0, so a write to one leaves the
    // other chunk shared.
    ASSERT_EQ(0, ZPropertyBag::setValue(first, 0xE000002A, 2));
    ZPropertyBag* second = first;
    second->AddRef();
    EXPECT_EQ(2, bag::blockCount(first));
    ZPropertyBag::detach(second);
    ASSERT_NE(first, second);
    EXPECT_EQ(1, bag::blockCount(first));
    EXPECT_EQ(1, bag::blockCount(second));
    EXPECT_EQ(bag::bodySize(first), bag::bodySize(second));
    EXPECT_EQ(bag::chunk(first, 5), bag::chunk(second, 5));
    EXPECT_EQ(2, bag::chunkCount(first, 5));

    ASSERT_EQ(0, ZPropertyBag::setValue(second, 0xE000002A, 20));
    EXPECT_EQ(2, ZPropertyBag::getValue(first, 0xE000002A));
    EXPECT_EQ(20, ZPropertyBag::getValue(second, 0xE000002A));
    EXPECT_NE(bag::chunk(first, 5), bag::chunk(second, 5));
    EXPECT_EQ(1, bag::chunkCount(first, 5));
    EXPECT_EQ(bag::chunk(first, 0), bag::chunk(second, 0));  // untouched, still shared
    EXPECT_EQ(2, bag::chunkCount(first, 0));

    ZPropertyBag::detach(second);  // sole holder: stays in place
    EXPECT_EQ(20, ZPropertyBag::getValue(second, 0xE000002A));
    first->Release();
    // Chunk 0 was shared until now; second's hold keeps it alive after first is gone.
    EXPECT_EQ(1, ZPropertyBag::getValue(second, 0xE0000007));
    second->Release();
    live.expectBack();
}

TEST(PropertyBag, ValuesComeFromTheParentChainThenTheDefinition) {
    LiveCounts live;
    ZPropertyBag* child = makeBag(false);
    ZPropertyBag* parent = makeBag(true);
    ZPropertyBag* grandparent = makeBag(true);
    // The link objects hand out the bags but add nothing to their counts, so the test still
    // releases each bag itself.
    support::CountedObject toParent(parent), toGrandparent(grandparent);
    ASSERT_EQ(0, ZPropertyBag::setValue(child, ZPropertyBag::kParentId, toParent.asValue()));
    ASSERT_EQ(0, ZPropertyBag::setValue(parent, ZPropertyBag::kParentId, toGrandparent.asValue()));
    ASSERT_EQ(0, ZPropertyBag::setValue(grandparent, 0xE0000009, 9));

    int isDefault = -1;
    // Found two links up, so it counts as a stored value and not as a default; index 0xA is stored
    // nowhere and gives 1000 + 10.
    EXPECT_EQ(9, ZPropertyBag::getValue(child, 0xE0000009, &isDefault));
    EXPECT_EQ(0, isDefault);
    EXPECT_EQ(1010, ZPropertyBag::getValue(child, 0xE000000A, &isDefault));
    EXPECT_EQ(1, isDefault);
    // Every reference the walk took is given back.
    EXPECT_EQ(1, toParent.refs());
    EXPECT_EQ(1, bag::blockCount(parent));
    EXPECT_EQ(1, bag::blockCount(grandparent));

    toGrandparent.setBag(nullptr);  // the link's request fails
    EXPECT_EQ(1009, ZPropertyBag::getValue(child, 0xE0000009, &isDefault));
    EXPECT_EQ(1, isDefault);

    child->Release();
    parent->Release();
    grandparent->Release();
    EXPECT_EQ(0, toParent.refs());
    live.expectBack();
}

struct CycleCase {
    const char* name;
    int bags;  // each links to the next, the last back to the first
};
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class PropertyBagCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(PropertyBagCycle, EndsTheWalk) {
    const int n = GetParam().bags;
    std::vector<ZPropertyBag*> bags(n);
    for (auto& b : bags) b = makeBag(true);
    // Sized once, since the bags keep the addresses of these elements and a reallocation would
    // leave them dangling.
    std::vector<support::CountedObject> links(n);
    for (int i = 0; i < n; ++i) {
        links[i].setBag(bags[(i + 1) % n]);
        ASSERT_EQ(0, ZPropertyBag::setValue(bags[i], ZPropertyBag::kParentId, links[i].asValue()));
    }
    int isDefault = 0;
    // No bag in the ring holds index 0xB, so a walk that did not stop would go round forever; it
    // has to end with the default 1000 + 11.
    EXPECT_EQ(1011, ZPropertyBag::getValue(bags[0], 0xE000000B, &isDefault));
    EXPECT_EQ(1, isDefault);
    for (auto* b : bags) EXPECT_EQ(1, bag::blockCount(b));
    for (auto* b : bags) b->Release();
}

const CycleCase kCycles[] = {{"self", 1}, {"two", 2}, {"five", 5}};
INSTANTIATE_TEST_SUITE_P(Links, PropertyBagCycle, ::testing::ValuesIn(kCycles),
                         [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

struct FormLimitCase {
    const char* name;
    uint32_t count;
    int32_t form;
};
void PrintTo(const FormLimitCase& c, std::ostream* os) { *os << c.name; }

class PropertyBagFormLimit : public ::testing::TestWithParam<FormLimitCase> {};

TEST_P(PropertyBagFormLimit, SmallFormOnlyWhereEveryIndexHasItsOwnKey) {
    const TestDefinition d(GetParam().count);
    ZPropertyBag* b = nullptr;
    ASSERT_EQ(0, ZPropertyBag::create(&d.definition, &b));
    EXPECT_EQ(GetParam().form, bag::form(b));
    b->Release();
}

// The limit lies between 254 and 255 indices, and a definition with none at all still gets the
// small form.
const FormLimitCase kFormLimits[] = {{"empty", 0, 1}, {"indices254", 254, 1}, {"indices255", 255, 0}};
INSTANTIATE_TEST_SUITE_P(Limits, PropertyBagFormLimit, ::testing::ValuesIn(kFormLimits),
                         [](const ::testing::TestParamInfo<FormLimitCase>& info) { return std::string(info.param.name); });

// An index past the bag's own definition is not asked of a parent with a
// larger one either.
TEST(PropertyBag, AnIndexPastItsOwnDefinitionIsNoParentsValue) {
    ZPropertyBag* child = makeBag(false);  // 64 indices
    ZPropertyBag* parent = makeBag(true);  // 300
    support::CountedObject toParent(parent);
    ASSERT_EQ(0, ZPropertyBag::setValue(child, ZPropertyBag::kParentId, toParent.asValue()));
    ASSERT_EQ(0, ZPropertyBag::setValue(parent, 0xE0000100, 77));
    int isDefault = 0;
    // 0x100 is 256: past the child's 64 indices, inside the parent's 300. The child answers 0, not
    // the 77 its parent holds.
    EXPECT_EQ(0, ZPropertyBag::getValue(child, 0xE0000100, &isDefault));
    EXPECT_EQ(1, isDefault);
    EXPECT_EQ(77, ZPropertyBag::getValue(parent, 0xE0000100, &isDefault));
    EXPECT_EQ(0, isDefault);
    child->Release();
    parent->Release();
}

TEST(PropertyBag, CountsChangeAtomically) {
    ZPropertyBag* b = makeBag(true);
    char16_t* text = ZPropertyBag::newString(u"x", 1);
    ASSERT_EQ(0, ZPropertyBag::setValue(b, 0xF0000002, ptrValue(text)));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Each round takes and gives back one count on the bag and one on the string, so after
            // the join both must stand where they began: 1 for the bag, 2 for the string, the
            // test's and the bag's. An update lost between threads would leave another number.
            for (int i = 0; i < 20000; ++i) {
                b->AddRef();
                ZPropertyBag::retainCounted(text);
                ZPropertyBag::releaseCounted(text);
                b->Release();
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(1, bag::blockCount(b));
    EXPECT_EQ(2, bag::countedRefs(text));
    ZPropertyBag::releaseCounted(text);
    b->Release();
}

// A host definition's visit callback, called between the visitor's begin and
// end with the bag held, and the callback's answer returned.
struct VisitedBy {
    static int32_t callback(ZPropertyBag* bag, vux::IZPropertyBagVisitor* visitor) {
        auto* recorder = static_cast<support::RecordingVisitor*>(visitor);
        recorder->calls << QStringLiteral("visit %1 held=%2").arg(bag == recorder->expected ? "bag" : "other")
                               .arg(bag::blockCount(bag));
        return 7;
    }
};

TEST(PropertyBag, VisitingRunsTheDefinitionsCallbackBetweenBeginAndEnd) {
    TestDefinition visited(64);
    visited.definition.visit = &VisitedBy::callback;
    LiveCounts live;
    ZPropertyBag* b = nullptr;
    ASSERT_EQ(0, ZPropertyBag::create(&visited.definition, &b));
    support::RecordingVisitor visitor;
    visitor.expected = b;
    EXPECT_EQ(7, b->visit(&visitor));
    // held=2 shows that visit takes a reference of its own during the callback, and the count is 1
    // again afterwards. The 7 is the callback's answer passed through.
    EXPECT_EQ(QStringList({"begin bag", "visit bag held=2", "end bag"}), visitor.calls);
    EXPECT_EQ(1, bag::blockCount(b));
    // Nothing to frame the visit with: no call at all.
    visitor.calls.clear();
    EXPECT_EQ(-1, b->visit(nullptr));
    b->Release();
    live.expectBack();

    // A definition without a callback answers -1 and tells the visitor nothing.
    ZPropertyBag* plain = makeBag(false);
    EXPECT_EQ(-1, plain->visit(&visitor));
    EXPECT_TRUE(visitor.calls.isEmpty());
    plain->Release();
}

TEST(PropertyBag, AnswersAsTheHostsObject) {
    LiveCounts live;
    ZPropertyBag* b = makeBag(false);
    void* out = b;
    EXPECT_EQ(status::kNotImpl, b->QueryInterface(iids::IUnknown, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_TRUE(b->isPropertyBag());
    // The identity key is the low 48 bits of the bag's address.
    EXPECT_EQ(uint64_t(reinterpret_cast<uintptr_t>(b)) & 0xFFFFFFFFFFFFull, b->identityKey());
    EXPECT_EQ(&smallDefinition().definition, bag::definitionOf(b));
    for (int i = 0; i < ZPropertyBag::kSmallSlots; ++i) EXPECT_EQ(ZPropertyBag::kFreeKey, bag::smallKey(b, i));
    EXPECT_EQ(2u, b->AddRef());
    EXPECT_EQ(1u, b->Release());
    EXPECT_EQ(0u, b->Release());
    live.expectBack();

    ZPropertyBag* none = nullptr;
    EXPECT_EQ(status::kInvalidArg, ZPropertyBag::create(nullptr, &none));
    EXPECT_EQ(status::kPointer, ZPropertyBag::create(&smallDefinition().definition, nullptr));
    EXPECT_EQ(status::kInvalidArg, ZPropertyBag::setValue(nullptr, 0xE0000007, 1));
}

}  // namespace
