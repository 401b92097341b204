/*
 * Decodes a property table record into a ZObjPropsTableEx and answers typed queries on such a
 * table. The record's body is a run of six-byte entries followed by the data of the complex
 * properties, so the caller's stream moves through the entries while a clone moves through the
 * data. Of the queries, getStringPropOfTable lends a pointer into the table's own data, whereas
 * getComplexPropOfTable hands out a counted wrapper.
 */
#include "shape_property_table.h"

#include <algorithm>
#include <new>
#include <vector>

#include "result_codes.h"

using ioreader::ZStreamReader;

namespace {

constexpr uint16_t kPropertyTable = 0xF00B;
constexpr uint16_t kTertiaryPropertyTable = 0xF122;
constexpr uint64_t kEntrySize = 6;
// The element count is in bytes 0-1 and the element size in bytes 4-5.
constexpr uint64_t kArrayHeaderSize = 6;
// As a signed 16-bit number this is -16, and 16 / 4 gives the four bytes per element.
constexpr uint16_t kFourByteElements = 0xFFF0;

// Complex properties that are arrays: their length comes from their own header, not from op.
constexpr int32_t kArrayIds[] = {0x0145, 0x0146, 0x0151, 0x0152, 0x0155, 0x0156, 0x0197, 0x01CF, 0x0383};

bool isArray(int32_t id) { return std::find(std::begin(kArrayIds), std::end(kArrayIds), id) != std::end(kArrayIds); }

uint16_t le16(const uint8_t* b) { return uint16_t(b[0] | b[1] << 8); }

// Takes over a reference already counted, without an AddRef, and gives it back on every way out of
// the scope, exceptions included.
class Released {
public:
    explicit Released(IStream* s) : m_s(s) {}
    ~Released() {
        if (m_s) m_s->Release();
    }
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;

private:
    IStream* m_s;
};

}  // namespace

HRESULT readShapePropertyTable(ZObjPropsTableEx* table, IStream* stream, uint64_t limit) {
    if (!table) return status::kPointer;
    // Cleared before the header is read, so a failure there cannot leave old properties behind.
    table->clear();
    try {
        ZStreamReader reader;
        reader.open(stream, limit);
        const uint16_t type = reader.header().type;
        if (type != kPropertyTable && type != kTertiaryPropertyTable) return officeart::kWrongRecordType;
        const uint64_t start = reader.bodyStart();
        const uint64_t end = reader.end();
        // The header's instance is the number of entries: 3 entries take 18 bytes. In a cut body
        // this can lie past end.
        const uint64_t fixedEnd = start + kEntrySize * reader.header().instance();
        // The complex part starts after the entries, however many the body holds.
        uint64_t complexPos = std::min(fixedEnd, end);

        // The clone has a seek position of its own, so reading complex data does not move stream
        // off the next entry.
        IStream* complex = nullptr;
        if (FAILED(stream->Clone(&complex)) || !complex) return status::kFail;
        Released hold(complex);
        ZStreamReader::seek(complex, complexPos);

        std::vector<uint8_t> data;
        // There is no seek per entry: open() left stream at the body's start and each read moves
        // it six bytes on, so nothing else in the loop may move it.
        for (uint64_t pos = start; pos < fixedEnd; pos += kEntrySize) {
            ZStreamReader::need(pos, kEntrySize, end);
            uint8_t entry[kEntrySize];
            ZStreamReader::read(stream, entry, kEntrySize);
            const uint16_t opid = le16(entry);
            const uint32_t op = uint32_t(entry[2]) | uint32_t(entry[3]) << 8 | uint32_t(entry[4]) << 16 |
                                uint32_t(entry[5]) << 24;
            // Here op is the value itself, or a complex property is empty; neither takes anything
            // from the complex part.
            if (!(opid & ZObjPropsTableEx::kComplexBit) || op == 0) {
                if (table->add(opid, op, nullptr) != 0) return status::kFail;
                continue;
            }
            uint64_t length = op;
            data.clear();
            if (isArray(opid & ZObjPropsTableEx::kIdMask)) {
                ZStreamReader::need(complexPos, kArrayHeaderSize, end);
                uint8_t header[kArrayHeaderSize];
                ZStreamReader::read(complex, header, kArrayHeaderSize);
                const uint64_t elements = le16(header);
                const uint16_t elementSize = le16(header + 4);
                // Three elements of size 0xFFF0 give 6 + 3 * 4 = 18 bytes. The largest result, 6 +
                // 65535 * 65535, still fits in 32 bits.
                length = kArrayHeaderSize + elements * (elementSize == kFourByteElements ? 4 : elementSize);
                data.assign(header, header + kArrayHeaderSize);
            }
            // Checked before the resize, so a length beyond the body fails without allocating for
            // it. For an array, complexPos still points at its header, which length includes.
            ZStreamReader::need(complexPos, length, end);
            const size_t have = data.size();
            data.resize(size_t(length));
            ZStreamReader::read(complex, data.data() + have, uint32_t(length - have));
            complexPos += length;
            if (table->add(opid, uint32_t(length), data.data()) != 0) return status::kFail;
        }
        return status::S_OK_;
    } catch (...) {
        return status::kFail;
    }
}

bool getIntPropOfTable(const ZObjPropsTableEx* table, int32_t id, uint32_t* value) {
    constexpr int32_t kPib = 0x0104, kFillBlip = 0x0186;
    uint32_t v = 0;
    if (!table || !value || table->getInt(id, &v) != 0) return false;
    // 0xFFFF0005 becomes 5, and 0x80008001 becomes 0xFFFF8001.
    if ((id == kPib || id == kFillBlip) && int32_t(v) < 0) v = uint32_t(int32_t(int16_t(v & 0xFFFF)));
    *value = v;
    return true;
}

bool getBoolPropOfTable(const ZObjPropsTableEx* table, int32_t pseudoId, uint32_t* value) {
    return table && value && table->getBool(pseudoId, value) == 0;
}

bool getStringPropOfTable(const ZObjPropsTableEx* table, int32_t id, const char16_t** text) {
    if (!text) return false;
    *text = nullptr;
    ZObjPropEx* prop = nullptr;
    if (!table || table->get(id, &prop) != 0) return false;
    const auto* data = reinterpret_cast<const char16_t*>(prop->data());
    const uint32_t size = prop->size();
    prop->release();  // the table keeps it
    // The size test comes first because fewer than two bytes hold no whole character to look at.
    if (!data || size < 2 || data[0] == 0) return false;
    *text = data;
    return true;
}

HRESULT getComplexPropOfTable(const ZShapePropTableEx* table, int32_t id, ZShapePropEx** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!table) return status::kFail;
    ZObjPropEx* prop = nullptr;
    const HRESULT hr = table->table()->getProp(id, &prop);
    if (hr != 0) return hr;
    *out = new (std::nothrow) ZShapePropEx(prop);
    // The wrapper took its own reference, so the one from getProp goes back whether or not the
    // allocation worked.
    prop->release();
    return *out ? status::S_OK_ : status::kFail;
}

uint32_t arrayElementSize(const ZShapePropEx* prop) {
    // Fewer bytes than an array header hold no element size.
    if (!prop || !prop->prop()->data() || prop->prop()->size() < kArrayHeaderSize) return 0;
    const auto size = int16_t(le16(prop->prop()->data() + 4));
    // Widened before the negation, so -32768 gives 32768 / 4 = 8192.
    return size >= 0 ? uint32_t(size) : uint32_t(-int32_t(size)) / 4;
}
