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
    static RecordHeader fromBytes(const uint8_t b[8]) {
        RecordHeader h;
        h.verInstance = uint16_t(b[0] | b[1] << 8);
        h.type = uint16_t(b[2] | b[3] << 8);
        h.length = uint32_t(b[4]) | uint32_t(b[5]) << 8 | uint32_t(b[6]) << 16 | uint32_t(b[7]) << 24;
        return h;
    }
};

// Bytes of one stream read ahead by block, from which readers take record
// headers without a seek and a read of the stream for each. A walk that uses
// one must not write the stream; reset() forgets what was read.
class ZRecordBlock {
public:
    static constexpr uint64_t kBlock = 16 * 1024;

    // Forgets what was read; blocks are read no further than bound (the end
    // of the outermost container walked).
    void reset(uint64_t bound) {
        m_stream = nullptr;
        m_size = 0;
        m_bound = bound;
    }
    // The header at pos: from the block, or from a block read at pos.
    // Raises kSeekFailed or kShortRead as the stream calls would.
    RecordHeader header(IStream* stream, uint64_t pos) {
        if (stream != m_stream || pos < m_start || pos - m_start > m_size || m_size - (pos - m_start) < 8)
            _fill(stream, pos);
        return RecordHeader::fromBytes(m_bytes.data() + (pos - m_start));
    }

private:
    void _fill(IStream* stream, uint64_t pos);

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
    // block's reading left it. The readers of the containers inside take the
    // block and the stream from this one without a reference of their own:
    // its owner keeps this reader and the block for as long as they walk.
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
    bool next(bool skipBody) {
        if (!m_stream || (m_flags & kEnded)) return false;
        try {
            if (_next(skipBody)) return true;
            m_flags = kEnded | (m_flags & kBorrowed);
        } catch (ZStreamReader_Except) {
            m_flags = kEnded | kBroken | (m_flags & kBorrowed);
        }
        return false;
    }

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

    // How far a record may run past its container and still be read, cut.
    static constexpr uint64_t kCutAllowance = 0xF00000;
    // kBorrowed: the stream is held by the reader of an enclosing container.
    enum : uint32_t { kLoaded = 1, kEnter = 2, kEnded = 4, kBroken = 8, kBorrowed = 16 };
    IStream* m_stream = nullptr;
    ZRecordBlock* m_block = nullptr;
    RecordHeader m_header;
    uint64_t m_headerPos = UINT64_MAX;
    uint64_t m_bodyStart = 0;
    uint64_t m_end = UINT64_MAX;
    uint32_t m_flags = 0;
};

inline void ZStreamReader::detach() {
    if (m_stream && !(m_flags & kBorrowed)) m_stream->Release();
    m_stream = nullptr;
    m_block = nullptr;
    m_headerPos = UINT64_MAX;
    m_end = UINT64_MAX;
    m_flags = 0;
}

inline void ZStreamReader::openChild(const ZStreamReader& parent) {
    detach();
    if (!parent.m_stream || !(parent.m_flags & kLoaded)) throw kNoStream;
    // Under a block the walk that owns it holds the stream for every level.
    if (parent.m_block) m_stream = parent.m_stream;
    else _hold(parent.m_stream);
    m_block = parent.m_block;
    m_header = parent.m_header;
    m_headerPos = parent.m_headerPos;
    m_bodyStart = m_headerPos + kHeaderSize;
    m_end = parent.recordEnd();
    m_flags = kLoaded | kEnter | (m_block ? kBorrowed : 0u);
}

inline bool ZStreamReader::_next(bool skipBody) {
    if (m_flags & kLoaded) {
        if (!(m_flags & kEnter) && (!m_header.isContainer() || skipBody))
            m_headerPos += kHeaderSize + m_header.length;
        else
            m_headerPos += kHeaderSize;
        m_flags &= ~uint32_t(kEnter);
    } else {
        m_headerPos = tell(m_stream);
    }
    if (m_headerPos <= m_end && m_end - m_headerPos >= kHeaderSize) {
        RecordHeader h;
        if (m_block) {
            h = m_block->header(m_stream, m_headerPos);
        } else {
            seek(m_stream, m_headerPos);
            uint8_t bytes[kHeaderSize];
            read(m_stream, bytes, kHeaderSize);
            h = RecordHeader::fromBytes(bytes);
        }
        const uint64_t left = m_end - m_headerPos - kHeaderSize;
        if (h.length > left) {
            if (h.length - left > kCutAllowance) throw kShortRead;
            h.length = uint32_t(left);
        }
        m_header = h;
        m_flags |= kLoaded;
        return true;
    }
    if (m_headerPos <= m_end) {
        if (!m_block) seek(m_stream, m_end);
        m_flags &= ~uint32_t(kLoaded);
        return false;
    }
    throw kShortRead;
}

}  // namespace ioreader
