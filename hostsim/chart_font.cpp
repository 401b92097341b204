/*
 * Presents the text formatting of one chart element as a font object. GetChartFont2 is the way in:
 * it resolves a model to its chart and index and builds the object on them. Getters and setters
 * then go through a ChartTextProperty made afresh for each call, so formatting is read from the
 * chart each time rather than kept in the font. Setters that write first ask the host's faults
 * whether to fail, and a failure there leaves the property untouched.
 */
#include "chart_font.h"

#include "chart_font_table.h"
#include "chart_object.h"
#include "chart_text_property.h"
#include "host.h"

namespace tp = chart::textprop;

namespace hostsim {

namespace {

// Both are values of the one baseline property, so turning either on replaces the other. The
// getters compare exactly: a baseline of 20 reads as neither.
constexpr int32_t kSuperscript = 30;
constexpr int32_t kSubscript = -25;

oldapi::VuxTriState _tri(bool on) { return on ? oldapi::kVuxTrue : oldapi::kVuxFalse; }

}  // namespace

// Each interface needs its own cast, because the caller gets a bare void pointer and the two bases
// may lie at different addresses.
HRESULT ChartFont::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::VuxFont2)
        *out = static_cast<oldapi::VuxFont2*>(this);
    else if (iid == iids::VuxFont2Ex)
        *out = static_cast<oldapi::VuxFont2Ex*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return status::S_OK_;
}

// The count is copied to a local because m_ref is gone once the object deletes itself.
uint32_t ChartFont::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// A value that can't be converted to an integer comes back as 0, which the on/off getters report
// as off.
int32_t ChartFont::_value(uint32_t id) const {
    return ChartTextProperty(m_chart, m_index).getPropValueRecursively(id).toInt();
}

// The op completes the fault's name: "put_Bold" is looked up as "ChartFont.put_Bold".
HRESULT ChartFont::_put(const char* op, uint32_t id, const QVariant& value) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("ChartFont.%1").arg(QLatin1String(op)))) return status::kFail;
    return ChartTextProperty(m_chart, m_index).setPropValue(id, value);
}

HRESULT ChartFont::get_Bold(oldapi::VuxTriState& v) { return v = _tri(_value(tp::kBold) != 0), status::S_OK_; }
// Any nonzero tri-state counts as on, not just kVuxTrue.
HRESULT ChartFont::put_Bold(oldapi::VuxTriState v) { return _put("put_Bold", tp::kBold, v != 0 ? 1 : 0); }
HRESULT ChartFont::get_Italic(oldapi::VuxTriState& v) { return v = _tri(_value(tp::kItalic) != 0), status::S_OK_; }
HRESULT ChartFont::put_Italic(oldapi::VuxTriState v) { return _put("put_Italic", tp::kItalic, v != 0 ? 1 : 0); }

HRESULT ChartFont::get_Shadow(oldapi::VuxTriState& v) {
    return v = _tri(ChartTextProperty(m_chart, m_index).shadow()), status::S_OK_;
}

HRESULT ChartFont::put_Shadow(oldapi::VuxTriState v) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("ChartFont.put_Shadow"))) return status::kFail;
    ChartTextProperty(m_chart, m_index).setShadow(v != 0);
    return status::S_OK_;
}

HRESULT ChartFont::get_Superscript(oldapi::VuxTriState& v) {
    return v = _tri(_value(tp::kBaseline) == kSuperscript), status::S_OK_;
}

HRESULT ChartFont::put_Superscript(oldapi::VuxTriState v) {
    return _put("put_Superscript", tp::kBaseline, v != 0 ? kSuperscript : 0);
}

HRESULT ChartFont::get_Subscript(oldapi::VuxTriState& v) {
    return v = _tri(_value(tp::kBaseline) == kSubscript), status::S_OK_;
}

HRESULT ChartFont::put_Subscript(oldapi::VuxTriState v) {
    return _put("put_Subscript", tp::kBaseline, v != 0 ? kSubscript : 0);
}

HRESULT ChartFont::get_Strike(oldapi::VuxTriState& v) { return v = oldapi::kVuxFalse, status::S_OK_; }
HRESULT ChartFont::put_Strike(oldapi::VuxTriState) { return status::kNotImpl; }

