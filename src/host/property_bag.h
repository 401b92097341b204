// Property bags: reference-counted, copy-on-write sparse maps from 32-bit
// property ids to 64-bit value values. Bags cross between the host and the
// library, so every layout here is binding: block headers, slot sizes, masks,
// keys and the counted blocks of strings and buffers.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "com.h"

namespace vux {
class AbsObject;
class ZPropertyBag;

// What visits a bag: its begin and end frame the definition's visit callback,
// which calls the visitor as the definition's owner designed it.
struct IZPropertyBagVisitor {
    virtual void begin(AbsObject* object) = 0;
    virtual void end(AbsObject* object) = 0;

protected:
    ~IZPropertyBagVisitor() = default;
};
// The bag is held for the call; the answer is the visit's.
using ZPropertyVisitCallback = int32_t (*)(ZPropertyBag* bag, IZPropertyBagVisitor* visitor);

// Every block of a bag (its body, its chunks, the counted blocks it is handed)
// comes from the host's allocator; the bytes given to free are those allocated.
// Exhaustion throws std::bad_alloc as operator new does.
enum class PropertyBlockKind : uint32_t { kBody, kChunk, kCounted };
void* allocPropertyBlock(size_t bytes, PropertyBlockKind kind);
void freePropertyBlock(void* block, size_t bytes, PropertyBlockKind kind);

// A definition is owned by whoever made it and outlives its bags.
#pragma pack(push, 4)
struct ZPropertyDefinitionEntry {
    uint32_t id;  // the value kind in the top 4 bits
    int64_t defaultValue;
};
struct ZPropertyDefinition {
    uint32_t count;
    const ZPropertyDefinitionEntry* entries;
    ZPropertyVisitCallback visit;  // optional
};
#pragma pack(pop)
static_assert(sizeof(ZPropertyDefinitionEntry) == 12, "definition entries are 12 bytes");
static_assert(offsetof(ZPropertyDefinitionEntry, defaultValue) == 4, "the default follows the id");
static_assert(sizeof(ZPropertyDefinition) == 20 && offsetof(ZPropertyDefinition, entries) == 4 &&
                  offsetof(ZPropertyDefinition, visit) == 12,
              "definitions are packed to 4 bytes");

// What a bag's parent link (id 0xA0000000) answers to: the parent bag.
struct IZPropertyBagSource : IUnknown {
    // The bag, with a reference for the caller.
    virtual HRESULT GetPropertyBag(ZPropertyBag** out) = 0;
};
}  // namespace vux

namespace iids {
constexpr GUID IZPropertyBagSource = GUID::parse("{6A1F3C52-94D7-4E0B-8C3A-2B7D915E4F60}");
}  // namespace iids

namespace vux {

class AbsObject : public IUnknown {
public:
    virtual uint64_t identityKey() const { return uint64_t(reinterpret_cast<uintptr_t>(this)) & 0xFFFFFFFFFFFFull; }
    virtual bool isPropertyBag() const { return false; }
    // -1: nothing of a plain object is visited.
    virtual int32_t visit(IZPropertyBagVisitor* visitor) { return (void)visitor, -1; }
};

class ZPropertyBag final : public AbsObject {
public:
    static constexpr uint32_t kParentId = 0xA0000000u;
    static constexpr uint32_t kIndexMask = 0x0FFFFFFFu;
    // Keys are the low id byte and 255 marks a free key, so the small form
    // only serves definitions whose indices all fit below it.
    static constexpr uint32_t kSmallFormLimit = 254;
    static constexpr uint8_t kFreeKey = 255;
    static constexpr int kSmallSlots = 16;

    // A bag with one reference: small form over at most kSmallFormLimit
    // indices, chunked above.
    static HRESULT create(const ZPropertyDefinition* definition, ZPropertyBag** out) {
        if (!out) return status::kPointer;
        *out = nullptr;
        if (!definition || definition->count > kIndexMask + 1u || (definition->count && !definition->entries))
            return status::kInvalidArg;
        const uint32_t size = _bodySize(definition->count);
        void* block = _newBlock(size, PropertyBlockKind::kBody);
        *out = new (static_cast<char*>(block) + sizeof(BlockHeader))
            ZPropertyBag(definition, definition->count <= kSmallFormLimit);
        return status::S_OK_;
    }

