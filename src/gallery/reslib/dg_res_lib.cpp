/*
 * Serves the contents of a compound file as popup shapes, reading it in stages and caching each
 * one. Until GetItemCount has run for a category, _item finds nothing there, so the calls that
 * take an item, and FindItemById, depend on it having been called first. _load turns an item's
 * drawing stream into a tree of records, which the shape queries reach through _shape. CreateShape
 * builds a host shape from one record: makeShape chooses the factory call, then setUpShape passes
 * on text, rotation and flags.
 */
#include "gallery/reslib/dg_res_lib.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <iterator>

#include "gallery/officeart/bstore_parse_ex.h"
#include "gallery/officeart/dg_io_source_impl_ex.h"
#include "gallery/officeart/dg_shape_node.h"
#include "gallery/officeart/drawing_container_parse_ex.h"
#include "gallery/officeart/drawing_group.h"
#include "gallery/reslib/element_number.h"
#include "host/shape_setup.h"

namespace {

// Element names inside the file, so they must match it exactly. The first is looked up in a
// category's storage, the other four in an item's.
constexpr char16_t kIconStream[] = u"Category Icon";
constexpr char16_t kIdStream[] = u"Id";
constexpr char16_t kSmallPreview[] = u"CF_ENHMETAFILE";
constexpr char16_t kLargePreview[] = u"CF_ENHMETAFILE32";
constexpr char16_t kDrawingStream[] = u"Office Drawing Shape Format";

constexpr uint32_t kStyleCode = 3;
constexpr uint32_t kIdBytes = 64;  // more is no id of 32 bits
// A category past this position can still be listed and drawn, but CreateShape refuses it.
// groupTypeOf stops giving types at the same position.
constexpr int32_t kLastCategoryForFactory = 6;
constexpr uint32_t kLineType = 20;

// The shape types that category 1 makes as arcs: arc, brackets, braces and their pairs.
constexpr uint32_t kArcTypes[] = {19, 85, 86, 87, 88, 185, 186};

// The record-flag bits, in the order of their setters.
struct FlagSetter {
    // A bit number, not a mask: the record's flags are shifted right by it. Bits 3, 5 and 9 have
    // no setter in the table and are not passed on.
    uint32_t bit;
    void (IZShapeFlagSetup::*set)(bool);
};
constexpr FlagSetter kFlagSetters[] = {
    {0, &IZShapeFlagSetup::setGroup},     {1, &IZShapeFlagSetup::setChild},
    {2, &IZShapeFlagSetup::setPatriarch}, {4, &IZShapeFlagSetup::setOleShape},
    {6, &IZShapeFlagSetup::setFlipH},     {7, &IZShapeFlagSetup::setFlipV},
    {8, &IZShapeFlagSetup::setConnector}, {10, &IZShapeFlagSetup::setBackground},
};

// Category 0's creation operation by item position (beyond the table: 6).
constexpr int kLineOps[] = {1, 2, 3, 6, 6, 6, 1, 2, 3, 1, 2, 3, 1, 2, 3};

QString nameOf(const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); }

// The element's name by Stat; false when Stat fails.
bool statName(IStorage* storage, QString* name) {
    // With STATFLAG_DEFAULT the storage allocates the name and the caller must free it, which is
    // done once nameOf has copied it. A null name gives an empty string.
    STATSTG s{};
    if (!storage || storage->Stat(&s, STATFLAG_DEFAULT) != status::S_OK_) return false;
    *name = nameOf(s.pwcsName);
    CoTaskMemFree(s.pwcsName);
    return true;
}

// Elements of a compound file are opened in exclusive mode, so one that is still held cannot be
// opened a second time. The caller owns the returned stream and must release it.
IStream* openStream(IStorage* storage, const char16_t* name) {
    IStream* stream = nullptr;
    if (FAILED(storage->OpenStream(name, nullptr, stgm::kShareExclusive, 0, &stream))) return nullptr;
    return stream;
}

