/*
 * Reads and writes the character formatting of a text range through m_segments. A getter collects
 * the properties of the runs, fails when there are none, and reduces the rest to one value or a
 * mixed mark. A setter checks its argument, then goes through _change, which asks for a simulated
 * fault before it applies anything. Sizes are held in twentieths of a point, so get_Size and
 * put_Size convert while the step functions work on the stored number.
 */
#include "font_impl.h"

#include <cmath>

#include "text_color_format.h"
#include "text_fill_format.h"
#include "text_line_format.h"

namespace hostsim {

namespace {

// Direction 1 goes up, another value down. A size between two entries moves to the nearest one on
// that side: 205 goes up to 210 or down to 200, and 2000 goes down to 1920. With no entry on that
// side the size comes back unchanged, which CanStepSize reads as no step. The search relies on the
// list being ascending.
int32_t _nextStep(int32_t size, int32_t direction) {
    const QVector<int32_t>& steps = FontImpl::sizeSteps();
    if (direction == 1) {
        for (int32_t s : steps)
            if (s > size) return s;
    } else {
        for (auto it = steps.crbegin(); it != steps.crend(); ++it)
            if (*it < size) return *it;
    }
    return size;
}

}  // namespace

const QVector<int32_t>& FontImpl::sizeSteps() {
    static const QVector<int32_t> kSteps{160, 180, 200, 210, 220, 240, 280, 320, 360, 400,
                                         440, 480, 520, 560, 720, 960, 1440, 1920};
    return kSteps;
}

HRESULT FontImpl::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::VuxFont2)
        *out = static_cast<oldapi::VuxFont2*>(this);
    else if (iid == iids::VuxFont2Ex)
        *out = static_cast<oldapi::VuxFont2Ex*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t FontImpl::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// The flag comes as a pointer to member, so the flag getters share this body. With bold set on one
// run and clear on the next, v becomes kVuxMixed; with no runs the call fails and v stays
// untouched.
HRESULT FontImpl::_getFlag(bool CharProps::*flag, oldapi::VuxTriState& v) const {
    const QVector<CharProps> all = m_segments.props();
    if (all.isEmpty()) return status::kFail;
    v = TextSegments::common<oldapi::VuxTriState>(
        all, [flag](const CharProps& p) { return p.*flag ? oldapi::kVuxTrue : oldapi::kVuxFalse; },
        oldapi::kVuxMixed);
    return 0;
}

// The fault is asked for before apply, so a simulated failure leaves the text as it was. op must
// be the method's name, since it completes the fault's name.
HRESULT FontImpl::_change(const char* op, const std::function<void(CharProps&)>& change) {
    if (m_segments.fails(QStringLiteral("Font2.%1").arg(QLatin1String(op)))) return status::kFail;
    return m_segments.apply(change) ? 0 : status::kFail;
}

// -3 toggles each character; another value other than 0 sets it.
HRESULT FontImpl::_putFlag(bool CharProps::*flag, oldapi::VuxTriState v, const char* op) {
    // Mixed is only a reading; without this check its nonzero value would set the flag on every
    // run.
    if (v == oldapi::kVuxMixed) return status::kInvalidArg;
    return _change(op, [&](CharProps& p) { p.*flag = v == oldapi::kVuxToggle ? !(p.*flag) : v != 0; });
}

HRESULT FontImpl::get_Bold(oldapi::VuxTriState& v) { return _getFlag(&CharProps::bold, v); }
HRESULT FontImpl::put_Bold(oldapi::VuxTriState v) { return _putFlag(&CharProps::bold, v, "put_Bold"); }
HRESULT FontImpl::get_Italic(oldapi::VuxTriState& v) { return _getFlag(&CharProps::italic, v); }
HRESULT FontImpl::put_Italic(oldapi::VuxTriState v) { return _putFlag(&CharProps::italic, v, "put_Italic"); }
HRESULT FontImpl::get_Shadow(oldapi::VuxTriState& v) { return _getFlag(&CharProps::shadow, v); }
HRESULT FontImpl::put_Shadow(oldapi::VuxTriState v) { return _putFlag(&CharProps::shadow, v, "put_Shadow"); }
HRESULT FontImpl::get_Superscript(oldapi::VuxTriState& v) { return _getFlag(&CharProps::superscript, v); }
HRESULT FontImpl::put_Superscript(oldapi::VuxTriState v) {
    return _putFlag(&CharProps::superscript, v, "put_Superscript");
}
HRESULT FontImpl::get_Subscript(oldapi::VuxTriState& v) { return _getFlag(&CharProps::subscript, v); }
HRESULT FontImpl::put_Subscript(oldapi::VuxTriState v) { return _putFlag(&CharProps::subscript, v, "put_Subscript"); }
HRESULT FontImpl::get_Strike(oldapi::VuxTriState& v) { return _getFlag(&CharProps::strike, v); }
HRESULT FontImpl::put_Strike(oldapi::VuxTriState v) { return _putFlag(&CharProps::strike, v, "put_Strike"); }

