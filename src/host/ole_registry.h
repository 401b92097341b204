// The OLE class registry: classes by identifier and ProgID, their user type
// names, verbs and component categories, and a storage's class.
#pragma once
#include <QString>
#include <cstdint>

#include "com.h"
#include "storage.h"

using CATID = GUID;

namespace status {
constexpr HRESULT kNoMoreVerbs = static_cast<HRESULT>(0x80040000);  // OLEOBJ_E_NOVERBS: the class lists none
}  // namespace status

namespace ole {
// The forms of OleRegGetUserType.
constexpr uint32_t kUserTypeFull = 1;
constexpr uint32_t kUserTypeShort = 2;
constexpr uint32_t kUserTypeAppName = 3;
// The category of ActiveX controls.
constexpr CATID kControlCategory = GUID::parse("{40FC6ED4-2438-11CF-A3DB-080036F12502}");
}  // namespace ole

// One verb of a class: its number and its menu text (an "&" marks the accelerator).
struct OLEVERB {
    int32_t lVerb = 0;
    QString name;  // empty: a verb without a name
    uint32_t flags = 0;
    uint32_t attribs = 0;
};

// Enumerators: Next writes up to count entries and answers S_OK when all
// were written, S_FALSE when the list ended first.
struct IEnumOLEVERB : IUnknown {
    virtual HRESULT Next(uint32_t count, OLEVERB* verbs, uint32_t* fetched) = 0;
    virtual HRESULT Skip(uint32_t count) = 0;
    virtual HRESULT Reset() = 0;
};

struct IEnumCLSID : IUnknown {
    virtual HRESULT Next(uint32_t count, CLSID* classes, uint32_t* fetched) = 0;
    virtual HRESULT Skip(uint32_t count) = 0;
    virtual HRESULT Reset() = 0;
};

namespace ole {
// The class's verbs, with one reference; kClassNotRegistered for an unknown
// class, kNoMoreVerbs for a class that lists none.
HRESULT OleRegEnumVerbs(const CLSID& clsid, IEnumOLEVERB** out);
// A user type name of the class in the given form; kClassNotRegistered when unknown.
HRESULT OleRegGetUserType(const CLSID& clsid, uint32_t form, QString* out);
// The class a ProgID names (letter case ignored); kBadClassString when none.
HRESULT CLSIDFromProgID(const QString& progId, CLSID* out);
// The class written into the storage; a null class when none was written.
HRESULT ReadClassStg(IStorage* storage, CLSID* out);
// The registered classes that implement the category, with one reference.
HRESULT EnumClassesOfCategory(const CATID& category, IEnumCLSID** out);
// The braced text form, upper case: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
HRESULT StringFromCLSID(const CLSID& clsid, QString* out);
}  // namespace ole