// Calls visit(name, type) for each element of the storage.
template <class Visit>
void forEachElement(IStorage* storage, Visit&& visit) {
    IEnumSTATSTG* list = nullptr;
    if (FAILED(storage->EnumElements(0, nullptr, 0, &list)) || !list) return;
    for (;;) {
        STATSTG s{};
        uint32_t fetched = 0;
        // Anything but S_OK ends the walk, the normal S_FALSE at the end as well as an error. An
        // element delivered along with such a result is not visited, but its name is still freed.
        if (list->Next(1, &s, &fetched) != status::S_OK_) {
            if (fetched) CoTaskMemFree(s.pwcsName);
            break;
        }
        // Copied before the free, so visit may keep the name or open the element with it.
        const QString name = nameOf(s.pwcsName);
        CoTaskMemFree(s.pwcsName);
        visit(name, s.type);
    }
    list->Release();
}

IStorage* openStorage(IStorage* parent, const QString& name) {
    IStorage* child = nullptr;
    if (FAILED(parent->OpenStorage(reinterpret_cast<const char16_t*>(name.utf16()), nullptr, stgm::kShareExclusive,
                                   nullptr, 0, &child)))
        return nullptr;
    return child;
}

// The stream's size by a seek to its end; false when it cannot be had.
bool streamSize(IStream* stream, uint64_t* size) {
    ULARGE_INTEGER end{0};
    if (FAILED(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_END, &end))) return false;
    *size = end.QuadPart;
    // The rewind is part of the result: callers read from the start straight after, and the same
    // preview stream is measured and read again at each draw.
    return SUCCEEDED(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr));
}

// The id an "Id" stream holds: at most kIdBytes read; 0 for a read that fails
// or comes short, or text that is no number.
int32_t readId(IStream* stream) {
    uint64_t size = 0;
    if (!streamSize(stream, &size)) return 0;
    const uint32_t want = uint32_t(size < kIdBytes ? size : kIdBytes);
    // One byte more than can be read, all zero, so the text is terminated even when 64 bytes come
    // in. An empty stream skips the read and ends as 0, because empty text is no number.
    char buffer[kIdBytes + 1] = {};
    uint32_t got = 0;
    if (want && (FAILED(stream->Read(buffer, want, &got)) || got != want)) return 0;
    bool ok = false;
    const int32_t id = QString::fromUtf8(buffer).toInt(&ok, 10);
    return ok ? id : 0;
}

// The group type of the category position.
int32_t groupTypeOf(size_t position) {
    // Positions 0 to 6 give 0, 2, 3, 5, 6, 7 and 8; the values 1 and 4 are left out. Position 7
    // and up give -1.
    if (position == 0) return 0;
    if (position <= 2) return int32_t(position) + 1;
    if (position <= 6) return int32_t(position) + 2;
    return -1;
}

// The fitted target: the picture's aspect kept, centred.
QRect fitted(const int32_t* rect, const QSize& picture) {
    float left = float(rect[0]), top = float(rect[1]);
    float width = float(rect[2]) - float(rect[0]), height = float(rect[3]) - float(rect[1]);
    const float w = float(picture.width()), h = float(picture.height());
    if (w > 0 && h > 0) {
        if (w < h) {
            const float d = (1.0f - w / h) * width;
            left += d / 2;
            width -= d;
        } else {
            // In a square target of 32 by 32 at the origin, a picture of 200 by 100 gives d = (1 -
            // 0.5) * 32 = 16, so the top moves to 8 and the height becomes 16.
            const float d = (1.0f - h / w) * height;
            top += d / 2;
            height -= d;
        }
    }
    return QRect(int(left), int(top), int(width), int(height));
}

IUnknown* makeShape(ShapeFactory& factory, int32_t category, int32_t item, const DgShapeNode& record, bool option) {
    const int32_t type = int32_t(0x1000 + record.type);
    if (category == 0) {
        // In category 0 the item's position decides the operation, not the record's type. Item 7
        // finds 2 and becomes an arrow; items 3 to 5 and those from 15 on get 6, which falls to
        // the default and makes a freeform without the record's type.
        const int op = size_t(item) < std::size(kLineOps) ? kLineOps[item] : 6;
        switch (op) {
        case 1: return factory.createLine(type, option);
        case 2: return factory.createArrow(type, option);
        case 3: return factory.createDoubleArrow(type, option);
        default: return factory.createFreeform(0, option);
        }
    }
    // The types in kArcTypes become arcs in this category only; in a later category the same type
    // is made as a preset.
    if (category == 1)
        for (uint32_t arc : kArcTypes)
            if (record.type == arc) return factory.createArc(type, option);
    return factory.createPreset(type, option);
}

