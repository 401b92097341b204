// Drawing-record bytes for the shape tests: shape and group containers, their
// records, and the drawing container around a top group; and the loader's
// path through them into shape records.
#pragma once
#include <QByteArray>
#include <cstdint>
#include <memory>

#include "gallery/officeart/dg_io_source_impl_ex.h"
#include "gallery/officeart/dg_shape_node.h"
#include "gallery/officeart/drawing_container_parse_ex.h"
#include "support/record_builder.h"

namespace drawing_bytes {

using support::RecordBuilder;

constexpr uint16_t kDrawing = 0xF002;
constexpr uint16_t kGroup = 0xF003;
constexpr uint16_t kShape = 0xF004;
constexpr uint16_t kSolver = 0xF005;
constexpr uint16_t kGroupRect = 0xF009;
constexpr uint16_t kFsp = 0xF00A;
constexpr uint16_t kProperties = 0xF00B;
constexpr uint16_t kText = 0xF00C;
constexpr uint16_t kAnchor = 0xF00E;
constexpr uint16_t kChildAnchor = 0xF00F;
constexpr uint16_t kRule = 0xF012;
constexpr uint16_t kScheme = 0xF120;

inline RecordBuilder fsp(uint32_t type, uint32_t spid, uint32_t flags) {
    return RecordBuilder().header(2, uint16_t(type), kFsp, 8).u32(spid).u32(flags);
}
inline RecordBuilder rect32(uint16_t type, int32_t a, int32_t b, int32_t c, int32_t d) {
    return RecordBuilder().header(0, 0, type, 16).u32(uint32_t(a)).u32(uint32_t(b)).u32(uint32_t(c)).u32(uint32_t(d));
}
// An 8-byte anchor body: top, left, right, bottom.
inline RecordBuilder rect16(uint16_t type, int16_t top, int16_t left, int16_t right, int16_t bottom) {
    return RecordBuilder().header(0, 0, type, 8).u16(uint16_t(top)).u16(uint16_t(left)).u16(uint16_t(right)).u16(
        uint16_t(bottom));
}
// A property table of plain values.
struct Prop {
    uint16_t id;
    uint32_t value;
};
inline RecordBuilder properties(std::initializer_list<Prop> props) {
    RecordBuilder body;
    for (const Prop& p : props) body.property(p.id, p.value);
    return RecordBuilder().header(3, uint16_t(props.size()), kProperties, uint32_t(body.size())).bytes(body.data());
}
inline RecordBuilder shape(const RecordBuilder& records) { return RecordBuilder().container(kShape, records); }
inline RecordBuilder group(const RecordBuilder& children) { return RecordBuilder().container(kGroup, children); }
// A top group: the patriarch's own shape, then the children.
inline RecordBuilder topGroup(const RecordBuilder& children) {
    return group(RecordBuilder().bytes(shape(fsp(0, 1024, 0x5)).data()).bytes(children.data()));
}
inline QByteArray drawingOf(const RecordBuilder& children) {
    return RecordBuilder().container(kDrawing, children).data();
}

struct ParseRelease {
    void operator()(ZDrawingContainerParseEx* p) const { p->release(); }
};
using DrawingPtr = std::unique_ptr<ZDrawingContainerParseEx, ParseRelease>;

// The drawing container's parse of the bytes; its result in *hr.
inline DrawingPtr parse(const QByteArray& bytes, HRESULT* hr = nullptr) {
    IStream* stream = support::memoryStream(bytes);
    DrawingPtr d(new ZDrawingContainerParseEx);
    const HRESULT r = d->Parse(stream);
    if (hr) *hr = r;
    stream->Release();
    return d;
}

// The records the loader builds of a parse.
inline std::unique_ptr<DgShapeNode> build(ZDrawingContainerParseEx* d, HRESULT* hr = nullptr,
                                          bool* lastWasPicture = nullptr) {
    std::unique_ptr<DgShapeNode> root(createShapeNode());
    ZDgIOSourceImplEx source;
    const HRESULT r = source.LoadDrawing(d, root.get());
    if (hr) *hr = r;
    if (lastWasPicture) *lastWasPicture = source.isPicture();
    return root;
}

}  // namespace drawing_bytes
