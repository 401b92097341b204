// Controls in the stand-in: the host's control answers, the registered
// controls behind the portable class-identifier calls, and the factory's
// control dummies and controls.
#include "hostsim.h"

#include <cctype>

#include "../src/host/ole_control.h"

namespace hostsim {

namespace {

ControlServices* s_current = nullptr;

// The dummies and controls carry what they are as stand-in properties.
constexpr const char* kFormControlProp = "formcontrol";
constexpr const char* kJdeControlProp = "jdecontrol";
constexpr const char* kProgIdProp = "progid";

QString idText(const GUID& g) {
    return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                             g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                             g.Data4[7]);
}

}  // namespace

ControlServices::ControlServices(Host* host) : scriptControl(host), m_host(host), m_previous(s_current) {
    s_current = this;
}

ControlServices::~ControlServices() {
    if (s_current == this) {
        s_current = m_previous;
        return;
    }
    for (ControlServices* c = s_current; c; c = c->m_previous) {
        if (c->m_previous == this) {
            c->m_previous = m_previous;
            break;
        }
    }
}

ControlServices* ControlServices::current() { return s_current; }

int32_t ShellService::getControlMode() { return m_host->controls.controlMode; }

bool ShellService::hasScriptControls() { return m_host->controls.scriptControls; }

HRESULT Document::getScriptControl(int32_t request, IZScriptControl** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (request != 1 || !m_host->controls.hasScriptControl) return status::kNoInterface;
    m_host->controls.scriptControl.AddRef();
    *out = &m_host->controls.scriptControl;
    return 0;
}

// ---- the factory's controls ------------------------------------------------------------

HRESULT ShapeFactory::_addControlDummy(const char* op, const char* prop, int32_t value, IUnknown** dummy) {
    if (!dummy) return status::kPointer;
    *dummy = nullptr;
    if (m_host->faults.shouldFail(QString::fromLatin1(op))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = dummyType;
    s.props.insert(QLatin1String(kDummyProp), 0);
    s.props.insert(QLatin1String(prop), value);
    const int id = m_host->model.add(s).id;
    ShapeRef* ref = m_host->shapeRef(id);
    ref->AddRef();
    *dummy = ref->unknown();
    return 0;
}

HRESULT ShapeFactory::CreateFormControlDummy(VuxFormControlType type, IUnknown** dummy) {
    return _addControlDummy("CreateFormControlDummy", kFormControlProp, type, dummy);
}

HRESULT ShapeFactory::CreateJdeControlDummy(VuxJdeControlType kind, IUnknown** dummy) {
    return _addControlDummy("CreateJdeControlDummy", kJdeControlProp, kind, dummy);
}

HRESULT ShapeFactory::CreateCalloutDummy(ZOPLShapeType kind, int32_t option, IUnknown** dummy) {
    if (!isCalloutGeometry(kind)) return status::kInvalidArg;
    const HRESULT hr = _addControlDummy("CreateCalloutDummy", "calloutdummy", option, dummy);
    if (FAILED(hr)) return hr;
    Shape* s = m_host->model.find(Host::shapeIdOf(*dummy));
    s->type = kind;
    s->props.remove(QStringLiteral("calloutdummy"));
    s->props.insert(QStringLiteral("callout"), calloutDummyPoints);
    return 0;
}

HRESULT ShapeFactory::_finishControl(const char* op, IUnknown* dummy, const QRect& frame, bool takesFrame) {
    const int id = _dummyId(dummy);
    if (!id || frame.width() < 0 || frame.height() < 0) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QString::fromLatin1(op))) return status::kFail;
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape* s = m_host->model.find(id);
    if (takesFrame) s->frame = QRectF(frame);
    s->props.remove(QLatin1String(kDummyProp));
    return 0;
}

HRESULT ShapeFactory::CreateActiveXControl(IUnknown* dummy, const QString& progId, QRect& frame) {
    if (FAILED(activeXAnswer)) return activeXAnswer;
    const HRESULT hr = _finishControl("CreateActiveXControl", dummy, frame);
    if (FAILED(hr)) return hr;
    Shape* s = m_host->model.find(_controlId(dummy));
    s->props.insert(QLatin1String(kProgIdProp), progId);
    m_host->log.add(QStringLiteral("activex \"%1\" %2,%3,%4,%5")
                        .arg(progId)
                        .arg(frame.x())
                        .arg(frame.y())
                        .arg(frame.width())
                        .arg(frame.height()));
    return 0;
}

HRESULT ShapeFactory::CreateFormControl(IUnknown* frameEdit, const QRect& frame, int32_t* id) {
    if (id) *id = 0;
    // A form control keeps the frame its dummy took through its object interface.
    const HRESULT hr = _finishControl("CreateFormControl", frameEdit, frame, false);
    if (FAILED(hr)) return hr;
    if (id) *id = _controlId(frameEdit);
    return 0;
}

HRESULT ShapeFactory::CreateJdeControl(IUnknown* frameEdit, const QRect& frame) {
    return _finishControl("CreateJdeControl", frameEdit, frame);
}

int ShapeFactory::_controlId(IUnknown* object) const { return Host::shapeIdOf(object); }

}  // namespace hostsim

// ---- class identifiers -------------------------------------------------------------------

namespace ole {

HRESULT CLSIDFromString(const QString& text, CLSID* out) {
    if (!out) return status::kPointer;
    *out = CLSID{};
    const QByteArray latin = text.toLatin1();
    // The braced form only: 38 characters.
    if (text.size() != 38 || latin.front() != '{' || latin.back() != '}') return status::kBadClassString;
    for (int i = 1; i < 37; ++i) {
        const char c = latin[i];
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return status::kBadClassString;
    }
    *out = GUID::parse(latin.constData());
    return 0;
}

HRESULT ProgIDFromCLSID(const CLSID& clsid, QString* out) {
    if (!out) return status::kPointer;
    out->clear();
    hostsim::ControlServices* services = hostsim::ControlServices::current();
    if (!services) return status::kClassNotRegistered;
    if (services->host()->faults.shouldFail(QStringLiteral("ProgIDFromCLSID"))) return status::kFail;
    const auto it = services->registered.constFind(hostsim::idText(clsid));
    if (it != services->registered.constEnd()) {
        *out = it.value();
        return 0;
    }
    const hostsim::OleClass* c = services->host()->oleRegistry.find(clsid);
    if (!c || c->progId.isEmpty()) return status::kClassNotRegistered;
    *out = c->progId;
    return 0;
}

}  // namespace ole
