/*
 * Collects an object's bytes in two growing buffers and joins them into one block at the end.
 * Numbers, raw bytes and interned strings go to the counted stream at a movable position, while
 * main data is only appended to its own buffer. takeSerializedBytes fills in the string count and
 * copies both out, but leaves the writer as it was, so reset must come before the next object.
 */
#include "tools/bin_writer.h"

#include <cstdlib>
#include <cstring>

namespace binary_rw {

namespace {

void storeLE(uint8_t* at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = uint8_t(value >> (8 * i));
}

}  // namespace

BinWriter::BinWriter() {
    _reserve(m_data, m_capacity, kInitialCapacity);
    _reserve(m_main, m_mainCapacity, kInitialCapacity);
    // The two bytes skipped here stay unset until takeSerializedBytes writes the count. If an
    // allocation above failed, its capacity is still 0 and the next write tries again through
    // _grow.
    m_position = kCountBytes;
}

BinWriter::~BinWriter() {
    reset();
    std::free(m_data);
    std::free(m_main);
}

bool BinWriter::_reserve(uint8_t*& data, uint32_t& capacity, uint32_t newCapacity) {
    if (newCapacity <= capacity) return true;
    auto* grown = static_cast<uint8_t*>(std::malloc(newCapacity));
    if (!grown) return false;
    // Copies the full old capacity, not just up to the position, since setPosition may have moved
    // back over bytes still wanted.
    if (data) std::memcpy(grown, data, capacity);
    std::free(data);
    data = grown;
    capacity = newCapacity;
    return true;
}

bool BinWriter::_grow(uint8_t*& data, uint32_t& capacity, uint32_t position, uint32_t size) {
    // Summed in 64 bits so it can't wrap. An exact fit also grows: position 32766 plus 2 reaches
    // 32768, and the capacity becomes 65536.
    const uint64_t needed = uint64_t(position) + size;
    if (needed < capacity) return true;
    uint64_t next = capacity ? uint64_t(capacity) * 2 : kInitialCapacity;
    while (next <= needed) next *= 2;
    if (next > UINT32_MAX) return false;
    return _reserve(data, capacity, uint32_t(next));
}

bool BinWriter::reserve(uint32_t capacity) { return _reserve(m_data, m_capacity, capacity); }

void BinWriter::setPosition(uint32_t position) { m_position = position < m_capacity ? position : m_capacity; }

bool BinWriter::writeBytes(const void* data, uint32_t size) {
    if (size && !data) return false;
    if (!_grow(m_data, m_capacity, m_position, size)) return false;
    if (size) std::memcpy(m_data + m_position, data, size);
    m_position += size;
    return true;
}

bool BinWriter::writeUInt16(uint16_t value) {
    if (!_grow(m_data, m_capacity, m_position, 2)) return false;
    storeLE(m_data + m_position, value, 2);
    m_position += 2;
    return true;
}

bool BinWriter::writeUInt32(uint32_t value) {
    if (!_grow(m_data, m_capacity, m_position, 4)) return false;
    storeLE(m_data + m_position, value, 4);
    m_position += 4;
    return true;
}

bool BinWriter::writeMainData(const void* data, uint32_t size) {
    if (size && !data) return false;
    if (!_grow(m_main, m_mainCapacity, m_mainLength, size)) return false;
    if (size) std::memcpy(m_main + m_mainLength, data, size);
    m_mainLength += size;
    return true;
}

uint32_t BinWriter::internString(const QString& text) {
    const auto found = m_interned.constFind(text);
    if (found != m_interned.constEnd()) return found.value();
    const auto index = uint32_t(m_interned.size());
    const auto units = uint32_t(text.size());
    // Room for the length and all units is made at once ("ab" takes 4 + 4 bytes), so the writes
    // below can't fail halfway and leave a partial string.
    if (!_grow(m_data, m_capacity, m_position, 4 + 2 * units)) return UINT32_MAX;
    writeUInt32(units);
    for (const QChar c : text) writeUInt16(c.unicode());
    m_interned.insert(text, index);
    return index;
}

void BinWriter::addBlock(const StreamHolder& block) { m_blocks.push_back(block); }

void BinWriter::reset() {
    m_mainLength = 0;
    std::deque<StreamHolder> blocks;
    blocks.swap(m_blocks);
    for (StreamHolder& b : blocks)
        if (b.owns) std::free(b.data);
    m_interned.clear();
    m_position = kCountBytes;
}

bool BinWriter::takeSerializedBytes(StreamHolder& out) {
    // The output ends at the current position, so after writing at an earlier place the caller
    // must move back to the end first.
    const uint32_t end = m_position;
    m_position = 0;
    const bool counted = writeUInt16(uint16_t(m_interned.size()));
    m_position = end;
    if (!counted) return false;
    const uint64_t total = uint64_t(end) + m_mainLength;
    if (total > UINT32_MAX) return false;
    auto* bytes = static_cast<uint8_t*>(std::malloc(size_t(total)));
    if (!bytes) return false;
    std::memcpy(bytes, m_data, end);
    if (m_mainLength) std::memcpy(bytes + end, m_main, m_mainLength);
    // Freed only after the new block is filled, which keeps out intact on each failure above.
    if (out.owns) std::free(out.data);
    out = StreamHolder{bytes, uint32_t(total), 1};
    return true;
}

}  // namespace binary_rw
