// Bytes as one run of drawing records, as a bare record file is read: each
// container gets the drawing-group walk and the record walk, with every
// property table and picture store read. Whatever the bytes, each walk ends
// with one of its result codes and nothing is read past them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gallery/officeart/record_walk.h"
#include "host/global_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    HGLOBAL block = _XGblAlloc(gmem::kMoveable, size);
    if (!block) return 0;
    if (size) std::memcpy(_XGblLock(block), data, size);
    _XGblUnlock(block);
    IStream* stream = nullptr;
    if (FAILED(_XCreateStreamOnHGBL(block, 1, &stream))) {
        _XGblFree(block);
        return 0;
    }
    {
        ioreader::ZRecordWalk walk(ioreader::ZRecordWalk::kTables | ioreader::ZRecordWalk::kStores);
        const HRESULT hr = walk.walkRun(stream);
        if (hr != status::S_OK_ && hr != status::kFail) std::abort();
        // Each record takes 8 bytes of its own at least, and a container's bytes lie in the input.
        if (walk.counts().records > size / 8 + 1) std::abort();
    }
    stream->Release();
    return 0;
}
