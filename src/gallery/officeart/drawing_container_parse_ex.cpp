/*
 * Walks a drawing container's child records and keeps the group of shapes, the connector rules and
 * the colour scheme found among them. Parse starts by clearing, hands each known child to its own
 * reader, and applies the scheme to the group once the walk is over. The object holds one
 * reference to the group and one to the solver, which Clear drops.
 */
#include "drawing_container_parse_ex.h"

#include <algorithm>

#include "result_codes.h"

using ioreader::ZStreamReader;

namespace {

constexpr uint16_t kDrawingContainer = 0xF002;
constexpr uint16_t kGroupContainer = 0xF003;
constexpr uint16_t kSolverContainer = 0xF005;
constexpr uint16_t kColourScheme = 0xF120;

// Releases a parse unless it was handed on.
struct Held {
    ZShapeParseEx* parse = nullptr;
    ~Held() {
        if (parse) parse->release();
    }
};

}  // namespace

ZDrawingContainerParseEx::~ZDrawingContainerParseEx() { Clear(); }

void ZDrawingContainerParseEx::Clear() {
    if (m_topGroup) m_topGroup->release();
    m_topGroup = nullptr;
    if (m_solver) m_solver->release();
    m_solver = nullptr;
    m_hasScheme = false;
    m_scheme.clear();
}

HRESULT ZDrawingContainerParseEx::GetTopGroup(ZShapeParseEx** out) const {
    if (!out) return status::kPointer;
    *out = m_topGroup;
    if (!m_topGroup) return status::kNoInterface;
    m_topGroup->addRef();
    return status::S_OK_;
}

HRESULT ZDrawingContainerParseEx::Parse(IStream* stream, uint64_t limit) {
    Clear();
    if (!stream) return officeart::kNoContainerHeader;
    try {
        ZStreamReader reader;
        const ZStreamReader::Top top = reader.attachTop(stream, limit, kDrawingContainer);
        if (top == ZStreamReader::Top::kNoHeader) return officeart::kNoContainerHeader;
        if (top == ZStreamReader::Top::kOtherType) return officeart::kWrongRecordType;
        while (reader.next(true)) {
            const uint64_t child = reader.headerPos();
            ZStreamReader::seek(stream, child);
            switch (reader.header().type) {
            case kGroupContainer: {
                Held group;
                group.parse = new ZShapeParseEx;
                group.parse->Parse(stream, reader.recordEnd());
                // A deleted-shapes container is no drawing of its own.
                if (group.parse->shapeFlags() & ZShapeParseEx::kDeleted) break;
                // A later group replaces an earlier one, so the last one not marked deleted wins.
                // Nulling group.parse afterwards keeps Held from releasing what the member now
                // owns.
                if (m_topGroup) m_topGroup->release();
                m_topGroup = group.parse;
                group.parse = nullptr;
                break;
            }
            case kSolverContainer:
                // Made once; a second solver container is parsed into the same object.
                if (!m_solver) m_solver = new ZSolverContainerParse;
                m_solver->Parse(stream, reader.recordEnd());
                break;
            case kColourScheme:
                _readColourScheme(reader, stream);
                break;
            default:
                break;
            }
            // The child's reader may have moved the stream anywhere; going back to the header
            // gives the walk a known position again.
            ZStreamReader::seek(stream, child);
        }
        // Left until the walk is over because the scheme's record may come before or after the
        // group's.
        if (m_hasScheme && m_topGroup) m_topGroup->applyColourScheme(m_scheme.data(), uint32_t(m_scheme.size()));
        return status::S_OK_;
    } catch (...) {
        return status::kFail;
    }
}

// The record's length as the walk cut it, so the colours lie in the
// container; a record cut short keeps the whole colours that were there.
void ZDrawingContainerParseEx::_readColourScheme(const ZStreamReader& reader, IStream* stream) {
    // Whole colours only: a length of 10 makes 2.
    const uint32_t count = reader.header().length / 4;
    std::vector<uint32_t> colours(count);
    ZStreamReader::seek(stream, reader.headerPos() + ZStreamReader::kHeaderSize);
    uint32_t got = 0;
    // A failed read counts as no bytes, leaving an empty scheme that still sets m_hasScheme.
    if (count && FAILED(stream->Read(colours.data(), count * 4, &got))) got = 0;
    colours.resize(got / 4);
    m_scheme.swap(colours);
    m_hasScheme = true;
}
