// Textures for the format dialogs: the names of the host's preset textures,
// one entry of a dialog's texture list, and the list itself.
#pragma once
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "host/texture.h"

// The translated name of a preset texture key (exact, case-sensitive match);
// null for an unknown or null key. Lives until the module unloads.
const char16_t* presetTextureDisplayName(const char16_t* key);

// One texture of a dialog's list: a preset of the host or a texture made
// from a picture file.
class ZWVuxTexture : public IVuxTexture, public IUserTextureInfo {
public:
    using Identifier = std::array<uint8_t, 16>;

    // A new entry with one reference for the caller; identifier may be null.
    static HRESULT create(int32_t presetFlag, const QString& file, IVuxTextureObject* object,
                          const Identifier* identifier, ZWVuxTexture** out);

    // For zbase::ZComObject, which adds the reference.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    // IVuxTexture
    HRESULT GetName(BSTR* out) override;
    HRESULT SetName(const char16_t* name) override;
    HRESULT GetIdentifier(const uint8_t** data, int32_t* size) override;
    // IUserTextureInfo
    HRESULT IsPreset(int16_t* out) override;
    HRESULT GetFileName(BSTR* out) override;
    HRESULT GetTextureObject(IVuxTextureObject** out) override;

    // The identifier, or null.
    const Identifier* identifier() const { return m_identifier.get(); }

protected:
    ZWVuxTexture() = default;
    ~ZWVuxTexture() override;

private:
    int32_t m_preset = 0;
    QString m_file;
    QString m_displayName;
    IVuxTextureObject* m_object = nullptr;  // one reference
    std::unique_ptr<Identifier> m_identifier;
};

// A dialog's texture list, filled from the layer's texture source.
class ZWTextureMgr : public IVuxTextureMgr {
public:
    // An empty list with one reference for the caller.
    static HRESULT create(ZWTextureMgr** out);

    // For zbase::ZComObject, which adds the reference.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    // Lists the source's textures of kinds 1 to 3, each identifier once.
    // source is the layer's source fill object (it answers
    // IVuxTextureSource); null leaves the list empty.
    void fillFrom(IUnknown* source);

    HRESULT AddUserTexture(const char16_t* file, const char16_t* name, int16_t checkSize, IVuxTexture** out) override;
    int32_t GetCount() override;
    HRESULT GetItem(int32_t index, IVuxTexture** out) override;
    HRESULT RemoveLast() override;

    // The largest picture, in each direction, that a checked user texture may have.
    static constexpr int kMaxTexturePixels = 2048;

protected:
    ZWTextureMgr() = default;
    ~ZWTextureMgr() override;

private:
    bool _listed(const ZWVuxTexture::Identifier& id) const;
    std::vector<ZWVuxTexture*> m_entries;     // one reference each
    IVuxTextureSource* m_source = nullptr;    // one reference, so that it outlives the list's use
};
