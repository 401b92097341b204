/*
 * Serves one online gallery item through the popup-shape interfaces. Queries that need the item's
 * name or file path go through _readString, which asks the command's parameter bag while one is
 * set and reads m_kept once keepItemAndDetach has dropped the bag. CreateShape opens the file at
 * that path through the host and hands the stream to the ShapeFactory supplied by createOne. The
 * remaining queries give fixed answers or error codes and need no bag.
 */
#include "gallery/create_ol_shape_impl.h"

#include <QVariant>
#include <cstring>
#include <memory>

#include "host/command.h"
#include "host/file_stream.h"

namespace {

constexpr uint32_t kSide = 1440;
// Longer paths are refused before the host is asked to open them.
constexpr int kMaxPathLength = 32767;

}  // namespace

void ZCreateOLShapeImpl::keepItemAndDetach(int32_t group, int32_t item) {
    // Filled as a local because _readString falls back to m_kept when no bag is set: a second call
    // for the same item reads back its own kept values, while a call for another item keeps
    // neither name nor path.
    Kept kept;
    kept.code = itemCode(group, item);
    kept.hasName = _readString("itemShapeName", group, item, &kept.name);
    kept.hasPath = _readString("itemSourcePath", group, item, &kept.path);
    kept.valid = true;
    m_kept = kept;
    m_bag = nullptr;
}

bool ZCreateOLShapeImpl::_readString(const char* name, int32_t group, int32_t item, QString* out) const {
    if (!m_bag) {
        if (!m_kept.valid || m_kept.code != itemCode(group, item)) return false;
        // Any name other than itemShapeName is taken as the path, so a third value needs its own
        // field in Kept and its own branch here.
        const bool isName = std::strcmp(name, "itemShapeName") == 0;
        if (isName ? !m_kept.hasName : !m_kept.hasPath) return false;
        *out = isName ? m_kept.name : m_kept.path;
        return true;
    }
    // The variant itself tells the bag which item is meant: group 2, item 5 goes in as 0x20005, or
    // 131077, and the answer replaces it.
    QVariant value(int(itemCode(group, item)));
    const HRESULT hr = m_bag->GetNamedData(QString::fromLatin1(name), &value);
    // Only a string that came back counts: a missing value leaves the item code.
    const bool ok = SUCCEEDED(hr) && value.type() == QVariant::String;
    if (ok) *out = value.toString();
    value.clear();
    return ok;
}

// ---- IZPopupShape -------------------------------------------------------------------

HRESULT ZCreateOLShapeImpl::GetGroupCount(uint32_t* count) {
    if (!count) return status::kPointer;
    *count = 1;
    return status::S_OK_;
}

HRESULT ZCreateOLShapeImpl::GetStyleCode(uint32_t*) { return status::kNotImpl; }
HRESULT ZCreateOLShapeImpl::GetGroupInfo(int32_t, PopupShapeGroupInfo*) { return status::kNotImpl; }
HRESULT ZCreateOLShapeImpl::GetItemCount(int32_t, uint32_t*) { return status::kNotImpl; }

HRESULT ZCreateOLShapeImpl::GetItemInfo(int32_t group, int32_t item, PopupShapeItemInfo* info) {
    if (!info) return status::kPointer;
    QString name;
    // A missing name still gives success and leaves info->name as the caller had it.
    if (_readString("itemShapeName", group, item, &name)) info->name = name;
    return status::S_OK_;
}

HRESULT ZCreateOLShapeImpl::DrawItem(QPainter*, const int32_t*, int32_t, int32_t, int32_t) { return status::kNotImpl; }
HRESULT ZCreateOLShapeImpl::FindItemById(int32_t, uint16_t*, uint16_t*) { return status::kNotImpl; }

// ---- IZPopupShapeImpEx --------------------------------------------------------------

int32_t ZCreateOLShapeImpl::GetShapeCount(int32_t, int32_t) { return 1; }

HRESULT ZCreateOLShapeImpl::CreateShape(int32_t group, int32_t item, int32_t, IZShapeContainer* container, int32_t,
                                        IUnknown** out) {
    return createOne(container, out, [&](ShapeFactory& factory) -> IUnknown* {
        QString path;
        if (!_readString("itemSourcePath", group, item, &path)) return nullptr;
        // An embedded terminator would make the host open another file than the one named.
        if (path.isEmpty() || path.size() > kMaxPathLength || path.contains(QChar(0))) return nullptr;
        IUnknown* stream = nullptr;
        const HRESULT hr = _XCreateStreamOnFile(reinterpret_cast<const char16_t*>(path.utf16()), 0, &stream);
        // Adopted before the result is tested, so both exits below leave the stream to held and
        // need no manual release.
        zv_comptr<IUnknown> held = zv_comptr<IUnknown>::adopt(stream);
        if (FAILED(hr) || !held) return nullptr;
        return factory.createFromStream(held.get());
    });
}

int32_t ZCreateOLShapeImpl::GetShapeType(int32_t, int32_t, int32_t) { return popuptype::kFreeform; }
int32_t ZCreateOLShapeImpl::GetItemKind(int32_t, int32_t) { return popupkind::kShape; }
HRESULT ZCreateOLShapeImpl::GetAspectRatio(int32_t, int32_t, float*) { return status::kFail; }

HRESULT ZCreateOLShapeImpl::GetShapeSize(int32_t, int32_t, int32_t, uint32_t* width, uint32_t* height) {
    if (!width || !height) return status::kPointer;
    *width = kSide;
    *height = kSide;
    return status::S_OK_;
}

HRESULT createOLPopupShapeImpl(IZPopupShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zbase::ZComObject<ZCreateOLShapeImpl, zbase::ZMultiThreadModel>* online = nullptr;
    // The new object has neither a bag nor kept values, so _readString returns false until
    // setParamBag is called.
    const HRESULT hr = zbase::ZComObject<ZCreateOLShapeImpl, zbase::ZMultiThreadModel>::CreateInstance(&online);
    if (FAILED(hr)) return hr;
    *out = static_cast<IZPopupShape*>(online);  // the caller takes the creation reference
    return status::S_OK_;
}
