/*
 * Reads and writes the line properties of a set of shapes, held as ids that are looked up in the
 * host's model on each access. Integer getters go through _get, which merges the shapes' values
 * into one answer, and integer setters through _put, which checks the range before _write stores
 * the value and logs it. The weight is a real number and has its own getter and setter. The
 * foreground colour is written through a separate reference-counted object over the same ids.
 */
#include "line_format.h"

#include "host.h"
#include "model.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"

namespace hostsim {

namespace {
// Arrowhead styles, lengths and widths: from 1 (none, short, narrow) to the object model's last.
constexpr int32_t kFirstValue = 1;
// The last values are themselves allowed, as _put compares inclusively.
constexpr int32_t kLastStyle = 6;
constexpr int32_t kLastSize = 3;
constexpr int32_t kLastDash = 12, kLastCompound = 5, kLastFillKind = 5;
// The answer when the shapes disagree. It lies below what the arrowhead, dash, compound and
// fill-kind setters accept, so writing a mixed answer back through them gives kInvalidArg.
constexpr int32_t kMixed = -2;
// A line as a new shape has it: solid, single, 0.75 pt, visible, a solid fill.
constexpr int32_t kSolid = 1, kSingle = 1, kSolidFill = 2;
constexpr double kDefaultWeight = 0.75;

// The line's foreground colour: written as the scheme index (lineColor) or RGB (lineRgb).
class LineColor final : public oldapi::VuxColorFormat {
public:
    // Keeps its own list of ids, so it can outlive the LineFormat that made it. The host is only
    // borrowed.
    LineColor(Host* host, const QVector<int>& ids) : m_host(host), m_ids(ids) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return status::kPointer;
        *out = nullptr;
        if (iid != iids::IUnknown) return status::kNoInterface;
        *out = this;
        AddRef();
        return 0;
    }
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override {
        // The count is copied first because m_ref no longer exists after the delete.
        const int32_t n = --m_ref;
        if (n == 0) delete this;
        return uint32_t(n);
    }
    HRESULT SetColor(const drawing::Color& color) override {
        if (m_host->faults.shouldFail(QStringLiteral("SetColor"))) return status::kFail;
        const QLatin1String key(color.isScheme() ? "lineColor" : "lineRgb");
        for (int id : m_ids) {
            Shape* s = m_host->model.find(id);
            // Ids that have left the model are skipped, and the call succeeds even if none is
            // found, whereas _write would answer kFail.
            if (!s) continue;
            // A shape holds either a scheme colour or an RGB one. Setting a scheme index on a
            // shape with lineRgb removes that entry, so readers never find two competing colours.
            s->props.remove(QLatin1String(color.isScheme() ? "lineRgb" : "lineColor"));
            s->props.insert(key, int(color.rgb()));
            m_host->log.add(QStringLiteral("lineformat %1 %2 %3").arg(s->name, key).arg(color.rgb()));
        }
        return 0;
    }

private:
    // Private, so the object can only live on the heap and end through Release.
    ~LineColor() override = default;
    Host* m_host;
    QVector<int> m_ids;
    // Starts at 1: the creator's reference goes straight to the caller of get_ForeColor without an
    // AddRef.
    int32_t m_ref = 1;
};

}  // namespace

HRESULT LineFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The extended interface needs its own cast. The IUnknown request below gets the same pointer
    // as VuxLineFormat, so repeated queries for it compare equal, as COM identity requires.
    if (iid == iids::VuxLineFormatEx) {
        *out = static_cast<oldapi::VuxLineFormatEx*>(this);
    } else if (iid == iids::IUnknown || iid == iids::VuxLineFormat || iid == iids::PackedLineFormat) {
        *out = static_cast<oldapi::VuxLineFormat*>(this);
    } else {
        return status::kNoInterface;
    }
    AddRef();
    return 0;
}

uint32_t LineFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT LineFormat::_get(const char* key, int32_t def, int32_t& out) const {
    // Works out the common value by going through the shapes. It is handed to rangeAnswers with
    // the model version, the ids, the key and the default, which together determine the answer.
    const auto ask = [&] {
        bool any = false;
        int32_t common = 0;
        for (int id : m_ids) {
            int32_t v = def;
            if (!readIntProp(m_host, id, key, def, v)) continue;
            // The first difference settles it, so the rest are not read: dash styles 1, 1 and 4
            // give -2 at the third shape. Shapes that cannot be read were skipped above and do not
            // make the answer mixed.
            if (any && v != common) return RangeAnswers::Answer{0, true, double(kMixed)};
            common = v;
            any = true;
        }
        return RangeAnswers::Answer{any ? 0 : status::kFail, any, double(common)};
    };
    const RangeAnswers::Answer a = m_host->rangeAnswers.get(m_host->model.shapes.version(), m_ids, "LineFormat", key, def, ask);
    // When no shape could be read, out keeps the caller's value and the result is kFail. The trip
    // through double loses nothing, since a double holds any 32-bit integer exactly.
    if (a.gave) out = int32_t(a.value);
    return a.hr;
}

HRESULT LineFormat::_write(const char* key, const QVariant& value) {
    bool any = false;
    for (int id : m_ids) {
        Shape* s = m_host->model.find(id);
        if (!s) continue;
        s->props.insert(QLatin1String(key), value);
        m_host->log.add(QStringLiteral("lineformat %1 %2 %3").arg(s->name, QLatin1String(key), value.toString()));
        any = true;
    }
    // One shape found is enough for success. An empty list, or one whose shapes have all gone,
    // gives kFail.
    return any ? 0 : status::kFail;
}