// Hands the record's text, rotation and flags to the new shape, each through
// the interface the shape answers for it.
void setUpShape(IUnknown* shape, const DgShapeNode& record) {
    if (record.hasText) {
        zv_comptr<IZShapeTextSetup> text;
        if (SUCCEEDED(shape->QueryInterface(iids::IZShapeTextSetup, text.putVoid())) && text)
            text->setText(record.text, int32_t(record.text.size()), record.fontSize);
    }
    // The division comes first, so a fraction is dropped and the product stays within 32 bits: at
    // most 32767 * 60000 = 1966020000. A value of 45.5 degrees, 2981888 in 16.16, becomes 45 and
    // then 2700000.
    zv_comptr<IZShapeRotationSetup> rotation;
    if (SUCCEEDED(shape->QueryInterface(iids::IZShapeRotationSetup, rotation.putVoid())) && rotation) {
        // Whole degrees of the 16.16 value, truncated.
        drawing::Angle angle(int32_t(record.rotation) / 65536 * 60000);
        rotation->setRotation(&angle);
    }
    zv_comptr<IZShapeFlagSetup> flags;
    if (SUCCEEDED(shape->QueryInterface(iids::IZShapeFlagSetup, flags.putVoid())) && flags) {
        // Each setter is called for a clear bit too, so the shape's own defaults do not survive.
        // The two flip calls for a line must follow this loop, or the record's bits would win over
        // them.
        for (const FlagSetter& f : kFlagSetters) (flags.get()->*f.set)(((record.shapeFlags >> f.bit) & 1u) != 0);
        // A line keeps its direction in its geometry: it is never flipped.
        if (record.type == kLineType) {
            flags->setFlipH(false);
            flags->setFlipV(false);
        }
    }
}

}  // namespace

ZDgResLib::~ZDgResLib() {
    // The categories hold storages opened inside the root, so they go before it. Null entries,
    // left by gaps in the numbering, need no check for delete.
    for (ResLibCategory* c : m_categories) delete c;
    if (m_root) m_root->Release();
}

void ZDgResLib::open(IStorage* root) {
    // Meant for one call on a new library: an earlier root is not released and the category list
    // is not cleared.
    m_root = root;
    if (m_root) _listCategories();
}

void ZDgResLib::_listCategories() {
    std::map<uint16_t, ResLibCategory*> byPosition;
    forEachElement(m_root, [&](const QString& name, uint32_t) {
        // The element type is not looked at here, because a plain stream at the top level fails to
        // open as a storage and is passed over.
        IStorage* storage = openStorage(m_root, name);
        if (!storage) return;
        // A number below 1 wraps to a position past any list; it still counts
        // towards the list's length.
        const int32_t number = parseElementNumber(name);
        auto* category = new ResLibCategory;
        category->storage = storage;
        category->icon = openStream(storage, kIconStream);
        ResLibCategory*& slot = byPosition[uint16_t(number - 1)];
        delete slot;  // the later element of a position wins
        slot = category;
    });
    // Only as many positions are kept as there are distinct ones. Elements numbered 1, 2 and 5 sit
    // at 0, 1 and 4, so n is 3: the list becomes the first two and a null entry, and number 5 is
    // deleted below.
    const size_t n = byPosition.size();
    for (size_t p = 0; p < n; ++p) {
        auto it = byPosition.find(uint16_t(p));
        m_categories.push_back(it == byPosition.end() ? nullptr : it->second);
        // What has been moved to the list must leave the map, or the clean-up loop below would
        // delete it while the list still points to it.
        if (it != byPosition.end()) byPosition.erase(it);
    }
    for (auto& unlisted : byPosition) delete unlisted.second;
}

