// A font of characters as the typing path hands it around.
#include "text_font.h"

#include "../src/host/omath.h"

namespace hostsim {

namespace {

// Maps an equation key to its field in the properties, so that reading and writing share one
// table; null means the key has no field here.
int32_t* _mathField(CharProps& p, uint32_t key) {
    switch (key) {
    case omathprop::kFieldKind: return &p.fieldKind;
    case omathprop::kMathText: return &p.math;
    case omathprop::kScriptType: return &p.script;
    case omathprop::kScriptStyle: return &p.mathStyle;
    case omathprop::kMathFlagA: return &p.mathFlags[0];
    case omathprop::kMathFlagB: return &p.mathFlags[1];
    case omathprop::kMathFlagC: return &p.mathFlags[2];
    default: return nullptr;
    }
}

}  // namespace

HRESULT TextFontImpl::getProperty(uint32_t key, int32_t* value) const {
    if (!value) return status::kPointer;
    // The cast only lets a const method use the shared lookup; the field is read, not written.
    const int32_t* field = _mathField(const_cast<CharProps&>(props), key);
    // A field still at kUnset counts as absent and is not handed out.
    if (field && *field != CharProps::kUnset) {
        *value = *field;
        return 0;
    }
    if (key != textfont::kMathFont || math == 0) return HRESULT(0xFFF10001u);
    *value = math;
    return 0;
}

HRESULT TextFontImpl::setProperty(uint32_t key, int32_t value) {
    int32_t* field = _mathField(props, key);
    // kUnset is refused as a value because it marks a field as absent.
    if (!field || value == CharProps::kUnset) return status::kInvalidArg;
    *field = value;
    return 0;
}

// Script type, math style and the math flags keep their values.
void TextFontImpl::clearMathAttributes() {
    math = 0;
    props.math = CharProps::kUnset;
    props.fieldKind = CharProps::kUnset;
}

}  // namespace hostsim
