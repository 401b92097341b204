// The SmartArt property schema and the node helpers on a stand-in graphic.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"
#include "smartart/smart_art_node_helpers.h"
#include "smartart/smart_art_property_schema.h"

namespace {

using namespace drawing::smartart;

// The schema's tables are compared with expected values, and the node helpers then run on a
// simulated graphic of three nodes. The schema tests need no host. In the fixture a node is
// reached by its number, as a shape whose properties a test can change or as the object that the
// helpers take. The helpers see such changes at their next call, so a test can go through several
// cases on one graphic. The lock objects are judged by the graphic's state inside their scopes and
// after them.
TEST(SmartArtSchema, IsTheGroupOf76EntriesWithTheirIdsTypesAndDefaults) {
    // The tables are 4-byte packed: their members are read into locals, never bound by reference.
    const GroupSchema& schema = smartArtGroupSchema();
    const uint32_t group = schema.group, count = schema.count;
    const PropertyRecord* records = schema.records;
    const DefinitionDescriptor* defs = schema.definitions;
    EXPECT_EQ(3u, group);
    ASSERT_EQ(76u, count);
    ASSERT_TRUE(defs);
    const uint32_t defCount = defs->count, reserved = defs->reserved;
    int32_t (*release)(void*) = defs->release;
    const PropertyDefinition* entries = defs->entries;
    EXPECT_EQ(76u, defCount);
    EXPECT_EQ(0u, reserved);
    EXPECT_EQ(&releaseInterfaceValue, release);
    struct Row {
        int index;
        uint32_t id;
        uint32_t type;
        int64_t def;
    };
    // Samples from the first entry to the last. An id consists of a top digit, the group 3 and the
    // entry's index: entry 40 is 0x28, which gives 0xE0030028.
    constexpr Row kRows[] = {
        {0, 0xA0030000, 0, 0},    {1, 0xE0030001, 0, 0},      {2, 0xE0030002, 0, 99},   {4, 0xE0030004, 2, 73},
        {8, 0xE0030008, 2, 5329}, {16, 0x00030010, 2, 0},     {21, 0x00030015, 12, 0},  {40, 0xE0030028, 6, 2},
        {58, 0xE003003A, 12, 100}, {60, 0x0003003C, 2, 0},    {63, 0xE003003F, 20, 65535}, {68, 0xE0030044, 12, 0},
        {75, 0xE003004B, 24, 0},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.index);
        const uint32_t id = records[row.index].id, type = records[row.index].typeCode;
        const uint64_t spare = records[row.index].reserved;
        const uint32_t kind = entries[row.index].kindWord;
        const int64_t def = entries[row.index].defaultValue;
        EXPECT_EQ(row.id, id);
        EXPECT_EQ(row.type, type);
        EXPECT_EQ(0u, spare);
        // The two tables run in parallel, so one index serves both. The kind word holds just the
        // top four bits of the id: 0xE0030028 gives 0xE0000000, and 0x0003003C gives 0.
        EXPECT_EQ(row.id & 0xF0000000u, kind);
        EXPECT_EQ(row.def, def);
    }
    // Every other entry is a 32-bit value of its index.
    for (uint32_t i = 0; i < 76; ++i) {
        const uint32_t id = records[i].id;
        // The four indexes left out have a different top digit, and all of them are among the
        // samples above.
        if (i != 0 && i != 16 && i != 21 && i != 60) EXPECT_EQ(0xE0030000u | i, id) << i;
    }
    // 4-byte packing, as the stores read it.
    EXPECT_EQ(12u, sizeof(PropertyDefinition));
    EXPECT_EQ(16u, sizeof(PropertyRecord));
}

TEST(SmartArtSchema, TheReleaseHookReleasesAHeldInterface) {
    // Lives on the stack and never deletes itself, so its count can still be read after the last
    // release. The count starts at 1 for the reference that the slot holds.
    struct Counted : IUnknown {
        HRESULT QueryInterface(const GUID&, void**) override { return status::kNoInterface; }
        uint32_t AddRef() override { return ++refs; }
        uint32_t Release() override { return --refs; }
        uint32_t refs = 1;
    } object;
    IUnknown* slot = &object;
    // The hook takes the slot's address and not the interface itself, because it also has to clear
    // the slot. That is why a second call on the same slot has nothing to release.
    EXPECT_EQ(0, releaseInterfaceValue(&slot));
    EXPECT_EQ(0u, object.refs);
    EXPECT_EQ(nullptr, slot);
    EXPECT_EQ(0, releaseInterfaceValue(&slot));  // an empty slot
    EXPECT_EQ(0, releaseInterfaceValue(nullptr));
}

class SmartArtNodeHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostsim::Shape s;
        s.name = QStringLiteral("SA");
        s.frame = QRectF(0, 0, 6000, 3000);
        graphicId = host.model.add(s).id;
        graphic = host.smartArts.make(graphicId, 3);
        ASSERT_TRUE(graphic);
    }
    // Nodes are counted from 1, so node(1) is the shape SA.1.
    hostsim::Shape* node(int i) { return host.model.findByName(QStringLiteral("SA.%1").arg(i)); }
    IUnknown* object(int i) { return host.shapeRef(node(i)->id)->unknown(); }

    hostsim::Host host;
    int graphicId = 0;
    hostsim::SmartArtGraphic* graphic = nullptr;
};

