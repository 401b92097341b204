// The byte writer host objects serialise themselves into for the incremental
// backup. Output: the counted stream (its first two bytes the number of
// interned strings, little-endian) followed by the main data.
#pragma once
#include <QHash>
#include <QString>
#include <cstdint>
#include <deque>

#include "host/inc_backup.h"

namespace binary_rw {

class BinWriter final : public IBinWriter {
public:
    using StreamHolder = binary_rw::StreamHolder;
    static constexpr uint32_t kInitialCapacity = 32768;
    // Kept at the head of the counted stream for the entry count.
    static constexpr uint32_t kCountBytes = 2;

    // Both buffers of kInitialCapacity bytes; the counted stream's position at 2.
    BinWriter();
    BinWriter(const BinWriter&) = delete;
    BinWriter& operator=(const BinWriter&) = delete;
    ~BinWriter() override;

    // IBinWriter. Each write grows its buffer first when needed and answers
    // false only when the buffer cannot grow.
    bool writeUInt16(uint16_t value) override;
    bool writeUInt32(uint32_t value) override;
    bool writeBytes(const void* data, uint32_t size) override;
    bool writeMainData(const void* data, uint32_t size) override;
    uint32_t internString(const QString& text) override;
    void addBlock(const StreamHolder& block) override;

    // Grows the counted stream's buffer to the capacity, keeping its bytes;
    // never shrinks. False when the memory cannot be had.
    bool reserve(uint32_t capacity);
    // Empties the writer for the next object; the buffers keep their capacity.
    void reset();
    // The output in one malloc'd block that out owns (out's old owned bytes
    // are freed first); false, out unchanged, when it cannot be allocated.
    bool takeSerializedBytes(StreamHolder& out);

    uint32_t capacity() const { return m_capacity; }
    uint32_t position() const { return m_position; }
    // For writing at a place already written (the count at 0); within 0..capacity.
    void setPosition(uint32_t position);
    const uint8_t* data() const { return m_data; }
    uint32_t mainDataLength() const { return m_mainLength; }
    uint32_t mainDataCapacity() const { return m_mainCapacity; }
    int internedCount() const { return m_interned.size(); }
    size_t blockCount() const { return m_blocks.size(); }

private:
    // Room for size more bytes at the position: capacity doubled (32,768 from
    // 0) until it exceeds position + size when position + size reaches it.
    static bool _grow(uint8_t*& data, uint32_t& capacity, uint32_t position, uint32_t size);
    static bool _reserve(uint8_t*& data, uint32_t& capacity, uint32_t newCapacity);

    uint8_t* m_data = nullptr;  // the counted stream
    uint32_t m_capacity = 0;
    uint32_t m_position = 0;
    std::deque<StreamHolder> m_blocks;
    QHash<QString, uint32_t> m_interned;
    uint8_t* m_main = nullptr;
    uint32_t m_mainCapacity = 0;
    uint32_t m_mainLength = 0;
};

}  // namespace binary_rw
