// The walk of every record of a container, its headers taken from blocks of
// the stream: what it counts, and where it leaves the stream, on bytes made by
// the record builder; records that straddle the blocks are read whole.
#include <gtest/gtest.h>

#include <functional>

#include "gallery/officeart/record_walk.h"
#include "gallery/officeart/stream_reader.h"
#include "hostsim/hostsim.h"
#include "support/open_objects.h"
#include "support/record_builder.h"

namespace {

using ioreader::ZRecordBlock;
using ioreader::ZRecordWalk;
using support::RecordBuilder;

constexpr uint16_t kAtom = 0xF00A;
constexpr uint16_t kGroup = 0xF003;
constexpr uint16_t kDrawing = 0xF002;

// count atoms of the body's size, one after the other.
RecordBuilder atoms(int count, int body) {
    RecordBuilder b;
    for (int i = 0; i < count; ++i) b.atom(kAtom, QByteArray(body, char(i)));
    return b;
}

struct WalkCase {
    const char* name;
    std::function<QByteArray()> bytes;
    uint64_t records;     // the container and everything inside it
    uint64_t containers;  // those entered
    uint64_t endPosition;  // where the stream stands after the walk
};
// A walk that broke off leaves the stream wherever its reading stopped.
constexpr uint64_t kAnywhere = UINT64_MAX;
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

// Records of 38 bytes: one header in every block straddles its end.
const uint64_t kManyBytes = 8 + 3000 * 38;
// A group holding atoms past the first block, then atoms after the group.
QByteArray nestedAcrossBlocks() {
    const RecordBuilder group = RecordBuilder().container(kGroup, atoms(1000, 22));
    RecordBuilder body;
    body.bytes(atoms(3, 5).data()).bytes(group.data()).bytes(atoms(2, 0).data());
    return RecordBuilder().container(kDrawing, body).data();
}
// Containers ten deep, the innermost holding one atom.
QByteArray deep() {
    RecordBuilder r = atoms(1, 4);
    for (int i = 0; i < 10; ++i) r = RecordBuilder().container(kGroup, r);
    return RecordBuilder().container(kDrawing, r).data();
}

const WalkCase kWalks[] = {
    {"empty_container", [] { return RecordBuilder().container(kDrawing, RecordBuilder()).data(); }, 1, 1, 8},
    {"atoms_across_blocks", [] { return RecordBuilder().container(kDrawing, atoms(3000, 30)).data(); }, 3001, 1,
     kManyBytes},
    {"group_across_blocks", nestedAcrossBlocks, 1 + 3 + 1 + 1000 + 2, 2, 8 + 3 * 13 + 8 + 1000 * 30 + 2 * 8},
    {"containers_ten_deep", deep, 12, 11, 8 + 10 * 8 + 12},
    {"few_bytes_after_the_last_child",
     [] { return RecordBuilder().container(kDrawing, atoms(2, 1).bytes(QByteArray(5, 'x'))).data(); }, 3, 1,
     8 + 2 * 9 + 5},
    {"child_cut_to_its_container",
     [] {
         RecordBuilder body = atoms(1, 2);
         body.header(0, 0, kAtom, 100).bytes(QByteArray(4, 'y'));
         return RecordBuilder().container(kDrawing, body).data();
     },
     3, 1, 8 + 10 + 12},
    {"child_far_past_its_container_ends_the_walk",
     [] {
         RecordBuilder body = atoms(2, 2);
         body.header(0, 0, kAtom, 0x01000000).bytes(QByteArray(4, 'y')).bytes(atoms(1, 0).data());
         return RecordBuilder().container(kDrawing, body).data();
     },
     3, 1, kAnywhere},
    {"container_longer_than_the_stream",
     [] { return RecordBuilder().header(0xF, 0, kDrawing, 500).bytes(atoms(4, 1).data()).data(); }, 5, 1, 8 + 4 * 9},
};

class RecordWalkTest : public ::testing::TestWithParam<WalkCase> {
protected:
    void TearDown() override { support::expectOpenAsBefore(atStart); }
    const support::OpenObjects atStart = support::OpenObjects::now();
};

TEST_P(RecordWalkTest, CountsEveryRecordAndLeavesTheStreamAtTheEnd) {
    const WalkCase& c = GetParam();
    const QByteArray bytes = c.bytes();
    IStream* stream = support::memoryStream(bytes);
    ASSERT_TRUE(stream);
    {
        ZRecordWalk walk(0);
        EXPECT_EQ(walk.walk(stream), status::S_OK_);
        EXPECT_EQ(walk.counts().records, c.records);
        EXPECT_EQ(walk.counts().containers, c.containers);
        if (c.endPosition != kAnywhere) {
            EXPECT_EQ(support::positionOf(stream), c.endPosition);
        }
        // The walker's readers and block serve the next walk.
        ioreader::ZStreamReader::seek(stream, 0);
        walk.resetCounts();
        EXPECT_EQ(walk.walk(stream), status::S_OK_);
        EXPECT_EQ(walk.counts().records, c.records);
    }
    stream->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordWalkTest, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

// The block gives the bytes that are there, from blocks read where they are
// wanted, whatever it held before.
TEST(RecordBlockTest, GivesTheHeaderAtEachPositionOfEachStream) {
    QByteArray a = atoms(5000, 0).data();  // 40,000 bytes of headers
    QByteArray b = RecordBuilder().header(0xF, 7, kGroup, 12).data();
    IStream* first = support::memoryStream(a);
    IStream* second = support::memoryStream(b);
    ASSERT_TRUE(first && second);
    ZRecordBlock block;
    block.reset(uint64_t(a.size()));
    for (uint64_t at : {uint64_t(0), uint64_t(8), uint64_t(16376), uint64_t(39992), uint64_t(16384), uint64_t(8)}) {
        const ioreader::RecordHeader h = block.header(first, at);
        EXPECT_EQ(h.type, kAtom) << at;
        EXPECT_EQ(h.length, 0u) << at;
    }
    // Another stream, at a position the block holds for the first.
    const ioreader::RecordHeader h = block.header(second, 0);
    EXPECT_EQ(h.type, kGroup);
    EXPECT_EQ(h.instance(), 7u);
    EXPECT_EQ(h.length, 12u);
    // Fewer than 8 bytes at the position: a short read.
    EXPECT_THROW(block.header(second, 4), ioreader::ZStreamReader_Except);
    first->Release();
    second->Release();
}

}  // namespace
