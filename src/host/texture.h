// Textures of the format dialogs: the host's texture objects and their
// source (the layer's source fill object), and the entries and lists the
// library hands to the dialogs.
#pragma once
#include <cstdint>

#include "bstr.h"
#include "com.h"

namespace iids {
// The layer service (IZShapeFactory::lookupService) that gives the texture
// source; the source answers the same identifier.
constexpr GUID IVuxTextureSource = GUID::parse("{A8028372-5E79-42DA-918F-D17C2E1D660C}");
constexpr GUID IVuxTextureObject = GUID::parse("{FF0E11D5-BF33-49E1-AF31-FF48C93A90A3}");
constexpr GUID IVuxTexture = GUID::parse("{A7A28D35-E192-4DBD-A9A2-BBD8257DBF2B}");
constexpr GUID IUserTextureInfo = GUID::parse("{805151A8-3794-406F-A884-128A433921AA}");
constexpr GUID IVuxTextureMgr = GUID::parse("{8B815DF8-3E80-4B0B-BD00-D0839C0DA1F0}");
}  // namespace iids

// Texture kinds and object types of the host.
namespace texturekind {
constexpr int32_t kPresetFirst = 1;  // kinds 1..3 are the listed textures
constexpr int32_t kPresetLast = 3;
constexpr int32_t kUserFile = 7;     // made from a picture file
}  // namespace texturekind

// A texture of the host.
struct IVuxTextureObject : IUnknown {
    // The texture's name (a preset key for the host's own textures), for the caller to free.
    virtual HRESULT getName(BSTR* out) = 0;
    // The texture's 16-byte identifier.
    virtual HRESULT getIdentifier(uint8_t out[16]) = 0;
    virtual int32_t getKind() = 0;
    virtual int32_t getType() = 0;
    virtual HRESULT setMode(int32_t mode) = 0;
};

// The textures the host knows.
struct IVuxTextureSource : IUnknown {
    // Reads the host's texture list again.
    virtual HRESULT refreshTextures() = 0;
    virtual int32_t textureCount() = 0;
    // With a reference; null outside 0..count-1.
    virtual HRESULT textureAt(int32_t index, IVuxTextureObject** out) = 0;
    // A new texture of a kind from a picture file, with a reference.
    virtual HRESULT createTexture(int32_t kind, const char16_t* file, IVuxTextureObject** out) = 0;
};

// One entry of a dialog's texture list.
struct IVuxTexture : IUnknown {
    // The name the dialog shows, for the caller to free.
    virtual HRESULT GetName(BSTR* out) = 0;
    // null clears the name.
    virtual HRESULT SetName(const char16_t* name) = 0;
    // The entry's 16-byte identifier: *data null and *size 0 when it has none.
    virtual HRESULT GetIdentifier(const uint8_t** data, int32_t* size) = 0;
};

// What the dialog applies to a fill.
struct IUserTextureInfo : IUnknown {
    // -1 for a preset texture, else 0.
    virtual HRESULT IsPreset(int16_t* out) = 0;
    // The picture file of a user texture (the caller frees it); E_FAIL for a preset.
    virtual HRESULT GetFileName(BSTR* out) = 0;
    // With a reference; E_FAIL when there is none.
    virtual HRESULT GetTextureObject(IVuxTextureObject** out) = 0;
};

// A dialog's texture list.
struct IVuxTextureMgr : IUnknown {
    // A texture made from a picture file and appended; name is forwarded to
    // the new entry. With checkSize a picture over 2048 pixels in either
    // direction is refused (0x80004004).
    virtual HRESULT AddUserTexture(const char16_t* file, const char16_t* name, int16_t checkSize,
                                   IVuxTexture** out) = 0;
    virtual int32_t GetCount() = 0;
    // With a reference; E_FAIL outside 0..count-1.
    virtual HRESULT GetItem(int32_t index, IVuxTexture** out) = 0;
    // E_FAIL when the list is empty.
    virtual HRESULT RemoveLast() = 0;
};
