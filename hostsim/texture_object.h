#pragma once
#include <QString>
#include <array>
#include <cstdint>

#include "../src/host/texture.h"

#include "ref_counted.h"

namespace hostsim {

// A host texture: a preset of the texture source or one made from a file.
class TextureObject final : public RefCounted<IVuxTextureObject> {
public:
    using Identifier = std::array<uint8_t, 16>;
    TextureObject(const QString& name, const Identifier& id, int32_t kind, int32_t type)
        : RefCounted(iids::IVuxTextureObject), name(name), identifier(id), kind(kind), type(type) {}
    HRESULT getName(BSTR* out) override;
    HRESULT getIdentifier(uint8_t out[16]) override;
    int32_t getKind() override { return kind; }
    int32_t getType() override { return type; }
    HRESULT setMode(int32_t m) override;

    QString name;
    Identifier identifier;
    int32_t kind, type;
    int32_t mode = 0;
    // The identifier as 32 hexadecimal digits.
    QString identifierText() const;

private:
    ~TextureObject() override = default;
};

}  // namespace hostsim
