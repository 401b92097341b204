// Property table records read into a table, the table's queries, the colour
// conversion and the block pool the property objects come from.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gallery/officeart/fixed_mem_pool.h"
#include "gallery/officeart/fixed_mem_pool2.h"
#include "gallery/officeart/host_colour.h"
#include "gallery/officeart/result_codes.h"
#include "gallery/officeart/shape_property_table.h"
#include "hostsim/hostsim.h"
#include "support/record_builder.h"

namespace {

using support::RecordBuilder;

// The two top bits of a stored id are flags, the other 14 the id itself: kBid | 0x0104 is written
// as 0x4104 and looked up as 0x0104. Kinds come back as 0 for plain, 2 for a picture index and 4
// for complex data.
constexpr uint16_t kComplex = 0x8000;
constexpr uint16_t kBid = 0x4000;

struct Prop {
    int32_t id;
    uint32_t kind;
    uint32_t size;
    uint32_t value;  // plain value
    QByteArray data;  // complex data
};

std::vector<Prop> propsOf(const ZObjPropsTableEx* table, const std::vector<int32_t>& ids) {
    std::vector<Prop> out;
    for (int32_t id : ids) {
        ZObjPropEx* p = nullptr;
        if (table->get(id, &p) != 0) continue;
        out.push_back({p->id(), p->kind(), p->size(), p->value(),
                       p->data() ? QByteArray(reinterpret_cast<const char*>(p->data()), int(p->size())) : QByteArray()});
        p->release();
    }
    return out;
}

struct TableCase {
    const char* name;
    std::function<QByteArray()> bytes;
    HRESULT result;
    std::vector<Prop> props;  // looked up by the ids of this list
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class PropertyTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(PropertyTableTest, ReadsTheRecordIntoTheTable) {
    const TableCase& c = GetParam();
    IStream* stream = support::memoryStream(c.bytes());
    auto* table = new ZObjPropsTableEx;
    table->add(0x0300, 7, nullptr);  // whatever was there goes
    // The table is emptied even when the record is refused: other_record_type expects a count of 0
    // although 0x0300 was added just before.
    EXPECT_EQ(readShapePropertyTable(table, stream), c.result);
    std::vector<int32_t> ids;
    for (const Prop& p : c.props) ids.push_back(p.id);
    const std::vector<Prop> got = propsOf(table, ids);
    EXPECT_EQ(table->count(), int(c.props.size()));
    ASSERT_EQ(got.size(), c.props.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, c.props[i].kind) << i;
        EXPECT_EQ(got[i].size, c.props[i].size) << i;
        EXPECT_EQ(got[i].value, c.props[i].value) << i;
        EXPECT_EQ(got[i].data, c.props[i].data) << i;
    }
    table->release();
    stream->Release();
}

QByteArray vertices(uint16_t n, uint16_t cb) {
    RecordBuilder b;
    b.u16(n).u16(n).u16(cb);
    return b.data();
}

// A record's body starts with its entries, 6 bytes apiece (a 16-bit id, then a 32-bit op),
// followed by the complex data in the order of the entries. On failure, the properties finished
// before it stay in the table.
const TableCase kTables[] = {
    {"other_record_type",
     [] { return RecordBuilder().header(3, 1, 0xF121, 6).property(0x0181, 0xFF).data(); },
     officeart::kWrongRecordType,
     {}},
    {"plain_and_picture_index",
     [] {
         RecordBuilder body;
         body.property(0x0181, 0x00FF00).property(kBid | 0x0104, 3);
         return RecordBuilder().header(3, 2, 0xF00B, uint32_t(body.size())).bytes(body.data()).data();
     },
     status::S_OK_,
     {{0x0181, 0, 4, 0x00FF00, {}}, {0x0104, 2, 4, 3, {}}}},
    {"array_length_from_its_header",
     [] {
         RecordBuilder body;
         // The op of 100 is not the length used: the array header gives 6 + 4 * 8 = 38 bytes. If
         // 100 were taken, the data would run past the body and the name of 0x0380 would be lost.
         body.property(kComplex | 0x0145, 100).property(kComplex | 0x0380, 4);
         body.bytes(vertices(4, 8)).bytes(QByteArray(32, 'v')).bytes("name");
         return RecordBuilder().header(3, 2, 0xF00B, uint32_t(body.size())).bytes(body.data()).data();
     },
     status::S_OK_,
     {{0x0145, 4, 38, 0, vertices(4, 8) + QByteArray(32, 'v')}, {0x0380, 4, 4, 0, "name"}}},
    {"four_byte_elements",
     [] {
         RecordBuilder body;
         // Element size 0xFFF0 stands for 4 bytes, so the data is 6 + 2 * 4 = 14 bytes long. The
         // first entry has op 0 and takes no data, which leaves the array to the second, whatever
         // its op of 1 says. Record type 0xF122 is read like 0xF00B.
         body.property(kComplex | 0x0146, 0).property(kComplex | 0x0146, 1).bytes(vertices(2, 0xFFF0)).bytes("abcdefgh");
         return RecordBuilder().header(3, 2, 0xF122, uint32_t(body.size())).bytes(body.data()).data();
     },
     status::S_OK_,
     {{0x0146, 4, 14, 0, vertices(2, 0xFFF0) + "abcdefgh"}}},
    {"complex_op_zero",
     [] {
         RecordBuilder body;
         body.property(kComplex | 0x0380, 0).property(kComplex | 0x0381, 2).bytes("xy");
         return RecordBuilder().header(3, 2, 0xF00B, uint32_t(body.size())).bytes(body.data()).data();
     },
     status::S_OK_,
     {{0x0380, 4, 0, 0, {}}, {0x0381, 4, 2, 0, "xy"}}},
    {"repeated_id_keeps_the_second",
     [] {
         RecordBuilder body;
         body.property(0x0181, 1).property(0x0181, 2);
         return RecordBuilder().header(3, 2, 0xF00B, uint32_t(body.size())).bytes(body.data()).data();
     },
     status::S_OK_,
     {{0x0181, 0, 4, 2, {}}}},
    {"more_entries_than_the_body_holds",
     [] {
         RecordBuilder body;
         body.property(0x0181, 1).property(0x0182, 2);
         // The header announces 40 entries for a 12-byte body that holds 2. The well-formed entry
         // 0x0183 right behind the record must not be read as the third.
         return RecordBuilder().header(3, 40, 0xF00B, uint32_t(body.size())).bytes(body.data()).property(0x0183, 3).data();
     },
     status::kFail,
     {{0x0181, 0, 4, 1, {}}, {0x0182, 0, 4, 2, {}}}},
    {"complex_data_past_the_body",
     [] {
         RecordBuilder body;
         // 0x0380 asks for 50 bytes and the body has 5 left; the 60 bytes after the record must
         // not make up for it.
         body.property(0x0181, 1).property(kComplex | 0x0380, 50).bytes("short");
         return RecordBuilder().header(3, 2, 0xF00B, uint32_t(body.size())).bytes(body.data()).bytes(QByteArray(60, 'z')).data();
     },
     status::kFail,
     {{0x0181, 0, 4, 1, {}}}},
    {"array_too_large_for_32_bits",
     [] {
         RecordBuilder body;
         // The array would need 6 + 65535 * 65535 = 4294836231 bytes, against the 6 that the body
         // holds after its entry.
         body.property(kComplex | 0x0145, 6).bytes(vertices(0xFFFF, 0xFFFF));
         return RecordBuilder().header(3, 1, 0xF00B, uint32_t(body.size())).bytes(body.data()).data();
     },
     status::kFail,
     {}},
    {"array_header_past_the_body",
     [] {
         RecordBuilder body;
         body.property(kComplex | 0x0145, 6).u16(1);
         return RecordBuilder().header(3, 1, 0xF00B, uint32_t(body.size())).bytes(body.data()).data();
     },
     status::kFail,
     {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, PropertyTableTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyTableReadTest, AFailedCloneFailsTheRead) {
    RecordBuilder body;
    body.property(0x0181, 1);
    IStream* stream = support::memoryStream(RecordBuilder().header(3, 1, 0xF00B, 6).bytes(body.data()).data());
    auto* table = new ZObjPropsTableEx;
    // The reader clones the stream even for a record of plain entries, and a failed clone leaves
    // the table empty.
    hostsim::StorageServices::instance().fail(QStringLiteral("StreamClone"), 1);
    EXPECT_EQ(readShapePropertyTable(table, stream), status::kFail);
    EXPECT_EQ(table->count(), 0);
    hostsim::StorageServices::instance().clearFaults();
    table->release();
    stream->Release();
}

class TableQueryTest : public ::testing::Test {
protected:
    void SetUp() override { table = new ZObjPropsTableEx; }
    void TearDown() override { table->release(); }
    ZObjPropsTableEx* table = nullptr;
};

struct BoolCase {
    const char* name;
    // The low 16 bits hold the flags' values, the high 16 bits say which flags are set. The bit
    // number is the distance from the set's id: 0x03BF - 0x03BE = 1, so bits 1 and 17 decide.
    uint32_t setValue;  // of the group-shape set 0x03BF
    int32_t pseudoId;
    HRESULT result;
    uint32_t value;
    HRESULT propResult;  // getProp: a flag as getBool, any other id as get
};

void PrintTo(const BoolCase& c, std::ostream* os) { *os << c.name; }

class BoolQueryTest : public TableQueryTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(BoolQueryTest, ReadsTheFlagOfItsSet) {
    const BoolCase& c = GetParam();
    ASSERT_EQ(table->add(0x03BF, c.setValue, nullptr), 0);
    ASSERT_EQ(table->add(0x0030, 0xFFFFFFFF, nullptr), 0);  // group 0 has no set to read
    uint32_t value = 77;
    EXPECT_EQ(table->getBool(c.pseudoId, &value), c.result);
    if (c.result == 0) {
        EXPECT_EQ(value, c.value);
    }
    ZObjPropEx* prop = nullptr;
    // getProp wraps a flag in a property with the flag's id and a value of 0 or 1. For 0x03BF,
    // which is also the set's id, the result is 1 and not the stored 0x00010001.
    EXPECT_EQ(table->getProp(c.pseudoId, &prop), c.propResult);
    if (c.result == 0) {
        ASSERT_TRUE(prop);
        EXPECT_EQ(prop->id(), c.pseudoId);
        EXPECT_EQ(prop->kind(), 0u);
        EXPECT_EQ(prop->value(), c.value);
    }
    // Not tied to c.result: in group_zero_bit_past_16 getBool refuses the id, yet getProp finds
    // the plain 0x0030 and hands out a reference.
    if (prop) prop->release();
}

// Ids are grouped by 64, the set being the last of its group, such as 0x007F for 0x0078. Groups 0
// and 15 are refused with kInvalidArg, and so is an id too far from its set: 0x01BF - 0x0181 = 62.
// A flag whose high bit is clear and a set that is absent both give kNoInterface.
const BoolCase kBools[] = {
    {"flag_set_true", 0x00020002, 0x03BE, status::S_OK_, 1, status::S_OK_},
    {"flag_set_false", 0x00020000, 0x03BE, status::S_OK_, 0, status::S_OK_},
    {"flag_not_set", 0x00000002, 0x03BE, status::kNoInterface, 0, status::kNoInterface},
    {"bit_zero", 0x00010001, 0x03BF, status::S_OK_, 1, status::S_OK_},
    {"no_boolean_position", 0x00020002, 0x0181, status::kInvalidArg, 0, status::kNoInterface},
    {"group_zero_bit_past_16", 0xFFFFFFFF, 0x0030, status::kInvalidArg, 0, status::S_OK_},
    {"group_15", 0xFFFFFFFF, 0x03FE, status::kInvalidArg, 0, status::kNoInterface},
    {"set_absent", 0x00020002, 0x0078, status::kNoInterface, 0, status::kNoInterface},
};
INSTANTIATE_TEST_SUITE_P(Cases, BoolQueryTest, ::testing::ValuesIn(kBools),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableQueryTest, PictureIndexesAreTheirLow16Bits) {
    // The 0x4000 flag makes this a picture index, read back as 0xFFFF0005 & 0xFFFF = 5. The next
    // two are added without the flag and keep all 32 bits.
    ASSERT_EQ(table->add(0x4104, 0xFFFF0005, nullptr), 0);
    ASSERT_EQ(table->add(0x0186, 0xFFFFFFFE, nullptr), 0);
    ASSERT_EQ(table->add(0x0181, 0xFFFF0005, nullptr), 0);
    uint32_t v = 0;
    EXPECT_TRUE(getIntPropOfTable(table, 0x0104, &v));
    EXPECT_EQ(v, 5u);
    EXPECT_TRUE(getIntPropOfTable(table, 0x0186, &v));
    EXPECT_EQ(v, 0xFFFFFFFEu);
    EXPECT_TRUE(getIntPropOfTable(table, 0x0181, &v));
    EXPECT_EQ(v, 0xFFFF0005u);
    EXPECT_FALSE(getIntPropOfTable(table, 0x0182, &v));
    EXPECT_FALSE(getIntPropOfTable(nullptr, 0x0104, &v));
}

TEST_F(TableQueryTest, StringsOnlyOfComplexDataEndingInside) {
    const QByteArray text("T\0e\0x\0t\0", 8);  // no terminator of its own
    ASSERT_EQ(table->add(kComplex | 0x0380, uint32_t(text.size()), reinterpret_cast<const uint8_t*>(text.data())), 0);
    ASSERT_EQ(table->add(kComplex | 0x0381, 2, reinterpret_cast<const uint8_t*>("\0\0")), 0);
    ASSERT_EQ(table->add(0x0382, 0x41, nullptr), 0);
    const char16_t* s = u"x";
    EXPECT_TRUE(getStringPropOfTable(table, 0x0380, &s));
    EXPECT_EQ(QString::fromUtf16(s), QStringLiteral("Text"));
    EXPECT_FALSE(getStringPropOfTable(table, 0x0381, &s));
    EXPECT_EQ(s, nullptr);
    EXPECT_FALSE(getStringPropOfTable(table, 0x0382, &s));  // a plain value is no text
    EXPECT_EQ(s, nullptr);
    EXPECT_FALSE(getStringPropOfTable(table, 0x0383, &s));
    // Data stopping inside a unit: the text ends with that unit, never past the data.
    const QByteArray odd("T\0e\0x", 5);
    // The five bytes end in half a unit. Its missing high byte counts as 0, which makes the last
    // character an x.
    ASSERT_EQ(table->add(kComplex | 0x0384, uint32_t(odd.size()), reinterpret_cast<const uint8_t*>(odd.data())), 0);
    EXPECT_TRUE(getStringPropOfTable(table, 0x0384, &s));
    EXPECT_EQ(QString::fromUtf16(s), QString(QStringLiteral("Te") + QChar(u'x')));
}

TEST_F(TableQueryTest, AFailingAddKeepsWhatWasThere) {
    const uint8_t data[] = {'a', 'b'};
    ASSERT_EQ(table->add(kComplex | 0x0380, 2, data), 0);
    // Complex data of size 10 with a null pointer is refused. That has to happen before the old
    // property is removed, or the two bytes stored under the same id would be lost.
    EXPECT_EQ(table->add(kComplex | 0x0380, 10, nullptr), status::kInvalidArg);
    ZObjPropEx* prop = nullptr;
    ASSERT_EQ(table->get(0x0380, &prop), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(prop->data()), int(prop->size())), QByteArray("ab"));
    prop->release();
}

struct ColourCase {
    const char* name;
    uint32_t stored;
    uint32_t host;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class HostColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(HostColourTest, ConvertsByTheTopByte) { EXPECT_EQ(toHostColour(GetParam().stored), GetParam().host); }

// Stored colours have red in the lowest byte, host colours have blue there and 0xFF on top:
// 0xFE102030 becomes 0xFF302010. A palette index loses its top byte. Scheme index 3 becomes
// 0x00080003, while a low half of 0xFFFF gives 0xFFFFFFFF. The system colour passes unchanged.
// With another top byte, that byte moves down one place and the low 16 bits stay: 0x20AB1234
// becomes 0x00201234.
const ColourCase kColours[] = {
    {"pure_red", 0x000000FF, 0xFFFF0000},
    {"rgb_fe", 0xFE102030, 0xFF302010},
    {"palette_index", 0x01123456, 0x00123456},
    {"scheme_index", 0x08000003, 0x00080003},
    {"scheme_index_negative", 0x0800FFFF, 0xFFFFFFFF},
    {"system_colour", 0x10000040, 0x10000040},
    {"other_top_byte", 0x20AB1234, 0x00201234},
};
INSTANTIATE_TEST_SUITE_P(Cases, HostColourTest, ::testing::ValuesIn(kColours),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableQueryTest, SchemeColoursResolveBeforeConversion) {
    const uint32_t scheme[] = {0x11, 0x22, 0x33, 0x00FF0000};
    ASSERT_EQ(table->add(0x0181, 0x08000003, nullptr), 0);  // fillColor: entry 3
    ASSERT_EQ(table->add(0x01C0, 0x08000004, nullptr), 0);  // lineColor: past the scheme
    ASSERT_EQ(table->add(0x0182, 0x08000001, nullptr), 0);  // no colour property
    // Resolving has to precede toHostColour, which would turn 0x08000003 into 0x00080003. Index 4
    // is past the four entries and leaves the bare 4. 0x0182 is not a colour property, so its
    // value stays although it looks like a reference.
    table->resolveSchemeColours(scheme, 4);
    uint32_t v = 0;
    ASSERT_EQ(table->getInt(0x0181, &v), 0);
    EXPECT_EQ(v, 0x00FF0000u);
    EXPECT_EQ(toHostColour(v), 0xFF0000FFu);
    ASSERT_EQ(table->getInt(0x01C0, &v), 0);
    EXPECT_EQ(v, 4u);
    ASSERT_EQ(table->getInt(0x0182, &v), 0);
    EXPECT_EQ(v, 0x08000001u);
}

class CountingMalloc final : public ZFixedMalloc {
public:
    void* allocate(size_t size) override {
        ++allocations;
        return std::malloc(size);
    }
    void free(void* block) override {
        ++frees;
        std::free(block);
    }
    int allocations = 0, frees = 0;
};

TEST(BlockPoolTest, KeepsOneEmptyChunkAsSpare) {
    // Declared outside the inner scope because the pool still frees its spare chunk through it
    // when it is destroyed.
    CountingMalloc heap;
    std::vector<void*> blocks;
    {
        ZFixedMemPool pool({1024, 40, &heap});
        EXPECT_EQ(pool.chunkBytes(), 49280u);
        // 1024 blocks fill the first chunk and the 1025th opens a second, hence one full chunk and
        // one partly used.
        for (int i = 0; i < 1025; ++i) blocks.push_back(pool.allocate());
        EXPECT_EQ(heap.allocations, 2);
        EXPECT_EQ(pool.fullChunks(), 1);
        EXPECT_EQ(pool.partChunks(), 1);
        for (void* b : blocks) pool.release(b);
        // Both chunks have run empty, but one stays as the spare, so the heap sees a single free.
        // The other free comes when the pool is destroyed.
        EXPECT_EQ(heap.frees, 1);
        EXPECT_TRUE(pool.hasSpare());
        EXPECT_EQ(pool.fullChunks() + pool.partChunks(), 0);
        // The spare serves the next block.
        pool.release(pool.allocate());
        EXPECT_EQ(heap.allocations, 2);
    }
    EXPECT_EQ(heap.frees, 2);
}

TEST(BlockPoolTest, PropertiesComeFromTheProcessPool) {
    ZFixedMemPool2& pool = ZFixedMemPool2::instance();
    auto* table = new ZObjPropsTableEx;
    // The ids differ, so 1025 property objects live at once: one full chunk and one just begun.
    // The exact counts need a pool without live properties from earlier tests in the process.
    for (uint16_t id = 0; id < 1025; ++id) ASSERT_EQ(table->add(id, id, nullptr), 0);
    EXPECT_EQ(pool.fullChunks(), 1);
    EXPECT_EQ(pool.partChunks(), 1);
    table->release();
    EXPECT_EQ(pool.fullChunks() + pool.partChunks(), 0);
    EXPECT_TRUE(pool.hasSpare());
}

}  // namespace

namespace {

struct ElementSizeCase {
    const char* name;
    QByteArray data;  // of the complex property; null: a plain one
    uint32_t size;
};

void PrintTo(const ElementSizeCase& c, std::ostream* os) { *os << c.name; }

class ArrayElementSizeTest : public ::testing::TestWithParam<ElementSizeCase> {};

TEST_P(ArrayElementSizeTest, ReadsTheArrayHeader) {
    const ElementSizeCase& c = GetParam();
    auto* table = new ZObjPropsTableEx;
    if (c.data.isNull())
        ASSERT_EQ(table->add(0x0145, 8, nullptr), 0);
    else
        ASSERT_EQ(table->add(kComplex | 0x0145, uint32_t(c.data.size()), reinterpret_cast<const uint8_t*>(c.data.data())), 0);
    auto* wrapped = new ZShapePropTableEx(table);
    // The wrapper holds its own reference, so the table outlives this release until wrapped goes.
    table->release();
    ZShapePropEx* prop = nullptr;
    // A plain property is found here too. It is arrayElementSize that answers 0 for it, although
    // its value is 8.
    ASSERT_EQ(getComplexPropOfTable(wrapped, 0x0145, &prop), 0);
    EXPECT_EQ(arrayElementSize(prop), c.size);
    prop->release();
    EXPECT_EQ(getComplexPropOfTable(wrapped, 0x0146, &prop), status::kNoInterface);
    EXPECT_EQ(getComplexPropOfTable(nullptr, 0x0145, &prop), status::kFail);
    wrapped->release();
}

// The size is the third 16-bit field of the array header. When 4 of the 6 header bytes are there
// it cannot be read, and the answer is 0.
const ElementSizeCase kElementSizes[] = {
    {"eight_byte_elements", vertices(2, 8), 8},
    {"fff0_is_four", vertices(2, 0xFFF0), 4},
    {"shorter_than_a_header", QByteArray("\x02\x00\x02\x00", 4), 0},
    {"plain_value", QByteArray(), 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, ArrayElementSizeTest, ::testing::ValuesIn(kElementSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
