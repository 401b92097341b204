/*
 * Gives callers reference-counted objects through which they select, delete and format parts of a
 * chart. The objects keep little of their own: a borrowed chart pointer with a series, axis or row
 * number, or for data labels just a flag. Changes land in the chart's row states and in the host's
 * log. A point leads to its series, a series to its trendlines, and a format to its line or text
 * frame. New objects start with a count of one that belongs to the caller, and none of them keeps
 * the chart alive, so the chart must outlive them.
 */
#include "chart_api_objects.h"

#include "chart_api_text_frame.h"
#include "chart_object.h"
#include "chart_text_property.h"
#include "chart_selection.h"
#include "host.h"

namespace hostsim {

namespace {

// Shared by the Release methods here. T is the concrete class, so the delete runs that class's own
// destructor and not that of an interface.
template <class T>
uint32_t _release(T* self, int32_t& ref) {
    // The count is copied first because ref lives inside the object; reading it after the delete
    // would touch freed memory.
    const int32_t n = --ref;
    if (n == 0) delete self;
    return uint32_t(n);
}

// IUnknown and the object's own interface (none: IUnknown only).
template <class I>
HRESULT _query(I* self, const GUID& iid, const GUID* own, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // A null own leaves IUnknown as the one accepted interface. The out pointer has been cleared
    // by now, so a refused caller holds null.
    if (iid != ::iids::IUnknown && (!own || iid != *own)) return status::kNoInterface;
    *out = self;
    // The pointer handed out counts as a new reference, which the caller gives back with Release.
    self->AddRef();
    return status::S_OK_;
}

}  // namespace

// ---- series -----------------------------------------------------------------------------

HRESULT ChartApiSeries::QueryInterface(const GUID& iid, void** out) {
    // The element interface is answered here because _query knows at most one interface besides
    // IUnknown.
    if (out && iid == chart::iids::IZCTApiElement) {
        *out = static_cast<chart::IZCTApiElement*>(this);
        AddRef();
        return status::S_OK_;
    }
    return _query(static_cast<chart::IZCTApiSeries*>(this), iid, &chart::iids::IZCTApiSeries, out);
}

uint32_t ChartApiSeries::Release() { return _release(this, m_ref); }

// The replace argument is ignored. The -1 stands where a point index would go and means the series
// as a whole.
HRESULT ChartApiSeries::Select(int32_t) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.Select"))) return status::kFail;
    m_chart->selection.select(m_series, -1);
    return status::S_OK_;
}

// Both failure checks come before the first change, so a failed delete leaves state, log and
// selection as they were.
HRESULT ChartApiSeries::Delete(int32_t) {
    const int row = m_chart->rowOf(m_series, -1);
    if (row < 0) return status::kFail;
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.Delete"))) return status::kFail;
    m_chart->setState(row, "deleted", 1);
    m_chart->host()->log.add(QStringLiteral("chart delete %1").arg(m_chart->row(row).path));
    // The selection may still hold the series that was just marked deleted.
    m_chart->selection.clear();
    return status::S_OK_;
}

// Each call makes a new object that the caller must release. A null series is passed on unchecked;
// Add tests for it.
HRESULT ChartApiSeries::get_Trendlines(chart::IZCTApiTrendlines** out) {
    if (!out) return status::kPointer;
    *out = new ChartApiTrendlines(m_chart, m_series);
    return status::S_OK_;
}

// ---- trendlines ---------------------------------------------------------------------------

HRESULT ChartApiTrendlines::QueryInterface(const GUID& iid, void** out) { return _query(this, iid, nullptr, out); }

uint32_t ChartApiTrendlines::Release() { return _release(this, m_ref); }

// No trendline is created: the series' existing row loses its deleted mark and takes the given
// type. The caller receives an element object with a count of one.
HRESULT ChartApiTrendlines::Add(int32_t type, chart::IZCTApiElement** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.AddTrendline"))) return status::kFail;
    chart::ZCTModel* trendline = m_series ? m_series->trendlineAt(0) : nullptr;
    const int row = m_chart->rowOf(trendline, -1);
    if (row < 0) return status::kFail;
    // An empty QVariant takes the mark off, where storing 1 had set it in a delete.
    m_chart->setState(row, "deleted", QVariant());
    m_chart->setState(row, "trendtype", type);
    m_chart->host()->log.add(QStringLiteral("chart trendline add %1 type=%2").arg(m_chart->row(row).path).arg(type));
    *out = new ChartApiElement(m_chart, trendline, -1);
    return status::S_OK_;
}

