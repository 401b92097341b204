// Embedded objects and controls: what their operations answer and log.
#include "ole_object.h"

#include "../src/host/hit_codes.h"
#include "../src/host/layer_units.h"
#include "class_storage.h"
#include "host.h"
#include "ole_registry.h"
#include "shape.h"
#include "shape_props.h"

namespace hostsim {

namespace {

// The first key marks an embedded object, the second a control. If a shape has both, the embedded
// one wins in _progId() and isControl().
constexpr const char* kEmbeddedProgId = "oleprogid";
constexpr const char* kControlProgId = "progid";

// A missing property reads as an empty string, so callers can't tell it from an empty one.
QString textProp(const Shape& s, const char* key) { return s.props.value(QLatin1String(key)).toString(); }

bool hasObject(const Shape& s) {
    return s.props.contains(QLatin1String(kEmbeddedProgId)) || s.props.contains(QLatin1String(kControlProgId));
}

}  // namespace

OleObject::OleObject(Host* host, int shapeId) : m_host(host), m_shapeId(shapeId) {}

HRESULT OleObject::query(Host* host, int shapeId, const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = host->model.find(shapeId);
    if (!s || !hasObject(*s)) return status::kNoInterface;
    // The new object starts with one reference. If the interface is offered, QueryInterface makes
    // it two and Release leaves one for the caller; if not, Release brings it to zero and deletes
    // the object.
    auto* object = new OleObject(host, shapeId);
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}

HRESULT OleObject::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::IZObjectOpr)
        *out = static_cast<IZObjectOpr*>(this);
    else if (iid == iids::IZOleObjectOpr && !m_host->oleObjects.withoutOperations.contains(m_shapeId))
        *out = static_cast<IZOleObjectOpr*>(this);
    else if (iid == iids::IOleObject && isControl())
        *out = static_cast<IOleObject*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t OleObject::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

QString OleObject::_progId() const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s) return QString();
    return s->props.contains(QLatin1String(kEmbeddedProgId)) ? textProp(*s, kEmbeddedProgId)
                                                               : textProp(*s, kControlProgId);
}

HRESULT OleObject::getProgID(BSTR* out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!m_host->model.find(m_shapeId) || m_host->faults.shouldFail(QStringLiteral("getProgID"))) return status::kFail;
    *out = bstrFromQString(_progId());
    return 0;
}

HRESULT OleObject::getStorage(IStorage** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || m_host->faults.shouldFail(QStringLiteral("getStorage"))) return status::kFail;
    // The class comes from the first source that has one: the shape's "olestorage", then the
    // registry entry's storageClass, then that entry's clsid. For a program id "Demo.Doc" whose
    // entry has an empty storageClass, the storage is stamped with the entry's clsid.
    QString stamp = textProp(*s, "olestorage");
    if (stamp.isEmpty()) {
        CLSID id;
        // A program id that is itself a class id in text form skips the registry search, so the
        // stamp stays empty.
        const OleClass* c = SUCCEEDED(ole::CLSIDFromString(_progId(), &id)) ? nullptr
                                                                            : m_host->oleRegistry.findProgId(_progId());
        if (c) stamp = c->storageClass.isEmpty() ? c->clsid : c->storageClass;
    }
    CLSID clsid;
    ole::CLSIDFromString(stamp, &clsid);  // none written: the null class
    *out = new ClassStorage(clsid);
    return 0;
}

HRESULT OleObject::getInfo(ZOleObjectInfo* out) {
    if (!out) return status::kPointer;
    *out = ZOleObjectInfo{};
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || m_host->faults.shouldFail(QStringLiteral("getInfo"))) return status::kFail;
    // A shape without its own "olehandle" reports its shape id.
    out->handle = intProp(*s, "olehandle", m_shapeId);
    out->flags = uint32_t(intProp(*s, "oleflags"));
    out->texts[0] = _progId();
    return 0;
}

HRESULT OleObject::doVerb(IZView* view, int32_t verb) {
    const Shape* s = m_host->model.find(m_shapeId);
    // The view is required though nothing is drawn in it.
    if (!s || !view || m_host->faults.shouldFail(QStringLiteral("doVerb"))) return status::kFail;
    m_host->log.add(QStringLiteral("ole do-verb %1 %2").arg(s->name).arg(verb));
    return 0;
}

int32_t OleObject::isAvailable() {
    const Shape* s = m_host->model.find(m_shapeId);
    // An object counts as available unless its shape says otherwise or is gone.
    return s ? intProp(*s, "oleavailable", 1) : 0;
}

HRESULT OleObject::getName(BSTR* out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || m_host->faults.shouldFail(QStringLiteral("getName"))) return status::kFail;
    // An empty or missing "olename" falls back on the shape's own name.
    const QString name = textProp(*s, "olename");
    *out = bstrFromQString(name.isEmpty() ? s->name : name);
    return 0;
}

HRESULT OleObject::getControl(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!isControl()) return status::kNoInterface;
    // The control is this same object, so it shares the count and the caller owes one more
    // Release.
    AddRef();
    *out = static_cast<IZObjectOpr*>(this);
    return 0;
}

int32_t OleObject::isControl() {
    const Shape* s = m_host->model.find(m_shapeId);
    // The test is the lack of an embedded program id, not the presence of a control one. It is
    // made anew on each call, so the answer follows the shape's current properties.
    return s && !s->props.contains(QLatin1String(kEmbeddedProgId)) ? 1 : 0;
}

HRESULT OleObject::EnumVerbs(IEnumOLEVERB** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("EnumVerbs"))) return status::kFail;
    // A control offers the verbs its class registers.
    const OleClass* c = m_host->oleRegistry.findProgId(_progId());
    // An unregistered class is answered as having no verbs, not as an error.
    if (!c) return status::kNoMoreVerbs;
    CLSID id;
    ole::CLSIDFromString(c->clsid, &id);
    // This looks the class up again by id and has a fault switch of its own, so it can still fail
    // after the checks above.
    return ole::OleRegEnumVerbs(id, out);
}

}  // namespace hostsim
