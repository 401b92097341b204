/*
 * Starts readers on a container, fills the read-ahead block of headers, and wraps the stream calls
 * so that failures become ZStreamReader_Except values. After open() the container's own record is
 * the current one, whereas attach() sets none and the first next() loads whatever is at the
 * stream's position.
 */
#include "stream_reader.h"

#include <algorithm>
#include <cstring>

#include "host/storage.h"

namespace ioreader {

void ZRecordBlock::_fill(IStream* stream, uint64_t pos) {
    constexpr uint64_t kSize = ZStreamReader::kHeaderSize;
    // At most 16384 bytes and at least one header: with m_bound 100, pos 40 asks for 60 bytes and
    // pos 98 for 8.
    const uint64_t want = std::max(kSize, std::min(kBlock, m_bound > pos ? m_bound - pos : 0));
    if (m_bytes.size() < want) m_bytes.resize(size_t(want));
    // Marks the block as empty until the read succeeds, so after a throw the next header() fills
    // it again.
    m_stream = nullptr;
    ZStreamReader::seek(stream, pos);
    uint32_t got = 0;
    if (FAILED(stream->Read(m_bytes.data(), uint32_t(want), &got)) || got < kSize) throw kShortRead;
    m_stream = stream;
    m_start = pos;
    m_size = std::min<uint64_t>(got, want);
}

ZStreamReader::~ZStreamReader() { detach(); }

// Does not release a stream held before, so detach() has to come first.
void ZStreamReader::_hold(IStream* stream) {
    stream->AddRef();
    m_stream = stream;
}

void ZStreamReader::open(IStream* stream, uint64_t limit) {
    detach();
    if (!stream) throw kNoStream;
    const uint64_t at = tell(stream);
    uint8_t bytes[kHeaderSize];
    read(stream, bytes, kHeaderSize);
    RecordHeader h = RecordHeader::fromBytes(bytes);
    const uint64_t bodyStart = at + kHeaderSize;
    const uint64_t bound = std::min(limit, size(stream));
    if (bodyStart > bound) throw kShortRead;
    const uint64_t end = std::min(bodyStart + h.length, bound);
    // The length is cut along with the end: a header at 0 with length 100 and bound 50 gives end
    // 50 and length 42.
    h.length = uint32_t(end - bodyStart);
    // Comes after the last call that can throw, so a failed open() leaves the reader detached.
    _hold(stream);
    m_header = h;
    m_headerPos = at;
    m_bodyStart = bodyStart;
    m_end = end;
    // With kEnter the first next() moves just past the header, even if the record is no container.
    m_flags = kLoaded | kEnter;
}

ZStreamReader::Top ZStreamReader::attachTop(IStream* stream, uint64_t limit, uint16_t type) {
    detach();
    const uint64_t at = tell(stream);
    uint8_t bytes[kHeaderSize];
    uint32_t got = 0;
    if (FAILED(stream->Read(bytes, sizeof bytes, &got)) || got != sizeof bytes) return Top::kNoHeader;
    const RecordHeader h = RecordHeader::fromBytes(bytes);
    if (h.type != type) return Top::kOtherType;
    const uint64_t bodyStart = at + kHeaderSize;
    const uint64_t end = std::min({bodyStart + h.length, limit, size(stream)});
    if (end < bodyStart) throw kShortRead;
    // The header read left the stream at bodyStart, where the first next() will look for a record.
    attach(stream, bodyStart, end);
    return Top::kAttached;
}

void ZStreamReader::attach(IStream* stream, uint64_t bodyStart, uint64_t end) {
    detach();
    if (!stream) throw kNoStream;
    _hold(stream);
    m_bodyStart = bodyStart;
    m_end = end;
}

uint64_t ZStreamReader::tell(IStream* stream) {
    ULARGE_INTEGER at{0};
    if (FAILED(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, &at))) throw kSeekFailed;
    return at.QuadPart;
}

void ZStreamReader::seek(IStream* stream, uint64_t pos) {
    // Seek takes a signed offset, in which a larger position would turn negative.
    if (pos > uint64_t(INT64_MAX)) throw kSeekFailed;
    LARGE_INTEGER move;
    move.QuadPart = int64_t(pos);
    if (FAILED(stream->Seek(move, STREAM_SEEK_SET, nullptr))) throw kSeekFailed;
}

void ZStreamReader::read(IStream* stream, void* buffer, uint32_t size) {
    uint32_t got = 0;
    if (FAILED(stream->Read(buffer, size, &got)) || got != size) throw kShortRead;
}

uint64_t ZStreamReader::size(IStream* stream) {
    STATSTG s;
    if (FAILED(stream->Stat(&s, STATFLAG_NONAME))) throw kSeekFailed;
    return s.cbSize.QuadPart;
}

}  // namespace ioreader