    HRESULT QueryInterface(const GUID&, void** out) override {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    uint32_t AddRef() override { return uint32_t(_header()->count.fetch_add(1) + 1); }
    uint32_t Release() override {
        BlockHeader* h = _header();
        const int32_t left = h->count.fetch_sub(1) - 1;
        if (left == 0) {
            const size_t bytes = size_t(h->size) + sizeof(BlockHeader);
            this->~ZPropertyBag();
            freePropertyBlock(h, bytes, PropertyBlockKind::kBody);
        }
        return uint32_t(left);
    }
    bool isPropertyBag() const override { return true; }
    // The definition's callback, framed by the visitor's begin and end; -1
    // without a callback or a visitor. The bag stays alive through the call
    // whatever the callback lets go.
    int32_t visit(IZPropertyBagVisitor* visitor) override {
        const ZPropertyVisitCallback callback = m_definition ? m_definition->visit : nullptr;
        if (!callback || !visitor) return -1;
        AddRef();
        visitor->begin(this);
        const int32_t answer = callback(this, visitor);
        visitor->end(this);
        Release();
        return answer;
    }

    const ZPropertyDefinition* definition() const { return m_definition; }

    // The slot of id in this bag alone, or null.
    static const int64_t* findValue(const ZPropertyBag* bag, uint32_t id) {
        return bag ? const_cast<ZPropertyBag*>(bag)->_slotOf(id) : nullptr;
    }

    // The value of id from the bag, else from its parents, else the
    // definition's default (isDefault 1).
    static int64_t getValue(const ZPropertyBag* bag, uint32_t id, int* isDefault = nullptr) {
        // An index past the bag's own definition is asked of no table, parents' included.
        if (!bag || (id & kIndexMask) >= bag->_count()) {
            if (isDefault) *isDefault = 1;
            return 0;
        }
        if (const int64_t* own = findValue(bag, id)) {
            if (isDefault) *isDefault = 0;
            return *own;
        }
        // Every parent stays held until the walk ends, so a chain that comes
        // back to a bag already seen is recognised and ends there.
        std::vector<ZPropertyBag*> held;
        const int64_t* found = nullptr;
        for (const ZPropertyBag* current = bag; current && !found;) {
            ZPropertyBag* parent = _parentOf(current);
            if (!parent) break;
            if (parent == bag || std::find(held.begin(), held.end(), parent) != held.end()) {
                parent->Release();
                break;
            }
            held.push_back(parent);
            found = findValue(parent, id);
            current = parent;
        }
        const int64_t value = found ? *found : 0;
        for (ZPropertyBag* p : held) p->Release();
        if (found) {
            if (isDefault) *isDefault = 0;
            return value;
        }
        if (isDefault) *isDefault = 1;
        return bag ? bag->_defaultOf(id & kIndexMask) : 0;
    }

    // 0, or 0x80070057 for a kind the bag does not store, an index past the
    // definition, or a kind that would be held otherwise than its
    // definition's (the bag releases its values by the definition's kinds).
    static HRESULT setValue(ZPropertyBag* bag, uint32_t id, int64_t value) {
        if (!bag) return status::kInvalidArg;
        const uint32_t index = id & kIndexMask;
        if (index >= bag->_count()) return status::kInvalidArg;
        const Holding holding = _holdingOf(id >> 28);
        if (holding == Holding::kRefused || holding != bag->_holdingAt(index)) return status::kInvalidArg;
        if (bag->m_small) {
            _retain(holding, value);
            if (bag->_setSmall(id, holding, value)) return status::S_OK_;
            _releaseValue(holding, value);  // not stored
            bag->_toChunked();
        }
        // The chunk is made before the value is held: running out of memory
        // there leaves the bag and the value as they were.
        Chunk* c = bag->_writableChunk(index >> 3);
        _retain(holding, value);
        const uint32_t b = index & 7;
        const bool present = (c->mask >> b) & 1u;
        const int64_t old = c->values[b];
        c->values[b] = value;
        c->mask = (c->mask | (1u << b) | (1u << (16 + b))) & ~(1u << (8 + b));
        if (present) _releaseValue(holding, old);
        return status::S_OK_;
    }

    static void removeValue(ZPropertyBag* bag, uint32_t id) {
        if (!bag) return;
        const uint32_t index = id & kIndexMask;
        if (index >= bag->_count()) return;
        const Holding holding = bag->_holdingAt(index);
        if (bag->m_small) {
            Small& s = bag->m_smallForm;
            for (int i = 0; i < kSmallSlots; ++i) {
                if (s.keys[i] != uint8_t(id)) continue;
                if ((s.mask >> i) & 1u) {
                    _dropSlot(holding, s.values[i]);
                    s.mask = uint16_t(s.mask & ~(1u << i));
                }
                s.keys[i] = kFreeKey;
                return;
            }
            return;
        }
        if (!bag->_chunks()[index >> 3]) return;
        Chunk* c = bag->_writableChunk(index >> 3);
        const uint32_t b = index & 7;
        if ((c->mask >> b) & 1u) _dropSlot(holding, c->values[b]);
        c->mask = (c->mask & ~((1u << b) | (1u << (8 + b)))) | (1u << (16 + b));
    }

    // Makes the handle's bag its own before a change: a shared bag is copied
    // (sharing its chunks) and the handle moves to the copy.
    static void detach(ZPropertyBag*& handle) {
        if (!handle || handle->_header()->count.load() == 1) return;
        const uint32_t size = handle->_header()->size;
        void* block = _newBlock(size, PropertyBlockKind::kBody);
        ZPropertyBag* copy = new (static_cast<char*>(block) + sizeof(BlockHeader)) ZPropertyBag(*handle);
        // Copied before letting go: the other holder may drop the original.
        ZPropertyBag* old = handle;
        handle = copy;
        old->Release();
    }

    // Counted blocks (kinds 0x0 and 0xF): a 32-bit count, the 32-bit byte
    // length of the data, the data and a 16-bit 0; handles point at the data.
    static void* newCounted(const void* data, uint32_t bytes) {
        auto* h = static_cast<BlockHeader*>(allocPropertyBlock(_countedBlockBytes(bytes), PropertyBlockKind::kCounted));
        new (&h->count) std::atomic<int32_t>(1);
        h->size = bytes;
        char* d = reinterpret_cast<char*>(h + 1);
        if (bytes) std::memcpy(d, data, bytes);
        d[bytes] = d[bytes + 1] = 0;
        return d;
    }
    static char16_t* newString(const char16_t* chars, uint32_t length) {
        return static_cast<char16_t*>(newCounted(chars, length * 2u));
    }
    // The process-wide empty string; a holder raises its count.
    static const char16_t* emptyString() { return _empty().text; }
    static void retainCounted(const void* data) {
        if (data) _countedHeader(data)->count.fetch_add(1);
    }
    // The shared empty string is never freed.
    static void releaseCounted(const void* data) {
        if (!data) return;
        BlockHeader* h = _countedHeader(data);
        if (h->count.fetch_sub(1) == 1 && data != emptyString())
            freePropertyBlock(h, _countedBlockBytes(h->size), PropertyBlockKind::kCounted);
    }
    static uint32_t countedBytes(const void* data) { return data ? _countedHeader(data)->size : 0; }

    ZPropertyBag& operator=(const ZPropertyBag&) = delete;

private:
    struct BlockHeader {
        std::atomic<int32_t> count;
        uint32_t size;  // bytes after the header
    };
    // A chunk handle points at its mask: bit b present, bit 8 + b unset when a
    // small bag was converted, bit 16 + b written or removed in this bag.
    struct Chunk {
        std::atomic<int32_t> count;
        uint32_t mask;
        int64_t values[8];
    };
    struct Small {
        uint16_t mask;
        uint8_t keys[kSmallSlots];
        int64_t values[kSmallSlots];
    };
    struct EmptyString {
        BlockHeader header;
        char16_t text[1];
    };
    enum class Holding { kPlain, kInterface, kCounted, kRefused };
    // The vtable, the definition and the form word come first.
    static constexpr size_t kStorageOffset = 24;

    static_assert(sizeof(BlockHeader) == 8 && sizeof(std::atomic<int32_t>) == 4, "block headers are two words");
    static_assert(std::atomic<int32_t>::is_always_lock_free, "counts are shared with the host");
    static_assert(sizeof(Chunk) == 72 && offsetof(Chunk, mask) == 4 && offsetof(Chunk, values) == 8, "chunk layout");
    static_assert(sizeof(Small) == 152 && offsetof(Small, keys) == 2 && offsetof(Small, values) == 24,
                  "small-form layout");

    ZPropertyBag(const ZPropertyDefinition* definition, bool small) : m_definition(definition), m_small(small) {
        std::memset(_storage(), 0, _storageBytes());
        if (small) std::memset(m_smallForm.keys, kFreeKey, sizeof m_smallForm.keys);
    }
    ZPropertyBag(const ZPropertyBag& other) : AbsObject(), m_definition(other.m_definition), m_small(other.m_small) {
        std::memset(_storage(), 0, _storageBytes());
        if (m_small) {
            m_smallForm.mask = other.m_smallForm.mask;
            std::memcpy(m_smallForm.keys, other.m_smallForm.keys, sizeof m_smallForm.keys);
            for (int i = 0; i < kSmallSlots; ++i) {
                if (!((m_smallForm.mask >> i) & 1u)) continue;
                m_smallForm.values[i] = other.m_smallForm.values[i];
                _retain(_holdingAt(m_smallForm.keys[i]), m_smallForm.values[i]);
            }
            return;
        }
        uint32_t** mine = _chunks();
        uint32_t* const* theirs = const_cast<ZPropertyBag&>(other)._chunks();
        for (uint32_t g = 0; g < _chunkCount(); ++g) {
            mine[g] = theirs[g];
            if (mine[g]) _chunkOf(mine[g])->count.fetch_add(1);
        }
    }
    ~ZPropertyBag() override {
        if (m_small) {
            for (int i = 0; i < kSmallSlots; ++i)
                if ((m_smallForm.mask >> i) & 1u) _releaseValue(_holdingAt(m_smallForm.keys[i]), m_smallForm.values[i]);
            return;
        }
        uint32_t** chunks = _chunks();
        for (uint32_t g = 0; g < _chunkCount(); ++g)
            if (chunks[g]) _dropChunk(_chunkOf(chunks[g]), g);
    }

    static uint32_t _chunkCountFor(uint32_t count) { return uint32_t((uint64_t(count) + 7) / 8); }
    static uint32_t _bodySize(uint32_t count) {
        return uint32_t(kStorageOffset + std::max<uint64_t>(sizeof(Small), uint64_t(_chunkCountFor(count)) * 8));
    }
    static size_t _countedBlockBytes(uint32_t bytes) { return sizeof(BlockHeader) + size_t(bytes) + 2; }

    static void* _newBlock(uint32_t size, PropertyBlockKind kind) {
        auto* h = static_cast<BlockHeader*>(allocPropertyBlock(size_t(size) + sizeof(BlockHeader), kind));
        new (&h->count) std::atomic<int32_t>(1);
        h->size = size;
        return h;
    }
    BlockHeader* _header() const {
        return reinterpret_cast<BlockHeader*>(reinterpret_cast<char*>(const_cast<ZPropertyBag*>(this)) -
                                              sizeof(BlockHeader));
    }
    static BlockHeader* _countedHeader(const void* data) {
        return reinterpret_cast<BlockHeader*>(static_cast<char*>(const_cast<void*>(data)) - sizeof(BlockHeader));
    }
    static EmptyString& _empty() {
        static EmptyString s{{{1}, 0}, {0}};
        return s;
    }

    void* _storage() { return &m_smallForm; }
    size_t _storageBytes() const { return _header()->size - kStorageOffset; }
    // In the chunked form the storage holds one chunk handle per 8 indices,
    // running on past the small form when the definition needs more.
    uint32_t** _chunks() { return static_cast<uint32_t**>(_storage()); }
    uint32_t _chunkCount() const { return _chunkCountFor(_count()); }
    static Chunk* _chunkOf(uint32_t* handle) { return reinterpret_cast<Chunk*>(reinterpret_cast<char*>(handle) - 4); }

    uint32_t _count() const { return m_definition ? m_definition->count : 0; }
    int64_t _defaultOf(uint32_t index) const {
        return index < _count() ? m_definition->entries[index].defaultValue : 0;
    }
    static Holding _holdingOf(uint32_t kind) {
        switch (kind) {
        case 0x0: case 0xF: return Holding::kCounted;
        case 0x5: case 0x9: case 0xC: case 0xD: case 0xE: return Holding::kPlain;
        case 0xA: case 0xB: return Holding::kInterface;
        default: return Holding::kRefused;
        }
    }
    Holding _holdingAt(uint32_t index) const {
        return index < _count() ? _holdingOf(m_definition->entries[index].id >> 28) : Holding::kRefused;
    }

    static void _retain(Holding holding, int64_t value) {
        if (!value) return;
        if (holding == Holding::kInterface) reinterpret_cast<IUnknown*>(uintptr_t(value))->AddRef();
        else if (holding == Holding::kCounted) retainCounted(reinterpret_cast<const void*>(uintptr_t(value)));
    }
    static void _releaseValue(Holding holding, int64_t value) {
        if (!value) return;
        if (holding == Holding::kInterface) reinterpret_cast<IUnknown*>(uintptr_t(value))->Release();
        else if (holding == Holding::kCounted) releaseCounted(reinterpret_cast<const void*>(uintptr_t(value)));
    }
    // A removed value: an interface slot is cleared, a string slot left on the
    // shared empty string.
    static void _dropSlot(Holding holding, int64_t& slot) {
        _releaseValue(holding, slot);
        if (holding == Holding::kInterface) {
            slot = 0;
        } else if (holding == Holding::kCounted) {
            retainCounted(emptyString());
            slot = int64_t(reinterpret_cast<uintptr_t>(emptyString()));
        }
    }

    int64_t* _slotOf(uint32_t id) {
        const uint32_t index = id & kIndexMask;
        if (index >= _count()) return nullptr;
        if (m_small) {
            for (int i = 0; i < kSmallSlots; ++i)
                if (m_smallForm.keys[i] == uint8_t(id) && ((m_smallForm.mask >> i) & 1u)) return &m_smallForm.values[i];
            return nullptr;
        }
        uint32_t* handle = _chunks()[index >> 3];
        if (!handle) return nullptr;
        Chunk* c = _chunkOf(handle);
        return ((c->mask >> (index & 7)) & 1u) ? &c->values[index & 7] : nullptr;
    }

    static ZPropertyBag* _parentOf(const ZPropertyBag* bag) {
        // Only a slot the definition holds as an interface carries a pointer.
        if (bag->_holdingAt(kParentId & kIndexMask) != Holding::kInterface) return nullptr;
        const int64_t* slot = findValue(bag, kParentId);
        if (!slot || !*slot) return nullptr;
        auto* link = reinterpret_cast<IUnknown*>(uintptr_t(*slot));
        IZPropertyBagSource* source = nullptr;
        if (FAILED(link->QueryInterface(iids::IZPropertyBagSource, reinterpret_cast<void**>(&source))) || !source)
            return nullptr;
        ZPropertyBag* parent = nullptr;
        const HRESULT hr = source->GetPropertyBag(&parent);
        source->Release();
        return SUCCEEDED(hr) ? parent : nullptr;
    }

    // The value is already retained; false when the small form is full.
    bool _setSmall(uint32_t id, Holding holding, int64_t value) {
        Small& s = m_smallForm;
        const uint8_t key = uint8_t(id);
        int target = -1;
        for (int i = 0; i < kSmallSlots && target < 0; ++i)
            if (s.keys[i] == key && ((s.mask >> i) & 1u)) target = i;
        if (target >= 0) {
            const int64_t old = s.values[target];
            s.values[target] = value;
            _releaseValue(holding, old);
            return true;
        }
        for (int i = 0; i < kSmallSlots && target < 0; ++i)
            if (s.keys[i] == key) target = i;
        for (int i = 0; i < kSmallSlots && target < 0; ++i)
            if (s.keys[i] == kFreeKey) target = i;
        if (target < 0) return false;
        s.keys[target] = key;
        s.mask = uint16_t(s.mask | (1u << target));
        s.values[target] = value;
        return true;
    }

    static Chunk* _newChunk() {
        auto* c = static_cast<Chunk*>(allocPropertyBlock(sizeof(Chunk), PropertyBlockKind::kChunk));
        std::memset(static_cast<void*>(c), 0, sizeof(Chunk));
        new (&c->count) std::atomic<int32_t>(1);
        return c;
    }
    void _dropChunk(Chunk* c, uint32_t group) {
        if (c->count.fetch_sub(1) != 1) return;
        for (uint32_t b = 0; b < 8; ++b)
            if ((c->mask >> b) & 1u) _releaseValue(_holdingAt(group * 8 + b), c->values[b]);
        freePropertyBlock(c, sizeof(Chunk), PropertyBlockKind::kChunk);
    }
    // The group's chunk, made when missing and copied when shared.
    Chunk* _writableChunk(uint32_t group) {
        uint32_t*& handle = _chunks()[group];
        if (!handle) {
            handle = &_newChunk()->mask;
            return _chunkOf(handle);
        }
        Chunk* c = _chunkOf(handle);
        if (c->count.load() == 1) return c;
        Chunk* copy = _newChunk();
        copy->mask = c->mask;
        for (uint32_t b = 0; b < 8; ++b) {
            if (!((c->mask >> b) & 1u)) continue;
            copy->values[b] = c->values[b];
            _retain(_holdingAt(group * 8 + b), copy->values[b]);
        }
        handle = &copy->mask;
        _dropChunk(c, group);
        return copy;
    }

    // Keys are unique and below the count (setValue sees to it), so each
    // lands in a chunk inside the table.
    void _toChunked() {
        const Small s = m_smallForm;
        uint32_t* handles[(kSmallFormLimit + 7) / 8] = {};
        try {
            for (int i = 0; i < kSmallSlots; ++i) {
                const uint8_t key = s.keys[i];
                if (key == kFreeKey || key >= _count()) continue;
                if (!handles[key >> 3]) handles[key >> 3] = &_newChunk()->mask;
                Chunk* c = _chunkOf(handles[key >> 3]);
                if ((s.mask >> i) & 1u) {
                    c->values[key & 7] = s.values[i];
                    c->mask |= 1u << (key & 7);
                } else {
                    c->mask |= 1u << (8 + (key & 7));
                }
            }
        } catch (...) {
            // The small form still holds the values: only the new chunks go.
            for (uint32_t* h : handles)
                if (h) freePropertyBlock(_chunkOf(h), sizeof(Chunk), PropertyBlockKind::kChunk);
            throw;
        }
        m_small = 0;
        std::memset(_storage(), 0, _storageBytes());
        std::memcpy(_chunks(), handles, _chunkCount() * sizeof(uint32_t*));
    }

    const ZPropertyDefinition* m_definition;
    int32_t m_small;  // 1 small form, 0 chunked
    Small m_smallForm;  // in the chunked form, where the chunk handles start
};

static_assert(sizeof(void*) == 8, "the bag layout is the 64-bit one");
static_assert(sizeof(ZPropertyBag) == 176 && alignof(ZPropertyBag) == 8, "the small form ends the body");

}  // namespace vux
