#pragma once
#include <QImageReader>
#include <QString>
#include <cstdint>
#include <vector>

#include "../src/host/texture.h"

#include "runtime.h"

namespace hostsim {

class Host;
class TextureObject;

// The layer's texture source (IZShapeFactory::lookupService): the host's
// textures, and the textures made from files.
class TextureSource final : public IVuxTextureSource {
public:
    explicit TextureSource(Host* host);
    ~TextureSource();
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }  // host-owned
    HRESULT refreshTextures() override;
    int32_t textureCount() override;
    HRESULT textureAt(int32_t index, IVuxTextureObject** out) override;
    HRESULT createTexture(int32_t kind, const char16_t* file, IVuxTextureObject** out) override;

    // Appends a texture to the list (the identifier made from seed); the source keeps it.
    TextureObject* add(const QString& name, int32_t kind, int seed);
    // The texture of the list, or one made from a file, with this identifier or name; null when none.
    TextureObject* find(const QString& identifierText, const QString& name) const;
    void clear();

    std::vector<TextureObject*> textures;  // the list, one reference each
    std::vector<TextureObject*> made;      // made from files, one reference each
    int32_t userTextureType = 1;           // the type of a texture made from a file
    int refreshes = 0;
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
    int m_nextSeed = 1000;
};

// A picture file the host can make a texture or a fill of.
inline bool readableImage(const QString& file) {
    return !file.isEmpty() && QImageReader(Runtime::instance().mediaPath(file)).canRead();
}

}  // namespace hostsim
