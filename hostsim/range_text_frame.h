#pragma once
#include "../src/host/drawing_extension.h"
#include "ref_counted.h"
#include "text_segments.h"

namespace hostsim {

// The text frame of a whole range: the stories of its shapes that have a
// text frame (prop textframe), a group's members included.
class RangeTextFrame final : public RefCounted<oldapi::VuxTextFrame2> {
public:
    explicit RangeTextFrame(oldapi::VuxShapeRange* range);
    // A range over those stories (text_range_impl.h); 0x80004005 when no
    // shape has a text frame; fault TextFrame2.get_TextRange.
    HRESULT get_TextRange(oldapi::VuxTextRange2** out) override;
    // The stories' WordArt setting; fault TextFrame2.put_WordArtformat.
    HRESULT put_WordArtformat(int32_t value) override;
    // Their WordArt format (word_art_format.h).
    HRESULT get_WordArtFormat(IUnknown** out) override;

private:
    ~RangeTextFrame() override;
    TextSegments _segments() const;
    oldapi::VuxShapeRange* m_range;
};

}  // namespace hostsim
