/*
 * Reads a group or shape container into a tree of ZShapeParseEx objects. Parse keeps a stack of
 * frames in place of recursion: simple records go to parseRecord, which fills the current object,
 * a container's first shape container fills that same object through parseOwnShape, and further
 * containers become children. _open clears the object first, so a new Parse discards the old
 * children, properties and anchor. A nested container that fails is left out while its siblings
 * stay. Once the tree stands, applyColourScheme can replace scheme indexes throughout it.
 */
#include "shape_parse_ex.h"

#include <deque>
#include <new>

#include "gallery/rtf/rtf_reader.h"

#include "result_codes.h"
#include "shape_property_table.h"

using ioreader::ZStreamReader;

namespace {

constexpr uint16_t kGroupContainer = 0xF003;
constexpr uint16_t kShapeContainer = 0xF004;
constexpr uint16_t kGroupRect = 0xF009;
constexpr uint16_t kShapeRecord = 0xF00A;
constexpr uint16_t kPropertyTable = 0xF00B;
constexpr uint16_t kTextRecord = 0xF00C;
constexpr uint16_t kAnchorRecord = 0xF00E;
constexpr uint16_t kChildAnchorRecord = 0xF00F;

int32_t le32(const uint8_t* b) {
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

// The body of the reader's record, read whole after checking that it is there.
std::vector<uint8_t> readBody(const ZStreamReader& reader, IStream* stream) {
    const uint64_t at = reader.headerPos() + ZStreamReader::kHeaderSize;
    const uint32_t length = reader.header().length;
    // Checked before the vector is sized, so a length beyond the record's end does not decide how
    // much memory is taken.
    ZStreamReader::need(at, length, reader.recordEnd());
    std::vector<uint8_t> body(length);
    ZStreamReader::seek(stream, at);
    if (length) ZStreamReader::read(stream, body.data(), length);
    return body;
}

}  // namespace

// One container being read: its parse and its walk.
struct ZShapeParseEx::Frame {
    // For the root this is the caller's object; for a nested container it holds the reference from
    // new until finish passes it on or releases it.
    ZShapeParseEx* parse;
    ZStreamReader reader;
    bool ownShapeRead = false;

