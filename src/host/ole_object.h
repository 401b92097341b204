// Embedded OLE objects and ActiveX controls as the host offers them: the
// document's list of active objects, an object's operations and its
// information record, and the host's convert and links dialogs.
#pragma once
#include <QString>
#include <QVector>
#include <cstdint>

#include "bstr.h"
#include "com.h"
#include "fwd.h"
#include "ole_registry.h"
#include "storage.h"

namespace iids {
constexpr GUID IZObjectOpr = GUID::parse("{3F0A6B21-7C4E-4D58-9A13-6E2B8D4C1F70}");
constexpr GUID IZOleObjectOpr = GUID::parse("{3F0A6B22-7C4E-4D58-9A13-6E2B8D4C1F70}");
constexpr GUID IOleObject = GUID::parse("{00000112-0000-0000-C000-000000000046}");
constexpr GUID IZOleObjectService = GUID::parse("{3F0A6B23-7C4E-4D58-9A13-6E2B8D4C1F70}");
constexpr GUID IZOleDialogResult = GUID::parse("{3F0A6B24-7C4E-4D58-9A13-6E2B8D4C1F70}");
}  // namespace iids

// An object's information record.
struct ZOleObjectInfo {
    int64_t handle = 0;  // what the convert dialog is opened on
    QString texts[5];
    int32_t kind = 0;
    uint32_t flags = 0;
    QString source;
};

namespace oleinfo {
constexpr uint32_t kLinkLocked = 0x2000;  // the link cannot be updated
}  // namespace oleinfo

// An object's operations, as the document's object list holds it.
struct IZObjectOpr : IUnknown {
    virtual HRESULT getProgID(BSTR* out) = 0;
    // The object's storage, with a reference; null when it keeps none.
    virtual HRESULT getStorage(IStorage** out) = 0;
    virtual HRESULT getInfo(ZOleObjectInfo* out) = 0;
    // The do-verb of an object without the operation interface below.
    virtual HRESULT doVerb(IZView* view, int32_t verb) = 0;
};

// The operation interface of an object or a control (a shape offers it).
struct IZOleObjectOpr : IUnknown {
    virtual int32_t isAvailable() = 0;  // 0: verbs cannot run now
    virtual HRESULT doVerb(IZView* view, int32_t verb) = 0;
    virtual HRESULT getName(BSTR* out) = 0;
    // The control's own object, with a reference.
    virtual HRESULT getControl(IUnknown** out) = 0;
    virtual int32_t isControl() = 0;  // 0: an embedded object
};

// The control's object interface, as far as its menu needs it.
struct IOleObject : IUnknown {
    virtual HRESULT EnumVerbs(IEnumOLEVERB** out) = 0;
};

struct ZOleObjectRecord {
    IZObjectOpr* object = nullptr;  // not referenced: the service keeps it
    QString texts[6];
};

namespace olelist {
constexpr int32_t kActiveObjects = 1;
}  // namespace olelist

// The document's object service (IZApplication::getAppObject(iids::IZOleObjectService)).
struct IZOleObjectService : IUnknown {
    virtual HRESULT getObjects(int32_t request, QVector<ZOleObjectRecord>* out) = 0;
    virtual HRESULT updateLink(IZObjectOpr* object) = 0;
};

namespace hostcmd {
constexpr uint32_t kOleLinksDialog = 20569;
constexpr uint32_t kConvertOleDialog = 20577;
}  // namespace hostcmd

// The result of the convert or links dialog (queried from its IZShellResult).
struct IZOleDialogResult : IUnknown {
    virtual HRESULT apply() = 0;
};