// ---- a point's series ---------------------------------------------------------------------

HRESULT ChartApiSeriesMember::QueryInterface(const GUID& iid, void** out) {
    return _query(this, iid, &chart::iids::IZCTApiSeriesMember, out);
}

uint32_t ChartApiSeriesMember::Release() { return _release(this, m_ref); }

HRESULT ChartApiSeriesMember::get_Series(chart::IZCTApiSeries** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.get_Series"))) return status::kFail;
    if (!m_series) return status::kFail;
    *out = new ChartApiSeries(m_chart, m_series);
    return status::S_OK_;
}

// ---- axis ---------------------------------------------------------------------------------

HRESULT ChartApiAxis::QueryInterface(const GUID& iid, void** out) {
    return _query(this, iid, &chart::iids::IZCTApiAxis, out);
}

uint32_t ChartApiAxis::Release() { return _release(this, m_ref); }

HRESULT ChartApiAxis::get_AxisGroup(int32_t* out) {
    if (!out) return status::kPointer;
    // An unset state is invalid, which differs from a stored 0: unset gives 1, a stored 0 gives 0
    // and a stored 2 gives 2.
    const QVariant set = m_chart->state(m_chart->rowOf(m_axis, -1), "group");
    *out = set.isValid() ? set.toInt() : 1;
    return status::S_OK_;
}

// A null axis still succeeds and gives 0, the same value axisPositionType gives for an element
// that is no axis.
HRESULT ChartApiAxis::get_Type(int32_t* out) {
    if (!out) return status::kPointer;
    *out = m_axis ? m_axis->axisPositionType() : 0;
    return status::S_OK_;
}

// ---- data labels --------------------------------------------------------------------------

HRESULT ChartApiDataLabels::QueryInterface(const GUID& iid, void** out) {
    return _query(this, iid, &chart::iids::IZCTApiDataLabels, out);
}

uint32_t ChartApiDataLabels::Release() { return _release(this, m_ref); }

// True is -1, as in the 16-bit VARIANT_BOOL of automation, so callers should test for non-zero and
// not for 1.
HRESULT ChartApiDataLabels::get_IsSingle(int16_t* out) {
    if (!out) return status::kPointer;
    *out = m_single ? -1 : 0;
    return status::S_OK_;
}

// ---- format and line ----------------------------------------------------------------------

// The text frame is an object of its own (chart_api_text_frame.h), made
// for each query of a text-bearing row's format.
HRESULT ChartApiFormat::QueryInterface(const GUID& iid, void** out) {
    // The frame is a separate object that starts with its own count of one, so this object's count
    // is not raised. Asking the frame for IUnknown gives the frame and not this format.
    if (out && iid == chart::iids::IZCTApiTextFrame) {
        *out = nullptr;
        if (!ChartTextProperty::isTextBearing(m_chart->row(m_row).kind)) return status::kNoInterface;
        *out = static_cast<chart::IZCTApiTextFrame*>(new ChartApiTextFrame(m_chart, m_row));
        return status::S_OK_;
    }
    // With two interface bases, the cast settles that IUnknown is answered with the format side.
    return _query(static_cast<chart::IZCTApiFormat*>(this), iid, nullptr, out);
}

uint32_t ChartApiFormat::Release() { return _release(this, m_ref); }

// The line is this same object seen through its other base, so format and line share one count and
// each pointer needs its own Release.
HRESULT ChartApiFormat::get_Line(chart::IZCTApiLine** out) {
    if (!out) return status::kPointer;
    AddRef();
    *out = this;
    return status::S_OK_;
}

// The flag is stored and logged as passed: -1 stays -1 and is not turned into 1. There is no fault
// check on this path.
HRESULT ChartApiFormat::put_Visible(int32_t flag) {
    m_chart->setState(m_row, "linevisible", flag);
    m_chart->host()->log.add(QStringLiteral("chart line %1 visible=%2").arg(m_chart->row(m_row).path).arg(flag));
    return status::S_OK_;
}

HRESULT ChartApiFormat::put_DashStyle(int32_t style) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.put_DashStyle"))) return status::kFail;
    m_chart->setState(m_row, "dash", style);
    m_chart->host()->log.add(QStringLiteral("chart dash %1 %2").arg(m_chart->row(m_row).path).arg(style));
    return status::S_OK_;
}

}  // namespace hostsim