TEST_F(SmartArtNodeHelpersTest, ANodeAtARightAngleHasItsFrameTurnedAboutItsCentre) {
    struct Row {
        double angle;
        bool swapped;
    };
    // Only odd multiples of 90 degrees swap the sides, negative ones and those beyond a full turn
    // included: 450 is 360 + 90. 89.9 is not rounded up to a right angle.
    constexpr Row kRows[] = {{89.9, false}, {90, true}, {-270, true}, {270, true}, {0, false}, {180, false}, {450, true}};
    const QRectF r(100, 200, 400, 100);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.angle);
        node(1)->props.insert(QStringLiteral("angle"), row.angle);
        const QRectF out = swapRectForNodeAngle(object(1), r);
        // The centre of r is 100 + 200, 200 + 50, that is 300, 250. A frame of 100 by 400 about
        // the same centre starts at 300 - 50, 250 - 200, that is 250, 50.
        EXPECT_EQ(row.swapped ? QRectF(250, 50, 100, 400) : r, out);
    }
    // Not a node: unchanged.
    EXPECT_EQ(r, swapRectForNodeAngle(host.shapeRef(graphicId)->unknown(), r));
    EXPECT_EQ(r, swapRectForNodeAngle(nullptr, r));
}

TEST_F(SmartArtNodeHelpersTest, ThePropertySetOfATwinIsTheSecondTwins) {
    // Three different values of one property show whose set a call returned: 11 is the node's own,
    // 22 that of its twin, and 33 that of the node it moves with.
    node(1)->props.insert(QStringLiteral("cust5"), 11);
    node(2)->props.insert(QStringLiteral("cust5"), 22);
    node(3)->props.insert(QStringLiteral("cust5"), 33);
    PropertySet* own = getNodePropertySet(object(1));
    ASSERT_TRUE(own);
    // What is stored on the shape as cust5 is read from the set under schemaId(5).
    EXPECT_EQ(11, own->value(schemaId(5)));

    node(1)->props.insert(QStringLiteral("twin"), 2);
    PropertySet* twin = getNodePropertySet(object(1));
    ASSERT_TRUE(twin);
    EXPECT_TRUE(twin->isSet(schemaId(5)));
    EXPECT_EQ(22, twin->value(schemaId(5)));

    // Without twins, the data of the node the node moves with.
    node(1)->props.remove(QStringLiteral("twin"));
    node(1)->props.insert(QStringLiteral("movewith"), 3);
    EXPECT_EQ(33, getNodePropertySet(object(1))->value(schemaId(5)));

    // The graphic's own shape is not a node, so it has no node property set.
    EXPECT_EQ(nullptr, getNodePropertySet(host.shapeRef(graphicId)->unknown()));
    EXPECT_EQ(nullptr, getNodePresNode(nullptr));
    // Node 2 carries neither a twin nor a movewith mark, so it answers with its own data.
    EXPECT_EQ(graphic->nodeData(node(2)->id), getNodePresNode(object(2)));
}

TEST_F(SmartArtNodeHelpersTest, NodeEditsAreBlockedOnlyWhileTheServiceSaysSo) {
    EXPECT_FALSE(isNodeEditBlocked(nullptr));
    // The block is on before the service is offered, so the false that follows is due to the
    // missing service and not to the value.
    host.smartArtDoc.nodeEditBlocked = 1;
    EXPECT_FALSE(isNodeEditBlocked(&host.document));  // no service offered
    host.smartArtDoc.hasNodeEditBlock = true;
    EXPECT_TRUE(isNodeEditBlocked(&host.document));
    host.smartArtDoc.nodeEditBlocked = 0;
    EXPECT_FALSE(isNodeEditBlocked(&host.document));
}

TEST_F(SmartArtNodeHelpersTest, TheDocumentFlagIsReadAfterTheSchemaIsRegistered) {
    EXPECT_FALSE(isSmartArtDocFlagSet(nullptr));
    EXPECT_FALSE(isSmartArtDocFlagSet(&host.document));  // its default
    // The call with a null document has registered nothing: after two calls both counts stand at
    // 1.
    EXPECT_EQ(1, host.smartArtDoc.registrations);
    EXPECT_EQ(1, host.smartArtDoc.queries);
    // Set after the flag has been read once, so the true that follows shows that the first answer
    // was not kept.
    host.smartArtDoc.values.insert(kDocInteractionOffId, 1);
    EXPECT_TRUE(isSmartArtDocFlagSet(&host.document));
}

TEST_F(SmartArtNodeHelpersTest, TheLocksAreBalancedAndNestedRelayoutLocksUnlockInTheOutermost) {
    {
        SmartArtLocalUilLock lock(graphic);
        EXPECT_EQ(1, graphic->localUilLocks);
        // What a relayout lock does at its end depends on what it found at its start: it unlocks
        // only a graphic that was not locked before.
        SmartArtRelayoutLock outer(graphic);
        EXPECT_TRUE(graphic->isLockRelayout());
        {
            SmartArtRelayoutLock inner(graphic);
        }
        EXPECT_TRUE(graphic->isLockRelayout());  // the inner one leaves it to the outer
    }
    EXPECT_EQ(0, graphic->localUilLocks);
    EXPECT_FALSE(graphic->isLockRelayout());

    // An exempt graphic is not locked even inside the scope.
    graphic->relayoutExempt = true;
    {
        SmartArtRelayoutLock exempt(graphic);
        EXPECT_FALSE(graphic->isLockRelayout());
    }
    // Taken back first, because on an exempt graphic the next lock would do nothing and the check
    // after it would hold in any case.
    graphic->relayoutExempt = false;
    graphic->relayoutLocked = true;  // locked by someone else: left locked
    { SmartArtRelayoutLock held(graphic); }
    EXPECT_TRUE(graphic->isLockRelayout());
    { SmartArtLocalUilLock none(nullptr); }
    { SmartArtRelayoutLock none(nullptr); }
}

}  // namespace
