/*
 * Reads a picture store record into a list of BlipEntry objects. Parse attaches a reader to the
 * store's header and steps through its child records, and _readEntry takes each one apart in file
 * order: fixed part, optional name, then the remaining bytes as the picture. An entry joins the
 * list only once it has been read completely, so an exception, which Parse turns into kFail,
 * leaves the earlier entries in place.
 */
#include "bstore_parse_ex.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "host/global_memory.h"

#include "result_codes.h"

using ioreader::ZStreamReader;

namespace {

constexpr uint16_t kBStoreContainer = 0xF001;
constexpr uint16_t kBlipEntryRecord = 0xF007;

// A global block until a stream owns it.
class HeldBlock {
public:
    explicit HeldBlock(HGLOBAL block) : m_block(block) {}
    ~HeldBlock() {
        // An exception between lock() and unlock() arrives here with the block still locked, so it
        // is unlocked before it is freed.
        if (m_locked) _XGblUnlock(m_block);
        if (m_block) _XGblFree(m_block);
    }
    HeldBlock(const HeldBlock&) = delete;
    HeldBlock& operator=(const HeldBlock&) = delete;
    void* lock() {
        m_locked = true;
        return _XGblLock(m_block);
    }
    void unlock() {
        m_locked = false;
        _XGblUnlock(m_block);
    }
    HGLOBAL handOver() { return std::exchange(m_block, nullptr); }
    HGLOBAL get() const { return m_block; }

private:
    HGLOBAL m_block;
    bool m_locked = false;
};

}  // namespace

HRESULT ZBStoreParseEx::Parse(IStream* stream, uint64_t limit) {
    // The old entries go before any check, so even a null stream leaves an empty list.
    clear();
    if (!stream) return officeart::kWrongRecordType;
    try {
        ZStreamReader reader;
        if (reader.attachTop(stream, limit, kBStoreContainer) != ZStreamReader::Top::kAttached)
            return officeart::kWrongRecordType;
        while (reader.next(true)) {
            if (reader.header().type != kBlipEntryRecord) return officeart::kWrongRecordType;
            _readEntry(reader);
        }
        return status::S_OK_;
    } catch (...) {
        return status::kFail;
    }
}

void ZBStoreParseEx::_readEntry(ZStreamReader& reader) {
    IStream* stream = reader.stream();
    const uint64_t end = reader.recordEnd();
    uint64_t pos = reader.headerPos() + ZStreamReader::kHeaderSize;  // next() left the stream here
    auto entry = std::make_unique<BlipEntry>();
    ZStreamReader::need(pos, BlipEntry::kFixedSize, end);
    ZStreamReader::read(stream, entry->fbse, BlipEntry::kFixedSize);
    pos += BlipEntry::kFixedSize;
    entry->pictureType = reader.header().instance();

    const uint32_t nameLength = entry->fbse[BlipEntry::kNameLengthOffset];
    if (nameLength) {
        // The length is one byte counting 16-bit characters, so a name takes at most 510 bytes; a
        // length of 5 takes 10.
        ZStreamReader::need(pos, 2 * nameLength, end);
        entry->name = SysAllocStringLen(nullptr, nameLength);
        if (!entry->name) throw std::bad_alloc();
        std::memset(entry->name, 0, 2 * nameLength);
        ZStreamReader::read(stream, entry->name, 2 * nameLength);
        pos += 2 * nameLength;
    }

    // What is left of the entry's own record is the picture.
    const int64_t dataSize = int64_t(end) - int64_t(pos);
    // A record body of 100 bytes with a 5-character name leaves 100 - 36 - 10 = 54 picture bytes.
    // With nothing left, data stays null.
    if (dataSize > 0) {
        HeldBlock block(_XGblAlloc(gmem::kMoveable | gmem::kZeroInit, size_t(dataSize)));
        // A failed allocation costs only this picture's bytes and the entry is still kept, whereas
        // a failed lock ends the parse.
        if (block.get()) {
            void* bytes = block.lock();
            if (!bytes) throw std::bad_alloc();
            ZStreamReader::read(stream, bytes, uint32_t(dataSize));
            block.unlock();
            IStream* data = nullptr;
            if (SUCCEEDED(_XCreateStreamOnHGBL(block.get(), 1, &data)) && data) {
                // The stream now owns the block, so the holder must let go or the block would be
                // freed twice.
                block.handOver();
                entry->data = data;
            }
        }
    }
    m_entries.push_back(std::move(entry));
}

HRESULT ZBStoreParseEx::GetEntry(int index, BlipEntry** out) const {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (index < 0 || index >= count()) return status::kInvalidArg;
    *out = m_entries[size_t(index)].get();
    return status::S_OK_;
}
