// The drag descriptor's records as the move tool writes and a drop reads
// them, over the host's in-memory stream.
#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>

#include "hostsim/hostsim.h"
#include "tools/ddr_stream_tool.h"
#include "tools/drawing_ddr_stream_tool.h"

namespace {

// Owns one reference to the stream from construction to destruction. A tool built on it in a test
// body is destroyed first, because it is declared later.
struct Stream {
    Stream() { _XCreateFastStreamSpecial(&stream); }
    ~Stream() { stream->Release(); }
    QByteArray bytes() const { return static_cast<hostsim::ByteStream*>(stream)->bytes(); }
    IZStream* stream = nullptr;
};

// A record is a 4-byte header and 8 bytes for each point. The header's two length bytes reach
// 65535, which holds 8191 points (65528 bytes) but not 8192 (65536). An empty list is still a
// valid record of 4 bytes.
TEST(DDRStreamTool, MoreOffsetsThanTheLengthCanCountWriteNoRecord) {
    struct Case {
        const char* name;
        size_t count;
        bool written;
    };
    const Case cases[] = {{"none", 0, true}, {"the most", DDRStreamTool::kMaxOffsets, true},
                          {"one too many", DDRStreamTool::kMaxOffsets + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s;
        DDRStreamTool tool(s.stream);
        EXPECT_EQ(c.written, tool.writeOffsets(std::vector<QPoint>(c.count, QPoint(-1, 2))));
        // A refused write must leave the stream empty, without even a header.
        EXPECT_EQ(c.written ? int(4 + 8 * c.count) : 0, s.bytes().size());
        if (c.written) {
            EXPECT_EQ(c.count, tool.readOffsets().size());
        }
    }
}

TEST(DDRStreamTool, TheFirstOffsetRecordAfterTheHostsRecordsIsRead) {
    struct Case {
        const char* name;
        QByteArray bytes;
        size_t pairs;
    };
    const QByteArray pair = QByteArray::fromHex("38FFFFFF9CFFFFFF");  // -200, -100
    // A foreign record is skipped by its length, while a record of length zero ends the search. A
    // record that promises 16 bytes but holds 10 yields the one whole pair in it.
    const Case cases[] = {
        {"host record first", QByteArray::fromHex("01000200AAAA") + QByteArray::fromHex("00A00800") + pair, 1},
        {"empty first record", QByteArray::fromHex("01000000") + QByteArray::fromHex("00A00800") + pair, 0},
        {"cut short", QByteArray::fromHex("00A01000") + pair + QByteArray::fromHex("0102"), 1},
        {"less than a pair", QByteArray::fromHex("00A00400") + pair.left(4), 0},
        {"header cut", QByteArray::fromHex("00A0"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s;
        uint32_t written = 0;
        s.stream->Write(c.bytes.constData(), uint32_t(c.bytes.size()), &written);
        // The write has left the position at the end, so the reader has to go back to the start by
        // itself.
        const std::vector<QPoint> offsets = DDRStreamTool(s.stream).readOffsets();
        ASSERT_EQ(c.pairs, offsets.size());
        if (c.pairs) {
            EXPECT_EQ(QPoint(-200, -100), offsets.front());
        }
    }
}

TEST(DDRStreamTool, TheDragSourcesToolHeldAsItsBaseGivesTheStreamBack) {
    Stream s;
    {
        // Deleting through the base pointer must run the derived destructor, or a reference to the
        // stream could stay behind.
        std::unique_ptr<DDRStreamTool> tool = std::make_unique<ZDrawingDDRStreamTool>(s.stream);
        ASSERT_TRUE(tool->writeOffsets({QPoint(-200, -100)}));
        EXPECT_EQ(1u, tool->readOffsets().size());
    }
    // AddRef returns the new count, so 2 means that one reference was left before the call. The
    // Release after it takes this extra one back.
    EXPECT_EQ(2u, s.stream->AddRef()) << "only the test holds it";
    s.stream->Release();
}

}  // namespace
