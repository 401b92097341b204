// The text object the host's WordArt text dialog reads and fills: the text,
// its font, size and weight.
#pragma once
#include <atomic>

#include "host/word_art.h"

class WordArtEditTextImpl final : public IWordArtEditText {
public:
    // With one reference: no text or font, size 36, neither bold nor italic.
    static HRESULT CreateInstance(WordArtEditTextImpl** out);

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    // Any out pointer may be null.
    HRESULT get(BSTR* text, BSTR* font, int32_t* size, int16_t* bold, int16_t* italic) override;
    HRESULT set(const char16_t* text, const char16_t* font, int32_t size, int32_t bold, int32_t italic) override;

private:
    WordArtEditTextImpl();
    ~WordArtEditTextImpl() override;
    WordArtEditTextImpl(const WordArtEditTextImpl&) = delete;
    WordArtEditTextImpl& operator=(const WordArtEditTextImpl&) = delete;

    std::atomic<int32_t> m_ref{1};
    BSTR m_text = nullptr;
    BSTR m_font = nullptr;
    int32_t m_size = 36;
    int32_t m_bold = 0;
    int32_t m_italic = 0;
};