HRESULT LineFormat::_put(const char* op, const char* key, int32_t value, int32_t first, int32_t last) {
    // op serves only as the fault's name. The fault is asked before the range check, so it also
    // hides a bad value.
    if (m_host->faults.shouldFail(QLatin1String(op))) return status::kFail;
    if (value < first || value > last) return status::kInvalidArg;
    return _write(key, value);
}

HRESULT LineFormat::get_BeginArrowheadStyle(int32_t& style) { return _get("beginArrow", oldapi::arrowhead::kNone, style); }
HRESULT LineFormat::put_BeginArrowheadStyle(int32_t style) {
    return _put("put_BeginArrowheadStyle", "beginArrow", style, kFirstValue, kLastStyle);
}
HRESULT LineFormat::get_EndArrowheadStyle(int32_t& style) { return _get("endArrow", oldapi::arrowhead::kNone, style); }
HRESULT LineFormat::put_EndArrowheadStyle(int32_t style) {
    return _put("put_EndArrowheadStyle", "endArrow", style, kFirstValue, kLastStyle);
}
HRESULT LineFormat::put_EndArrowheadLength(int32_t length) {
    return _put("put_EndArrowheadLength", "endArrowLength", length, kFirstValue, kLastSize);
}
HRESULT LineFormat::put_EndArrowheadWidth(int32_t width) {
    // Sizes end at 3, so a width of 4 is refused and no shape is changed.
    return _put("put_EndArrowheadWidth", "endArrowWidth", width, kFirstValue, kLastSize);
}
HRESULT LineFormat::get_BeginArrowheadWidth(int32_t& v) { return _get("beginArrowWidth", oldapi::arrowhead::kMedium, v); }
HRESULT LineFormat::put_BeginArrowheadWidth(int32_t v) {
    return _put("put_BeginArrowheadWidth", "beginArrowWidth", v, kFirstValue, kLastSize);
}
HRESULT LineFormat::get_BeginArrowheadLength(int32_t& v) { return _get("beginArrowLength", oldapi::arrowhead::kMedium, v); }
HRESULT LineFormat::put_BeginArrowheadLength(int32_t v) {
    return _put("put_BeginArrowheadLength", "beginArrowLength", v, kFirstValue, kLastSize);
}
HRESULT LineFormat::get_EndArrowheadWidth(int32_t& v) { return _get("endArrowWidth", oldapi::arrowhead::kMedium, v); }
HRESULT LineFormat::get_EndArrowheadLength(int32_t& v) { return _get("endArrowLength", oldapi::arrowhead::kMedium, v); }
HRESULT LineFormat::get_DashStyle(int32_t& v) { return _get("lineDash", kSolid, v); }
HRESULT LineFormat::put_DashStyle(int32_t v) { return _put("put_DashStyle", "lineDash", v, kFirstValue, kLastDash); }
HRESULT LineFormat::get_Style(int32_t& v) { return _get("lineCompound", kSingle, v); }
HRESULT LineFormat::put_Style(int32_t v) { return _put("put_Style", "lineCompound", v, kFirstValue, kLastCompound); }
HRESULT LineFormat::get_Visible(oldapi::VuxTriState& v) { return _get("lineVisible", oldapi::kVuxTrue, v); }
HRESULT LineFormat::put_Visible(oldapi::VuxTriState v) {
    // The range runs from kVuxTrue up to kVuxFalse, which works only while true is the smaller
    // number.
    return _put("put_Visible", "lineVisible", v, oldapi::kVuxTrue, oldapi::kVuxFalse);
}
HRESULT LineFormat::get_FillKind(int32_t& kind) { return _get("lineFillKind", kSolidFill, kind); }
// Unlike the styles and sizes, fill kinds start at 0.
HRESULT LineFormat::put_FillKind(int32_t kind) { return _put("put_FillKind", "lineFillKind", kind, 0, kLastFillKind); }

HRESULT LineFormat::get_Weight(float& v) {
    // Reads the shapes directly through commonRealProp and does not go through rangeAnswers.
    return commonRealProp(m_ids, [this](int id) { return m_host->model.read(id); }, "lineWeight", kDefaultWeight, v);
}

HRESULT LineFormat::put_Weight(float v) {
    if (m_host->faults.shouldFail(QStringLiteral("put_Weight"))) return status::kFail;
    // Written as a negation so that NaN is refused too: a comparison with NaN is false, and v < 0
    // would let it pass. A weight of 0 is allowed.
    if (!(v >= 0.0f)) return status::kInvalidArg;
    return _write("lineWeight", double(v));
}

HRESULT LineFormat::SetCompoundStyleAndWeight(int32_t style, float weight) {
    if (m_host->faults.shouldFail(QStringLiteral("SetCompoundStyleAndWeight"))) return status::kFail;
    // Both values are checked before either is written, so a bad weight cannot leave the shapes
    // with only the new style.
    if (style < kFirstValue || style > kLastCompound || !(weight >= 0.0f)) return status::kInvalidArg;
    const HRESULT hr = _write("lineCompound", style);
    // The first write fails only when none of the shapes exists, and then the weight is not tried.
    return FAILED(hr) ? hr : _write("lineWeight", double(weight));
}

HRESULT LineFormat::get_ForeColor(oldapi::VuxColorFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("get_ForeColor"))) return status::kFail;
    *out = new LineColor(m_host, m_ids);
    return 0;
}

}  // namespace hostsim
