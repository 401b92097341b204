/*
 * Builds a tree of shape records from a parsed drawing and copies picture-store entries for the
 * caller. LoadShape and LoadDrawing both go through _buildTopLevelShape, which appends a record
 * and fills it either as a group, walked by _buildGroup, or as a single shape. _applyTransform
 * sets type, rectangle and basic properties for both kinds; for a single shape the property
 * converters run after it. m_isPicture is shared state: _applyTransform sets it, and _buildShape
 * reads it straight after to steer the converters.
 */
#include "dg_io_source_impl_ex.h"

#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <new>

#include "shape_anchor.h"
#include "shape_converters.h"
#include "shape_property_table.h"

namespace {

constexpr int32_t kRotation = 0x0004;
constexpr int32_t kConnectorStyle = 0x0303;
constexpr int32_t kHidden = 0x03BE;
constexpr int32_t kIsButton = 0x03BC;
constexpr int32_t kLockAspectRatio = 0x0078;
constexpr uint32_t kPictureFrame = 75;
constexpr uint32_t kHostControl = 201;
constexpr uint32_t kMaxConnectorStyle = 3;

int32_t clampToInt32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

// A new record as the last child of parent; null when none can be made.
DgShapeNode* appendRecord(DgShapeNode* parent) {
    std::unique_ptr<DgShapeNode> record(createShapeNode());
    if (!record) return nullptr;
    // The parent takes ownership only once push_back has succeeded; if it throws, the unique_ptr
    // still deletes the record.
    parent->children.push_back(record.get());
    return record.release();
}

// The child's rectangle moved to the origin of its group's coordinate space.
ShapeRect inGroup(const ShapeRect& r, const ShapeRect& space) {
    // Subtracted in 64 bits because the operands may lie at opposite ends of the range: 2000000000
    // - (-2000000000) is clamped to 2147483647.
    return {clampToInt32(int64_t(r.left) - space.left), clampToInt32(int64_t(r.top) - space.top),
            clampToInt32(int64_t(r.right) - space.left), clampToInt32(int64_t(r.bottom) - space.top)};
}

// Asked for groups only; single shapes have their rectangle turned whatever their anchor kind.
bool turnsWithRotation(const ZShapeParseEx* shape) {
    return shape->anchorKind() == ZShapeParseEx::kAnchor || shape->anchorKind() == ZShapeParseEx::kChildAnchor;
}

}  // namespace

ZDgIOSourceImplEx::~ZDgIOSourceImplEx() {
    if (m_drawing) m_drawing->release();
}

HRESULT ZDgIOSourceImplEx::LoadBlips(const ZBStoreParseEx* store, std::vector<BlipEntry*>* out) {
    if (!out) return status::kPointer;
    if (!store) return status::S_FALSE_;
    try {
        for (int i = 0; i < store->count(); ++i) {
            BlipEntry* entry = nullptr;
            if (store->GetEntry(i, &entry) != status::S_OK_) continue;
            auto copy = std::make_unique<BlipEntry>();
            std::memcpy(copy->fbse, entry->fbse, sizeof copy->fbse);
            copy->pictureType = entry->pictureType;
            copy->name = SysAllocString(entry->name);
            copy->data = entry->data;
            // The stream is shared, so the copy needs a reference of its own.
            if (copy->data) copy->data->AddRef();
            out->push_back(copy.get());
            copy.release();
        }
    } catch (const std::bad_alloc&) {
        // The copies made so far stay the caller's.
        return status::kOutOfMemory;
    }
    return status::S_OK_;
}

HRESULT ZDgIOSourceImplEx::LoadShape(ZShapeEx* shape, DgShapeNode* parent) {
    if (!shape || !shape->parse() || !parent) return status::kInvalidArg;
    return _buildTopLevelShape(shape->parse(), parent);
}

HRESULT ZDgIOSourceImplEx::LoadDrawing(ZDrawingContainerParseEx* drawing, DgShapeNode* root) {
    if (!drawing || !root) return status::kInvalidArg;
    // Taken before the old reference is dropped, so loading the drawing already held cannot
    // destroy it in between.
    drawing->addRef();
    if (m_drawing) m_drawing->release();
    m_drawing = drawing;
    ZShapeParseEx* top = nullptr;
    // The reference obtained here is released after the loop. A child that fails to build does not
    // stop its siblings, and the result is still 0.
    if (drawing->GetTopGroup(&top) != status::S_OK_) return status::S_OK_;
    // The group's own shape (the patriarch) is no record.
    for (ZShapeParseEx* child : top->children()) _buildTopLevelShape(child, root);
    top->release();
    return status::S_OK_;
}

HRESULT ZDgIOSourceImplEx::_buildTopLevelShape(ZShapeParseEx* shape, DgShapeNode* parent) {
    try {
        ShapeRect rect;
        // The result is not looked at: a shape without a readable anchor is still built.
        readAnchor(shape, &rect);
        DgShapeNode* record = appendRecord(parent);
        if (!record) return status::kOutOfMemory;
        // A group gets its rectangle unturned because _buildGroup turns it itself; turning it here
        // as well would do it twice.
        if (!shape->children().empty()) _buildGroup(shape, rect, record);
        else _buildShape(shape, turnRect(rect, rotationDegrees(shape)), record);
        return status::S_OK_;
    } catch (const std::bad_alloc&) {
        // A record already appended stays under parent, with whatever was filled in before memory
        // ran out.
        return status::kOutOfMemory;
    }
}

