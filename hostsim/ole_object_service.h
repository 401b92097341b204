#pragma once
#include <QMap>
#include <QSet>
#include <QVector>

#include "../src/host/ole_object.h"

namespace hostsim {

class Host;
class OleObject;

// The document's object service: its list of active objects (shape ids, the
// first the one the commands use) and the update of a link.
class OleObjectService final : public IZOleObjectService {
public:
    explicit OleObjectService(Host* host) : m_host(host) {}
    ~OleObjectService();
    OleObjectService(const OleObjectService&) = delete;
    OleObjectService& operator=(const OleObjectService&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    HRESULT getObjects(int32_t request, QVector<ZOleObjectRecord>* out) override;
    HRESULT updateLink(IZObjectOpr* object) override;

    QVector<int> active;     // none by default
    bool hasService = true;  // getAppObject(iids::IZOleObjectService)
    QSet<int> withoutOperations;  // objects that offer no IZOleObjectOpr (none)

private:
    Host* m_host;
    QMap<int, OleObject*> m_objects;  // one reference each, while the service lives
};

}  // namespace hostsim
