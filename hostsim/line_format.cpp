#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

namespace {
// Arrowhead styles, lengths and widths: from 1 (none, short, narrow) to the object model's last.
constexpr int32_t kFirstValue = 1;
constexpr int32_t kLastStyle = 6;
constexpr int32_t kLastSize = 3;
}  // namespace

HRESULT LineFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = this;
    AddRef();
    return 0;
}

uint32_t LineFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT LineFormat::_get(const char* key, int32_t def, int32_t& out) {
    const Shape* s = m_host->model.find(m_id);
    if (!s) return status::kFail;
    out = intProp(*s, key, def);
    return 0;
}

HRESULT LineFormat::_put(const char* op, const char* key, int32_t value, int32_t last) {
    Shape* s = m_host->model.find(m_id);
    if (!s || m_host->faults.shouldFail(QLatin1String(op))) return status::kFail;
    if (value < kFirstValue || value > last) return status::kInvalidArg;
    s->props.insert(QLatin1String(key), value);
    m_host->log.add(QStringLiteral("lineformat %1 %2 %3").arg(s->name, QLatin1String(key)).arg(value));
    return 0;
}

HRESULT LineFormat::get_BeginArrowheadStyle(int32_t& style) { return _get("beginArrow", oldapi::arrowhead::kNone, style); }
HRESULT LineFormat::put_BeginArrowheadStyle(int32_t style) { return _put("put_BeginArrowheadStyle", "beginArrow", style, kLastStyle); }
HRESULT LineFormat::get_EndArrowheadStyle(int32_t& style) { return _get("endArrow", oldapi::arrowhead::kNone, style); }
HRESULT LineFormat::put_EndArrowheadStyle(int32_t style) { return _put("put_EndArrowheadStyle", "endArrow", style, kLastStyle); }
HRESULT LineFormat::put_EndArrowheadLength(int32_t length) {
    return _put("put_EndArrowheadLength", "endArrowLength", length, kLastSize);
}
HRESULT LineFormat::put_EndArrowheadWidth(int32_t width) { return _put("put_EndArrowheadWidth", "endArrowWidth", width, kLastSize); }

HRESULT ShapeRef::get_Line(oldapi::VuxLineFormat** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!shape() || m_host->faults.shouldFail(QStringLiteral("get_Line"))) return status::kFail;
    *out = new LineFormat(m_host, m_id);
    return 0;
}

}  // namespace hostsim
