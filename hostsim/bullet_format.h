#pragma once
#include "../src/host/text_range.h"
#include "text_segments.h"

namespace hostsim {

// The bullets of a range's paragraphs with their extension: visible (-1)
// while every paragraph has a marker, the type its marker gives (2 numbered,
// 1 bulleted; -2 when they differ). Switching sets or clears the marker;
// fault BulletFormat2.Switch.
class BulletFormat final : public oldapi::VuxBulletFormat2, public oldapi::VuxBulletFormat2Ex {
public:
    explicit BulletFormat(const TextSegments& segments) : m_segments(segments) {}
    BulletFormat(const BulletFormat&) = delete;
    BulletFormat& operator=(const BulletFormat&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    HRESULT get_Visible(oldapi::VuxTriState& v) override;
    HRESULT GetType(int32_t which, int32_t& type) override;
    HRESULT Switch(bool on, bool numbered) override;

private:
    ~BulletFormat() = default;
    TextSegments m_segments;
    int32_t m_ref = 1;
};

}  // namespace hostsim
