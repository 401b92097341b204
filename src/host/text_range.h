// The object model of text: a text range with its font and paragraph
// format, the font's extension, colour formats seen as drawing colours, the
// WordArt format of a frame.
#pragma once
#include <QString>
#include <QVector>
#include <cstdint>

#include "com.h"
#include "filter_medium.h"
#include "status.h"
#include "tri_state.h"

namespace drawing { class Color; }

namespace iids {
constexpr GUID VuxTextRange2 = GUID::parse("{5E1C7A42-9B3D-4F86-A0E5-D7C21B6F4A93}");
constexpr GUID VuxFont2 = GUID::parse("{000C039A-0000-0000-C000-000000000046}");
constexpr GUID VuxParagraphFormat2 = GUID::parse("{000C0399-0000-0000-C000-000000000046}");
constexpr GUID VuxFont2Ex = GUID::parse("{908E9536-3BFD-441D-9266-E251BC070FC9}");
constexpr GUID VuxColorFormatEx = GUID::parse("{667D1D05-F5BE-4A0C-BBE6-A81648218324}");
constexpr GUID VuxTextFillFormat = GUID::parse("{2B9F40C6-71E3-4D58-A6C1-3E8D0F52B7A4}");
constexpr GUID VuxTextLineFormat = GUID::parse("{6A2E91D7-C4B0-4F3E-8D15-B07F2A9C61E8}");
constexpr GUID VuxTextLineFormatEx = GUID::parse("{1C01B73B-CAC6-4322-AE7C-0A28D8298E63}");
constexpr GUID VuxWordArtFormat = GUID::parse("{C763BDBD-32A4-450F-AC39-8BD189CD22FE}");
constexpr GUID VuxTextRange2Ex = GUID::parse("{D679A3DB-3BFB-4EBB-B2B5-42A11BA53354}");
constexpr GUID VuxParagraphFormat2Ex = GUID::parse("{CFD57C4C-ECDD-4FBA-8009-327E2A59A816}");
constexpr GUID VuxBulletFormat2 = GUID::parse("{7C3B1E5A-94D2-4E6F-B8A1-2F5D9C0E3B74}");
constexpr GUID VuxBulletFormat2Ex = GUID::parse("{891C3C19-E657-4FEA-8628-84E45381AEBE}");
constexpr GUID VuxMathZone = GUID::parse("{3E8A5D21-6B4F-4C9E-A7D0-1F2B8E6C4A95}");
}  // namespace iids

