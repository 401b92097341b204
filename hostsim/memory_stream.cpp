/*
 * Serves reads, seeks and copies from a fixed block of bytes through a position of its own, and
 * refuses writing, resizing and region locks. Clones share the bytes through m_keep but move
 * independently. Live streams are counted in the storage services' openStreams, and the same
 * services decide which calls fail on demand.
 */
#include "memory_stream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "../src/host/storage.h"
#include "storage_services.h"

namespace hostsim {

namespace {

StorageServices& services() { return StorageServices::instance(); }

}  // namespace

MemoryStream::MemoryStream(std::shared_ptr<const void> keep, const uint8_t* data, uint64_t size, const QString& name)
    : RefCounted(iids::IStream), m_keep(std::move(keep)), m_data(data), m_size(size), m_name(name) {
    ++services().openStreams;
}

MemoryStream::~MemoryStream() { --services().openStreams; }

HRESULT MemoryStream::Read(void* buffer, uint32_t cb, uint32_t* read) {
    if (read) *read = 0;
    if (!buffer && cb) return status::kStgInvalidPointer;
    // A position past the end, which Seek allows, must give 0 here; the unsigned subtraction would
    // wrap to a huge count.
    uint64_t n = m_pos < m_size ? m_size - m_pos : 0;
    if (n > cb) n = cb;
    // A failing read delivers half of what it could.
    if (cb && services().shouldFail(QStringLiteral("StreamRead"))) n /= 2;
    if (n) std::memcpy(buffer, m_data + m_pos, size_t(n));
    m_pos += n;
    if (read) *read = uint32_t(n);
    // A short read is S_FALSE, not an error. With 10 bytes left and 16 asked for, 10 are
    // delivered, or 5 when the fault strikes.
    return n < cb ? status::S_FALSE_ : status::S_OK_;
}

HRESULT MemoryStream::Write(const void*, uint32_t, uint32_t* written) {
    if (written) *written = 0;
    return status::kStgAccessDenied;
}

HRESULT MemoryStream::Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* newPosition) {
    if (services().shouldFail(QStringLiteral("StreamSeek"))) return status::kStgSeekError;
    uint64_t base = 0;
    switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = m_pos; break;
    case STREAM_SEEK_END: base = m_size; break;
    default: return status::kStgInvalidFunction;
    }
    // Before the start is an error; past the end is allowed and reads nothing.
    const int64_t d = move.QuadPart;
    // The distance is built as -(d + 1) + 1 because negating the smallest 64-bit value would
    // overflow. For d = -5 that is 4 + 1 = 5, which must not exceed base.
    if (d < 0 && uint64_t(-(d + 1)) + 1 > base) return status::kStgInvalidFunction;
    const uint64_t pos = d < 0 ? base - (uint64_t(-(d + 1)) + 1) : base + uint64_t(d);
    // An unsigned sum that wrapped around comes out below base.
    if (d > 0 && pos < base) return status::kStgInvalidFunction;
    // The position changes only after the checks, so a failed seek leaves it where it was.
    m_pos = pos;
    if (newPosition) newPosition->QuadPart = m_pos;
    return status::S_OK_;
}

HRESULT MemoryStream::SetSize(ULARGE_INTEGER) { return status::kStgAccessDenied; }

HRESULT MemoryStream::CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* read, ULARGE_INTEGER* written) {
    if (read) read->QuadPart = 0;
    if (written) written->QuadPart = 0;
    if (!target) return status::kStgInvalidPointer;
    uint64_t n = m_pos < m_size ? m_size - m_pos : 0;
    if (n > cb.QuadPart) n = cb.QuadPart;
    uint64_t done = 0;
    while (done < n) {
        // Write takes a 32-bit count, so the copy goes in pieces of at most 1048576 bytes; 3000000
        // bytes take three writes, the last of 902848.
        const uint32_t chunk = uint32_t(std::min<uint64_t>(n - done, 1u << 20));
        uint32_t w = 0;
        const HRESULT hr = target->Write(m_data + m_pos + done, chunk, &w);
        // Added before the result is tested, so the position and both totals include what the
        // target took in a failing or short write.
        done += w;
        if (FAILED(hr) || w < chunk) break;
    }
    m_pos += done;
    if (read) read->QuadPart = done;
    if (written) written->QuadPart = done;
    return done == n ? status::S_OK_ : status::kStgAccessDenied;
}

HRESULT MemoryStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) { return status::kStgInvalidFunction; }

HRESULT MemoryStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) {
    return status::kStgInvalidFunction;
}

HRESULT MemoryStream::Stat(STATSTG* statstg, uint32_t flags) {
    if (!statstg) return status::kStgInvalidPointer;
    *statstg = STATSTG{};
    statstg->type = STGTY_STREAM;
    statstg->cbSize.QuadPart = m_size;
    if (!(flags & STATFLAG_NONAME) && !m_name.isEmpty()) {
        // One unit more than the name's length, for the terminating zero that utf16() supplies: 10
        // characters take 22 bytes. The block passes to the caller, who must free it.
        const size_t bytes = (size_t(m_name.size()) + 1) * sizeof(char16_t);
        auto* name = static_cast<char16_t*>(std::malloc(bytes));
        if (!name) return status::kStgInsufficientMemory;
        std::memcpy(name, m_name.utf16(), bytes);
        statstg->pwcsName = name;
    }
    return status::S_OK_;
}

HRESULT MemoryStream::Clone(IStream** out) {
    if (!out) return status::kStgInvalidPointer;
    *out = nullptr;
    if (services().shouldFail(QStringLiteral("StreamClone"))) return status::kStgInsufficientMemory;
    auto* clone = new MemoryStream(m_keep, m_data, m_size, m_name);
    // The constructor starts at 0, but a clone has to begin at the position of its source.
    clone->m_pos = m_pos;
    *out = clone;
    return status::S_OK_;
}

}  // namespace hostsim