void ZDgResLib::_listItems(uint16_t position, ResLibCategory* category) {
    std::map<uint16_t, ResLibItem*> byPosition;
    forEachElement(category->storage, [&](const QString& name, uint32_t type) {
        if (type != STGTY_STORAGE) return;
        IStorage* storage = openStorage(category->storage, name);
        if (!storage) return;
        const int32_t number = parseElementNumber(name);
        const uint16_t at = uint16_t(number - 1);
        auto* item = new ResLibItem;
        item->kind = ResLibItem::kindOf(name);
        item->storage = storage;
        ResLibItem*& slot = byPosition[at];
        delete slot;
        slot = item;
        if (IStream* id = openStream(storage, kIdStream)) {
            item->id = readId(id);
            id->Release();
            m_idIndex[item->id] = {position, at};
        }
        // Both previews are opened once and stay open with the item, so drawing needs no further
        // lookup. Either may be null; DrawItem deals with that.
        item->smallPreview = openStream(storage, kSmallPreview);
        item->largePreview = openStream(storage, kLargePreview);
    });
    // The scan is bounded as for the categories, but a gap is skipped, not stored as null. Numbers
    // 1, 3 and 9 sit at 0, 2 and 8, so n is 3: the items are 1 and 3, and 9 is deleted. Every
    // entry of the list is therefore non-null.
    const size_t n = byPosition.size();
    for (size_t p = 0; p < n; ++p) {
        auto it = byPosition.find(uint16_t(p));
        if (it == byPosition.end()) continue;
        category->items.push_back(it->second);
        byPosition.erase(it);
    }
    for (auto& unlisted : byPosition) delete unlisted.second;
}

ResLibCategory* ZDgResLib::_category(int32_t group) const {
    if (group < 0 || size_t(group) >= m_categories.size()) return nullptr;
    return m_categories[size_t(group)];
}

ResLibItem* ZDgResLib::_item(int32_t group, int32_t item) const {
    const ResLibCategory* category = _category(group);
    if (!category || item < 0 || size_t(item) >= category->items.size()) return nullptr;
    return category->items[size_t(item)];
}

HRESULT ZDgResLib::_load(ResLibItem* item) {
    // A drawing already kept answers at once, so callers may call this freely before each use.
    if (item->drawing) return status::S_OK_;
    IStream* stream = nullptr;
    const HRESULT opened = item->storage->OpenStream(kDrawingStream, nullptr, stgm::kShareExclusive, 0, &stream);
    if (FAILED(opened)) return opened;
    if (!stream) return status::kFail;
    // Both walks use the one seek position of this stream. The group walk starts at the beginning,
    // and the drawing container is parsed with the stream as that walk leaves it, so the two calls
    // must not be swapped.
    stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr);
    // Whatever the two walks read is used; their results do not stop the load.
    ZBStoreParseEx* store = nullptr;
    readDrawingGroup(&store, stream);
    auto* drawing = new ZDrawingContainerParseEx;
    drawing->Parse(stream);
    HRESULT hr = status::kFail;
    if (DgShapeNode* root = createShapeNode()) {
        ZDgIOSourceImplEx source;
        // The item takes the tree only when it has been filled. After a failure the tree is
        // deleted and item->drawing stays null, so the next use parses the stream again.
        if (SUCCEEDED(source.LoadDrawing(drawing, root))) {
            item->drawing = root;
            hr = source.LoadBlips(store, &item->pictures);
        } else {
            delete root;
        }
    } else {
        hr = status::kOutOfMemory;
    }
    // The scope of source has ended by now, so the container and the store are released after the
    // object that read from them. The store is null when the group walk produced none.
    drawing->release();
    if (store) store->release();
    stream->Release();
    return hr;
}

const DgShapeNode* ZDgResLib::_shape(ResLibItem* item, int32_t index) {
    // The record returned is only lent; it belongs to the item's tree and must not be deleted. A
    // null item, a failed load and a bad index all look the same to the caller, so GetShapeSize
    // calls _load itself to report the failure code.
    if (!item || FAILED(_load(item)) || !item->drawing) return nullptr;
    const auto& shapes = item->drawing->children;
    if (index < 0 || size_t(index) >= shapes.size()) return nullptr;
    return shapes[size_t(index)];
}

QImage ZDgResLib::readPicture(IStream* stream) {
    uint64_t size = 0;
    if (!stream || !streamSize(stream, &size) || size == 0 || size > kMaxPictureBytes) return QImage();
    QByteArray bytes(int(size), '\0');
    uint32_t got = 0;
    if (FAILED(stream->Read(bytes.data(), uint32_t(size), &got)) || got != size) return QImage();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size the header claims is checked before any pixel is decoded.
    const QSize claimed = reader.size();
    // Both limits are needed: 8192 by 2048 is exactly 16777216 pixels and passes, while 8192 by
    // 4096 keeps within the side limit but has twice the pixels allowed. A format that cannot tell
    // its size beforehand is refused as well.
    if (!claimed.isValid() || claimed.width() > kMaxPictureSide || claimed.height() > kMaxPictureSide ||
        int64_t(claimed.width()) * claimed.height() > kMaxPicturePixels)
        return QImage();
    QImage image;
    if (!reader.read(&image)) return QImage();
    return image;
}