namespace oldapi {

struct VuxColorFormat;
struct VuxFont2;
struct VuxParagraphFormat2;
struct VuxMathZone;
struct VuxTextFrame2;

// A stretch of text, of one frame or of several.
struct VuxTextRange2 : IUnknown {
    // Each with a reference.
    virtual HRESULT get_Font(VuxFont2** out) = 0;
    virtual HRESULT get_ParagraphFormat(VuxParagraphFormat2** out) = 0;
    // The characters, with the paragraph marks (13).
    virtual HRESULT get_Text(QString& text) = 0;
    // The top-level equations meeting the stretch from start (counted from
    // 1) over length characters, each with a reference for the caller.
    virtual HRESULT get_MathZones(int32_t start, int32_t length, QVector<VuxMathZone*>* out) = 0;
};

// The range's text extension (iids::VuxTextRange2Ex). Direction 1 indents
// one level further, 2 one level back.
struct VuxTextRange2Ex : IUnknown {
    virtual HRESULT CanIndent(int32_t direction, bool& can) = 0;
    virtual HRESULT Indent(int32_t direction) = 0;
    // The two ends of the selection the range stands for, in either order.
    virtual HRESULT GetSelection(int32_t& anchor, int32_t& active) = 0;
    // The text frame of each shape whose text the range covers, in order,
    // each with a reference.
    virtual HRESULT GetTextFrames(QVector<VuxTextFrame2*>* out) = 0;
    // The format of the stretch of the range's text from start over length
    // characters, in a new medium the caller holds.
    virtual HRESULT CopyFormat(int32_t start, int32_t length, tagFILTERMEDIUM* medium) = 0;
    // The ranges a format paste goes to, each with a reference for the caller.
    virtual HRESULT GetFormatTargets(QVector<VuxTextRange2*>* out) = 0;
    // Gives the range's characters the format a medium of CopyFormat holds.
    virtual HRESULT PasteFormat(const tagFILTERMEDIUM* medium) = 0;
};

// An equation of the text as the range hands it out (iids::VuxMathZone).
struct VuxMathZone : IUnknown {
    // 1 when the equation runs inside a line of text, 0 when it stands alone.
    virtual HRESULT get_IsInline(int32_t& v) = 0;
    virtual HRESULT get_Justification(int32_t& v) = 0;
    virtual HRESULT put_Justification(int32_t v) = 0;
};

// The fill and the outline of characters.
struct VuxTextFillFormat : IUnknown {
    virtual HRESULT get_Visible(VuxTriState& v) = 0;
    // With a reference.
    virtual HRESULT get_ForeColor(VuxColorFormat** out) = 0;
};

struct VuxTextLineFormat : IUnknown {
    // With a reference.
    virtual HRESULT get_ForeColor(VuxColorFormat** out) = 0;
};

// The outline's extension (iids::VuxTextLineFormatEx).
struct VuxTextLineFormatEx : IUnknown {
    virtual HRESULT get_Visible(VuxTriState& v) = 0;
};

// The character formatting of a range. A getter of a range whose characters
// differ reads -2 (mixed); a setter changes every character of the range.
struct VuxFont2 : IUnknown {
    virtual HRESULT get_Bold(VuxTriState& v) = 0;
    virtual HRESULT put_Bold(VuxTriState v) = 0;
    virtual HRESULT get_Italic(VuxTriState& v) = 0;
    virtual HRESULT put_Italic(VuxTriState v) = 0;
    virtual HRESULT get_Shadow(VuxTriState& v) = 0;
    virtual HRESULT put_Shadow(VuxTriState v) = 0;
    virtual HRESULT get_Superscript(VuxTriState& v) = 0;
    virtual HRESULT put_Superscript(VuxTriState v) = 0;
    virtual HRESULT get_Subscript(VuxTriState& v) = 0;
    virtual HRESULT put_Subscript(VuxTriState v) = 0;
    virtual HRESULT get_Strike(VuxTriState& v) = 0;
    virtual HRESULT put_Strike(VuxTriState v) = 0;
    // The underline style (0 none, 2 single).
    virtual HRESULT get_UnderlineStyle(int32_t& style) = 0;
    virtual HRESULT put_UnderlineStyle(int32_t style) = 0;
    // Points.
    virtual HRESULT get_Size(float& points) = 0;
    virtual HRESULT put_Size(float points) = 0;
    virtual HRESULT get_Spacing(float& points) = 0;
    virtual HRESULT put_Spacing(float points) = 0;
    // Each with a reference; null when the characters have none.
    virtual HRESULT get_Fill(VuxTextFillFormat** out) = 0;
    virtual HRESULT get_Line(VuxTextLineFormat** out) = 0;
    virtual HRESULT get_Highlight(VuxColorFormat** out) = 0;
};

// The font's extension (iids::VuxFont2Ex). Direction 1 grows, 2 shrinks.
struct VuxFont2Ex : IUnknown {
    virtual HRESULT CanStepSize(int32_t direction, bool& can) = 0;
    virtual HRESULT StepSize(int32_t direction) = 0;
    // The name with the number the host keeps beside it; an empty name when
    // the characters differ.
    virtual HRESULT GetName(int32_t& kind, QString& name) = 0;
    virtual HRESULT SetName(int32_t kind, const QString& name) = 0;
    // Takes the WordArt formatting off the characters.
    virtual HRESULT ClearWordArt() = 0;
};

// A colour format seen as a colour of the drawing model (iids::VuxColorFormatEx).
struct VuxColorFormatEx : IUnknown {
    virtual HRESULT GetColor(drawing::Color& color) = 0;
};

struct VuxBulletFormat2;

struct VuxParagraphFormat2 : IUnknown {
    // Each getter reads -2 when the paragraphs differ.
    virtual HRESULT get_Alignment(int32_t& alignment) = 0;
    virtual HRESULT put_Alignment(int32_t alignment) = 0;
    // Where the characters sit on a line: 1 top, 2 centre (the host's
    // automatic), 3 bottom, 4 baseline.
    virtual HRESULT get_FontAlignment(int32_t& alignment) = 0;
    virtual HRESULT put_FontAlignment(int32_t alignment) = 0;
    // True (-1) while the line spacing counts in lines, false (0) in points.
    virtual HRESULT get_LineRuleWithin(VuxTriState& rule) = 0;
    virtual HRESULT put_LineRuleWithin(VuxTriState rule) = 0;
    virtual HRESULT get_SpaceWithin(float& spacing) = 0;
    virtual HRESULT put_SpaceWithin(float spacing) = 0;
    // With a reference.
    virtual HRESULT get_Bullet(VuxBulletFormat2** out) = 0;
    // The reading order: 1 left to right, 2 right to left.
    virtual HRESULT get_TextDirection(int32_t& direction) = 0;
    virtual HRESULT put_TextDirection(int32_t direction) = 0;
};

// The paragraph format's extension (iids::VuxParagraphFormat2Ex).
struct VuxParagraphFormat2Ex : IUnknown {
    // The page the paragraph dialog opens at.
    virtual HRESULT GetDialogPage(int32_t& page) = 0;
    // The line spacing as the number the steps count from.
    virtual HRESULT GetLineSpacing(float& spacing) = 0;
};

// The bullets and numbers of the paragraphs (iids::VuxBulletFormat2).
struct VuxBulletFormat2 : IUnknown {
    virtual HRESULT get_Visible(VuxTriState& v) = 0;
};

// The bullet format's extension (iids::VuxBulletFormat2Ex). Types: 2
// numbered, 1 and 3 bulleted.
struct VuxBulletFormat2Ex : IUnknown {
    virtual HRESULT GetType(int32_t which, int32_t& type) = 0;
    // On with numbers or bullets, or off.
    virtual HRESULT Switch(bool on, bool numbered) = 0;
};

// A frame's WordArt format (iids::VuxWordArtFormat).
struct VuxWordArtFormat : IUnknown {
    // Back to no WordArt preset.
    virtual HRESULT Reset() = 0;
};

}  // namespace oldapi
