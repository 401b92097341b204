/*
 * Answers a texture's name, identifier and mode from its own fields.
 */
#include "texture_object.h"

namespace hostsim {

HRESULT TextureObject::getName(BSTR* out) {
    if (!out) return status::kPointer;
    *out = bstrFromQString(name);
    return 0;
}

HRESULT TextureObject::getIdentifier(uint8_t out[16]) {
    // out must have room for 16 bytes; only null is checked.
    if (!out) return status::kPointer;
    std::copy(identifier.begin(), identifier.end(), out);
    return 0;
}

HRESULT TextureObject::setMode(int32_t m) {
    mode = m;
    return 0;
}

// The digits are lower case, so text compared with them must be too.
QString TextureObject::identifierText() const {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(identifier.data()), int(identifier.size())).toHex());
}

}  // namespace hostsim
