// The text of chart elements as the host keeps it: each text-bearing
// element's numbered text properties (own and effective values), its shadow
// flag and font size, and the automation font of an element.
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

#include "com.h"

namespace oldapi {
struct VuxFont2;
}
namespace drawing {
class Color;
}
class AbstractLayerControl;
struct IZView;

namespace chart {

class ZCTModel;
class ZCTVisual;

// The numbered properties of an element's text.
namespace textprop {
constexpr uint32_t kFontSlot0 = 0xE0000003;  // the four font slots: a font-table index each
constexpr uint32_t kFontSlot3 = 0xE0000006;
constexpr uint32_t kFontSize = 0xE0000008;   // twentieths of a point
constexpr uint32_t kBold = 0xE000000A;
constexpr uint32_t kItalic = 0xE000000B;
constexpr uint32_t kUnderline = 0xE000000C;
constexpr uint32_t kBaseline = 0xE000000D;   // 30 superscript, -25 subscript, 0 none
constexpr uint32_t kFill = 0xB0000009;       // a drawing::DlFill
}  // namespace textprop

// The text property of an element.
class ZCTTextProperty {
public:
    virtual ~ZCTTextProperty() = default;
    // The element's own value (invalid when it sets none), and the value in
    // effect (its own, else what it inherits).
    virtual QVariant getPropValue(uint32_t id) const = 0;
    virtual QVariant getPropValueRecursively(uint32_t id) const = 0;
    virtual HRESULT setPropValue(uint32_t id, const QVariant& value) = 0;
    // The size in points, kept in twentieths.
    virtual void setFontSize(double points) = 0;
    virtual bool shadow() const = 0;
    virtual void setShadow(bool on) = 0;
    // The vertical anchor of the text (1 top, 3 middle, 4 bottom; 0 unset).
    virtual int32_t anchor() const = 0;
    virtual HRESULT setAnchor(int32_t anchor) = 0;
    // The text fill (0xB0000009): a solid colour with its opacity (0 to 1).
    virtual HRESULT setFill(const drawing::Color& color) = 0;
};

// A record of the chart's font table: the flag byte 0x10 goes in head[1];
// the face name ends at its first zero (at most 256 characters).
struct ZCTFontRecord {
    uint8_t head[8] = {};
    char16_t face[257] = {};
};

// The font table of a chart's text environment.
class ZCTFontTable {
public:
    virtual ~ZCTFontTable() = default;
    // The index of the record's face, added when the table has none of that name.
    virtual int32_t addFont(const ZCTFontRecord& record) = 0;
    // The face at an index; empty outside the table.
    virtual QString faceName(int32_t index) const = 0;
};

// The horizontal alignment of the text of a chart layer's selected element
// (the chart when none is selected): 0 left, 1 centre, 2 right, 3 justified,
// 4 distributed; the getter answers -1 when the selection has no text.
HRESULT setChartTextAlignment(AbstractLayerControl* layer, int32_t alignment, bool whole);
int32_t getChartTextAlignment(AbstractLayerControl* layer);
// The horizontal reading direction of that text: 1 left to right, 2 right to left.
HRESULT setChartTextDirectionHorizontal(AbstractLayerControl* layer, int32_t direction);
int32_t getChartTextDirectionHorizontal(AbstractLayerControl* layer);
// Whether the element keeps a text property of its own.
bool IsTextPropertyShape(ZCTModel* model);

// The text property of an element, for the caller; null when it bears no text.
std::unique_ptr<ZCTTextProperty> getTextProperty(ZCTModel* model);
// The font table of the chart an element belongs to, for the caller.
std::unique_ptr<ZCTFontTable> getChartFontTable(ZCTModel* model);
// An axis: the orientation of its labels (2: stacked).
int32_t getAxisOrientation(ZCTModel* axis);
// Marks a chart's visual for a new layout before its next paint.
void setChartNeedsLayout(ZCTVisual* chartVisual, bool on);

// The text frame of a format object (asked of it by its interface).
namespace iids {
constexpr GUID IZCTApiTextFrame = GUID::parse("{4B7E2C19-8A3D-4F60-9C21-5D8E7A0B3F42}");
}
struct IZCTApiTextFrame : IUnknown {
    virtual HRESULT put_Orientation(int32_t orientation) = 0;
};

// Chart text the user may write (a title, an axis title, a label): whether
// its text is the user's own or the chart's automatic text, and its link to
// a cell formula.
class ZCTEditableText {
public:
    virtual ~ZCTEditableText() = default;
    virtual bool hasCustomText() const = 0;
    virtual void setHasCustomText(bool on) = 0;
    virtual void removeFormulaContext() = 0;
    // Puts the chart's automatic text back in place of the user's.
    virtual void restoreAutoText() = 0;
};

// The frame a chart text lays its text out in.
class ZCTChartTextFrame {
public:
    virtual ~ZCTChartTextFrame() = default;
    // Whether the frame holds text of its own.
    virtual bool hasText() const = 0;
};

// The text of one data label (kind 49): its frame and the state flag that
// marks its text automatic.
class ZCTAbstractText {
public:
    virtual ~ZCTAbstractText() = default;
    virtual ZCTChartTextFrame* getChartTextFrame() = 0;
    virtual void setAutoTextState(bool on) = 0;
};

// The automation font of an element's text, with a reference (its
// extension: iids::VuxFont2Ex); null and a failure when the element has no text.
HRESULT GetChartFont2(ZCTModel* model, oldapi::VuxFont2** out);

}  // namespace chart