HRESULT FontImpl::get_UnderlineStyle(int32_t& style) {
    const QVector<CharProps> all = m_segments.props();
    if (all.isEmpty()) return status::kFail;
    style = TextSegments::common<int32_t>(all, [](const CharProps& p) { return p.underline; }, -2);
    return 0;
}

HRESULT FontImpl::put_UnderlineStyle(int32_t style) {
    // Refusing negative styles also keeps the mixed mark -2 from being stored as a style.
    if (style < 0) return status::kInvalidArg;
    return _change("put_UnderlineStyle", [&](CharProps& p) { p.underline = style; });
}

HRESULT FontImpl::get_Size(float& points) {
    const QVector<CharProps> all = m_segments.props();
    if (all.isEmpty()) return status::kFail;
    // The mixed mark is -40 here because the division below turns it into -2 points; a stored 210
    // gives 10.5.
    const int32_t size = TextSegments::common<int32_t>(all, [](const CharProps& p) { return p.size; }, -40);
    points = float(size) / 20.0f;
    return 0;
}

HRESULT FontImpl::put_Size(float points) {
    // The negated test refuses NaN as well, which a plain "points <= 0" would let through.
    if (!(points > 0.0f) || points > 4000.0f) return status::kInvalidArg;
    // Rounds to the nearest twentieth, 10.52 points giving 210, and keeps at least 1, since 0.01
    // points would otherwise become size 0.
    const int32_t twentieths = std::max<int32_t>(1, int32_t(std::lround(double(points) * 20.0)));
    return _change("put_Size", [&](CharProps& p) { p.size = twentieths; });
}

HRESULT FontImpl::get_Spacing(float& points) {
    const QVector<CharProps> all = m_segments.props();
    if (all.isEmpty()) return status::kFail;
    points = float(TextSegments::common<double>(all, [](const CharProps& p) { return p.spacing; }, -2.0));
    return 0;
}

HRESULT FontImpl::put_Spacing(float points) {
    // NaN would pass the range test alone, as comparisons with it are false. Negative spacing is
    // accepted.
    if (!std::isfinite(points) || std::abs(points) > 1584.0f) return status::kInvalidArg;
    return _change("put_Spacing", [&](CharProps& p) { p.spacing = double(points); });
}

HRESULT FontImpl::get_Fill(oldapi::VuxTextFillFormat** out) {
    if (!out) return status::kPointer;
    *out = new TextFillFormat(m_segments);
    return 0;
}

HRESULT FontImpl::get_Line(oldapi::VuxTextLineFormat** out) {
    if (!out) return status::kPointer;
    *out = new TextLineFormat(m_segments);
    return 0;
}

HRESULT FontImpl::get_Highlight(oldapi::VuxColorFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    bool any = false;
    for (const CharProps& p : m_segments.props()) any = any || p.highlight.kind != TextColor::kNone;
    if (any) *out = new TextColorFormat(m_segments, &CharProps::highlight);
    return 0;
}

HRESULT FontImpl::CanStepSize(int32_t direction, bool& can) {
    can = false;
    if (direction != 1 && direction != 2) return status::kInvalidArg;
    // One run that can move is enough; a range without runs gives false with success.
    for (const CharProps& p : m_segments.props()) can = can || _nextStep(p.size, direction) != p.size;
    return 0;
}

HRESULT FontImpl::StepSize(int32_t direction) {
    if (direction != 1 && direction != 2) return status::kInvalidArg;
    // Each run steps from its own size, so runs of 200 and 400 go up to 210 and 440.
    return _change("StepSize", [&](CharProps& p) { p.size = _nextStep(p.size, direction); });
}

HRESULT FontImpl::GetName(int32_t& kind, QString& name) {
    const QVector<CharProps> all = m_segments.props();
    if (all.isEmpty()) return status::kFail;
    // Name and kind are compared apart, so runs can share a name while kind reads -2. A mixed name
    // reads as empty, which SetName refuses.
    name = TextSegments::common<QString>(all, [](const CharProps& p) { return p.font; }, QString());
    kind = TextSegments::common<int32_t>(all, [](const CharProps& p) { return p.fontKind; }, -2);
    return 0;
}

HRESULT FontImpl::SetName(int32_t kind, const QString& name) {
    if (name.isEmpty()) return status::kInvalidArg;
    return _change("SetName", [&](CharProps& p) {
        p.font = name;
        p.fontKind = kind;
    });
}

HRESULT FontImpl::ClearWordArt() {
    return _change("ClearWordArt", [](CharProps& p) { p.wordArt = false; });
}

}  // namespace hostsim
