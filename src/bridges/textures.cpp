/*
 * Names the host's preset textures and keeps the reference-counted texture list of a dialog. A
 * list is created empty, then fillFrom takes a source and adds its presets, and AddUserTexture
 * makes textures from picture files through that same source, so it fails until a fill has found
 * one. Each entry wraps one host texture object and answers for its name, identifier, file and
 * object. The list owns one reference on each entry and one on the source.
 */
#include "bridges/textures.h"

#include <QImage>
#include <QImageReader>
#include <new>
#include <string>

#include "host/zrt.h"

namespace {

// One preset: key is what the host calls it, trKey and english are what the translation lookup
// gets. The position in the table is also the position of the translated name in _presetNames().
struct PresetTexture {
    const char16_t* key;
    const char* trKey;
    const char* english;
};

constexpr PresetTexture kPresetTextures[] = {
    {u"VuxPresetTextureMixed", "DRAWINGSTR_TRANSFER_VUXPRESETTEXTUREMIXED", "Mixed texture"},
    {u"pane1", "DRAWINGSTR_TRANSFER_PANE1", "Pane1"},
    {u"pane2", "DRAWINGSTR_TRANSFER_PANE2", "Pane2"},
    {u"traditional1", "DRAWINGSTR_TRANSFER_TRADITIONAL1", "Traditional1"},
    {u"traditional2", "DRAWINGSTR_TRANSFER_TRADITIONAL2", "Traditional2"},
    {u"crossband", "DRAWINGSTR_TRANSFER_CROSSBAND", "Crossband"},
    {u"animal_skin", "DRAWINGSTR_TRANSFER_ANIMAL_SKIN", "Leather"},
    {u"coarse_cloth", "DRAWINGSTR_TRANSFER_COARSE_CLOTH", "Coarse Cloth"},
    {u"quillora", "DRAWINGSTR_TRANSFER_QUILLORA", "Quillora"},
    {u"paper1", "DRAWINGSTR_TRANSFER_PAPER1", "Paper1"},
    {u"paper2", "DRAWINGSTR_TRANSFER_PAPER2", "Paper2"},
    {u"pane_woven", "DRAWINGSTR_TRANSFER_PANE_WOVEN", "Pane Woven"},
    {u"old_cottonfabric", "DRAWINGSTR_TRANSFER_OLD_COTTONFABRIC", "Old Cotton Fabric"},
    {u"star_sky", "DRAWINGSTR_TRANSFER_STAR_SKY", "Starry Sky"},
    {u"colored_paper1", "DRAWINGSTR_TRANSFER_COLORED_PAPER1", "Colored Paper 1"},
    {u"colored_paper2", "DRAWINGSTR_TRANSFER_COLORED_PAPER2", "Colored Paper 2"},
    {u"colored_paper3", "DRAWINGSTR_TRANSFER_COLORED_PAPER3", "Colored Paper 3"},
    {u"weave", "DRAWINGSTR_TRANSFER_WEAVE", "Weave"},
    {u"nap_list", "DRAWINGSTR_TRANSFER_NAP_LIST", "Flannelette List"},
    {u"fell", "DRAWINGSTR_TRANSFER_FELL", "Fell"},
    {u"water", "DRAWINGSTR_TRANSFER_WATER", "Water"},
    {u"earth1", "DRAWINGSTR_TRANSFER_EARTH1", "Earth1"},
    {u"earth2", "DRAWINGSTR_TRANSFER_EARTH2", "Earth2"},
    {u"circle", "DRAWINGSTR_TRANSFER_CIRCLE", "Radialized Pattern"},
    {u"twine", "DRAWINGSTR_TRANSFER_TWINE", "Twine"},
};
constexpr size_t kPresetCount = sizeof(kPresetTextures) / sizeof(kPresetTextures[0]);
// The count also sizes the array of names, so adding or removing a row has to go together with
// this number.
static_assert(kPresetCount == 25, "the host knows 25 preset textures");

// Built on first use; kept until the module unloads.
const std::array<std::u16string, kPresetCount>& _presetNames() {
    // A function-local static is initialised once even when several threads arrive together. The
    // strings do not change afterwards, so pointers into them stay valid for callers that keep
    // them.
    static const std::array<std::u16string, kPresetCount> names = [] {
        std::array<std::u16string, kPresetCount> n;
        for (size_t i = 0; i < kPresetCount; ++i)
            n[i] = zrt::kCachedTr("vux_drawing", kPresetTextures[i].english, kPresetTextures[i].trKey).toStdU16String();
        return n;
    }();
    return names;
}

using TextureObject = zbase::ZComObject<ZWVuxTexture, zbase::ZMultiThreadModel>;
using TextureList = zbase::ZComObject<ZWTextureMgr, zbase::ZMultiThreadModel>;

// Picture types whose textures the host stretches (mode 6) instead of tiling.
constexpr int32_t kStretchedTypeA = 12;
constexpr int32_t kStretchedTypeB = 13;
constexpr int32_t kStretchMode = 6;

// The picture's size, read from its header where the format allows it.
QSize _pictureSize(const QString& file) {
    if (file.isEmpty()) return QSize();
    QImageReader reader(file);
    // Reading the size from the header avoids decoding the picture. A format that cannot tell it
    // gives an invalid size, and then the whole image is loaded to measure it.
    const QSize fromHeader = reader.size();
    if (fromHeader.isValid()) return fromHeader;
    return QImage(file).size();
}

}  // namespace

