/*
 * Hands out equal-sized blocks from chunks obtained through the allocator. A chunk sits on the
 * part list while it has both used and free slots and on the full list when none is free; once
 * empty, it is kept as the single spare or given back. Each slot records its chunk, so release
 * finds it without a search.
 */
#include "fixed_mem_pool.h"

#include <initializer_list>

ZFixedMemPool::~ZFixedMemPool() {
    // Chunks are freed whether or not their blocks were released, so no block may be used after
    // the pool is gone.
    for (Chunk* list : {m_full, m_part}) {
        while (list) {
            Chunk* next = list->next;
            m_settings.allocator->free(list);
            list = next;
        }
    }
    if (m_spare) m_settings.allocator->free(m_spare);
    m_full = m_part = m_spare = nullptr;
}

size_t ZFixedMemPool::chunkBytes() const {
    // Rounds the slots' bytes plus 40 up to a multiple of 128: 1000 bytes of slots give 1152.
    return (_slotBytes() * m_settings.blocksPerChunk + 167) / 128 * 128;
}

ZFixedMemPool::Chunk* ZFixedMemPool::_newChunk() {
    auto* chunk = static_cast<Chunk*>(m_settings.allocator->allocate(chunkBytes()));
    if (!chunk) return nullptr;
    chunk->freeCount = m_settings.blocksPerChunk;
    chunk->next = chunk->prev = nullptr;
    chunk->pool = this;
    // Threaded first slot first.
    auto* first = reinterpret_cast<uint8_t*>(chunk + 1);
    Slot* previous = nullptr;
    for (uint32_t i = m_settings.blocksPerChunk; i-- > 0;) {
        auto* slot = reinterpret_cast<Slot*>(first + i * _slotBytes());
        slot->chunk = chunk;
        _nextFree(slot) = previous;
        previous = slot;
    }
    chunk->freeHead = previous;
    return chunk;
}

void* ZFixedMemPool::allocate() {
    Chunk* chunk = m_part;
    if (!chunk) {
        chunk = m_spare ? m_spare : _newChunk();
        if (!chunk) return nullptr;
        m_spare = nullptr;
        _pushFront(m_part, chunk);
    }
    // freeHead is not null here, because a chunk leaves m_part as soon as its last free slot is
    // taken.
    Slot* slot = chunk->freeHead;
    chunk->freeHead = _nextFree(slot);
    --chunk->freeCount;
    if (chunk->freeCount == 0) {
        _unlink(m_part, chunk);
        _pushFront(m_full, chunk);
    }
    // The block starts right after its Slot header; release steps back by the same amount.
    return slot + 1;
}

void ZFixedMemPool::release(void* block) {
    if (!block) return;
    Slot* slot = static_cast<Slot*>(block) - 1;
    Chunk* chunk = slot->chunk;
    _nextFree(slot) = chunk->freeHead;
    chunk->freeHead = slot;
    ++chunk->freeCount;
    // With 4 blocks per chunk, a count of 4 means the chunk is now empty, and 1 means it was full
    // until now and has to move back to the part list.
    if (chunk->freeCount == m_settings.blocksPerChunk) {
        // A chunk of one block goes straight from full to empty.
        _unlink(m_settings.blocksPerChunk == 1 ? m_full : m_part, chunk);
        if (!m_spare)
            m_spare = chunk;
        else
            m_settings.allocator->free(chunk);
    } else if (chunk->freeCount == 1) {
        _unlink(m_full, chunk);
        _pushFront(m_part, chunk);
    }
}

// list must be the one the chunk is on: when the chunk is its head, that pointer has to move on to
// the next.
void ZFixedMemPool::_unlink(Chunk*& list, Chunk* chunk) {
    if (chunk->prev)
        chunk->prev->next = chunk->next;
    else if (list == chunk)
        list = chunk->next;
    if (chunk->next) chunk->next->prev = chunk->prev;
    chunk->next = chunk->prev = nullptr;
}

void ZFixedMemPool::_pushFront(Chunk*& list, Chunk* chunk) {
    chunk->prev = nullptr;
    chunk->next = list;
    if (list) list->prev = chunk;
    list = chunk;
}

int ZFixedMemPool::_count(const Chunk* list) {
    int n = 0;
    for (; list; list = list->next) ++n;
    return n;
}
