/*
 * Serves a byte range in memory as a read-only IStream. Nothing is copied, so the bytes must
 * outlive the stream and its clones. Read, Seek and CopyTo share one position, which stays between
 * begin and end; the unsigned remainders computed from it rely on that.
 */
#include "gallery/rtf/s_read_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace zfc {

// An end before begin gives an empty stream instead of a negative length.
ZSReadStream::ZSReadStream(const uint8_t* begin, const uint8_t* end)
    : m_begin(begin), m_end(end < begin ? begin : end), m_pos(begin) {}

HRESULT ZSReadStream::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IStream) return status::kNoInterface;
    *out = static_cast<IStream*>(this);
    AddRef();
    return status::S_OK_;
}

// At the end this still succeeds, with a count of 0; callers such as ZByteReader learn of the end
// from the short count.
HRESULT ZSReadStream::Read(void* buffer, uint32_t cb, uint32_t* read) {
    const size_t n = std::min<size_t>(cb, size_t(m_end - m_pos));
    if (n && !buffer) return status::kPointer;
    if (n) std::memcpy(buffer, m_pos, n);
    m_pos += n;
    if (read) *read = uint32_t(n);
    return status::S_OK_;
}

HRESULT ZSReadStream::Write(const void*, uint32_t, uint32_t*) { return status::kNotImpl; }

HRESULT ZSReadStream::Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* newPosition) {
    const uint64_t size = uint64_t(m_end - m_begin);
    uint64_t base = 0;
    switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = uint64_t(m_pos - m_begin); break;
    case STREAM_SEEK_END: base = size; break;
    default: return status::kInvalidArg;
    }
    // Unsigned wrap-around turns every place before the start into one past the end.
    const uint64_t target = base + uint64_t(move.QuadPart);
    // With size 10 and position 3, a move of -5 wraps to 2^64 - 2 and is refused, the position
    // unchanged; a target of exactly 10 is allowed.
    if (target > size) return status::kAccessDenied;
    m_pos = m_begin + target;
    if (newPosition) newPosition->QuadPart = target;
    return status::S_OK_;
}

HRESULT ZSReadStream::SetSize(ULARGE_INTEGER) { return status::kNotImpl; }

HRESULT ZSReadStream::CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* read, ULARGE_INTEGER* written) {
    if (!target) return status::kPointer;
    uint64_t left = std::min<uint64_t>(cb.QuadPart, uint64_t(m_end - m_pos));
    uint64_t done = 0, took = 0;
    HRESULT hr = status::S_OK_;
    // The target's Write counts in 32 bits.
    do {
        const uint32_t chunk = uint32_t(std::min<uint64_t>(left, 0x40000000u));
        uint32_t wrote = 0;
        hr = target->Write(m_pos, chunk, &wrote);
        // The position moves by the whole chunk whatever the target took, so read and written can
        // differ.
        m_pos += chunk;
        left -= chunk;
        done += chunk;
        took += std::min(wrote, chunk);
    } while (left && SUCCEEDED(hr));
    if (read) read->QuadPart = done;
    if (written) written->QuadPart = took;
    return hr;
}

HRESULT ZSReadStream::Commit(uint32_t) { return status::S_OK_; }
HRESULT ZSReadStream::Revert() { return status::kNotImpl; }
HRESULT ZSReadStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) { return status::kNotImpl; }
HRESULT ZSReadStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) { return status::kNotImpl; }

HRESULT ZSReadStream::Stat(STATSTG* statstg, uint32_t) {
    if (!statstg) return status::kPointer;
    *statstg = STATSTG{};
    statstg->cbSize.QuadPart = uint64_t(m_end - m_begin);
    return status::S_OK_;
}

HRESULT ZSReadStream::Clone(IStream** out) {
    if (!out) return status::kPointer;
    auto* copy = new (std::nothrow) zbase::ZCountObject<ZSReadStream>(m_begin, m_end);
    *out = copy;
    if (!copy) return status::kOutOfMemory;
    // The constructor starts at begin, so the position is carried over here; afterwards the two
    // streams move independently.
    static_cast<ZSReadStream*>(copy)->m_pos = m_pos;
    return status::S_OK_;
}

}  // namespace zfc
