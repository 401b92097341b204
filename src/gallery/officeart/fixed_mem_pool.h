// Fixed-size blocks carved from chunks: full chunks, partly used chunks (the
// first is allocated from) and at most one spare empty chunk, so that
// loading drawing after drawing does not give memory back and take it again.
#pragma once
#include <cstddef>
#include <cstdint>

#include "fixed_malloc.h"

class ZFixedMemPool {
public:
    struct Settings {
        uint32_t blocksPerChunk;
        uint32_t blockSize;  // a multiple of 8
        ZFixedMalloc* allocator;
    };

    constexpr explicit ZFixedMemPool(const Settings& settings) : m_settings(settings) {}
    ~ZFixedMemPool();
    ZFixedMemPool(const ZFixedMemPool&) = delete;
    ZFixedMemPool& operator=(const ZFixedMemPool&) = delete;

    // A block, or null when no chunk can be had.
    void* allocate();
    void release(void* block);

    // The bytes of one chunk: its header and the slots, each a back pointer
    // and a block, rounded as the chunk allocator likes.
    size_t chunkBytes() const;
    int fullChunks() const { return _count(m_full); }
    int partChunks() const { return _count(m_part); }
    bool hasSpare() const { return m_spare != nullptr; }

private:
    struct Chunk;
    struct Slot {
        Chunk* chunk;
    };
    struct Chunk {
        uint32_t freeCount;
        Slot* freeHead;
        Chunk* next;
        Chunk* prev;
        ZFixedMemPool* pool;
    };
    static_assert(sizeof(Chunk) == 40, "chunk header");

    Chunk* _newChunk();
    static void _unlink(Chunk*& list, Chunk* chunk);
    static void _pushFront(Chunk*& list, Chunk* chunk);
    static int _count(const Chunk* list);
    size_t _slotBytes() const { return sizeof(Slot) + m_settings.blockSize; }
    static Slot*& _nextFree(Slot* slot) { return *reinterpret_cast<Slot**>(slot + 1); }

    Settings m_settings;
    Chunk* m_full = nullptr;
    Chunk* m_part = nullptr;
    Chunk* m_spare = nullptr;
};
