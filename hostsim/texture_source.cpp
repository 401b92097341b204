/*
 * Holds two lists of textures, the presets and those made from files, and owns one reference to
 * each entry until clear gives it back. The count and textureAt cover the first list alone, while
 * find searches both. textureAt and createTexture give the caller a reference of its own; add and
 * find return borrowed pointers.
 */
#include "texture_source.h"

#include "host.h"
#include "texture_object.h"

namespace hostsim {

namespace {

TextureObject::Identifier identifierFromSeed(int seed) {
    TextureObject::Identifier id{};
    // Repeats the seed's four bytes, lowest first, and adds the index so that the repeats differ:
    // seed 1 begins 1, 1, 2, 3, 5, 5.
    for (size_t i = 0; i < id.size(); ++i) id[i] = uint8_t((uint32_t(seed) >> ((i % 4) * 8)) + i);
    return id;
}

}  // namespace

TextureSource::TextureSource(Host* host) : m_host(host) {
    // A few of the host's preset textures, of the three listed kinds.
    add(QStringLiteral("pane1"), 1, 1);
    add(QStringLiteral("water"), 2, 2);
    add(QStringLiteral("fell"), 3, 3);
}

TextureSource::~TextureSource() { clear(); }

void TextureSource::clear() {
    for (TextureObject* t : textures) t->Release();
    for (TextureObject* t : made) t->Release();
    textures.clear();
    made.clear();
}

TextureObject* TextureSource::add(const QString& name, int32_t kind, int seed) {
    auto* t = new TextureObject(name, identifierFromSeed(seed), kind, 0);
    textures.push_back(t);
    return t;
}

TextureObject* TextureSource::find(const QString& identifierText, const QString& name) const {
    for (const std::vector<TextureObject*>* list : {&textures, &made})
        for (TextureObject* t : *list)
            if (identifierText.isEmpty() ? (!name.isEmpty() && t->name == name) : t->identifierText() == identifierText)
                return t;
    return nullptr;
}

HRESULT TextureSource::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IVuxTextureSource) return status::kNoInterface;
    *out = static_cast<IVuxTextureSource*>(this);
    AddRef();
    return 0;
}

HRESULT TextureSource::refreshTextures() {
    ++refreshes;
    return 0;
}

int32_t TextureSource::textureCount() { return int32_t(textures.size()); }

HRESULT TextureSource::textureAt(int32_t index, IVuxTextureObject** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (index < 0 || size_t(index) >= textures.size()) return status::kInvalidArg;
    textures[size_t(index)]->AddRef();
    *out = textures[size_t(index)];
    return 0;
}

HRESULT TextureSource::createTexture(int32_t kind, const char16_t* file, IVuxTextureObject** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const QString path = qstringFromBstr(file);
    if (m_host->faults.shouldFail(QStringLiteral("createTexture")) || !readableImage(path)) return status::kFail;
    auto* t = new TextureObject(path, identifierFromSeed(m_nextSeed++), kind, userTextureType);
    made.push_back(t);
    m_host->log.add(QStringLiteral("texture %1 kind %2").arg(path).arg(kind));
    // The creation reference stays with made, so the caller needs a second one that it can
    // release.
    t->AddRef();
    *out = t;
    return 0;
}

}  // namespace hostsim
