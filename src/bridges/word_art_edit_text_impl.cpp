/*
 * Stores the text, font, size and weight that the WordArt text dialog exchanges with its caller.
 * Strings are copied on the way in and out, so neither side shares a buffer. The object counts its
 * own references and holds the module lock while it lives.
 */
#include "bridges/word_art_edit_text_impl.h"

#include <new>

namespace {
// The COM "true" of a 16-bit boolean: any nonzero weight given to set, such as 1, comes back from
// get as -1.
constexpr int16_t kSet = -1;
}  // namespace

WordArtEditTextImpl::WordArtEditTextImpl() {
    if (const zbase::ModuleLock* m = zbase::moduleLock()) m->lock();
}

WordArtEditTextImpl::~WordArtEditTextImpl() {
    SysFreeString(m_text);
    SysFreeString(m_font);
    if (const zbase::ModuleLock* m = zbase::moduleLock()) m->unlock();
}

HRESULT WordArtEditTextImpl::CreateInstance(WordArtEditTextImpl** out) {
    if (!out) return status::kPointer;
    *out = new (std::nothrow) WordArtEditTextImpl();
    return *out ? status::S_OK_ : status::kOutOfMemory;
}

HRESULT WordArtEditTextImpl::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IWordArtEditText) return status::kNoInterface;
    *out = static_cast<IWordArtEditText*>(this);
    AddRef();
    return status::S_OK_;
}

uint32_t WordArtEditTextImpl::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT WordArtEditTextImpl::get(BSTR* text, BSTR* font, int32_t* size, int16_t* bold, int16_t* italic) {
    if (text) *text = m_text ? SysAllocStringLen(m_text, SysStringLen(m_text)) : nullptr;
    if (font) *font = m_font ? SysAllocStringLen(m_font, SysStringLen(m_font)) : nullptr;
    if (size) *size = m_size;
    if (bold) *bold = m_bold ? kSet : 0;
    if (italic) *italic = m_italic ? kSet : 0;
    return status::S_OK_;
}

HRESULT WordArtEditTextImpl::set(const char16_t* text, const char16_t* font, int32_t size, int32_t bold,
                                 int32_t italic) {
    BSTR newText = SysAllocString(text);
    BSTR newFont = SysAllocString(font);
    // SysAllocString gives null for a null input too, so null counts as a failure only when there
    // was a string to copy. Both copies are made before the old strings are freed, so running out
    // of memory leaves the former values whole.
    if ((text && !newText) || (font && !newFont)) {
        SysFreeString(newText);
        SysFreeString(newFont);
        return status::kOutOfMemory;
    }
    SysFreeString(m_text);
    SysFreeString(m_font);
    m_text = newText;
    m_font = newFont;
    m_size = size;
    m_bold = bold;
    m_italic = italic;
    return status::S_OK_;
}