// ---- IZPopupShape -------------------------------------------------------------------

HRESULT ZDgResLib::GetGroupCount(uint32_t* count) {
    if (!count) return status::kPointer;
    *count = uint32_t(m_categories.size());
    return status::S_OK_;
}

HRESULT ZDgResLib::GetStyleCode(uint32_t* code) {
    if (!code) return status::kPointer;
    *code = kStyleCode;
    return status::S_OK_;
}

HRESULT ZDgResLib::GetGroupInfo(int32_t group, PopupShapeGroupInfo* info) {
    if (!info) return status::kPointer;
    ResLibCategory* category = _category(group);
    QString name;
    if (!category || !statName(category->storage, &name)) return status::S_FALSE_;
    // The name shown is what follows the first dot, so "3.Basic.Wide" gives "Basic.Wide". A name
    // without a dot, or an empty entry that GetGroupCount still counts, answers S_FALSE and leaves
    // info untouched.
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) return status::S_FALSE_;
    info->name = name.mid(dot + 1);
    info->tip = info->name;
    info->groupType = groupTypeOf(size_t(group));
    return status::S_OK_;
}

HRESULT ZDgResLib::GetItemCount(int32_t group, uint32_t* count) {
    if (!count) return status::kPointer;
    ResLibCategory* category = _category(group);
    if (!category) return status::S_FALSE_;
    // An empty list counts as not yet listed, so a category without items is enumerated again at
    // each call.
    if (category->items.empty()) _listItems(uint16_t(group), category);
    *count = uint32_t(category->items.size());
    return status::S_OK_;
}

HRESULT ZDgResLib::GetItemInfo(int32_t group, int32_t item, PopupShapeItemInfo* info) {
    if (!info) return status::kPointer;
    const ResLibItem* entry = _item(group, item);
    QString name, display;
    if (!entry || !statName(entry->storage, &name) || !ResLibItem::displayNameOf(name, &display))
        return status::S_FALSE_;
    info->name = display;
    info->id = entry->id;
    return status::S_OK_;
}

HRESULT ZDgResLib::DrawItem(QPainter* painter, const int32_t* rect, int32_t group, int32_t item, int32_t) {
    if (!painter || !rect) return status::kPointer;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const ResLibCategory* category = _category(group);
    if (!category) return status::S_FALSE_;
    IStream* stream = nullptr;
    // Item -1 asks for the category's own icon, which is available before the items are listed.
    if (item == -1) {
        stream = category->icon;
    } else {
        const ResLibItem* entry = _item(group, item);
        if (!entry) return status::S_FALSE_;
        const int64_t area = (int64_t(rect[3]) - rect[1]) * (int64_t(rect[2]) - rect[0]);
        // The small preview is chosen while the area is nearer to 256 than to 1024, that is below
        // 640. A target of 24 by 24 has 576 (320 < 448) and takes the small one; 26 by 26 has 676
        // (420 against 348) and takes the large one.
        stream = area - 256 < 1024 - area ? entry->smallPreview : entry->largePreview;
        if (!stream) stream = entry->smallPreview;
    }
    if (!stream) return status::S_FALSE_;
    const QImage image = readPicture(stream);
    if (image.isNull()) return status::kFail;
    painter->drawImage(fitted(rect, image.size()), image);
    return status::S_OK_;
}

HRESULT ZDgResLib::FindItemById(int32_t id, uint16_t* groupPos, uint16_t* itemPos) {
    if (!groupPos || !itemPos) return status::kInvalidArg;
    // The index grows as categories are listed, so an id in a category not yet asked for its item
    // count answers S_FALSE like an unknown one. Where items share an id, the last one enumerated
    // is kept.
    const auto it = m_idIndex.find(id);
    if (it == m_idIndex.end()) return status::S_FALSE_;
    *groupPos = it->second.first;
    *itemPos = it->second.second;
    return status::S_OK_;
}

