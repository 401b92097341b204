/*
 * Gives callers a view of a connector's ends and route, and lets them attach or free either end.
 * It keeps a counted ShapeRef instead of the shape itself and asks it again on each call, so a
 * shape that is gone leads to kFail. Most begin and end methods are a pair over one helper with a
 * flag. QueryInterface can also hand out a separate router object for the same connector.
 */
#include "connector_format.h"

#include "connection_sites.h"
#include "connector_path_router.h"
#include "host.h"
#include "shape.h"
#include "shape_props.h"
#include "shape_ref.h"

namespace hostsim {

// The reference keeps the ShapeRef usable until the destructor releases it; connector must not be
// null.
ConnectorFormat::ConnectorFormat(ShapeRef* connector) : m_connector(connector) { m_connector->AddRef(); }

ConnectorFormat::~ConnectorFormat() { m_connector->Release(); }

HRESULT ConnectorFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IVuxConnectorRouter) {
        // Without a shape there is nothing to route, so no router is made. The router is an object
        // of its own, which is why this one's count stays as it is.
        if (!m_connector->readShape()) return status::kFail;
        *out = static_cast<IVuxConnectorRouter*>(new ConnectorPathRouter(m_connector));
        return 0;
    }
    if (iid != iids::IUnknown && iid != iids::VuxConnectorFormat) return status::kNoInterface;
    *out = static_cast<oldapi::VuxConnectorFormat*>(this);
    AddRef();
    return 0;
}

uint32_t ConnectorFormat::AddRef() { return uint32_t(++m_ref); }

uint32_t ConnectorFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ConnectorFormat::_connected(bool begin, oldapi::VuxTriState& v) {
    const Shape* s = m_connector->readShape();
    if (!s) return status::kFail;
    const int other = begin ? s->beginShape : s->endShape;
    // An end counts as connected only while the shape with the stored id is still in the model.
    v = tri(other != 0 && m_connector->host()->model.find(other));
    return 0;
}

HRESULT ConnectorFormat::get_BeginConnected(oldapi::VuxTriState& v) { return _connected(true, v); }

HRESULT ConnectorFormat::get_EndConnected(oldapi::VuxTriState& v) { return _connected(false, v); }

HRESULT ConnectorFormat::_connectedShape(bool begin, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = m_connector->readShape();
    if (!s) return status::kFail;
    const int other = begin ? s->beginShape : s->endShape;
    Host* host = m_connector->host();
    // A free end and an end whose shape has left the model both give S_FALSE with a null pointer.
    if (other == 0 || !host->model.find(other)) return status::S_FALSE_;
    ShapeRef* r = host->shapeRef(other);
    r->AddRef();
    *out = r;
    return 0;
}

HRESULT ConnectorFormat::get_BeginConnectedShape(oldapi::VuxShape** out) { return _connectedShape(true, out); }

HRESULT ConnectorFormat::get_EndConnectedShape(oldapi::VuxShape** out) { return _connectedShape(false, out); }

// Sites count from 1 here; the model keeps the index from 0.
HRESULT ConnectorFormat::get_BeginConnectionSite(int32_t& site) {
    const Shape* s = m_connector->readShape();
    if (!s) return status::kFail;
    // 0 is kept for a free end, so the first site, index 0 in the model, is reported as 1.
    site = s->beginShape ? s->beginSite + 1 : 0;
    return 0;
}

HRESULT ConnectorFormat::get_EndConnectionSite(int32_t& site) {
    const Shape* s = m_connector->readShape();
    if (!s) return status::kFail;
    site = s->endShape ? s->endSite + 1 : 0;
    return 0;
}

HRESULT ConnectorFormat::get_Type(int32_t& type) {
    const Shape* s = m_connector->readShape();
    if (!s) return status::kFail;
    const QString route = s->props.value(QStringLiteral("route")).toString();
    // Elbow gives 2 and curved 3; any other route, or none, gives 1.
    type = route == QLatin1String("elbow") ? 2 : route == QLatin1String("curved") ? 3 : 1;
    return 0;
}

// All checks and the fault come before the first write, so a refused call leaves the old
// connection as it was.
HRESULT ConnectorFormat::_connect(bool begin, oldapi::VuxShape* shape, int32_t site) {
    Shape* s = m_connector->shape();
    if (!s) return status::kFail;
    const int other = Host::shapeIdOf(shape);
    // Refuses an object without a shape id, and a connector attached to itself.
    if (other == 0 || other == s->id) return status::kInvalidArg;
    const Shape* target = m_connector->host()->model.find(other);
    if (!target) return status::kInvalidArg;
    // A type without sites gets a limit of 0, which makes the range check below refuse every
    // number. Otherwise 1 to 4 pass, and site 3 is stored as index 2, the bottom edge.
    const int sites = hasConnectionSites(target->type) ? kFrameConnectionSites : 0;
    if (site < 1 || site > sites) return status::kInvalidArg;
    if (m_connector->host()->faults.shouldFail(QLatin1String(begin ? "BeginConnect" : "EndConnect")))
        return status::kFail;
    (begin ? s->beginShape : s->endShape) = other;
    (begin ? s->beginSite : s->endSite) = site - 1;
    return 0;
}

HRESULT ConnectorFormat::BeginConnect(oldapi::VuxShape* shape, int32_t site) { return _connect(true, shape, site); }

HRESULT ConnectorFormat::EndConnect(oldapi::VuxShape* shape, int32_t site) { return _connect(false, shape, site); }

// Clears id and site together; freeing an end that is already free succeeds too.
HRESULT ConnectorFormat::_disconnect(bool begin) {
    Shape* s = m_connector->shape();
    if (!s) return status::kFail;
    if (m_connector->host()->faults.shouldFail(QLatin1String(begin ? "BeginDisconnect" : "EndDisconnect")))
        return status::kFail;
    (begin ? s->beginShape : s->endShape) = 0;
    (begin ? s->beginSite : s->endSite) = 0;
    return 0;
}

HRESULT ConnectorFormat::BeginDisconnect() { return _disconnect(true); }

HRESULT ConnectorFormat::EndDisconnect() { return _disconnect(false); }

}  // namespace hostsim
