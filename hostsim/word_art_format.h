#pragma once
#include "../src/host/text_range.h"
#include "ref_counted.h"
#include "text_segments.h"

namespace hostsim {

// The WordArt format of a frame's stories: its reset takes the preset away.
class WordArtFormat final : public RefCounted<oldapi::VuxWordArtFormat> {
public:
    explicit WordArtFormat(const TextSegments& segments)
        : RefCounted(iids::VuxWordArtFormat), m_segments(segments) {}
    // Fault WordArtFormat.Reset.
    HRESULT Reset() override;

private:
    ~WordArtFormat() override = default;
    TextSegments m_segments;
};

}  // namespace hostsim
