// The COM byte stream: what every reader of stored records reads through,
// in its slot order.
#pragma once
#include <cstdint>

#include "com.h"

namespace iids {
constexpr GUID ISequentialStream = GUID::parse("{0C733A30-2A1C-11CE-ADE5-00AA0044773D}");
constexpr GUID IStream = GUID::parse("{0000000C-0000-0000-C000-000000000046}");
}  // namespace iids

// Seek origins.
enum STREAM_SEEK : uint32_t { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };

union LARGE_INTEGER {
    int64_t QuadPart;
};
union ULARGE_INTEGER {
    uint64_t QuadPart;
};

struct FILETIME {
    // The time is high * 2^32 + low in 100-nanosecond steps: high 1 with low 0 is 4294967296
    // steps.
    uint32_t dwLowDateTime = 0;
    uint32_t dwHighDateTime = 0;
};

struct STATSTG {
    // Stat allocates the name and the caller frees it, unless the flags ask for no name; it then
    // stays null.
    char16_t* pwcsName = nullptr;
    uint32_t type = 0;
    ULARGE_INTEGER cbSize{0};
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    uint32_t grfMode = 0;
    uint32_t grfLocksSupported = 0;
    CLSID clsid;
    uint32_t grfStateBits = 0;
    uint32_t reserved = 0;
};

// Read and Write directly follow IUnknown's slots, as in ISequentialStream, so one pointer can
// serve both identifiers; reordering methods would break binary callers.
struct IStream : IUnknown {
    // May succeed with fewer than cb bytes near the end, so check *read.
    virtual HRESULT Read(void* buffer, uint32_t cb, uint32_t* read) = 0;
    virtual HRESULT Write(const void* buffer, uint32_t cb, uint32_t* written) = 0;
    // From position 100, a move of -20 with STREAM_SEEK_CUR gives 80; a move of 0 just reports the
    // position.
    virtual HRESULT Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* newPosition) = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
    virtual HRESULT CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* read, ULARGE_INTEGER* written) = 0;
    virtual HRESULT Commit(uint32_t flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER cb, uint32_t lockType) = 0;
    virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER cb, uint32_t lockType) = 0;
    virtual HRESULT Stat(STATSTG* statstg, uint32_t flags) = 0;
    virtual HRESULT Clone(IStream** out) = 0;
};