// Only on or off is kept: putting style 5 stores 1, which reads back as 2.
HRESULT ChartFont::get_UnderlineStyle(int32_t& style) {
    return style = _value(tp::kUnderline) != 0 ? 2 : 0, status::S_OK_;
}

HRESULT ChartFont::put_UnderlineStyle(int32_t style) {
    return _put("put_UnderlineStyle", tp::kUnderline, style != 0 ? 1 : 0);
}

HRESULT ChartFont::get_Size(float& points) { return points = float(_value(tp::kFontSize)) / 20.0f, status::S_OK_; }

// Sizes are stored in twentieths of a point, rounded to the nearest: 10.52 becomes 210 and reads
// back as 10.5. The negated comparison also turns away NaN.
HRESULT ChartFont::put_Size(float points) {
    if (!(points > 0.0f) || points > 4000.0f) return status::kInvalidArg;
    return _put("put_Size", tp::kFontSize, int32_t(points * 20.0f + 0.5f));
}

HRESULT ChartFont::get_Spacing(float& points) { return points = 0.0f, status::S_OK_; }
HRESULT ChartFont::put_Spacing(float) { return status::kNotImpl; }

HRESULT ChartFont::get_Fill(oldapi::VuxTextFillFormat** out) {
    if (out) *out = nullptr;
    return status::kNotImpl;
}

HRESULT ChartFont::get_Line(oldapi::VuxTextLineFormat** out) {
    if (out) *out = nullptr;
    return status::kNotImpl;
}

// Unlike fill and line, this succeeds with a null result, so callers must check the pointer as
// well as the status.
HRESULT ChartFont::get_Highlight(oldapi::VuxColorFormat** out) {
    if (out) *out = nullptr;
    return status::S_OK_;
}

HRESULT ChartFont::CanStepSize(int32_t, bool& can) { return can = false, status::S_OK_; }
HRESULT ChartFont::StepSize(int32_t) { return status::kNotImpl; }

HRESULT ChartFont::GetName(int32_t& kind, QString& name) {
    kind = _value(tp::kFontSlot0);
    name = ChartFontTable(m_chart).faceName(kind);
    return status::S_OK_;
}

// Adds the face to the chart's font table, then points every font slot at the resulting index.
// Names are cut to 256 UTF-16 units.
HRESULT ChartFont::SetName(int32_t, const QString& name) {
    if (name.isEmpty()) return status::kInvalidArg;
    if (m_chart->host()->faults.shouldFail(QStringLiteral("ChartFont.SetName"))) return status::kFail;
    chart::ZCTFontRecord record;
    record.head[1] = 0x10;
    const int n = std::min(int(name.size()), 256);
    for (int i = 0; i < n; ++i) record.face[i] = name.utf16()[i];
    const int32_t index = ChartFontTable(m_chart).addFont(record);
    if (index < 0) return status::kFail;
    ChartTextProperty text(m_chart, m_index);
    // GetName reads slot 0 alone, while the name applies to all slots. The first failure ends the
    // loop, and slots already written are not put back here.
    for (uint32_t slot = tp::kFontSlot0; slot <= tp::kFontSlot3; ++slot) {
        const HRESULT hr = text.setPropValue(slot, index);
        if (FAILED(hr)) return hr;
    }
    return status::S_OK_;
}

HRESULT ChartFont::ClearWordArt() { return status::kNotImpl; }

}  // namespace hostsim

namespace chart {

HRESULT GetChartFont2(ZCTModel* model, oldapi::VuxFont2** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    hostsim::ChartObject* chart = nullptr;
    int index = -1;
    // The order matters: the model's type is asked only after locate has accepted the model.
    if (!hostsim::ChartTextProperty::locate(model, &chart, &index) ||
        !hostsim::ChartTextProperty::isTextBearing(model->type()))
        return status::kFail;
    if (chart->host()->faults.shouldFail(QStringLiteral("Chart.GetChartFont2"))) return status::kFail;
    *out = new hostsim::ChartFont(chart, index);
    return status::S_OK_;
}

}  // namespace chart