const char16_t* presetTextureDisplayName(const char16_t* key) {
    if (!key) return nullptr;
    // The index found in the key table picks the translated name: "pane1" is row 1 and gives
    // _presetNames()[1], while "Pane1" matches no row and gives null.
    for (size_t i = 0; i < kPresetCount; ++i)
        if (u16cmp(kPresetTextures[i].key, key) == 0) return _presetNames()[i].c_str();
    return nullptr;
}

// ---- ZWVuxTexture --------------------------------------------------------------------

HRESULT ZWVuxTexture::create(int32_t presetFlag, const QString& file, IVuxTextureObject* object,
                             const Identifier* identifier, ZWVuxTexture** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    TextureObject* texture = nullptr;
    const HRESULT hr = TextureObject::CreateInstance(&texture);
    if (FAILED(hr)) return hr;
    texture->m_preset = presetFlag;
    texture->m_file = file;
    texture->m_object = object;
    // The entry takes its own reference on the object, which the destructor gives back; the caller
    // keeps the one it came with.
    if (object) object->AddRef();
    if (identifier) texture->m_identifier.reset(new (std::nothrow) Identifier(*identifier));
    *out = texture;
    return status::S_OK_;
}

ZWVuxTexture::~ZWVuxTexture() {
    if (m_object) m_object->Release();
}

HRESULT ZWVuxTexture::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // IUnknown is answered through the IVuxTexture base, so that repeated queries give one and the
    // same pointer, as COM identity requires.
    if (iid == iids::IUnknown || iid == iids::IVuxTexture)
        *out = static_cast<IVuxTexture*>(this);
    else if (iid == iids::IUserTextureInfo)
        *out = static_cast<IUserTextureInfo*>(this);
    else
        return status::kNoInterface;
    return status::S_OK_;
}

// Looks for a name in three steps: the one set with SetName, then the translated name if the
// object's own name is a preset key, then the object's own name as it is. Without a display name
// or an object the answer is S_FALSE and a null string.
HRESULT ZWVuxTexture::GetName(BSTR* out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!m_displayName.isEmpty()) {
        *out = bstrFromQString(m_displayName);
        return *out ? status::S_OK_ : status::kOutOfMemory;
    }
    if (!m_object) return status::S_FALSE_;
    BSTR name = nullptr;
    const HRESULT hr = m_object->getName(&name);
    if (FAILED(hr)) {
        SysFreeString(name);
        return hr;
    }
    if (const char16_t* preset = presetTextureDisplayName(name)) {
        // The object's string was just the key for the lookup; the caller gets a fresh copy of the
        // translation, so the key is freed here.
        SysFreeString(name);
        *out = SysAllocString(preset);
        return *out ? status::S_OK_ : status::kOutOfMemory;
    }
    *out = name;  // the object's own name, handed on
    return status::S_OK_;
}

HRESULT ZWVuxTexture::SetName(const char16_t* name) {
    m_displayName = qstringFromBstr(name);
    return status::S_OK_;
}

HRESULT ZWVuxTexture::GetIdentifier(const uint8_t** data, int32_t* size) {
    if (!data || !size) return status::kPointer;
    // No identifier: a null pointer with size 0, so that nobody reads 16 bytes from it.
    *data = m_identifier ? m_identifier->data() : nullptr;
    *size = m_identifier ? int32_t(m_identifier->size()) : 0;
    return status::S_OK_;
}

HRESULT ZWVuxTexture::IsPreset(int16_t* out) {
    // -1 is the COM "true" of a 16-bit boolean; a flag of 0 or below counts as a user texture.
    if (!out) return status::kPointer;
    *out = m_preset > 0 ? int16_t(-1) : int16_t(0);
    return status::S_OK_;
}

HRESULT ZWVuxTexture::GetFileName(BSTR* out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Presets are created with an empty path, so there is no file to name.
    if (m_preset > 0) return status::kFail;
    *out = bstrFromQString(m_file);
    return *out ? status::S_OK_ : status::kOutOfMemory;
}

HRESULT ZWVuxTexture::GetTextureObject(IVuxTextureObject** out) {
    if (!out) return status::kPointer;
    *out = m_object;
    if (!m_object) return status::kFail;
    m_object->AddRef();
    return status::S_OK_;
}

// ---- ZWTextureMgr --------------------------------------------------------------------

HRESULT ZWTextureMgr::create(ZWTextureMgr** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    TextureList* list = nullptr;
    const HRESULT hr = TextureList::CreateInstance(&list);
    if (FAILED(hr)) return hr;
    *out = list;
    return status::S_OK_;
}

