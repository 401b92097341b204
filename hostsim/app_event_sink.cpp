/*
 * Records what it is told and answers 0 every time: flags and events go to their own lists, in
 * order of arrival.
 */
#include "app_event_sink.h"

#include "com_answers.h"
#include "host.h"

namespace hostsim {

HRESULT AppEventSink::SetFlag(bool on) {
    flagsSet.append(on);
    return 0;
}

namespace {

constexpr GUID kAppEventSinkIID = GUID::parse("{6F2B9D40-8C13-4E5A-9B7F-1D3E6A0C5B82}");

}  // namespace

HRESULT AppEventSink::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZAppEventSink>(this, kAppEventSinkIID, iid, out);
}

// The log line carries only the event number; the arguments are kept in events alone.
HRESULT AppEventSink::OnEvent(int32_t event, const QVariantList& args) {
    events.append({event, args});
    m_host->log.add(QStringLiteral("appevent %1").arg(event));
    return 0;
}

}  // namespace hostsim
