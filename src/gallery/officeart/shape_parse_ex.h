// One shape or group container as read: the shape's type, flags and
// identifier, the group's coordinate space, its properties, anchor and text,
// and the parses of the containers nested in it.
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "host/istream.h"

#include "base_ref.h"
#include "obj_props_table_ex.h"
#include "shape_rect.h"
#include "stream_reader.h"

class ZShapeParseEx final : public ZBaseRef {
public:
    enum ShapeFlag : uint32_t {
        kGroup = 0x1,
        kChild = 0x2,
        kPatriarch = 0x4,
        kDeleted = 0x8,
        kOleShape = 0x10,
        kHaveMaster = 0x20,
        kFlipH = 0x40,
        kFlipV = 0x80,
        kConnector = 0x100,
        kHaveAnchor = 0x200,
        kBackground = 0x400,
        kHaveSpt = 0x800,
    };
    enum ContainerKind : uint32_t { kFromShapeContainer = 1, kFromGroupContainer = 2 };
    enum AnchorKind : int32_t { kNoAnchor = -1, kAnchor = 0, kChildAnchor = 1 };
    static constexpr uint32_t kNoShapeType = 0xFFF;
    // How deep containers nest below the container parsed (the top group):
    // a deeper one is dropped as a container that fails to parse. Walks of
    // the tree keep stacks of their own, so the limit is for the host, which
    // gets the tree as records.
    static constexpr size_t kMaxNesting = 128;

    ZShapeParseEx() = default;

    // Reads the container whose header is at the stream's position, its body
    // cut at limit, with every container nested in it. 0; kWrongRecordType
    // for a record that is no shape or group container; E_FAIL when the walk
    // broke off (what was read before stays). A nested container that fails
    // is dropped and its siblings are read.
    HRESULT Parse(IStream* stream, uint64_t limit = ioreader::ZStreamReader::kNoLimit);
    // Reads the records of a shape container into this shape: 0 or E_FAIL.
    HRESULT parseOwnShape(IStream* stream, uint64_t limit = ioreader::ZStreamReader::kNoLimit);
    // Takes in the record at the stream's position: 0, the property reader's
    // result, or E_FAIL (a body cut short, or text the RTF reader failed on:
    // the text is then empty).
    HRESULT parseRecord(IStream* stream, uint64_t limit = ioreader::ZStreamReader::kNoLimit);
    // Replaces scheme indexes by the scheme's colours in this shape and every
    // shape below it.
    void applyColourScheme(const uint32_t* colours, uint32_t count);
    void clear();

    uint32_t shapeType() const { return m_shapeType; }
    const ShapeRect& groupRect() const { return m_groupRect; }
    uint32_t spid() const { return m_spid; }
    uint32_t shapeFlags() const { return m_shapeFlags; }
    const std::vector<ZShapeParseEx*>& children() const { return m_children; }
    // Null until a property record is read.
    ZObjPropsTableEx* properties() const { return m_properties; }
    uint32_t containerKind() const { return m_containerKind; }
    int32_t anchorKind() const { return m_anchorKind; }
    const std::vector<uint8_t>& anchor() const { return m_anchor; }
    bool hasText() const { return m_hasText != 0; }
    const QString& text() const { return m_text; }
    uint32_t fontSize() const { return m_fontSize; }

private:
    struct Frame;
    ~ZShapeParseEx() override;
    HRESULT _open(ioreader::ZStreamReader& reader, IStream* stream, uint64_t limit);
    void _readText(IStream* stream, uint64_t at, uint32_t length);
    // Lets go of the children without a call per level.
    void _releaseChildren();

    uint32_t m_shapeType = kNoShapeType;
    ShapeRect m_groupRect;
    uint32_t m_spid = 0;
    uint32_t m_shapeFlags = 0;
    std::vector<ZShapeParseEx*> m_children;
    ZObjPropsTableEx* m_properties = nullptr;
    uint32_t m_containerKind = 0;
    std::vector<uint8_t> m_anchor;
    int32_t m_anchorKind = kNoAnchor;
    uint8_t m_hasText = 0;
    QString m_text;
    uint32_t m_fontSize = 0;
};
