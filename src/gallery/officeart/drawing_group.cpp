/*
 * Finds the picture store inside a drawing-group container by walking its child records and
 * parsing each store container it meets; other records are passed over.
 */
#include "drawing_group.h"

#include <new>

#include "result_codes.h"

using ioreader::ZStreamReader;

namespace {

constexpr uint16_t kDrawingGroupContainer = 0xF000;
constexpr uint16_t kBStoreContainer = 0xF001;

}  // namespace

HRESULT readDrawingGroup(ZBStoreParseEx** store, IStream* stream, uint64_t limit) {
    if (!store) return status::kPointer;
    try {
        ZStreamReader reader;
        reader.open(stream, limit);
        if (reader.header().type != kDrawingGroupContainer) return officeart::kWrongRecordType;
        while (reader.next(true)) {
            ZStreamReader::seek(stream, reader.headerPos());
            if (reader.header().type != kBStoreContainer) continue;
            // *store is read before it is written, so the caller must set it to null or to an
            // existing store. Further containers parse into the same object.
            if (!*store) {
                *store = new (std::nothrow) ZBStoreParseEx;
                if (!*store) return status::kFail;
            }
            (*store)->Parse(stream, reader.recordEnd());
        }
        return status::S_OK_;
    } catch (...) {
        return status::kFail;
    }
}
