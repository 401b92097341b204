/*
 * Lets a caller turn the text of one chart row through a reference-counted object. A new
 * orientation passes the fault check, then goes into the row's state and the log; the object
 * itself keeps no copy of it.
 */
#include "chart_api_text_frame.h"

#include "chart_object.h"
#include "host.h"

namespace hostsim {

HRESULT ChartApiTextFrame::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != ::iids::IUnknown && iid != chart::iids::IZCTApiTextFrame) return status::kNoInterface;
    *out = this;
    AddRef();
    return status::S_OK_;
}

uint32_t ChartApiTextFrame::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// An injected fault returns before the state or the log is touched.
HRESULT ChartApiTextFrame::put_Orientation(int32_t orientation) {
    if (m_chart->host()->faults.shouldFail(QStringLiteral("Chart.put_Orientation"))) return status::kFail;
    m_chart->setState(m_row, "textorientation", orientation);
    m_chart->host()->log.add(QStringLiteral("chart orientation %1 %2").arg(m_chart->row(m_row).path).arg(orientation));
    return status::S_OK_;
}

}  // namespace hostsim
