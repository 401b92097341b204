// Shapes with given properties built into records the way a library loads
// them, and the keys their converters add to a record's bag over those of a
// bare shape of the same type.
#pragma once
#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "gallery/officeart/shape_property_definitions.h"
#include "hostsim/hostsim.h"
#include "officeart/drawing_bytes.h"

namespace convert_cases {

using drawing_bytes::RecordBuilder;

constexpr uint16_t kComplexBit = 0x8000;
constexpr uint32_t kShape = 1;
constexpr uint32_t kPictureFrame = 75;

// A property entry; complex data makes it a complex one.
struct Prop {
    uint16_t id;
    uint32_t value;
    QByteArray complex = {};
};

// A boolean set holding the flags given by pseudo id, each set to its value.
inline Prop flags(uint16_t set, std::initializer_list<std::pair<uint16_t, bool>> fs) {
    uint32_t v = 0;
    for (const auto& f : fs) {
        const uint32_t bit = uint32_t(set - f.first);
        v |= 1u << (16 + bit);
        if (f.second) v |= 1u << bit;
    }
    return {set, v};
}
inline Prop text(uint16_t id, const char16_t* s) {
    QByteArray b;
    for (const char16_t* c = s;; ++c) {
        b.append(char(*c & 0xFF)).append(char(*c >> 8));
        if (!*c) break;
    }
    return {id, 0, b};
}
// An array: its 6-byte header, then the elements' bytes as 16-bit words.
inline Prop array(uint16_t id, uint16_t count, uint16_t cbElem, std::initializer_list<int16_t> words) {
    RecordBuilder b;
    b.u16(count).u16(count).u16(cbElem);
    for (int16_t w : words) b.u16(uint16_t(w));
    return {id, 0, b.data()};
}

inline RecordBuilder propertyRecord(const std::vector<Prop>& props) {
    RecordBuilder entries, complex;
    for (const Prop& p : props) {
        if (p.complex.isEmpty()) {
            entries.property(p.id, p.value);
        } else {
            entries.property(uint16_t(p.id | kComplexBit), uint32_t(p.complex.size()));
            complex.bytes(p.complex);
        }
    }
    return RecordBuilder()
        .header(3, uint16_t(props.size()), drawing_bytes::kProperties, uint32_t(entries.size() + complex.size()))
        .bytes(entries.data())
        .bytes(complex.data());
}

// The root record of a drawing of one shape of the type with the properties.
inline std::unique_ptr<DgShapeNode> buildOne(uint32_t type, const std::vector<Prop>& props) {
    using namespace drawing_bytes;
    RecordBuilder records;
    records.bytes(fsp(type, 2, 0).data());
    if (!props.empty()) records.bytes(propertyRecord(props).data());
    DrawingPtr d = parse(drawingOf(topGroup(shape(records))));
    return build(d.get());
}

// Every key the bag holds: plain values as stored, strings and buffers by
// their byte length.
inline std::map<uint32_t, int64_t> keysOf(const DgShapeNode* record) {
    std::map<uint32_t, int64_t> keys;
    const vux::ZPropertyDefinition* def = record->properties->definition();
    for (uint32_t i = 0; i < def->count; ++i) {
        const uint32_t kind = def->entries[i].id >> 28;
        const uint32_t key = kind << 28 | i;
        const int64_t* slot = vux::ZPropertyBag::findValue(record->properties, key);
        if (!slot) continue;
        const bool counted = kind == 0x0 || kind == 0xF;
        keys[key] = counted ? int64_t(vux::ZPropertyBag::countedBytes(reinterpret_cast<const void*>(*slot))) : *slot;
    }
    return keys;
}

struct Key {
    uint32_t key;
    int64_t value;  // strings and buffers: their byte length
};

struct Case {
    const char* name;
    uint32_t type;
    std::vector<Prop> props;
    std::vector<Key> keys;  // added over (or replacing) those of the bare shape
    uint16_t blipIndex = 0;
    std::vector<uint32_t> absent = {};  // keys of the bare shape that go
};
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
inline std::string nameOf(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

class ConvertTest : public ::testing::TestWithParam<Case> {};

// The record holds the bare shape's keys changed by the case, and once
// released leaves no string or buffer block alive.
inline void expectKeys(const Case& c) {
    const int64_t counted = hostsim::PropertyBlocks::liveCounted();
    {
        std::unique_ptr<DgShapeNode> bare = buildOne(c.type, {});
        std::unique_ptr<DgShapeNode> root = buildOne(c.type, c.props);
        ASSERT_EQ(root->children.size(), 1u);
        std::map<uint32_t, int64_t> want = keysOf(bare->children[0]);
        for (const Key& k : c.keys) want[k.key] = k.value;
        for (uint32_t k : c.absent) want.erase(k);
        EXPECT_EQ(keysOf(root->children[0]), want);
        EXPECT_EQ(root->children[0]->blipIndex, c.blipIndex);
    }
    EXPECT_EQ(hostsim::PropertyBlocks::liveCounted(), counted);
}

// The counted block of key in the record's bag, as bytes.
inline QByteArray countedOf(const DgShapeNode* record, uint32_t key) {
    const int64_t* slot = vux::ZPropertyBag::findValue(record->properties, key);
    if (!slot || !*slot) return {};
    const void* data = reinterpret_cast<const void*>(*slot);
    return QByteArray(static_cast<const char*>(data), int(vux::ZPropertyBag::countedBytes(data)));
}

}  // namespace convert_cases
