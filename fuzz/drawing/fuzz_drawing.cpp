// Bytes as a library item's drawing stream: a drawing-group container, then
// a drawing container, through the loader's path (the group walk, the
// drawing's parse, the build of its shape records, the copies of its
// pictures) and released. Whatever the bytes, each step ends with one of its
// result codes, no more records are built than the bytes hold containers,
// and no bag or block outlives the release.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gallery/officeart/dg_io_source_impl_ex.h"
#include "gallery/officeart/drawing_group.h"
#include "gallery/officeart/result_codes.h"
#include "host/global_memory.h"
#include "hostsim/property_blocks.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

size_t recordsBelow(const DgShapeNode* root) {
    size_t n = 0;
    std::vector<const DgShapeNode*> pending{root};
    while (!pending.empty()) {
        const DgShapeNode* node = pending.back();
        pending.pop_back();
        n += node->children.size();
        pending.insert(pending.end(), node->children.begin(), node->children.end());
    }
    return n;
}

void load(IStream* stream, size_t size) {
    ZBStoreParseEx* store = nullptr;
    const HRESULT group = readDrawingGroup(&store, stream);
    check(group == status::S_OK_ || group == officeart::kWrongRecordType || group == status::kFail);
    auto* drawing = new ZDrawingContainerParseEx;
    const HRESULT parsed = drawing->Parse(stream);
    check(parsed == status::S_OK_ || parsed == status::kFail || parsed == officeart::kWrongRecordType ||
          parsed == officeart::kNoContainerHeader);
    DgShapeNode* root = createShapeNode();
    std::vector<BlipEntry*> blips;
    {
        ZDgIOSourceImplEx source;
        check(source.LoadDrawing(drawing, root) == status::S_OK_);
        const HRESULT copied = source.LoadBlips(store, &blips);
        check(copied == (store ? status::S_OK_ : status::S_FALSE_));
        check(int(blips.size()) == (store ? store->count() : 0));
    }
    // Every record stands for a container of 8 bytes at least.
    check(recordsBelow(root) <= size / 8);
    for (BlipEntry* b : blips) delete b;
    delete root;
    drawing->release();
    if (store) store->release();
}

}  // namespace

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
    const int64_t bodies = hostsim::PropertyBlocks::liveBodies();
    const int64_t blocks = hostsim::PropertyBlocks::liveBlocks();
    load(stream, size);
    check(hostsim::PropertyBlocks::liveBodies() == bodies && hostsim::PropertyBlocks::liveBlocks() == blocks);
    stream->Release();
    return 0;
}
