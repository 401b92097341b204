#pragma once
#include "../src/host/visual.h"

namespace hostsim {

class Host;

// The data sync of a node's text frame (owned by the frame: counted, never
// deleted by Release). Each call is logged `smartart sync start|commit NODE
// trans=N` with the number of transactions open then; faults
// SmartArt.syncStart, SmartArt.syncCommit.
class SmartArtNodeTextSync final : public IZDataSync {
public:
    SmartArtNodeTextSync(Host* host, int shapeId) : m_host(host), m_shapeId(shapeId) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT syncBeforeStartTrans() override;
    HRESULT syncBeforeCommitTrans() override;

private:
    HRESULT _sync(const char* which, const char* fault);
    Host* m_host;
    int m_shapeId;
};

}  // namespace hostsim
