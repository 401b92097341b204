#pragma once
#include <atomic>

#include "../src/host/com.h"
#include "text_story.h"

namespace hostsim {

// The character format a text range's extension copies into a filter
// medium (type kMediumType): the copied character's properties, of which a
// paste gives the format (font, size, styles, spacing, colours, WordArt)
// and keeps the characters' own links, fields, language and equation marks.
// Counted; live() tells how many are alive, process-wide.
class TextFormatMedium final : public IUnknown {
public:
    static constexpr uint32_t kMediumType = 1;
    static constexpr GUID kIid = GUID::parse("{6C0E2F4B-8D1A-4B7E-9A35-2E4F1C7D8B90}");

    explicit TextFormatMedium(const CharProps& props);
    TextFormatMedium(const TextFormatMedium&) = delete;
    TextFormatMedium& operator=(const TextFormatMedium&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    const CharProps& props() const { return m_props; }
    // The format of the medium given to props.
    void applyTo(CharProps& props) const;
    // The medium behind a filter medium's data; null when it holds none of ours.
    static TextFormatMedium* from(IUnknown* data);
    static int live() { return s_live.load(); }

private:
    ~TextFormatMedium();
    CharProps m_props;
    int32_t m_ref = 1;
    static std::atomic<int> s_live;
};

}  // namespace hostsim