ZWTextureMgr::~ZWTextureMgr() {
    // Entries go before the source, so the source is still held while they release their texture
    // objects. The cast picks one of the entry's two interface bases for the call.
    for (ZWVuxTexture* entry : m_entries) static_cast<IVuxTexture*>(entry)->Release();
    if (m_source) m_source->Release();
}

HRESULT ZWTextureMgr::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IVuxTextureMgr) return status::kNoInterface;
    *out = static_cast<IVuxTextureMgr*>(this);
    return status::S_OK_;
}

// Compares all 16 bytes. Entries without an identifier are passed over and so do not block another
// texture.
bool ZWTextureMgr::_listed(const ZWVuxTexture::Identifier& id) const {
    for (const ZWVuxTexture* entry : m_entries)
        if (entry->identifier() && *entry->identifier() == id) return true;
    return false;
}

// Replaces the held source and appends its presets. A texture that cannot be fetched, is of
// another kind, has no identifier or is already listed is skipped without ending the loop.
void ZWTextureMgr::fillFrom(IUnknown* source) {
    if (m_source) {
        m_source->Release();
        m_source = nullptr;
    }
    void* found = nullptr;
    if (!source || FAILED(source->QueryInterface(iids::IVuxTextureSource, &found)) || !found) return;
    // The query's reference becomes the list's own; it is released by the next fill or by the
    // destructor.
    m_source = static_cast<IVuxTextureSource*>(found);
    // The refresh comes before the count is read, so that the loop runs over the refreshed list.
    m_source->refreshTextures();
    const int32_t count = m_source->textureCount();
    for (int32_t i = 0; i < count; ++i) {
        zv_comptr<IVuxTextureObject> texture;
        if (FAILED(m_source->textureAt(i, texture.put())) || !texture) continue;
        const int32_t kind = texture->getKind();
        if (kind < texturekind::kPresetFirst || kind > texturekind::kPresetLast) continue;
        ZWVuxTexture::Identifier id{};
        if (FAILED(texture->getIdentifier(id.data())) || _listed(id)) continue;
        ZWVuxTexture* entry = nullptr;
        if (FAILED(ZWVuxTexture::create(1, QString(), texture.get(), &id, &entry))) continue;
        m_entries.push_back(entry);
    }
}

// Makes a texture from a picture file, gives it the name and appends it. User textures are not
// compared with listed identifiers, so adding the same file twice gives two entries.
HRESULT ZWTextureMgr::AddUserTexture(const char16_t* file, const char16_t* name, int16_t checkSize,
                                     IVuxTexture** out) {
    if (out) *out = nullptr;
    if (!m_source) return status::kFail;
    const QString path = qstringFromBstr(file);
    if (checkSize) {
        const QSize size = _pictureSize(path);
        // 2048 by 2048 passes and 2049 by 10 is refused. An unmeasurable picture has a size of
        // zero or less, passes this test and is left to createTexture to judge.
        if (size.width() > kMaxTexturePixels || size.height() > kMaxTexturePixels) return status::kAbort;
    }
    zv_comptr<IVuxTextureObject> texture;
    if (FAILED(m_source->createTexture(texturekind::kUserFile, file, texture.put())) || !texture)
        return status::kFail;
    const int32_t type = texture->getType();
    if (type == kStretchedTypeA || type == kStretchedTypeB) texture->setMode(kStretchMode);
    ZWVuxTexture::Identifier id{};
    const bool hasId = SUCCEEDED(texture->getIdentifier(id.data()));
    ZWVuxTexture* entry = nullptr;
    // Preset flag 0 marks a user texture, which makes GetFileName answer with the path. A texture
    // without an identifier is still accepted, with null in its place.
    const HRESULT hr = ZWVuxTexture::create(0, path, texture.get(), hasId ? &id : nullptr, &entry);
    if (FAILED(hr)) return hr;
    entry->SetName(name);
    // The reference from create now belongs to the list; a caller that asked for the entry gets a
    // second one below.
    m_entries.push_back(entry);
    if (out) {
        static_cast<IVuxTexture*>(entry)->AddRef();
        *out = entry;
    }
    return status::S_OK_;
}

int32_t ZWTextureMgr::GetCount() { return int32_t(m_entries.size()); }

HRESULT ZWTextureMgr::GetItem(int32_t index, IVuxTexture** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (index < 0 || size_t(index) >= m_entries.size() || !m_entries[size_t(index)]) return status::kFail;
    *out = m_entries[size_t(index)];
    (*out)->AddRef();
    return status::S_OK_;
}

// Drops whatever entry is last, preset or user texture. A caller that still holds a reference
// keeps the entry alive.
HRESULT ZWTextureMgr::RemoveLast() {
    if (m_entries.empty()) return status::kFail;
    ZWVuxTexture* last = m_entries.back();
    m_entries.pop_back();
    if (last) static_cast<IVuxTexture*>(last)->Release();
    return status::S_OK_;
}