    explicit Frame(ZShapeParseEx* p) : parse(p) {}
};

ZShapeParseEx::~ZShapeParseEx() { clear(); }

void ZShapeParseEx::clear() {
    _releaseChildren();
    if (m_properties) m_properties->release();
    m_properties = nullptr;
    m_anchor.clear();
    m_anchor.shrink_to_fit();
    m_containerKind = 0;
    m_anchorKind = kNoAnchor;
}

void ZShapeParseEx::_releaseChildren() {
    std::vector<ZShapeParseEx*> pending;
    pending.swap(m_children);
    while (!pending.empty()) {
        ZShapeParseEx* child = pending.back();
        pending.pop_back();
        // The last holder's children are taken over, so that no release goes deeper than this.
        if (child->refCount() == 1) {
            // With a count of 1 the release below destroys the child, so its children are moved
            // out first; a child held elsewhere keeps its own.
            pending.insert(pending.end(), child->m_children.begin(), child->m_children.end());
            child->m_children.clear();
        }
        child->release();
    }
}

// Expects the stream at the container's header. clear comes before the type check, so a wrong type
// leaves the object emptied.
HRESULT ZShapeParseEx::_open(ZStreamReader& reader, IStream* stream, uint64_t limit) {
    clear();
    reader.open(stream, limit);
    const uint16_t type = reader.header().type;
    if (type != kGroupContainer && type != kShapeContainer) return officeart::kWrongRecordType;
    m_containerKind |= type == kShapeContainer ? kFromShapeContainer : kFromGroupContainer;
    return status::S_OK_;
}

HRESULT ZShapeParseEx::Parse(IStream* stream, uint64_t limit) {
    std::deque<Frame> frames;
    try {
        frames.emplace_back(this);
        const HRESULT hr = _open(frames.back().reader, stream, limit);
        if (hr != status::S_OK_) return hr;
    } catch (...) {
        return status::kFail;
    }
    // Ends the innermost container with its result: a nested one joins its
    // parent's children on 0 and is dropped otherwise.
    HRESULT result = status::S_OK_;
    auto finish = [&](HRESULT hr) {
        ZShapeParseEx* done = frames.back().parse;
        // Removes the frame that f in the loop refers to, so the loop must not use f after finish.
        frames.pop_back();
        if (frames.empty()) {
            result = hr;
            return;
        }
        if (hr == status::S_OK_) {
            try {
                frames.back().parse->m_children.push_back(done);
                return;
            } catch (...) {
            }
        }
        done->release();
    };
    while (!frames.empty()) {
        Frame& f = frames.back();
        try {
            if (!f.reader.next(true)) {
                finish(status::S_OK_);
                continue;
            }
            const uint64_t end = f.reader.recordEnd();
            // parseOwnShape, parseRecord and _open each open a reader at the stream's position, so
            // it is set back to the record's header.
            ZStreamReader::seek(stream, f.reader.headerPos());
            const uint16_t type = f.reader.header().type;
            if (type == kShapeContainer && !f.ownShapeRead) {
                // A group's first shape container is the group's own shape.
                f.ownShapeRead = true;
                // The result is not used, so a failed own shape does not fail the group. In a
                // group holding 0xF004, 0xF004, 0xF003 the first fills the group's object and the
                // other two become children.
                f.parse->parseOwnShape(stream, end);
            } else if (type == kGroupContainer || type == kShapeContainer) {
                // The root is one frame, so kMaxNesting levels may lie below it; deeper containers
                // get no object and count as no error.
                if (frames.size() > kMaxNesting) continue;
                ZShapeParseEx* child = new ZShapeParseEx;
                try {
                    frames.emplace_back(child);
                } catch (...) {
                    // Until its frame exists, only this pointer holds the child; after that finish
                    // takes care of it.
                    child->release();
                    throw;
                }
                const HRESULT hr = child->_open(frames.back().reader, stream, end);
                if (hr != status::S_OK_) finish(hr);
            } else {
                f.parse->parseRecord(stream, end);
            }
        } catch (...) {
            // Ends the innermost frame, which is the child's when its _open threw.
            finish(status::kFail);
        }
    }
    return result;
}

// Reads the records into this object instead of a child; group and shape containers among them
// fall to parseRecord's default case and are passed over.
HRESULT ZShapeParseEx::parseOwnShape(IStream* stream, uint64_t limit) {
    try {
        ZStreamReader reader;
        reader.open(stream, limit);
        while (reader.next(true)) {
            ZStreamReader::seek(stream, reader.headerPos());
            parseRecord(stream, reader.recordEnd());
        }
        return status::S_OK_;
    } catch (...) {
        return status::kFail;
    }
}

HRESULT ZShapeParseEx::parseRecord(IStream* stream, uint64_t limit) {
    try {
        ZStreamReader reader;
        reader.open(stream, limit);
        const ioreader::RecordHeader& h = reader.header();
        switch (h.type) {
        case kGroupRect: {
            ZStreamReader::need(reader.bodyStart(), 16, reader.end());
            uint8_t b[16];
            ZStreamReader::read(stream, b, sizeof b);
            m_groupRect = {le32(b), le32(b + 4), le32(b + 8), le32(b + 12)};
            break;
        }
        case kShapeRecord: {
            m_shapeType = h.instance();
            ZStreamReader::need(reader.bodyStart(), 8, reader.end());
            uint8_t b[8];
            ZStreamReader::read(stream, b, sizeof b);
            m_spid = uint32_t(le32(b));
            m_shapeFlags = uint32_t(le32(b + 4));
            break;
        }
        case kPropertyTable:
            // readShapePropertyTable starts at the record's header, which open has already read.
            // Later tables go into the same object.
            ZStreamReader::seek(stream, reader.headerPos());
            if (!m_properties) m_properties = new ZObjPropsTableEx;
            return readShapePropertyTable(m_properties, stream, limit);
        case kTextRecord: {
            // Set before the length test, so an empty text record still marks the shape as having
            // text.
            m_hasText = 1;
            if (!h.length) break;
            const std::vector<uint8_t> body = readBody(reader, stream);
            if (FAILED(readRtfText(body.data(), uint32_t(body.size()), &m_text, &m_fontSize))) {
                m_text.clear();
                m_fontSize = 0;
                return status::kFail;
            }
            break;
        }
        case kAnchorRecord:
        case kChildAnchorRecord:
            // The kind changes only once the body is read, so the two stay matched; a later anchor
            // record replaces an earlier one.
            m_anchor = readBody(reader, stream);
            m_anchorKind = h.type == kAnchorRecord ? kAnchor : kChildAnchor;
            break;
        default:
            break;
        }
        return status::S_OK_;
    } catch (...) {
        return status::kFail;
    }
}

void ZShapeParseEx::applyColourScheme(const uint32_t* colours, uint32_t count) {
    // A work list in place of recursion, so deep nesting does not deepen the call stack.
    std::vector<ZShapeParseEx*> pending{this};
    while (!pending.empty()) {
        ZShapeParseEx* shape = pending.back();
        pending.pop_back();
        if (shape->m_properties) shape->m_properties->resolveSchemeColours(colours, count);
        // Children in file order after their parent.
        pending.insert(pending.end(), shape->m_children.rbegin(), shape->m_children.rend());
    }
}
