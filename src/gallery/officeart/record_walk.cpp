/*
 * Counts the records of drawing containers and, if asked, reads some of them. walk goes through
 * one container depth first with one reader per open level, while _visit hands property tables and
 * picture stores to the two objects made by the constructor. walkContainerAt runs the
 * drawing-group reader over the same container before walk, and walkRun does that for each
 * container in a stream. Counts add up over calls until resetCounts; the stack and both objects
 * are reused, so one walker cannot serve two walks at once.
 */
#include "record_walk.h"

#include "bstore_parse_ex.h"
#include "drawing_group.h"
#include "obj_props_table_ex.h"
#include "shape_property_table.h"

namespace ioreader {

namespace {

constexpr uint16_t kDrawingGroupContainer = 0xF000;
constexpr uint16_t kBStoreContainer = 0xF001;
constexpr uint16_t kDrawingContainer = 0xF002;
constexpr uint16_t kPropertyTable = 0xF00B;
constexpr uint16_t kTertiaryPropertyTable = 0xF122;

}  // namespace

ZRecordWalk::ZRecordWalk(uint32_t reads)
    : m_reads(reads), m_table(new ZObjPropsTableEx), m_store(new ZBStoreParseEx) {}

ZRecordWalk::~ZRecordWalk() {
    m_table->release();
    m_store->release();
}

HRESULT ZRecordWalk::walk(IStream* stream, uint64_t limit) {
    size_t depth = 0;
    try {
        // The deque keeps its readers in place when it grows at the back, so reader stays valid
        // across the later emplace_back.
        if (m_stack.empty()) m_stack.emplace_back();
        ZStreamReader* reader = &m_stack[0];
        reader->open(stream, limit);
        // The headers come from blocks of the stream, not a read each.
        m_block.reset(reader->end());
        reader->useBlock(&m_block);
        // The root is counted here because the loop meets only the records inside it.
        ++m_counts.records;
        ++m_counts.containers;
        m_counts.bytes += reader->end() - reader->headerPos();
        for (;;) {
            if (!reader->next(true)) {
                if (depth == 0) {
                    // Where a walk without the block leaves the stream.
                    const uint64_t end = reader->end();
                    const bool broken = reader->broken();
                    reader->detach();
                    if (!broken) ZStreamReader::seek(stream, end);
                    break;
                }
                reader->detach();
                reader = &m_stack[--depth];
                continue;
            }
            ++m_counts.records;
            // The visit comes before the descent, so a picture store is parsed as a whole and,
            // when its header marks a container, also walked record by record.
            if (m_reads) _visit(*reader, stream);
            if (reader->header().isContainer()) {
                ++m_counts.containers;
                // Readers left from an earlier descent are opened again; one is added only at a
                // new greatest depth.
                if (m_stack.size() == depth + 1) m_stack.emplace_back();
                ZStreamReader* child = &m_stack[++depth];
                child->openChild(*reader);
                reader = child;
            }
        }
        return status::S_OK_;
    } catch (...) {
        // The readers outlive the walk in m_stack, so those of the open levels are detached here
        // too; the size test covers a failure before the first reader existed.
        for (size_t i = 0; i <= depth && i < m_stack.size(); ++i) m_stack[i].detach();
        return status::kFail;
    }
}

void ZRecordWalk::_visit(const ZStreamReader& reader, IStream* stream) {
    const uint16_t type = reader.header().type;
    if ((m_reads & kTables) && (type == kPropertyTable || type == kTertiaryPropertyTable)) {
        ZStreamReader::seek(stream, reader.headerPos());
        readShapePropertyTable(m_table, stream, reader.recordEnd());
        ++m_counts.tables;
        m_counts.properties += uint64_t(m_table->count());
    } else if ((m_reads & kStores) && type == kBStoreContainer) {
        ZStreamReader::seek(stream, reader.headerPos());
        m_store->Parse(stream, reader.recordEnd());
        ++m_counts.stores;
        m_counts.pictures += uint64_t(m_store->count());
    }
}

HRESULT ZRecordWalk::walkContainerAt(IStream* stream, uint64_t pos, uint64_t limit, HRESULT* groupResult) {
    try {
        ZStreamReader::seek(stream, pos);
        ZBStoreParseEx* store = nullptr;
        const HRESULT group = readDrawingGroup(&store, stream, limit);
        // A failed group result is only reported through groupResult and the walk still follows;
        // an exception ends both.
        if (groupResult) *groupResult = group;
        if (store) {
            m_counts.groupPictures.push_back(store->count());
            store->release();
        }
        // The group read may have moved the stream, and walk starts where the stream stands.
        ZStreamReader::seek(stream, pos);
    } catch (...) {
        return status::kFail;
    }
    return walk(stream, limit);
}

HRESULT ZRecordWalk::walkRun(IStream* stream) {
    HRESULT result = status::S_OK_;
    try {
        const uint64_t start = ZStreamReader::tell(stream);
        ZStreamReader run;
        run.attach(stream, start, ZStreamReader::size(stream));
        ZStreamReader::seek(stream, start);
        while (run.next(true)) {
            if (!run.header().isContainer()) continue;
            HRESULT group = status::S_OK_;
            const HRESULT hr = walkContainerAt(stream, run.headerPos(), run.recordEnd(), &group);
            // A failed container does not end the run: the first failure is kept and later
            // containers are still walked.
            if (FAILED(hr) && SUCCEEDED(result)) result = hr;
        }
    } catch (...) {
        return status::kFail;
    }
    return result;
}

std::vector<uint64_t> ZRecordWalk::findContainers(const QByteArray& bytes) {
    std::vector<uint64_t> found;
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
    const uint64_t size = uint64_t(bytes.size());
    // Tries each byte offset until a container fits, then jumps past its whole body, so containers
    // nested in it are not listed.
    for (uint64_t i = 0; i + ZStreamReader::kHeaderSize <= size;) {
        const RecordHeader h = RecordHeader::fromBytes(b + i);
        const bool container = h.isContainer() && (h.type == kDrawingGroupContainer || h.type == kDrawingContainer);
        // The length is compared with what remains after the header, a subtraction that the loop
        // condition keeps from wrapping below zero.
        if (container && h.length <= size - i - ZStreamReader::kHeaderSize) {
            found.push_back(i);
            i += ZStreamReader::kHeaderSize + h.length;
        } else {
            ++i;
        }
    }
    return found;
}

}  // namespace ioreader
