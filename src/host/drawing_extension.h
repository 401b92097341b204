// What the formatting galleries ask of a shape range beyond its shapes: the
// text frame of the whole range, the range's shape kind and its drawing
// extension; and the host's check that a command may change a range.
#pragma once
#include <QVector>

#include "com.h"
#include "fwd.h"
#include "status.h"

namespace iids {
constexpr GUID IVuxRangeFormatting = GUID::parse("{4D8E2A61-7B3C-4F05-9E1A-6C2B8D0F3E97}");
constexpr GUID VuxTextFrame2 = GUID::parse("{C35A7E09-2D4B-4B86-A1F3-95E0D6B27C48}");
constexpr GUID IVuxDrawingExtension = GUID::parse("{7F0B3D52-E6A9-4C1D-8B47-2A9E5C13F086}");
constexpr GUID IVuxTextFrameEdit = GUID::parse("{257EC00C-4241-44D5-9D2F-6E976CAE5EF8}");
constexpr GUID IVuxTextEditService = GUID::parse("{251A576C-5B34-4950-B5E5-C9B0C0810B4F}");
}  // namespace iids

namespace oldapi {

// Shape kinds a range reports (the host's numbers).
namespace shapekind {
constexpr int32_t kCanvas = 20;
constexpr int32_t kInk = 23;
}  // namespace shapekind

struct VuxTextRange2;

// The text frame of a whole range, or of one shape.
struct VuxTextFrame2 : IUnknown {
    // The frame's whole text, with a reference; fails when the frame holds no text.
    virtual HRESULT get_TextRange(VuxTextRange2** out) = 0;
    // The frame's WordArt setting (0: none).
    virtual HRESULT put_WordArtformat(int32_t value) {
        (void)value;
        return status::kNotImpl;
    }
    // The frame's WordArt format object (text_range.h: iids::VuxWordArtFormat), with a reference.
    virtual HRESULT get_WordArtFormat(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // How the text runs in the frame (the host's orientation numbers; -2
    // when the frames differ) and where it is anchored: vertically 1 top,
    // 3 middle, 4 bottom; horizontally 1 as the paragraphs say.
    virtual HRESULT get_Orientation(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_Orientation(int32_t v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_VerticalAnchor(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_VerticalAnchor(int32_t v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_HorizontalAnchor(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_HorizontalAnchor(int32_t v) { return (void)v, status::kNotImpl; }
    // The frame as the layers know it; not referenced, null for a frame of several shapes.
    virtual drawing::AbstractTextFrame* abstractTextFrame() { return nullptr; }
};

// The editing side of a frame (iids::IVuxTextFrameEdit, reached by
// QueryInterface of a text frame): the frames of it whose text is edited
// now, and select-all in the edited text.
struct IVuxTextFrameEdit : IUnknown {
    // Not referenced; empty when no text is edited.
    virtual QVector<drawing::AbstractTextFrame*> editedTextObjects() = 0;
    virtual HRESULT selectAll() = 0;
};

// The edit service of the edited frame (iids::IVuxTextEditService, reached
// by QueryInterface of its edit interface).
struct IVuxTextEditService : IUnknown {
    // Not owned; null when no frame is edited.
    virtual drawing::AbstractTextframeVisual* textframeVisual() = 0;
};

// The formatting the host lets a range take.
struct IVuxDrawingExtension : IUnknown {
    virtual bool canSetShapeEffect() = 0;
    virtual bool canSetShapeStyles() = 0;
    // The shapes' styles may not be changed (a template's, say).
    virtual bool isStylesLocked() = 0;
};

// Reached by QueryInterface of a range.
struct IVuxRangeFormatting : IUnknown {
    // Each object with a reference.
    virtual HRESULT get_TextFrame2(VuxTextFrame2** out) = 0;
    virtual HRESULT get_DrawingExtension(IVuxDrawingExtension** out) = 0;
    // The kind the range's shapes share (shapekind); -2 when they differ.
    virtual HRESULT get_ShapeKind(int32_t& kind) = 0;
};

}  // namespace oldapi

// The host's word on whether commands may change the range in the document.
bool IsCommandEnable(IZDocument* document, oldapi::VuxShapeRange* range);
