// Controls in the stand-in: the host's control answers, the registered
// controls behind the portable class-identifier calls, and the factory's
// control dummies and controls.
#include "control_services.h"

#include <cctype>

#include "../src/host/ole_control.h"
#include "host.h"
#include "ole_registry.h"

namespace hostsim {

namespace {

// The newest live services object; the others hang behind it through m_previous.
ControlServices* s_current = nullptr;

// Upper-case hex in braces. The keys of the registered table must have exactly this form, or the
// lookup in ProgIDFromCLSID misses them.
QString idText(const GUID& g) {
    return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                             g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                             g.Data4[7]);
}

}  // namespace

ControlServices::ControlServices(Host* host) : scriptControl(host), m_host(host), m_previous(s_current) {
    s_current = this;
}

// Objects may go in any order. With C newest, then B, then A, destroying C makes B current, while
// destroying B links C straight to A and leaves C current.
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
        // Dashes belong at 9, 14, 19 and 24, counting the brace as 0, which leaves groups of 8, 4,
        // 4, 4 and 12 digits.
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return status::kBadClassString;
    }
    *out = GUID::parse(latin.constData());
    return 0;
}

// Controls registered with the current services come first, so they hide a class of the same
// identifier in the host's registry. A registry class without a program name counts as not
// registered.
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
