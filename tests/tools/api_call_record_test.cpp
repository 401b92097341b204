// The incremental-backup record scope and byte writer, over the stand-in's recorder.
#include <gtest/gtest.h>

#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "hostsim/hostsim.h"
#include "tools/api_call_record_scope.h"
#include "tools/bin_writer.h"

using namespace hostsim;
using binary_rw::BinWriter;

namespace {

// ---- BinWriter --------------------------------------------------------------------

TEST(BinWriter, AUInt16GrowsTheBufferWhenItWouldReachTheEndDoublingUntilItFits) {
    // A reserveFirst of 0 leaves the writer at its starting capacity.
    struct Case { uint32_t reserveFirst, position, capacity; };
    // The buffer grows once position + 2 reaches the capacity: 32765 + 2 = 32767 stays within
    // 32768, 32766 + 2 = 32768 doubles it to 65536, and 65534 + 2 = 65536 doubles that to 131072.
    const Case cases[] = {
        {0, 32765, 32768},       // ends one byte short of the end
        {0, 32766, 65536},       // would end exactly at the end
        {65536, 65534, 131072},  // doubling again
    };
    for (const Case& c : cases) {
        BinWriter w;
        if (c.reserveFirst) {
            ASSERT_TRUE(w.reserve(c.reserveFirst));
        }
        ASSERT_TRUE(w.writeUInt16(0x1234));  // at 2: kept across growth
        w.setPosition(c.position);
        ASSERT_TRUE(w.writeUInt16(0xBEEF));
        EXPECT_EQ(c.capacity, w.capacity()) << c.position;
        EXPECT_EQ(c.position + 2, w.position());
        // Values are stored low byte first: 0x1234 gives 0x34, then 0x12. Finding them after the
        // jump shows that growth copied the old contents.
        EXPECT_EQ(0x34, w.data()[2]);
        EXPECT_EQ(0x12, w.data()[3]);
        EXPECT_EQ(0xEF, w.data()[c.position]);
        EXPECT_EQ(0xBE, w.data()[c.position + 1]);
    }
}

TEST(BinWriter, AWriterStartsAndResetsWithTwoBytesReservedKeepingItsCapacity) {
    BinWriter w;
    EXPECT_EQ(BinWriter::kInitialCapacity, w.capacity());
    EXPECT_EQ(BinWriter::kInitialCapacity, w.mainDataCapacity());
    EXPECT_EQ(2u, w.position());

    w.internString(QStringLiteral("name"));
    // The write ends at 40000, past the starting capacity, and so forces the doubling to 65536
    // that the reset must keep.
    w.setPosition(40000 - 2);
    w.writeUInt16(1);
    w.writeMainData("abc", 3);
    auto* owned = static_cast<uint8_t*>(std::malloc(16));  // freed by the reset
    static uint8_t borrowed[4];
    // The last field says who owns the memory: 1 hands the malloc'ed block to the writer, 0 leaves
    // it with the caller. The static array must never reach free().
    w.addBlock({owned, 16, 1});
    w.addBlock({borrowed, 4, 0});
    ASSERT_EQ(65536u, w.capacity());

    // Everything written is dropped, including interned strings and blocks, and the position
    // returns to 2, behind the reserved bytes.
    w.reset();
    EXPECT_EQ(2u, w.position());
    EXPECT_EQ(65536u, w.capacity());
    EXPECT_EQ(0u, w.mainDataLength());
    EXPECT_EQ(0, w.internedCount());
    EXPECT_EQ(0u, w.blockCount());
}

TEST(BinWriter, TheOutputIsTheInternedCountAndCountedStreamThenTheMainData) {
    BinWriter w;
    binary_rw::StreamHolder empty;
    // An untouched writer still yields two bytes, the interned count of zero. The holder then owns
    // the bytes it received.
    ASSERT_TRUE(w.takeSerializedBytes(empty));
    EXPECT_EQ(QByteArray("\0\0", 2), QByteArray(reinterpret_cast<char*>(empty.data), int(empty.size)));
    EXPECT_EQ(1, empty.owns);

    // The result is the string's index in order of first entry, so repeating "ab" gives 0 again
    // and the count stays at two.
    EXPECT_EQ(0u, w.internString(QStringLiteral("ab")));
    EXPECT_EQ(1u, w.internString(QStringLiteral("c")));
    EXPECT_EQ(0u, w.internString(QStringLiteral("ab")));  // entered once
    w.writeMainData("XYZ", 3);
    // Both holders point at the same bytes here. After the take the pointer in `empty` is stale,
    // which is why the end of the test frees `out` alone.
    binary_rw::StreamHolder out = empty;  // its old bytes are freed by the take
    ASSERT_TRUE(w.takeSerializedBytes(out));
    // Each entry is a four-byte count of characters followed by two bytes per character: 4 + 4 for
    // "ab", 4 + 2 for "c". The explicit length is needed because of the embedded zeros, and the
    // literals are split because a, b and c are hex digits that would otherwise join the escape
    // before them.
    const QByteArray expected("\x02\x00"                            // two entries
                              "\x02\x00\x00\x00" "a\x00" "b\x00"    // "ab"
                              "\x01\x00\x00\x00" "c\x00"            // "c"
                              "XYZ",
                              2 + 8 + 6 + 3);
    EXPECT_EQ(expected, QByteArray(reinterpret_cast<char*>(out.data), int(out.size)));
    std::free(out.data);
}

// ---- ApiCallRecordScope ----------------------------------------------------------------

class RecordScope : public ::testing::Test {
protected:
    void SetUp() override { host.recorder = true; }
    // The record state is shared by the whole process, so it is reset here; a leftover recording
    // flag would change what the next test's scopes do.
    void TearDown() override { *_vux_Get_ZIncRecordStateInstance() = ZIncRecordState(); }
    static int nesting() { return _vux_Get_ZIncRecordStateInstance()->nesting; }
    Host host;
};

// A scope inside an enclosing recording is inactive but leaves a marker. A quiet one is active yet
// neither begins nor finishes the recorder.
TEST_F(RecordScope, AScopeIsActiveOnlyWithARecorderThatTakesRecordsOutsideAnEnclosingRecording) {
    struct Case { bool document, present, on, enclosing, skip; bool active; int begins; QStringList markers; };
    const Case cases[] = {
        {false, true, true, false, false, false, 0, {}},
        {true, false, true, false, false, false, 0, {}},
        {true, true, false, false, false, false, 0, {}},
        {true, true, true, true, false, false, 0, {"Api Calling 1"}},
        {true, true, true, false, false, true, 1, {}},
        {true, true, true, false, true, true, 0, {}},  // quiet: no begin, no finish
    };
    for (const Case& c : cases) {
        Host h;
        h.incRecorder.present = c.present;
        h.recorder = c.on;
        // Assigned in each row, so the enclosing flag of one row does not carry over to the next.
        _vux_Get_ZIncRecordStateInstance()->recording = c.enclosing;
        {
            ApiCallRecordScope scope(c.document ? &h.document : nullptr, c.skip, false, false);
            EXPECT_EQ(c.active, scope.isActive());
            // Nesting is counted for inactive scopes too, even without a document, and has to
            // return to zero when the scope ends.
            EXPECT_EQ(1, nesting());
            EXPECT_EQ(c.begins, h.incRecorder.begins);
        }
        EXPECT_EQ(0, nesting());
        // Finishes have to match begins: a scope that began nothing must not finish the recorder
        // either.
        EXPECT_EQ(c.begins, h.incRecorder.finishes);
        EXPECT_EQ(c.markers, h.incRecorder.markers);
        // Back at one reference, the scope has given up whatever hold it took on the recorder.
        EXPECT_EQ(1, h.incRecorder.refCount());
    }
}

// Each row reads the switch in a fresh process: it is read once per process.
TEST_F(RecordScope, InAutomatedTestAnEnclosingRecordingStillRecords) {
    // This style runs the test binary anew for each child instead of merely forking, so a switch
    // value already read in this process is not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case { const char* value; int exitCode; };
    const Case cases[] = {{"1", 0}, {"2", 0}, {"0", 1}, {"3", 1}, {nullptr, 1}};
    for (const Case& c : cases) {
        // The child reports through its exit code, 0 for active and 1 for inactive. Values 1 and 2
        // turn the switch on; 0, 3 and a missing setting leave it off. The inner block destroys
        // the host before _Exit, which itself runs no destructors of static objects.
        EXPECT_EXIT(
            {
                Runtime::instance().settings.remove("Backup/IncbackupAutoTest");
                if (c.value) Runtime::instance().settings["Backup/IncbackupAutoTest"] = c.value;
                bool active = false;
                {
                    Host h;
                    h.recorder = true;
                    _vux_Get_ZIncRecordStateInstance()->recording = 1;
                    active = ApiCallRecordScope(&h.document, false, false, false).isActive();
                }
                std::_Exit(active ? 0 : 1);
            },
            ::testing::ExitedWithCode(c.exitCode), "")
            << (c.value ? c.value : "absent");
    }
}

TEST_F(RecordScope, ARecordIsOfferedWithTheShapeUnlessDroppedAndFinishedWhenTheScopeEnds) {
    Shape s;
    s.frame = QRectF(0, 0, 10, 10);
    const int id = host.model.add(s).id;
    struct Case { bool recordFlag, dropValue; int shapeId; };
    const Case cases[] = {{false, false, id}, {true, false, id}, {false, true, 0}};
    for (const Case& c : cases) {
        // The host is shared by the rows, so earlier records are cleared to keep the count at one.
        host.incRecorder.records.clear();
        {
            ApiCallRecordScope scope(&host.document, false, c.recordFlag, c.dropValue);
            scope.setShape(host.shapeRef(id));
            auto record = std::make_unique<IncApiCallRecord>();
            record->className = "VuxShape";
            record->method = "ResetSize";
            // Ownership passes to the recorder on success. The record is only pending until the
            // scope's destructor finishes it, so the stored records are checked after the block.
            ASSERT_TRUE(scope.submit(std::move(record)));
            ASSERT_NE(nullptr, scope.record());
            EXPECT_EQ(1, host.incRecorder.pendingCount());
        }
        ASSERT_EQ(1, host.incRecorder.records.size());
        // Dropping the value takes away just the shape, giving ID 0; the record itself is still
        // stored.
        EXPECT_EQ(c.shapeId, host.incRecorder.records[0].shapeId);
        EXPECT_EQ(c.recordFlag, host.incRecorder.records[0].recordFlag);
        // Taking the log also empties it, so the next row sees its own line alone.
        EXPECT_EQ(QStringList{"record VuxShape.ResetSize"}, host.log.take().filter("record "));
    }
}

TEST_F(RecordScope, ADeclinedRecordIsFreedAndTheScopeHoldsNone) {
    host.incRecorder.declineRecords = true;
    {
        ApiCallRecordScope scope(&host.document, false, false, false);
        auto record = std::make_unique<IncApiCallRecord>();
        // The stream's last field marks its bytes as owned, so freeing the declined record has to
        // free them too.
        record->stream = {static_cast<uint8_t*>(std::malloc(8)), 8, 1};  // goes with the record
        EXPECT_FALSE(scope.submit(std::move(record)));
        EXPECT_EQ(nullptr, scope.record());
        // The scope's own stream is separate from the record's and is released by the scope even
        // though no record was accepted.
        scope.stream() = {static_cast<uint8_t*>(std::malloc(8)), 8, 1};  // freed by the scope
    }
    EXPECT_TRUE(host.incRecorder.records.isEmpty());
    // The scope had already begun, so it still has to finish once after the refusal.
    EXPECT_EQ(1, host.incRecorder.finishes);
}

}  // namespace
