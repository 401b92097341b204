// Walks the records of one container body over a byte stream. Every length
// and position from the bytes is checked in 64 bits against the body, which
// itself never passes the enclosing container or the stream.
#pragma once
#include <cstdint>
#include <vector>

#include "host/istream.h"

namespace ioreader {

enum ZStreamReader_Except : int {
    kNoStream = 1,    // no stream to read from
    kSeekFailed = 2,  // a seek of the stream failed
    kShortRead = 3,   // a short read; a record longer than its container allows; a position past the end
    kPastRecord = 4,  // data about to be read would pass the end of its record
};

struct RecordHeader {
    uint16_t verInstance = 0;
    uint16_t type = 0;
    uint32_t length = 0;

    uint32_t version() const { return verInstance & 0xF; }
    uint32_t instance() const { return verInstance >> 4; }
    bool isContainer() const { return version() == 0xF; }
    static RecordHeader fromBytes(const uint8_t bytes[8]);
};

// Bytes of one stream read ahead by block, from which readers take record
// headers without a seek and a read of the stream for each. A walk that uses
// one must not write the stream; reset() forgets what was read.
class ZRecordBlock {
public:
    static constexpr uint64_t kBlock = 64 * 1024;

    // Forgets what was read; blocks are read no further than bound (the end
    // of the outermost container walked).
    void reset(uint64_t bound) {
        m_stream = nullptr;
        m_size = 0;
        m_bound = bound;
    }
    // The 8 bytes at pos: from the block, or from a block read at pos.
    // Raises kSeekFailed or kShortRead as the stream calls would.
    void header(IStream* stream, uint64_t pos, uint8_t out[8]);

private:
    IStream* m_stream = nullptr;  // whose bytes the block holds; not held
    uint64_t m_start = 0;
    uint64_t m_size = 0;
    uint64_t m_bound = UINT64_MAX;
    std::vector<uint8_t> m_bytes;
};

class ZStreamReader {
public:
    static constexpr uint64_t kNoLimit = UINT64_MAX;
    static constexpr uint64_t kHeaderSize = 8;

    ZStreamReader() = default;
    ~ZStreamReader();
    ZStreamReader(const ZStreamReader&) = delete;
    ZStreamReader& operator=(const ZStreamReader&) = delete;

    // Makes the record at the stream's position the one whose body is
    // walked, its body cut at limit (the enclosing container's end) and at
    // the stream's end. The first next() enters the body. Throws.
    void open(IStream* stream, uint64_t limit = kNoLimit);
    // Enters the parent's current container as open() would, from the
    // header the parent has loaded, without reading it again; with the
    // parent's block, if it has one.
    void openChild(const ZStreamReader& parent);
    // Takes the headers of the records from block rather than from the
    // stream, until detached. The stream's position then stays where the
    // block's reading left it.
    void useBlock(ZRecordBlock* block) { m_block = block; }
    // Walks [bodyStart, end) with no current record: the first next()
    // loads the record at the stream's position.
    void attach(IStream* stream, uint64_t bodyStart, uint64_t end);
    // Reads the header at the stream's position and, for a record of the
    // type, attaches to its body cut at limit and at the stream's end (throws
    // kShortRead when the body would start past them). Reads that fail give
    // kNoHeader and leave the reader detached, as does another type.
    enum class Top { kAttached, kNoHeader, kOtherType };
    Top attachTop(IStream* stream, uint64_t limit, uint16_t type);
    void detach();

    // Loads the next record: true when one was loaded, false at the end of
    // the body or on a broken record (which ends the walk as if the body
    // ended there). skipBody steps over a container instead of into it.
    bool next(bool skipBody);

    const RecordHeader& header() const { return m_header; }
    uint64_t headerPos() const { return m_headerPos; }
    uint64_t bodyStart() const { return m_bodyStart; }
    uint64_t end() const { return m_end; }
    // The end of the current record, its length cut to the body.
    uint64_t recordEnd() const { return m_headerPos + kHeaderSize + m_header.length; }
    IStream* stream() const { return m_stream; }
    // The walk ended on a broken record rather than at the end of the body.
    bool broken() const { return (m_flags & kBroken) != 0; }

    // The stream calls, raising the reader's errors.
    static uint64_t tell(IStream* stream);
    static void seek(IStream* stream, uint64_t pos);
    static void read(IStream* stream, void* buffer, uint32_t size);
    static uint64_t size(IStream* stream);
    // Raises kPastRecord unless size bytes from pos stay within end.
    static void need(uint64_t pos, uint64_t size, uint64_t end) {
        if (pos > end || size > end - pos) throw kPastRecord;
    }

private:
    bool _next(bool skipBody);
    void _hold(IStream* stream);

    enum : uint32_t { kLoaded = 1, kEnter = 2, kEnded = 4, kBroken = 8 };
    IStream* m_stream = nullptr;
    ZRecordBlock* m_block = nullptr;
    RecordHeader m_header;
    uint64_t m_headerPos = UINT64_MAX;
    uint64_t m_bodyStart = 0;
    uint64_t m_end = UINT64_MAX;
    uint32_t m_flags = 0;
};

}  // namespace ioreader
