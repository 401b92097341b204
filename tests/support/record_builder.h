// Writes drawing-record bytes for tests: headers, atoms, containers around
// built children, property entries and little-endian values.
#pragma once
#include <QByteArray>
#include <cstdint>
#include <cstring>

#include "host/global_memory.h"
#include "host/istream.h"

namespace support {

class RecordBuilder {
public:
    RecordBuilder& u8(uint8_t v) {
        m_bytes.append(char(v));
        return *this;
    }
    RecordBuilder& u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
    RecordBuilder& u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
    RecordBuilder& bytes(const QByteArray& b) {
        m_bytes.append(b);
        return *this;
    }
    // A header as given, whatever follows it.
    RecordBuilder& header(uint16_t version, uint16_t instance, uint16_t type, uint32_t length) {
        return u16(uint16_t((instance << 4) | (version & 0xF))).u16(type).u32(length);
    }
    RecordBuilder& atom(uint16_t type, const QByteArray& body, uint16_t instance = 0) {
        return header(0, instance, type, uint32_t(body.size())).bytes(body);
    }
    RecordBuilder& container(uint16_t type, const RecordBuilder& children, uint16_t instance = 0) {
        return header(0xF, instance, type, uint32_t(children.size())).bytes(children.data());
    }
    // A property table entry: id with its fBid and fComplex bits, and op.
    RecordBuilder& property(uint16_t opid, uint32_t op) { return u16(opid).u32(op); }

    const QByteArray& data() const { return m_bytes; }
    int size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

// A read stream over a copy of the bytes, in the host's global memory, one
// reference; the stream frees the block.
inline IStream* memoryStream(const QByteArray& bytes) {
    HGLOBAL block = _XGblAlloc(gmem::kMoveable, size_t(bytes.size()));
    if (!block) return nullptr;
    if (!bytes.isEmpty()) std::memcpy(_XGblLock(block), bytes.constData(), size_t(bytes.size()));
    _XGblUnlock(block);
    IStream* stream = nullptr;
    if (FAILED(_XCreateStreamOnHGBL(block, 1, &stream))) _XGblFree(block);
    return stream;
}

inline uint64_t positionOf(IStream* stream) {
    ULARGE_INTEGER at{0};
    stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, &at);
    return at.QuadPart;
}

}  // namespace support
