// Shape records built from drawing bytes the way a resource library loads
// them: the drawing container parsed, then built under a root record.
#include <gtest/gtest.h>

#include <functional>

#include "drawing_bytes.h"
#include "gallery/officeart/drawing_group.h"
#include "gallery/officeart/shape_property_definitions.h"
#include "hostsim/hostsim.h"

namespace {

using namespace drawing_bytes;

// Passed to fsp as the flags of a shape that lies in its parent's space. The cases below give such
// shapes a kChildAnchor record and expect the result in childAnchor, while shapes without the flag
// use kAnchor and fill anchor. The flag comes back unchanged in shapeFlags.
constexpr uint32_t kChildFlag = 0x2;

// One shape's records and the node expected from them. A rectangle left as {} is still compared,
// so it states that the build leaves that rectangle at zero. A key of 0 skips the property check,
// which is why the value 0 in the button case still needs its key.
struct BuildCase {
    const char* name;
    std::function<RecordBuilder()> records;  // of the one shape's container
    uint32_t type;
    ShapeRect anchor;
    ShapeRect childAnchor;
    bool picture;
    uint32_t key = 0;  // a bag value the record must hold, when not 0
    int64_t value = 0;
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class ShapeBuildTest : public ::testing::TestWithParam<BuildCase> {};

// The case's records are wrapped as a single shape in the top group, parsed, and built under a
// fresh root, so exactly one child must appear. hr starts at -1 and picture at false, so a build
// that left hr alone would fail the first check.
TEST_P(ShapeBuildTest, GivesTheRecord) {
    const BuildCase& c = GetParam();
    HRESULT hr = -1;
    bool picture = false;
    DrawingPtr d = parse(drawingOf(topGroup(shape(c.records()))));
    std::unique_ptr<DgShapeNode> root = build(d.get(), &hr, &picture);
    EXPECT_EQ(hr, 0);
    ASSERT_EQ(root->children.size(), 1u);
    const DgShapeNode* r = root->children[0];
    EXPECT_EQ(r->type, c.type);
    EXPECT_EQ(r->anchor, c.anchor);
    EXPECT_EQ(r->childAnchor, c.childAnchor);
    EXPECT_EQ(picture, c.picture);
    if (c.key) {
        // Starts at 1 so that the 0 expected below must be written by the lookup. It proves the
        // value was stored in the record's own or inherited properties: without this check, an
        // expected value equal to the slot's default would pass with nothing stored.
        int isDefault = 1;
        EXPECT_EQ(lookupInheritedProperty(r->properties, c.key, &isDefault), c.value);
        EXPECT_EQ(isDefault, 0);
    }
}

// A child shape 100 wide and 50 high with property 0x0004 as its rotation. The rotation is in
// degrees as 16.16 fixed point: 0x002D0000 is 45, and 0xFFD30000 is -45 in two's complement.
RecordBuilder rotatedChild(uint32_t rotation) {
    return RecordBuilder()
        .bytes(fsp(1, 2, kChildFlag).data())
        .bytes(rect32(kChildAnchor, 0, 0, 100, 50).data())
        .bytes(properties({{0x0004, rotation}}).data());
}
// A plain shape whose property table has one entry, so a bag value found afterwards can be traced
// to that entry.
RecordBuilder withProperty(uint16_t id, uint32_t value) {
    return RecordBuilder().bytes(fsp(1, 2, 0).data()).bytes(properties({{id, value}}).data());
}

// Rectangles read left, top, right, bottom. The 16-bit anchor stores top before left and is scaled
// by about 70 to 1: 1000, 2000, 3000, 4000 gives left 28, top 14, right 43, bottom 57. At 45 and
// -45 degrees the sides swap about the centre (50, 25): half sizes 50 and 25 become 25 and 50,
// giving 25, -25, 75, 75. Flag properties pair a mask in the high half with values in the low
// half, so 0x00080000 stores an explicit 0.
const BuildCase kBuilds[] = {
    {"anchor_of_8_bytes_is_scaled",
     [] { return RecordBuilder().bytes(fsp(1, 2, 0).data()).bytes(rect16(kAnchor, 1000, 2000, 3000, 4000).data()); },
     1, {28, 14, 43, 57}, {}, false},
    {"child_anchor_of_8_bytes_is_reordered",
     [] {
         // The 16-bit child anchor also has top before left, so 10 and 20 change places, but its
         // numbers are not scaled as those of kAnchor are.
         return RecordBuilder().bytes(fsp(1, 2, kChildFlag).data()).bytes(rect16(kChildAnchor, 10, 20, 30, 40).data());
     },
     1, {}, {20, 10, 30, 40}, false},
    {"rotated_45_turns", [] { return rotatedChild(0x002D0000); }, 1, {}, {25, -25, 75, 75}, false},
    {"rotated_minus_45_turns", [] { return rotatedChild(0xFFD30000); }, 1, {}, {25, -25, 75, 75}, false},
    {"rotated_135_keeps", [] { return rotatedChild(0x00870000); }, 1, {}, {0, 0, 100, 50}, false},
    {"rotated_minus_135_keeps", [] { return rotatedChild(0xFF790000); }, 1, {}, {0, 0, 100, 50}, false},
    {"host_control_is_a_picture_frame", [] { return RecordBuilder().bytes(fsp(201, 2, 0).data()); }, 75, {}, {}, true},
    {"picture_frame_is_a_picture", [] { return RecordBuilder().bytes(fsp(75, 2, 0).data()); }, 75, {}, {}, true},
    {"ole_shape_is_a_picture", [] { return RecordBuilder().bytes(fsp(1, 2, 0x10).data()); }, 1, {}, {}, true},
    {"connector_style_past_3_is_3", [] { return withProperty(0x0303, 5); }, 1, {}, {}, false, 0xE0000004, 3},
    {"connector_style_kept", [] { return withProperty(0x0303, 2); }, 1, {}, {}, false, 0xE0000004, 2},
    {"hidden", [] { return withProperty(0x03BF, 0x00020002); }, 1, {}, {}, false, 0xE0000003, 1},
    {"button", [] { return withProperty(0x03BF, 0x00080000); }, 1, {}, {}, false, 0xE0000107, 0},
    {"aspect_ratio_locked", [] { return withProperty(0x007F, 0x00800080); }, 1, {}, {}, false, 0xE000000D, 1},
};
// The case name becomes part of the test name, so names have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeBuildTest, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return std::string(info.param.name); });

// The same -45 degrees that swaps the sides in the table above leaves the rotation field as the 32
// bits read, neither turned into whole degrees nor made positive.
TEST(ShapeBuild, RotationIsKeptRaw) {
    DrawingPtr d = parse(drawingOf(topGroup(shape(rotatedChild(0xFFD30000)))));
    std::unique_ptr<DgShapeNode> root = build(d.get());
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->children[0]->rotation, 0xFFD30000u);
}

// The group's space starts at (1000, 1000), and that origin is subtracted from the child's
// rectangle: 1500, 1200, 1800, 1400 becomes 500, 200, 800, 400. No scaling to the group's anchor
// takes place, and groupRect itself keeps its original numbers.
TEST(ShapeBuild, GroupChildrenStayInTheGroupsSpaceMovedToItsOrigin) {
    const RecordBuilder own = RecordBuilder()
                                  .bytes(fsp(0, 2, 0x1).data())
                                  .bytes(rect32(kGroupRect, 1000, 1000, 2000, 2000).data())
                                  .bytes(rect16(kAnchor, 1000, 2000, 3000, 4000).data());
    const RecordBuilder child =
        RecordBuilder().bytes(fsp(1, 3, kChildFlag).data()).bytes(rect32(kChildAnchor, 1500, 1200, 1800, 1400).data());
    // Has no rectangle to move. Its expected childAnchor is zero, so the group's origin must not
    // be subtracted here, which would give -1000 on each side.
    const RecordBuilder noAnchor = RecordBuilder().bytes(fsp(1, 4, kChildFlag).data());
    // The first shape container describes the group itself and fills the group's node, so three
    // containers give two children. Putting another shape first would make that one the group's
    // description.
    const RecordBuilder g = group(RecordBuilder().bytes(shape(own).data()).bytes(shape(child).data()).bytes(
        shape(noAnchor).data()));
    DrawingPtr d = parse(drawingOf(topGroup(g)));
    std::unique_ptr<DgShapeNode> root = build(d.get());

    ASSERT_EQ(root->children.size(), 1u);
    const DgShapeNode* r = root->children[0];
    EXPECT_EQ(r->type, DgShapeNode::kGroupType);
    EXPECT_EQ(r->groupRect, (ShapeRect{1000, 1000, 2000, 2000}));
    EXPECT_EQ(r->anchor, (ShapeRect{28, 14, 43, 57}));
    ASSERT_EQ(r->children.size(), 2u);
    EXPECT_EQ(r->children[0]->type, 1u);
    EXPECT_EQ(r->children[0]->childAnchor, (ShapeRect{500, 200, 800, 400}));
    // Without an anchor the child is built at a zero rectangle.
    EXPECT_EQ(r->children[1]->type, 1u);
    EXPECT_EQ(r->children[1]->shapeFlags, kChildFlag);
    EXPECT_EQ(r->children[1]->childAnchor, (ShapeRect{}));
}

// Nested groups anchored by a host's client anchor (0xF010), a kind the
// reader does not read: every group and shape under them is still built.
TEST(ShapeBuild, ChildrenWithClientAnchorsKeepTheirSubtrees) {
    // The anchor's four body bytes match the length in its header, so a reader that steps over the
    // unknown record lands on the next one.
    constexpr uint16_t kClientAnchor = 0xF010;
    const RecordBuilder clientAnchor = RecordBuilder().header(0, 0, kClientAnchor, 4).u32(7);
    auto leaf = [&](uint32_t spid) {
        return shape(RecordBuilder().bytes(fsp(1, spid, kChildFlag).data()).bytes(clientAnchor.data()));
    };
    // The group's own shape carries both the group and the child flag, and goes before the
    // children. Its rectangle starts at (0, 0), so the move to the group's origin changes no
    // number in this test.
    auto groupOf = [&](uint32_t spid, const RecordBuilder& children) {
        const RecordBuilder own = RecordBuilder()
                                      .bytes(fsp(0, spid, 0x1 | kChildFlag).data())
                                      .bytes(rect32(kGroupRect, 0, 0, 100, 100).data())
                                      .bytes(clientAnchor.data());
        return group(RecordBuilder().bytes(shape(own).data()).bytes(children.data()));
    };
    // The tree is 2 holding 3, which holds 4 and 7, with 5 and 6 inside 4. Leaf 7 follows the
    // inner group, so it also shows that the build carries on with siblings after leaving a
    // subtree.
    const RecordBuilder inner = groupOf(4, RecordBuilder().bytes(leaf(5).data()).bytes(leaf(6).data()));
    const RecordBuilder middle = groupOf(3, RecordBuilder().bytes(inner.data()).bytes(leaf(7).data()));
    const RecordBuilder top = groupOf(2, RecordBuilder().bytes(middle.data()));
    DrawingPtr d = parse(drawingOf(topGroup(top)));
    std::unique_ptr<DgShapeNode> root = build(d.get());

    ASSERT_EQ(root->children.size(), 1u);
    ASSERT_EQ(root->children[0]->children.size(), 1u);
    const DgShapeNode* m = root->children[0]->children[0];
    EXPECT_EQ(m->type, DgShapeNode::kGroupType);
    EXPECT_EQ(m->groupRect, (ShapeRect{0, 0, 100, 100}));
    ASSERT_EQ(m->children.size(), 2u);
    const DgShapeNode* i = m->children[0];
    EXPECT_EQ(i->type, DgShapeNode::kGroupType);
    ASSERT_EQ(i->children.size(), 2u);
    // Shapes 5, 6 and 7. The skipped anchor gives them no coordinates, so each keeps a zero
    // rectangle rather than being dropped.
    for (const DgShapeNode* leafRecord : {i->children[0], i->children[1], m->children[1]}) {
        EXPECT_EQ(leafRecord->type, 1u);
        EXPECT_EQ(leafRecord->childAnchor, (ShapeRect{}));
    }
}

// A missing drawing or shape is an invalid argument, but a missing picture store is answered with
// S_FALSE_ and an untouched list, since a drawing may well have no pictures.
TEST(ShapeBuild, NullArgumentsAreRefused) {
    ZDgIOSourceImplEx source;
    std::unique_ptr<DgShapeNode> root(createShapeNode());
    EXPECT_EQ(source.LoadDrawing(nullptr, root.get()), status::kInvalidArg);
    EXPECT_EQ(source.LoadShape(nullptr, root.get()), status::kInvalidArg);
    std::vector<BlipEntry*> blips;
    EXPECT_EQ(source.LoadBlips(nullptr, &blips), status::S_FALSE_);
    EXPECT_TRUE(blips.empty());
}

// The integer query gives 5 for a stored 0xFFFF0005, whereas the property object gives all 32
// bits. The boolean 0x03BE has no entry of its own: it is found in 0x03BF, one id higher, as bit
// 1, and 0x00020002 has that bit set in both the mask and the value half.
TEST(ShapeBuild, QueriesThroughAShapeAnswerFromItsTable) {
    const RecordBuilder records = RecordBuilder()
                                      .bytes(fsp(1, 2, 0).data())
                                      .bytes(properties({{0x0104, 0xFFFF0005}, {0x03BF, 0x00020002}}).data());
    DrawingPtr d = parse(drawingOf(topGroup(RecordBuilder().bytes(shape(records).data()).bytes(
        shape(fsp(1, 3, 0)).data()))));
    ZShapeParseEx* top = nullptr;
    ASSERT_EQ(d->GetTopGroup(&top), 0);
    ASSERT_EQ(top->children().size(), 2u);
    // Created with new but ended with release(), as the objects count their references; a delete
    // here would bypass the count.
    ZShapeEx* withTable = new ZShapeEx(top->children()[0]);
    ZShapeEx* without = new ZShapeEx(top->children()[1]);
    top->release();

    uint32_t v = 0;
    EXPECT_TRUE(getIntProp(withTable, 0x0104, &v));
    EXPECT_EQ(v, 5u);
    EXPECT_TRUE(getBoolProp(withTable, 0x03BE, &v));
    EXPECT_EQ(v, 1u);
    EXPECT_FALSE(getIntProp(without, 0x0104, &v));
    // Each successful query hands out a reference that the test must release. After a failed one
    // there is nothing to release, so prop is left alone after the two kNoInterface answers.
    ZShapePropEx* prop = nullptr;
    ASSERT_EQ(getComplexProp(withTable, 0x0104, &prop), 0);
    EXPECT_EQ(prop->prop()->value(), 0xFFFF0005u);
    prop->release();
    EXPECT_EQ(getComplexProp(withTable, 0x0181, &prop), status::kNoInterface);
    EXPECT_EQ(getComplexProp(without, 0x0104, &prop), status::kNoInterface);
    ZShapePropTableEx* table = nullptr;
    ASSERT_EQ(getPropTable(withTable, &table), 0);
    EXPECT_EQ(table->table(), withTable->parse()->properties());
    table->release();
    // table still holds the pointer released just above, so the null checked next shows that a
    // failed query clears its output.
    EXPECT_EQ(getPropTable(without, &table), status::kNoInterface);
    EXPECT_EQ(table, nullptr);

    // A shape built on its own goes under the parent given.
    std::unique_ptr<DgShapeNode> parent(createShapeNode());
    ZDgIOSourceImplEx source;
    EXPECT_EQ(source.LoadShape(withTable, parent.get()), 0);
    ASSERT_EQ(parent->children.size(), 1u);
    EXPECT_EQ(parent->children[0]->type, 1u);
    withTable->release();
    without->release();
}

// A picture entry has 36 fixed bytes, then the name, then the picture. The byte at offset 33 is
// the name's length in 16-bit units: 2 here, so "pc" takes four bytes and the picture starts at
// offset 40. pictureType is 6, the value given to the atom, not the 5 or 4 that open the body.
TEST(ShapeBuild, PicturesAreCopiesSharingTheirBytes) {
    RecordBuilder body;
    body.u8(5).u8(4).bytes(QByteArray(16, 'u')).u16(0xFF).u32(8).u32(1).u32(0).u8(0).u8(2).u8(0).u8(0);
    body.u16(u'p').u16(u'c').bytes("PICTURE!");
    const QByteArray group =
        RecordBuilder().container(0xF000, RecordBuilder().container(0xF001, RecordBuilder().atom(0xF007, body.data(), 6), 1)).data();
    IStream* stream = support::memoryStream(group);
    ZBStoreParseEx* store = nullptr;
    ASSERT_EQ(readDrawingGroup(&store, stream), 0);
    stream->Release();
    ASSERT_TRUE(store);
    ASSERT_EQ(store->count(), 1);

    std::vector<BlipEntry*> copies;
    ZDgIOSourceImplEx source;
    EXPECT_EQ(source.LoadBlips(store, &copies), 0);
    // Borrowed from the store, unlike the copy: it is not released here and must not be used once
    // the store is gone, so the comparisons come before store->release().
    BlipEntry* original = nullptr;
    ASSERT_EQ(store->GetEntry(0, &original), 0);
    ASSERT_EQ(copies.size(), 1u);
    BlipEntry* copy = copies[0];
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->pictureType, 6u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(copy->fbse), 36),
              QByteArray(reinterpret_cast<const char*>(original->fbse), 36));
    // The name must be a separate buffer with equal text, while data must be the very same stream
    // object.
    EXPECT_NE(copy->name, original->name);
    EXPECT_EQ(QString::fromUtf16(copy->name), QStringLiteral("pc"));
    EXPECT_EQ(copy->data, original->data);
    store->release();
    // The copy keeps the picture's stream after the store has gone.
    ASSERT_TRUE(copy->data);
    char bytes[8] = {};
    uint32_t n = 0;
    // The stream is shared, so its position may have been moved by another user; a reader has to
    // seek to the start first.
    copy->data->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr);
    copy->data->Read(bytes, 8, &n);
    EXPECT_EQ(QByteArray(bytes, int(n)), QByteArray("PICTURE!"));
    // The caller owns the entries that LoadBlips adds to the list.
    delete copy;
}

}  // namespace