// Walks the group's tree with a stack of its own: every shape gets a record,
// in file order, whatever its properties hold.
void ZDgIOSourceImplEx::_buildGroup(ZShapeParseEx* group, ShapeRect rect, DgShapeNode* record) {
    struct Frame {
        ZShapeParseEx* group;
        DgShapeNode* record;
        size_t next;
    };
    std::deque<Frame> frames;
    auto enter = [&](ZShapeParseEx* g, ShapeRect r, DgShapeNode* rec) {
        if (turnsWithRotation(g)) r = turnRect(r, rotationDegrees(g));
        _applyTransform(g, r, true, rec);
        frames.push_back({g, rec, 0});
    };
    enter(group, rect, record);
    while (!frames.empty()) {
        Frame& f = frames.back();
        if (f.next == f.group->children().size()) {
            frames.pop_back();
            continue;
        }
        // The index moves on before the child is built, so a child that gets no record is skipped
        // with its subtree and not tried again.
        ZShapeParseEx* child = f.group->children()[f.next++];
        DgShapeNode* childRecord = appendRecord(f.record);
        if (!childRecord) continue;
        // A child whose anchor is of no kind read here (a host's client
        // anchor) is built all the same, at a zero rectangle.
        ShapeRect childRect;
        // Child anchors are in the coordinates of the group's groupRect: a left of 1100 in a space
        // whose left is 1000 becomes 100.
        if (readAnchor(child, &childRect) == status::S_OK_) childRect = inGroup(childRect, f.group->groupRect());
        if (child->children().empty()) {
            _buildShape(child, turnRect(childRect, rotationDegrees(child)), childRecord);
        } else if (frames.size() <= ZShapeParseEx::kMaxNesting) {
            // The size of frames is the nesting depth reached so far. A group beyond the limit
            // keeps its bare record, and its children are not built.
            enter(child, childRect, childRecord);
        }
    }
}

void ZDgIOSourceImplEx::_applyTransform(ZShapeParseEx* shape, const ShapeRect& rect, bool isGroup,
                                        DgShapeNode* record) {
    // Reset on each call, as the previous shape's answer would otherwise stick; a group leaves it
    // false.
    m_isPicture = false;
    const uint32_t flags = shape->shapeFlags();
    record->shapeFlags = flags;
    if (isGroup) {
        record->type = DgShapeNode::kGroupType;
        record->groupRect = shape->groupRect();
    } else {
        uint32_t t = shape->shapeType();
        if (t == kPictureFrame) {
            m_isPicture = true;
        } else {
            // The OLE flag alone leaves the type as it is, whereas a host control is recorded as a
            // picture frame: 201 becomes 75.
            if (flags & ZShapeParseEx::kOleShape) m_isPicture = true;
            if (t == kHostControl) {
                t = kPictureFrame;
                m_isPicture = true;
            }
        }
        record->type = t;
    }
    const ZObjPropsTableEx* table = shape->properties();
    uint32_t v = 0;
    if (getIntPropOfTable(table, kRotation, &v)) record->rotation = v;
    // Capped, not dropped: a stored 7 is written as 3.
    if (getIntPropOfTable(table, kConnectorStyle, &v))
        record->setProperty(kConnectorStyleKey, v <= kMaxConnectorStyle ? v : kMaxConnectorStyle);
    // Written only when set, unlike the button and aspect-lock flags, whose value is written
    // either way.
    if (getBoolPropOfTable(table, kHidden, &v) && v) record->setProperty(kHiddenKey, 1);
    if (getBoolPropOfTable(table, kIsButton, &v)) record->setProperty(kButtonKey, v);
    // The shape's own flag, not its depth in the tree, picks the field; the other rectangle is
    // left untouched.
    if (flags & ZShapeParseEx::kChild) record->childAnchor = rect;
    else record->anchor = rect;
    if (getBoolPropOfTable(table, kLockAspectRatio, &v)) record->setProperty(kLockAspectKey, v);
}

void ZDgIOSourceImplEx::_buildShape(ZShapeParseEx* shape, const ShapeRect& rect, DgShapeNode* record) {
    record->hasText = shape->hasText() ? 1 : 0;
    record->text = shape->text();
    record->fontSize = shape->fontSize();
    _applyTransform(shape, rect, false, record);
    // Held for the converters' run whatever way it ends.
    struct Held {
        ZShapeEx* p;
        ~Held() { p->release(); }
    } held{new ZShapeEx(shape)};
    ZShapeEx* handle = held.p;
    const bool picture = m_isPicture;
    convertFill(handle, record, picture);
    convertLine(handle, record, picture);
    convertShadow(handle, record);
    convert3D(handle, record);
    convertGeometryText(handle, record);
    convertCallout(handle, record);
    convertTextLayout(handle, record);
    convertGeometry(handle, record);
    if (picture) convertPicture(handle, record);
}
