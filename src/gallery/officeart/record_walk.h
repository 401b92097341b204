// Walks every record of drawing containers, however deep they nest, with a
// stack of readers of its own rather than a call per level, and reads the
// property tables and picture stores it meets. What readers of outside
// drawings (a corpus, a fuzzer, a benchmark) run over whole streams.
#pragma once
#include <QByteArray>
#include <cstdint>
#include <deque>
#include <vector>

#include "host/istream.h"

#include "stream_reader.h"

class ZBStoreParseEx;
class ZObjPropsTableEx;

namespace ioreader {

class ZRecordWalk {
public:
    enum Reads : uint32_t { kTables = 1, kStores = 2 };
    struct Counts {
        uint64_t records = 0;     // the walked containers and everything inside them
        uint64_t containers = 0;  // those opened
        uint64_t bytes = 0;       // of the walked containers
        uint64_t tables = 0;      // property tables read
        uint64_t properties = 0;  // properties they held
        uint64_t stores = 0;      // picture stores read
        uint64_t pictures = 0;    // entries they held
        std::vector<int> groupPictures;  // entries of each drawing group's picture store
    };

    explicit ZRecordWalk(uint32_t reads);
    ~ZRecordWalk();
    ZRecordWalk(const ZRecordWalk&) = delete;
    ZRecordWalk& operator=(const ZRecordWalk&) = delete;

    // Walks the container at the stream's position, its body cut at limit.
    // 0, or E_FAIL when the walk broke off (a failed open or seek).
    HRESULT walk(IStream* stream, uint64_t limit = ZStreamReader::kNoLimit);
    // The container at pos: the drawing-group walk, then the record walk.
    // The walk's result; the group's in *groupResult.
    HRESULT walkContainerAt(IStream* stream, uint64_t pos, uint64_t limit, HRESULT* groupResult);
    // Every record of the stream from its position on, as one run: each
    // container as walkContainerAt, the rest stepped over. The first failure, else 0.
    HRESULT walkRun(IStream* stream);

    const Counts& counts() const { return m_counts; }
    void resetCounts() { m_counts = Counts(); }

    // Where containers start that a drawing reader walks from: a header of
    // recVer 0xF and type 0xF000 or 0xF002 whose body lies within the bytes.
    // The scan goes on after each container found.
    static std::vector<uint64_t> findContainers(const QByteArray& bytes);

private:
    void _visit(const ZStreamReader& reader, IStream* stream);

    uint32_t m_reads;
    std::deque<ZStreamReader> m_stack;  // reused from walk to walk
    ZRecordBlock m_block;
    ZObjPropsTableEx* m_table;
    ZBStoreParseEx* m_store;
    Counts m_counts;
};

}  // namespace ioreader
