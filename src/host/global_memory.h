// The host's movable global memory blocks and the byte streams over them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "istream.h"

using HGLOBAL = void*;

namespace gmem {
constexpr uint32_t kMoveable = 0x02;
constexpr uint32_t kZeroInit = 0x40;
}  // namespace gmem

// A block of size bytes (zeroed with kZeroInit), or null when there is no memory.
HGLOBAL _XGblAlloc(uint32_t flags, size_t size);
// The block's address while locked; null for a null or freed handle.
void* _XGblLock(HGLOBAL block);
// Ends one lock; false when no lock is left.
bool _XGblUnlock(HGLOBAL block);
// Gives the block back; null when it was freed, the handle when it is still locked.
HGLOBAL _XGblFree(HGLOBAL block);
// A read stream over the block's bytes, one reference in *out. With
// deleteOnRelease set the stream owns the block and frees it with its last
// reference (and that of every clone).
HRESULT _XCreateStreamOnHGBL(HGLOBAL block, int deleteOnRelease, IStream** out);
