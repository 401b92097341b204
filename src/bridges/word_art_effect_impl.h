// The effect object the WordArt gallery dialog picks through: it remembers
// the preset text effect of the pick and gives it to the WordArt's text
// effect, when it holds one.
#pragma once
#include <atomic>

#include "host/word_art.h"

// Gallery entries, in the gallery's order.
constexpr int32_t kWordArtGalleryCount = 30;

class WordArtEffectImpl final : public IWordArtEffect {
public:
    // With one reference; format may be null (a new WordArt's pick).
    static HRESULT CreateInstance(oldapi::VuxTextEffectFormat* format, WordArtEffectImpl** out);

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    HRESULT getWordArtEffectPreset(int32_t* out) override;
    // 1 and nothing changed for an index past the gallery.
    HRESULT setWordArtEffectPreset(uint32_t index) override;

private:
    explicit WordArtEffectImpl(oldapi::VuxTextEffectFormat* format);
    ~WordArtEffectImpl() override;
    WordArtEffectImpl(const WordArtEffectImpl&) = delete;
    WordArtEffectImpl& operator=(const WordArtEffectImpl&) = delete;

    std::atomic<int32_t> m_ref{1};
    int32_t m_preset = 0;
    oldapi::VuxTextEffectFormat* m_format;  // owned
};
