// The record walk of a container body and the drawing-group walk, on bytes
// made by the record builder, read through the host's global-memory streams.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gallery/officeart/drawing_group.h"
#include "gallery/officeart/result_codes.h"
#include "gallery/officeart/stream_reader.h"
#include "hostsim/hostsim.h"
#include "support/open_objects.h"
#include "support/record_builder.h"

namespace {

using ioreader::ZStreamReader;
using support::RecordBuilder;

// One child as the reader reports it: headerPos counts from the start of the stream, and length is
// the value after any cut, which can be smaller than the one in the header's bytes.
struct Visit {
    uint16_t type;
    uint64_t headerPos;
    uint32_t length;
    bool operator==(const Visit& o) const { return type == o.type && headerPos == o.headerPos && length == o.length; }
};

// Lets a failed comparison print readable visits. The type is in hex like the codes in the cases,
// and the switch back to decimal also keeps later output on the stream from staying in hex.
std::ostream& operator<<(std::ostream& os, const Visit& v) {
    return os << std::hex << "{0x" << v.type << " at " << std::dec << v.headerPos << " len " << v.length << "}";
}

struct WalkCase {
    const char* name;
    std::function<QByteArray()> bytes;
    std::vector<Visit> visits;  // the children of the first record, stepped over
    uint64_t endPosition;       // where the stream stands after the walk
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkTest : public ::testing::TestWithParam<WalkCase> {};

// open loads the container's header, and each next(true) then steps over one child, so nested
// records are not reported. Once the walk has ended, the stream must stand at the body's end, and
// a further next must still answer false.
TEST_P(WalkTest, VisitsTheChildrenWithinTheBody) {
    const WalkCase& c = GetParam();
    IStream* stream = support::memoryStream(c.bytes());
    ASSERT_TRUE(stream);
    {
        ZStreamReader reader;
        reader.open(stream);
        std::vector<Visit> got;
        while (reader.next(true)) got.push_back({reader.header().type, reader.headerPos(), reader.header().length});
        EXPECT_EQ(got, c.visits);
        EXPECT_EQ(support::positionOf(stream), c.endPosition);
        EXPECT_FALSE(reader.next(true));
    }
    stream->Release();
}

// Positions follow from 8-byte headers: the container's body starts at 8. In the empty container
// the length 0 ends the body at once, so the four bytes behind it are not taken for a child.
const WalkCase kWalks[] = {
    {"empty_container", [] { return RecordBuilder().header(0xF, 0, 0xF000, 0).u32(0xDEADBEEF).data(); }, {}, 8},
    {"few_bytes_after_last_child",
     [] {
         // The child fills 8 to 24, leaving three bytes, too few for a header. The walk stops
         // without an error and moves past them to 27, where the container ends.
         return RecordBuilder()
             .container(0xF000, RecordBuilder().atom(0xF00A, QByteArray(8, 'a')).bytes("xyz"))
             .data();
     },
     {{0xF00A, 8, 8}},
     27},
    {"child_cut_by_the_allowance",
     [] {
         // The second header sits at 20 and its body would start at 28, the container's end. It
         // claims 0xF00000 bytes too many, the largest overrun still accepted, so the child is
         // reported with its length cut to 0.
         return RecordBuilder()
             .container(0xF000, RecordBuilder().atom(0xF00A, QByteArray(4, 'a')).header(0, 0, 0xF00B, 0xF00000))
             .data();
     },
     {{0xF00A, 8, 4}, {0xF00B, 20, 0}},
     28},
    {"child_past_the_allowance",
     [] {
         // One byte more than the case above: the child is not reported at all and the walk ends,
         // with the stream at the container's end.
         return RecordBuilder()
             .container(0xF000, RecordBuilder().atom(0xF00A, QByteArray(4, 'a')).header(0, 0, 0xF00B, 0xF00001))
             .data();
     },
     {{0xF00A, 8, 4}},
     28},
    {"child_partly_cut",
     [] {
         // Of the 10 bytes claimed, four lie between 28 and the container's end at 32, so the
         // length is reported as 4.
         return RecordBuilder()
             .container(0xF000, RecordBuilder().atom(0xF00A, QByteArray(4, 'a')).header(0, 0, 0xF00B, 10).u32(7))
             .data();
     },
     {{0xF00A, 8, 4}, {0xF00B, 20, 4}},
     32},
    {"container_past_the_stream",
     [] { return RecordBuilder().header(0xF, 0, 0xF002, 1000).atom(0xF008, QByteArray(8, 'g')).data(); },
     {{0xF008, 8, 8}},
     24},
    {"nested_container_stepped_over",
     [] {
         // The inner container's length is 24, the atom's header and its 16 bytes, so the next
         // sibling is at 8 + 8 + 24 = 40. The atom inside, 0xF009, must not show up among the
         // visits.
         return RecordBuilder()
             .container(0xF002, RecordBuilder()
                                    .container(0xF003, RecordBuilder().atom(0xF009, QByteArray(16, 's')))
                                    .atom(0xF010, QByteArray(2, 'c')))
             .data();
     },
     {{0xF003, 8, 24}, {0xF010, 40, 2}},
     50},
};
INSTANTIATE_TEST_SUITE_P(Cases, WalkTest, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

// A child reader's body stops at its parent's end, however long the child claims to be.
TEST(StreamReaderTest, ChildCutByItsParentIsNotWalkedPast) {
    // The outer body runs from 8 to 24. The inner container at 8 claims 40 bytes from 16, up to
    // 56, which would take in the whole 0xF00A record at 24; the limit of 24 leaves just the empty
    // 0xF009.
    const QByteArray bytes = RecordBuilder()
                                 .header(0xF, 0, 0xF002, 16)
                                 .header(0xF, 0, 0xF003, 40)  // claims the sibling after its parent
                                 .atom(0xF009, QByteArray())
                                 .atom(0xF00A, QByteArray(24, 'x'))
                                 .data();
    IStream* stream = support::memoryStream(bytes);
    {
        ZStreamReader parent;
        parent.open(stream);
        ASSERT_TRUE(parent.next(true));
        EXPECT_EQ(parent.recordEnd(), 24u);
        // open reads a header at the stream's current position, and the parent has already moved
        // on, so the stream must go back to the child's header first.
        ZStreamReader::seek(stream, parent.headerPos());
        ZStreamReader child;
        child.open(stream, parent.recordEnd());
        EXPECT_EQ(child.end(), 24u);
        std::vector<uint16_t> types;
        while (child.next(true)) types.push_back(child.header().type);
        EXPECT_EQ(types, std::vector<uint16_t>{0xF009});
        // Entered from the parent's loaded header: the same body.
        ZStreamReader entered;
        // Needs no seek back, even though the walk above moved the stream: the header is already
        // loaded in the parent, and the child's body is worked out from it.
        entered.openChild(parent);
        EXPECT_EQ(entered.end(), 24u);
        types.clear();
        while (entered.next(true)) types.push_back(entered.header().type);
        EXPECT_EQ(types, std::vector<uint16_t>{0xF009});
    }
    stream->Release();
}

// Four bytes are half a header. The explicit length is needed because the bytes contain zeros, at
// which a plain C string would end. A null stream raises the same exception.
TEST(StreamReaderTest, OpenRaisesOnAShortHeader) {
    IStream* stream = support::memoryStream(QByteArray("\x0f\x00\x00\xf0", 4));
    ZStreamReader reader;
    EXPECT_THROW(reader.open(stream), ioreader::ZStreamReader_Except);
    EXPECT_THROW(reader.open(nullptr), ioreader::ZStreamReader_Except);
    stream->Release();
}

// The fixed part of a picture entry is 36 bytes: 33 zeros, the name's length and two more zeros.
// Whatever follows, the name or the picture, comes from rest.
QByteArray blipEntry(uint8_t nameLength, const QByteArray& rest) {
    RecordBuilder body;
    body.bytes(QByteArray(33, '\0')).u8(nameLength).u16(0).bytes(rest);
    return body.data();
}

struct GroupCase {
    const char* name;
    std::function<QByteArray()> bytes;
    HRESULT result;
    int entries;  // -1: no store made
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class DrawingGroupTest : public ::testing::TestWithParam<GroupCase> {
protected:
    // atStart is filled when the fixture is constructed, before the test opens a stream, so a
    // stream or store that the reading leaves open shows up here.
    void TearDown() override { support::expectOpenAsBefore(atStart); }
    const support::OpenObjects atStart = support::OpenObjects::now();
};

TEST_P(DrawingGroupTest, ReadsThePictureStore) {
    const GroupCase& c = GetParam();
    IStream* stream = support::memoryStream(c.bytes());
    ZBStoreParseEx* store = nullptr;
    EXPECT_EQ(readDrawingGroup(&store, stream), c.result);
    // The result alone does not say whether there is a store: a group without one also answers
    // S_OK_, so the case states -1 to keep it apart from a store with no entries.
    EXPECT_EQ(store ? store->count() : -1, c.entries);
    if (store) store->release();
    stream->Release();
}

// The first record has to be 0xF000: a 0xF002 container is refused even though it holds a 0xF001.
// An empty stream fails earlier, as there is no header to read.
const GroupCase kGroups[] = {
    {"not_a_drawing_group",
     [] { return RecordBuilder().container(0xF002, RecordBuilder().container(0xF001, RecordBuilder())).data(); },
     officeart::kWrongRecordType, -1},
    {"empty_stream", [] { return QByteArray(); }, status::kFail, -1},
    {"no_picture_store",
     [] { return RecordBuilder().container(0xF000, RecordBuilder().atom(0xF006, QByteArray(16, 'g'))).data(); },
     status::S_OK_, -1},
    {"store_of_two",
     [] {
         RecordBuilder store;
         store.atom(0xF007, blipEntry(0, {})).atom(0xF007, blipEntry(0, "data"));
         return RecordBuilder()
             .container(0xF000, RecordBuilder().atom(0xF006, QByteArray(16, 'g')).container(0xF001, store, 2))
             .data();
     },
     status::S_OK_, 2},
    // The store's entry claims more than the group holds: cut at the group, not read past it.
    {"store_cut_by_the_group",
     [] {
         // The store holds one entry of 8 + 36 = 44 bytes but claims 200. A second entry lies
         // right after the group, so a count of 2 would mean the reading ran over the group's end.
         RecordBuilder store;
         store.atom(0xF007, blipEntry(0, {}));
         return RecordBuilder()
             .container(0xF000, RecordBuilder().header(0xF, 1, 0xF001, 200).bytes(store.data()))
             .atom(0xF007, blipEntry(0, {}))
             .data();
     },
     status::S_OK_, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, DrawingGroupTest, ::testing::ValuesIn(kGroups),
                         [](const auto& info) { return std::string(info.param.name); });

// The drawing container that follows the group is where the walk leaves the stream.
TEST(DrawingGroupWalkTest, LeavesTheStreamAtTheDrawingContainer) {
    // The three bytes after the store are too few for a header, yet they belong to the group. The
    // stream must pass them too, or the next reader would take them for the start of the drawing
    // container.
    const RecordBuilder group = RecordBuilder().container(
        0xF000, RecordBuilder().container(0xF001, RecordBuilder().atom(0xF007, blipEntry(0, "pic"))).bytes("abc"));
    const QByteArray bytes = RecordBuilder().bytes(group.data()).container(0xF002, RecordBuilder()).data();
    IStream* stream = support::memoryStream(bytes);
    ZBStoreParseEx* store = nullptr;
    EXPECT_EQ(readDrawingGroup(&store, stream), status::S_OK_);
    EXPECT_EQ(support::positionOf(stream), uint64_t(group.size()));
    ASSERT_TRUE(store);
    store->release();
    stream->Release();
}

}  // namespace

namespace {

struct SeekFault {
    const char* name;
    int nth;  // the failing seek: 1 the open's, 2 the walk's to the child, 3 the group's own to the child
    HRESULT result;
    bool store;
};

void PrintTo(const SeekFault& f, std::ostream* os) { *os << f.name; }

class DrawingGroupSeekTest : public ::testing::TestWithParam<SeekFault> {
protected:
    // The fault is set on an instance shared by the whole process, so one that was not reached,
    // such as the 99th, would otherwise carry over into later tests.
    void TearDown() override { hostsim::StorageServices::instance().clearFaults(); }
};

// A broken step inside the walk ends it quietly; the group's own seek stops it with E_FAIL.
TEST_P(DrawingGroupSeekTest, AFailedSeek) {
    const SeekFault& f = GetParam();
    IStream* stream = support::memoryStream(
        RecordBuilder().container(0xF000, RecordBuilder().container(0xF001, RecordBuilder())).data());
    // Set after the stream is made and directly before the read, so that the numbering of the
    // seeks starts with the one in open.
    hostsim::StorageServices::instance().fail(QStringLiteral("StreamSeek"), f.nth);
    ZBStoreParseEx* store = nullptr;
    EXPECT_EQ(readDrawingGroup(&store, stream), f.result);
    EXPECT_EQ(store != nullptr, f.store);
    if (store) store->release();
    stream->Release();
}

// The second fault is the quiet one: the result is S_OK_ and just the missing store shows that
// something stopped. With 99 the read finishes before the fault is reached, which shows that the
// same bytes do give a store.
const SeekFault kSeekFaults[] = {
    {"open", 1, status::kFail, false},
    {"walk_to_the_child", 2, status::S_OK_, false},
    {"group_to_the_child", 3, status::kFail, false},
    {"none", 99, status::S_OK_, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, DrawingGroupSeekTest, ::testing::ValuesIn(kSeekFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
