/*
 * Reads and sets the route of the connectors in a list of shape ids. The ids are looked up in the
 * host's model at each call, so a shape that is gone or is no connector is passed over. Questions
 * about a connector's ends are answered as not implemented.
 */
#include "range_connector_format.h"

#include "host.h"
#include "shape.h"

namespace hostsim {

namespace {

// Indexed by type - 1, so the order must match the numbers get_Type gives back.
constexpr const char* kRoutes[] = {"straight", "elbow", "curved"};

}  // namespace

HRESULT RangeConnectorFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::VuxConnectorFormat) return status::kNoInterface;
    *out = static_cast<oldapi::VuxConnectorFormat*>(this);
    AddRef();
    return 0;
}

uint32_t RangeConnectorFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT RangeConnectorFormat::get_BeginConnected(oldapi::VuxTriState&) { return status::kNotImpl; }
HRESULT RangeConnectorFormat::get_EndConnected(oldapi::VuxTriState&) { return status::kNotImpl; }
HRESULT RangeConnectorFormat::get_BeginConnectedShape(oldapi::VuxShape** out) {
    // Cleared even though the call fails, so the caller isn't left with a stale pointer.
    if (out) *out = nullptr;
    return status::kNotImpl;
}
HRESULT RangeConnectorFormat::get_EndConnectedShape(oldapi::VuxShape** out) {
    if (out) *out = nullptr;
    return status::kNotImpl;
}
HRESULT RangeConnectorFormat::get_BeginConnectionSite(int32_t&) { return status::kNotImpl; }
HRESULT RangeConnectorFormat::get_EndConnectionSite(int32_t&) { return status::kNotImpl; }
HRESULT RangeConnectorFormat::BeginConnect(oldapi::VuxShape*, int32_t) { return status::kNotImpl; }
HRESULT RangeConnectorFormat::EndConnect(oldapi::VuxShape*, int32_t) { return status::kNotImpl; }
HRESULT RangeConnectorFormat::BeginDisconnect() { return status::kNotImpl; }
HRESULT RangeConnectorFormat::EndDisconnect() { return status::kNotImpl; }

HRESULT RangeConnectorFormat::get_Type(int32_t& type) {
    bool any = false;
    for (int id : m_ids) {
        const Shape* s = m_host->model.find(id);
        if (!s || s->type != shapetype::kConnector) continue;
        const QString route = s->props.value(QStringLiteral("route")).toString();
        // A missing or unknown route counts as straight.
        const int32_t mine = route == QLatin1String("elbow") ? 2 : route == QLatin1String("curved") ? 3 : 1;
        // Once two kinds differ the result stays -2, because no kind equals -2: routes straight,
        // elbow, straight give 1, then -2, then -2.
        type = any && mine != type ? -2 : mine;
        any = true;
    }
    // Without a connector the caller's type is left as it was.
    return any ? 0 : status::kFail;
}

HRESULT RangeConnectorFormat::put_Type(int32_t type) {
    // Comes before the range check, so a requested fault wins even over an invalid type.
    if (m_host->faults.shouldFail(QStringLiteral("put_ConnectorType"))) return status::kFail;
    // Also keeps the index into kRoutes within its three entries.
    if (type < 1 || type > 3) return status::kInvalidArg;
    QStringList names;
    for (int id : m_ids) {
        Shape* s = m_host->model.find(id);
        if (!s || s->type != shapetype::kConnector) continue;
        s->props.insert(QStringLiteral("route"), QLatin1String(kRoutes[type - 1]));
        names << s->name;
    }
    // No names means no connector was changed, so the call fails and logs nothing.
    if (names.isEmpty()) return status::kFail;
    m_host->log.add(QStringLiteral("connector-type %1 %2").arg(type).arg(names.join(QLatin1Char(' '))));
    return 0;
}

}  // namespace hostsim
