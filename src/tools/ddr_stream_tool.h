// The drag descriptor: a stream of little-endian records (u16 tag, u16
// length, the payload) that a drag of shapes carries. The host's records
// come first; the move tool adds one with each dragged shape's offset from
// the grab point. The bytes of a drop come from outside: every record is
// read within what the stream holds.
#pragma once
#include <QPoint>
#include <cstdint>
#include <vector>

#include "host/drag_drop.h"

class DDRStreamTool {
public:
    static constexpr uint16_t kOffsetsTag = 0xA000;
    // The record's length is a u16 of 8 bytes a shape.
    static constexpr size_t kMaxOffsets = 0xFFFF / 8;

    // Holds the stream.
    explicit DDRStreamTool(IZStream* stream);
    virtual ~DDRStreamTool();
    DDRStreamTool(const DDRStreamTool&) = delete;
    DDRStreamTool& operator=(const DDRStreamTool&) = delete;

    // The next record at the stream's position. False without a whole
    // header or with a length of 0; a short payload shortens the length to
    // what was read.
    bool readRecord();
    uint16_t tag() const { return m_tag; }
    uint16_t length() const { return m_length; }
    const uint8_t* payload() const { return m_buffer; }

    // The offset record at the stream's position; with more offsets than the
    // length can count, none is written (false).
    bool writeOffsets(const std::vector<QPoint>& offsets);
    // The pairs of the first offset record, read from the stream's start;
    // empty when a record before it is bad or it holds less than one pair.
    std::vector<QPoint> readOffsets();

private:
    void _freePayload();

    IZStream* m_stream;  // held
    uint16_t m_tag = 0;
    uint16_t m_length = 0;
    uint8_t* m_buffer = nullptr;  // owned, m_length bytes
};
