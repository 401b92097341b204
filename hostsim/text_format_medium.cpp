/*
 * Carries a copy of character formatting in a counted object that can be passed around as a plain
 * IUnknown. from recognises such an object by querying for kIid, and applyTo writes the formatting
 * onto other characters. s_live counts the objects in existence.
 */
#include "text_format_medium.h"

#include "../src/host/status.h"

namespace hostsim {

std::atomic<int> TextFormatMedium::s_live{0};

TextFormatMedium::TextFormatMedium(const CharProps& props) : m_props(props) { ++s_live; }

TextFormatMedium::~TextFormatMedium() { --s_live; }

HRESULT TextFormatMedium::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != kIid) return status::kNoInterface;
    *out = static_cast<IUnknown*>(this);
    AddRef();
    return 0;
}

uint32_t TextFormatMedium::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// Copies just the members listed; others, such as the language and the math fields, keep the
// target's values.
void TextFormatMedium::applyTo(CharProps& p) const {
    const CharProps& f = m_props;
    p.font = f.font;
    p.fontKind = f.fontKind;
    p.size = f.size;
    p.bold = f.bold;
    p.italic = f.italic;
    p.shadow = f.shadow;
    p.superscript = f.superscript;
    p.subscript = f.subscript;
    p.strike = f.strike;
    p.underline = f.underline;
    p.spacing = f.spacing;
    p.fill = f.fill;
    p.line = f.line;
    p.highlight = f.highlight;
    p.wordArt = f.wordArt;
}

TextFormatMedium* TextFormatMedium::from(IUnknown* data) {
    void* found = nullptr;
    if (!data || FAILED(data->QueryInterface(kIid, &found)) || !found) return nullptr;
    // QueryInterface stored an IUnknown pointer, so the void pointer must go back through that
    // type before the downcast.
    auto* medium = static_cast<TextFormatMedium*>(static_cast<IUnknown*>(found));
    medium->Release();  // the caller's medium holds it
    return medium;
}

}  // namespace hostsim
