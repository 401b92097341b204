#include "stream_reader.h"

#include <algorithm>
#include <cstring>

#include "host/storage.h"

namespace ioreader {

namespace {

// How far a record may run past its container and still be read, cut.
constexpr uint64_t kCutAllowance = 0xF00000;

}  // namespace

RecordHeader RecordHeader::fromBytes(const uint8_t b[8]) {
    RecordHeader h;
    h.verInstance = uint16_t(b[0] | b[1] << 8);
    h.type = uint16_t(b[2] | b[3] << 8);
    h.length = uint32_t(b[4]) | uint32_t(b[5]) << 8 | uint32_t(b[6]) << 16 | uint32_t(b[7]) << 24;
    return h;
}

void ZRecordBlock::header(IStream* stream, uint64_t pos, uint8_t out[8]) {
    constexpr uint64_t kSize = ZStreamReader::kHeaderSize;
    if (stream != m_stream || pos < m_start || pos - m_start > m_size || m_size - (pos - m_start) < kSize) {
        const uint64_t want = std::max(kSize, std::min(kBlock, m_bound > pos ? m_bound - pos : 0));
        if (m_bytes.size() < want) m_bytes.resize(size_t(want));
        m_stream = nullptr;
        ZStreamReader::seek(stream, pos);
        uint32_t got = 0;
        if (FAILED(stream->Read(m_bytes.data(), uint32_t(want), &got)) || got < kSize) throw kShortRead;
        m_stream = stream;
        m_start = pos;
        m_size = std::min<uint64_t>(got, want);
    }
    std::memcpy(out, m_bytes.data() + (pos - m_start), kSize);
}

ZStreamReader::~ZStreamReader() { detach(); }

void ZStreamReader::detach() {
    if (m_stream) m_stream->Release();
    m_stream = nullptr;
    m_block = nullptr;
    m_headerPos = UINT64_MAX;
    m_end = UINT64_MAX;
    m_flags = 0;
}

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
    h.length = uint32_t(end - bodyStart);
    _hold(stream);
    m_header = h;
    m_headerPos = at;
    m_bodyStart = bodyStart;
    m_end = end;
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
    attach(stream, bodyStart, end);
    return Top::kAttached;
}

void ZStreamReader::openChild(const ZStreamReader& parent) {
    detach();
    if (!parent.m_stream || !(parent.m_flags & kLoaded)) throw kNoStream;
    _hold(parent.m_stream);
    m_block = parent.m_block;
    m_header = parent.m_header;
    m_headerPos = parent.m_headerPos;
    m_bodyStart = m_headerPos + kHeaderSize;
    m_end = parent.recordEnd();
    m_flags = kLoaded | kEnter;
}

void ZStreamReader::attach(IStream* stream, uint64_t bodyStart, uint64_t end) {
    detach();
    if (!stream) throw kNoStream;
    _hold(stream);
    m_bodyStart = bodyStart;
    m_end = end;
}

bool ZStreamReader::next(bool skipBody) {
    if (!m_stream || (m_flags & kEnded)) return false;
    try {
        if (_next(skipBody)) return true;
        m_flags = kEnded;
    } catch (ZStreamReader_Except) {
        m_flags = kEnded | kBroken;
    }
    return false;
}

bool ZStreamReader::_next(bool skipBody) {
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
        uint8_t bytes[kHeaderSize];
        if (m_block) {
            m_block->header(m_stream, m_headerPos, bytes);
        } else {
            seek(m_stream, m_headerPos);
            read(m_stream, bytes, kHeaderSize);
        }
        RecordHeader h = RecordHeader::fromBytes(bytes);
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

uint64_t ZStreamReader::tell(IStream* stream) {
    ULARGE_INTEGER at{0};
    if (FAILED(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, &at))) throw kSeekFailed;
    return at.QuadPart;
}

void ZStreamReader::seek(IStream* stream, uint64_t pos) {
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
