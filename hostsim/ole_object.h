#pragma once
#include "../src/host/ole_object.h"

namespace hostsim {

class Host;

// A shape's embedded object (property `oleprogid`) or ActiveX control
// (property `progid`). Made for one request; dies with its last reference.
class OleObject final : public IZObjectOpr, public IZOleObjectOpr, public IOleObject {
public:
    OleObject(Host* host, int shapeId);  // with one reference
    // The object of a shape that has one, as iid; 0x80004002 otherwise.
    static HRESULT query(Host* host, int shapeId, const GUID& iid, void** out);

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    // IZObjectOpr
    HRESULT getProgID(BSTR* out) override;
    HRESULT getStorage(IStorage** out) override;
    HRESULT getInfo(ZOleObjectInfo* out) override;
    HRESULT doVerb(IZView* view, int32_t verb) override;
    // IZOleObjectOpr
    int32_t isAvailable() override;
    HRESULT getName(BSTR* out) override;
    HRESULT getControl(IUnknown** out) override;
    int32_t isControl() override;
    // IOleObject
    HRESULT EnumVerbs(IEnumOLEVERB** out) override;

    int shapeId() const { return m_shapeId; }

private:
    ~OleObject() = default;
    QString _progId() const;
    Host* m_host;
    int m_shapeId;
    int32_t m_ref = 1;
};

}  // namespace hostsim
