// Global memory blocks and the streams over them.
#include "global_block.h"

#include <cstring>
#include <new>
#include <unordered_set>

#include "../src/host/global_memory.h"
#include "../src/host/storage.h"
#include "memory_stream.h"
#include "storage_services.h"

namespace hostsim {

namespace {

// Live blocks, so that a freed or made-up handle is refused rather than read.
std::unordered_set<const void*>& liveBlocks() {
    // Created on first use and shared by the whole process; make adds to it and the destructor
    // removes.
    static std::unordered_set<const void*> blocks;
    return blocks;
}

}  // namespace

GlobalBlock* GlobalBlock::make(size_t size, bool zero) {
    // A block of size 0 still gets one byte, so its data pointer is not null while size() stays 0.
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[size ? size : 1]);
    if (!data) return nullptr;
    if (zero) std::memset(data.get(), 0, size);
    auto* block = new (std::nothrow) GlobalBlock(std::move(data), size);
    if (block) liveBlocks().insert(block);
    return block;
}

GlobalBlock* GlobalBlock::fromHandle(void* handle) {
    // The handle is only compared as an address here; the cast and any read come after it is known
    // to be live.
    if (!handle || !liveBlocks().count(handle)) return nullptr;
    return static_cast<GlobalBlock*>(handle);
}

GlobalBlock::GlobalBlock(std::unique_ptr<uint8_t[]> data, size_t size) : m_data(std::move(data)), m_size(size) {
    ++StorageServices::instance().openBlocks;
}

GlobalBlock::~GlobalBlock() {
    liveBlocks().erase(this);
    --StorageServices::instance().openBlocks;
}

}  // namespace hostsim

using hostsim::GlobalBlock;

HGLOBAL _XGblAlloc(uint32_t flags, size_t size) {
    if (hostsim::StorageServices::instance().shouldFail(QStringLiteral("GblAlloc"))) return nullptr;
    return GlobalBlock::make(size, flags & gmem::kZeroInit);
}

void* _XGblLock(HGLOBAL handle) {
    GlobalBlock* block = GlobalBlock::fromHandle(handle);
    if (!block) return nullptr;
    ++block->locks;
    return block->data();
}

bool _XGblUnlock(HGLOBAL handle) {
    // True means the block is still locked: after two locks, the first unlock returns true and the
    // second false. A further unlock also returns false and leaves the count at 0.
    GlobalBlock* block = GlobalBlock::fromHandle(handle);
    if (!block || block->locks == 0) return false;
    return --block->locks > 0;
}

// Null means the block was freed. A locked block or an unknown handle is left alone and handed
// back to the caller.
HGLOBAL _XGblFree(HGLOBAL handle) {
    GlobalBlock* block = GlobalBlock::fromHandle(handle);
    if (!block) return handle;
    if (block->locks > 0) return handle;
    delete block;
    return nullptr;
}

HRESULT _XCreateStreamOnHGBL(HGLOBAL handle, int deleteOnRelease, IStream** out) {
    if (!out) return status::kInvalidArg;
    *out = nullptr;
    GlobalBlock* block = GlobalBlock::fromHandle(handle);
    if (!block) return status::kInvalidArg;
    // Stays empty without deleteOnRelease; the block is then still the caller's to free, and must
    // outlive the stream that reads its bytes.
    std::shared_ptr<const void> keep;
    if (deleteOnRelease) {
        keep = std::shared_ptr<const void>(block, [](const void* b) {
            // The block may already have been freed through _XGblFree, so the handle is looked up
            // again to avoid a second delete.
            if (GlobalBlock* live = GlobalBlock::fromHandle(const_cast<void*>(b))) {
                live->locks = 0;
                delete live;
            }
        });
    }
    *out = new hostsim::MemoryStream(std::move(keep), block->data(), block->size(), QString());
    return status::S_OK_;
}
