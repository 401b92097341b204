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
    // Also the frames' edit interface (text_frame_edit.h).
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    // The shapes' properties orientation (1 when unset), vanchor (1 when
    // unset) and hanchor (0 when unset); -2 when the shapes differ; faults
    // TextFrame2.put_Orientation, put_VerticalAnchor, put_HorizontalAnchor.
    HRESULT get_Orientation(int32_t& v) override;
    HRESULT put_Orientation(int32_t v) override;
    HRESULT get_VerticalAnchor(int32_t& v) override;
    HRESULT put_VerticalAnchor(int32_t v) override;
    HRESULT get_HorizontalAnchor(int32_t& v) override;
    HRESULT put_HorizontalAnchor(int32_t v) override;

private:
    ~RangeTextFrame() override;
    TextSegments _segments() const;
    HRESULT _getProp(const char* key, int def, int32_t& v) const;
    HRESULT _putProp(const char* key, const char* fault, int32_t v);
    oldapi::VuxShapeRange* m_range;
};

}  // namespace hostsim
