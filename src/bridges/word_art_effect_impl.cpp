/*
 * Turns a gallery index into the host's preset effect number, remembers it and passes it to the
 * WordArt's text effect when one is held. A new WordArt has none yet, so its creator reads the
 * pick back with getWordArtEffectPreset. The object owns its references and the module lock until
 * the last Release.
 */
#include "bridges/word_art_effect_impl.h"

#include <new>

#include "host/status.h"

namespace {

// The host's preset text effect of each gallery entry.
constexpr int32_t kGalleryEffects[kWordArtGalleryCount] = {
    4, 10, 15, 18, 14, 8, 2, 19, 9, 20, 22, 13, 26, 27, 24, 7, 16, 6, 3, 28,
    12, 1, 25, 21, 0, 11, 17, 29, 23, 5,
};

}  // namespace

WordArtEffectImpl::WordArtEffectImpl(oldapi::VuxTextEffectFormat* format) : m_format(format) {
    if (m_format) m_format->AddRef();
    if (const zbase::ModuleLock* m = zbase::moduleLock()) m->lock();
}

WordArtEffectImpl::~WordArtEffectImpl() {
    if (m_format) m_format->Release();
    if (const zbase::ModuleLock* m = zbase::moduleLock()) m->unlock();
}

HRESULT WordArtEffectImpl::CreateInstance(oldapi::VuxTextEffectFormat* format, WordArtEffectImpl** out) {
    if (!out) return status::kPointer;
    *out = new (std::nothrow) WordArtEffectImpl(format);
    return *out ? status::S_OK_ : status::kOutOfMemory;
}

HRESULT WordArtEffectImpl::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IWordArtEffect) return status::kNoInterface;
    *out = static_cast<IWordArtEffect*>(this);
    AddRef();
    return status::S_OK_;
}

uint32_t WordArtEffectImpl::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT WordArtEffectImpl::getWordArtEffectPreset(int32_t* out) {
    if (!out) return status::kPointer;
    *out = m_preset;
    return status::S_OK_;
}

HRESULT WordArtEffectImpl::setWordArtEffectPreset(uint32_t index) {
    if (index >= uint32_t(kWordArtGalleryCount)) return status::S_FALSE_;
    // The table gives the effect by position: index 0 gives effect 4, index 2 gives 15 and index
    // 29 gives 5. The 30 entries are the numbers 0 to 29, each once, so every effect can be
    // reached.
    m_preset = kGalleryEffects[index];
    // A refused effect is the dialog's failure, not a pick that took.
    return m_format ? m_format->put_PresetTextEffect(m_preset) : status::S_OK_;
}