// ---- IZPopupShapeImpEx --------------------------------------------------------------

int32_t ZDgResLib::GetShapeCount(int32_t group, int32_t item) {
    ResLibItem* entry = _item(group, item);
    if (!entry || FAILED(_load(entry)) || !entry->drawing) return 0;
    return int32_t(entry->drawing->children.size());
}

HRESULT ZDgResLib::CreateShape(int32_t group, int32_t item, int32_t shapeIndex, IZShapeContainer* container,
                               int32_t option, IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    ResLibItem* entry = _item(group, item);
    if (!entry) return status::kFail;
    const DgShapeNode* record = _shape(entry, shapeIndex);
    // No lower bound is tested here, because _item has already turned a negative group away.
    if (!record || group > kLastCategoryForFactory) return status::kFail;
    const HRESULT hr = createOne(container, out, [&](ShapeFactory& factory) {
        return makeShape(factory, group, item, *record, option != 0);
    });
    if (FAILED(hr)) return hr;
    // Only a shape that was really made gets here, so *out is not null. A shape that lacks one of
    // the set-up interfaces is still returned with S_OK, just without that setting.
    setUpShape(*out, *record);
    return status::S_OK_;
}

int32_t ZDgResLib::GetShapeType(int32_t group, int32_t item, int32_t shapeIndex) {
    const DgShapeNode* record = _shape(_item(group, item), shapeIndex);
    // Without a record the bare base is returned, the same answer as for a record of type 0.
    return popuptype::kLegacyBase + (record ? int32_t(record->type) : 0);
}

int32_t ZDgResLib::GetItemKind(int32_t group, int32_t item) {
    const ResLibItem* entry = _item(group, item);
    return entry ? entry->kind : 0;
}

HRESULT ZDgResLib::GetAspectRatio(int32_t group, int32_t item, float* ratio) {
    if (!ratio) return status::kPointer;
    ResLibItem* entry = _item(group, item);
    if (!entry) return status::kFail;
    const DgShapeNode* first = _shape(entry, 0);
    // No shape, or no width to divide by, gives no ratio.
    if (first && vux::ZPropertyBag::getValue(first->properties, ZDgIOSourceImplEx::kLockAspectKey) != 0) {
        // The first shape stands for the whole item, and its ratio is height over width: a
        // rectangle 200 wide and 100 high gives 0.5. Widening to 64 bits before subtracting keeps
        // extreme coordinates from overflowing.
        const int64_t width = int64_t(first->groupRect.right) - first->groupRect.left;
        const int64_t height = int64_t(first->groupRect.bottom) - first->groupRect.top;
        if (width != 0) {
            *ratio = float(height) / float(width);
            return status::S_OK_;
        }
    }
    *ratio = 1.0f;
    return status::kFail;
}

HRESULT ZDgResLib::GetShapeSize(int32_t group, int32_t item, int32_t shapeIndex, uint32_t* width,
                                uint32_t* height) {
    if (!width || !height) return status::kPointer;
    *width = 0;
    *height = 0;
    ResLibItem* entry = _item(group, item);
    if (!entry) return status::kFail;
    // Once this succeeds, the load inside _shape returns at once, so a null record below normally
    // means a bad index.
    const HRESULT loaded = _load(entry);
    if (FAILED(loaded)) return loaded;
    const DgShapeNode* record = _shape(entry, shapeIndex);
    if (!record) return status::kFail;
    *width = uint32_t(int64_t(record->anchor.right) - record->anchor.left);
    *height = uint32_t(int64_t(record->anchor.bottom) - record->anchor.top);
    return status::S_OK_;
}

HRESULT _Dg_CreateResLib(const char16_t* path, IZPopupShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    using Object = zbase::ZComObject<ZDgResLib, zbase::ZMultiThreadModel>;
    Object* lib = nullptr;
    const HRESULT hr = Object::CreateInstance(&lib);
    if (FAILED(hr)) return hr;
    IStorage* root = nullptr;
    // A null path and a file that does not open both end with a null root, which open accepts, so
    // the caller gets an empty library in place of an error.
    if (path && FAILED(StgOpenStorage(path, nullptr, stgm::kTransacted, nullptr, 0, &root))) root = nullptr;
    lib->open(root);
    *out = static_cast<IZPopupShape*>(lib);
    return status::S_OK_;
}
