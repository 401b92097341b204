/*
 * Reads and writes length-prefixed records on a stream it holds, keeping the current record's
 * payload in one heap buffer that the next read or the destructor frees. Writing packs all the
 * points into a single record and hands it over in one call. Reading rewinds, then steps from
 * record to record until the offset tag turns up or a record can't be read.
 */
#include "tools/ddr_stream_tool.h"

#include <QByteArray>

namespace {

void putU16(QByteArray& out, uint16_t v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void putI32(QByteArray& out, int32_t v) {
    // The shifts work on the unsigned value, so a negative number has a fixed byte pattern: -2
    // goes out as FE FF FF FF.
    const uint32_t u = uint32_t(v);
    for (int shift = 0; shift < 32; shift += 8) out.append(char((u >> shift) & 0xFF));
}

int32_t getI32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

}  // namespace

DDRStreamTool::DDRStreamTool(IZStream* stream) : m_stream(stream) {
    if (m_stream) m_stream->AddRef();
}

DDRStreamTool::~DDRStreamTool() {
    if (m_stream) m_stream->Release();
    m_stream = nullptr;
    _freePayload();
}

void DDRStreamTool::_freePayload() {
    delete[] m_buffer;
    m_buffer = nullptr;
    m_tag = m_length = 0;
}

bool DDRStreamTool::readRecord() {
    _freePayload();
    if (!m_stream) return false;
    uint8_t header[4] = {};
    uint32_t read = 0;
    if (FAILED(m_stream->Read(header, sizeof header, &read)) || read != sizeof header) return false;
    const uint16_t tag = uint16_t(header[0] | header[1] << 8);
    const uint16_t length = uint16_t(header[2] | header[3] << 8);
    if (length == 0) return false;
    m_buffer = new uint8_t[length];
    read = 0;
    // A failed read counts as zero bytes: the record keeps its tag with length 0.
    if (FAILED(m_stream->Read(m_buffer, length, &read))) read = 0;
    m_tag = tag;
    m_length = uint16_t(read < length ? read : length);
    return true;
}

bool DDRStreamTool::writeOffsets(const std::vector<QPoint>& offsets) {
    if (!m_stream || offsets.size() > kMaxOffsets) return false;
    QByteArray bytes;
    putU16(bytes, kOffsetsTag);
    // The limit checked above keeps this inside a u16: 8191 offsets make 65528 bytes.
    putU16(bytes, uint16_t(offsets.size() * 8));
    for (const QPoint& p : offsets) {
        putI32(bytes, p.x());
        putI32(bytes, p.y());
    }
    uint32_t written = 0;
    return SUCCEEDED(m_stream->Write(bytes.constData(), uint32_t(bytes.size()), &written)) &&
           written == uint32_t(bytes.size());
}

std::vector<QPoint> DDRStreamTool::readOffsets() {
    std::vector<QPoint> offsets;
    if (!m_stream || FAILED(m_stream->Seek(0, 0, nullptr))) return offsets;
    while (readRecord()) {
        if (m_tag != kOffsetsTag) continue;
        // Takes whole pairs only: a length of 20 gives the pairs at 0 and 8 and drops the last 4
        // bytes.
        for (uint32_t at = 0; at + 8 <= m_length; at += 8)
            offsets.emplace_back(getI32(m_buffer + at), getI32(m_buffer + at + 4));
        break;
    }
    _freePayload();
    return offsets;
}
