// The registry calls over the host's class table.
#include "ole_registry.h"

#include <vector>

#include "../src/host/command.h"
#include "../src/host/layer_units.h"
#include "control_services.h"
#include "host.h"
#include "ref_counted.h"

namespace hostsim {

namespace {

// One enumerator body for verbs and classes: a copy of the list taken when made.
template <class I, class T>
class ListEnum final : public RefCounted<I> {
public:
    // The enumerator owns its list, so later changes to the class table don't disturb one in use.
    explicit ListEnum(std::vector<T> items) : m_items(std::move(items)) {}
    // Copies up to count items and moves on. With five items, Next(3) gives three and S_OK_, and a
    // second Next(3) gives two and S_FALSE_.
    HRESULT Next(uint32_t count, T* out, uint32_t* fetched) override {
        // Zeroed first, so the pointer error below also reports nothing fetched.
        if (fetched) *fetched = 0;
        if (!out && count) return status::kPointer;
        uint32_t n = 0;
        for (; n < count && m_at < m_items.size(); ++n) out[n] = m_items[m_at++];
        if (fetched) *fetched = n;
        return n == count ? status::S_OK_ : status::S_FALSE_;
    }
    HRESULT Skip(uint32_t count) override {
        // Comparing with what is left keeps the position within the list: at 3 of 5, Skip(4) stops
        // at 5 and returns S_FALSE_.
        const size_t left = m_items.size() - m_at;
        m_at += count < left ? count : left;
        return count <= left ? status::S_OK_ : status::S_FALSE_;
    }
    HRESULT Reset() override {
        m_at = 0;
        return status::S_OK_;
    }

private:
    std::vector<T> m_items;
    size_t m_at = 0;
};

// The registry to ask and whether the named call fails; null when it must.
OleRegistry* registryFor(const char* op) {
    // A missing registry and a scripted fault both come back as null, which the callers turn into
    // kFail.
    OleRegistry* r = OleRegistry::current();
    if (!r || r->host()->faults.shouldFail(QString::fromLatin1(op))) return nullptr;
    return r;
}

}  // namespace

// Writes the braced upper-case form, zero-padded: a Data1 of 0x1A starts the text with
// "{0000001A-". The first two bytes of Data4 make the fourth group.
QString clsidText(const GUID& g) {
    return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                             g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                             g.Data4[7]);
}

// Adds a class under the control category, which is how EnumClassesOfCategory finds it. Duplicates
// aren't checked; lookups return the earliest entry that matches.
void OleRegistry::addControl(const QString& clsid, const QString& progId, const QString& fullType) {
    OleClass c;
    c.clsid = clsid.toUpper();
    c.progId = progId;
    c.fullType = fullType;
    c.shortType = fullType;
    c.categories << clsidText(ole::kControlCategory);
    classes.push_back(c);
}

const OleClass* OleRegistry::find(const CLSID& clsid) const {
    // The search compares text, so an entry's clsid must be in the braced form to be found; letter
    // case doesn't matter. The result points into the table, so don't keep it across changes to
    // the table.
    const QString text = clsidText(clsid);
    for (const OleClass& c : classes)
        if (c.clsid.compare(text, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const OleClass* OleRegistry::findProgId(const QString& progId) const {
    // Entries without a program id are passed over, so an empty search text finds nothing.
    for (const OleClass& c : classes)
        if (!c.progId.isEmpty() && c.progId.compare(progId, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

OleRegistry* OleRegistry::current() {
    ControlServices* services = ControlServices::current();
    // The table belongs to the host of the current control services; without them there is no
    // registry.
    return services ? &services->host()->oleRegistry : nullptr;
}

}  // namespace hostsim

namespace ole {

using hostsim::OleClass;
using hostsim::OleRegistry;

// The answers differ by cause: kFail for no registry or a scripted fault, kClassNotRegistered for
// an unknown class, kNoMoreVerbs for a known class without verbs.
HRESULT OleRegEnumVerbs(const CLSID& clsid, IEnumOLEVERB** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    OleRegistry* r = hostsim::registryFor("OleRegEnumVerbs");
    if (!r) return status::kFail;
    const OleClass* c = r->find(clsid);
    if (!c) return status::kClassNotRegistered;
    if (c->verbs.isEmpty()) return status::kNoMoreVerbs;
    *out = new hostsim::ListEnum<IEnumOLEVERB, OLEVERB>(std::vector<OLEVERB>(c->verbs.begin(), c->verbs.end()));
    return 0;
}

HRESULT OleRegGetUserType(const CLSID& clsid, uint32_t form, QString* out) {
    if (!out) return status::kPointer;
    out->clear();
    // The form is checked before the registry is asked, so a bad form is reported even when there
    // is none.
    if (form < kUserTypeFull || form > kUserTypeAppName) return status::kInvalidArg;
    OleRegistry* r = hostsim::registryFor("OleRegGetUserType");
    if (!r) return status::kFail;
    const OleClass* c = r->find(clsid);
    if (!c) return status::kClassNotRegistered;
    // The registry falls back on the full name where a shorter one is missing.
    *out = form == kUserTypeShort && !c->shortType.isEmpty() ? c->shortType : c->fullType;
    return 0;
}

HRESULT CLSIDFromProgID(const QString& progId, CLSID* out) {
    if (!out) return status::kPointer;
    *out = CLSID{};
    OleRegistry* r = hostsim::registryFor("CLSIDFromProgID");
    if (!r) return status::kFail;
    const OleClass* c = r->findProgId(progId);
    if (!c) return status::kBadClassString;
    // The stored text is parsed here, so a malformed entry shows up as the parser's error.
    return CLSIDFromString(c->clsid, out);
}

HRESULT ReadClassStg(IStorage* storage, CLSID* out) {
    if (!out) return status::kPointer;
    *out = CLSID{};
    if (!storage) return status::kInvalidArg;
    // The class is read from the storage itself, so having no registry is no failure here; the
    // registry is asked just for its fault switch.
    if (hostsim::OleRegistry::current() && hostsim::OleRegistry::current()->host()->faults.shouldFail(
                                               QStringLiteral("ReadClassStg")))
        return status::kFail;
    STATSTG stat;
    // STATFLAG_NONAME leaves the name out, so there is no name to free.
    const HRESULT hr = storage->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(hr)) return hr;
    *out = stat.clsid;
    return 0;
}

HRESULT EnumClassesOfCategory(const CATID& category, IEnumCLSID** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    OleRegistry* r = hostsim::registryFor("EnumClassesOfCategory");
    if (!r) return status::kFail;
    const QString text = hostsim::clsidText(category);
    std::vector<CLSID> found;
    for (const OleClass& c : r->classes) {
        CLSID id;
        // An entry whose clsid doesn't parse is left out without an error. If nothing matches, the
        // call still succeeds with an empty enumerator.
        if (c.categories.contains(text, Qt::CaseInsensitive) && SUCCEEDED(CLSIDFromString(c.clsid, &id)))
            found.push_back(id);
    }
    *out = new hostsim::ListEnum<IEnumCLSID, CLSID>(std::move(found));
    return 0;
}

// Gives the same text that find() compares with, and needs no registry.
HRESULT StringFromCLSID(const CLSID& clsid, QString* out) {
    if (!out) return status::kPointer;
    *out = hostsim::clsidText(clsid);
    return 0;
}

}  // namespace ole
