/*
 * Declares the host's handle tester, which turns a point and a shape range into a hit code through
 * the host it was built with.
 */
#pragma once
#include "../src/host/selection.h"
#include "../src/host/shape.h"
#include "../src/host/snap.h"
#include "../src/host/workspace.h"

namespace hostsim {

class Host;

// Handles of a range's shapes (the geometry of Host::handleHitAt).
class HandleTester final : public IZHandleTester {
public:
    explicit HandleTester(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    // Only counts: reaching zero deletes nothing, so the tester's lifetime is up to its owner.
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT HitTestHandles(oldapi::VuxShapeRange* range, int x, int y, float scale, oldapi::VuxShape** shape,
                           int option, int reserved, VUX_HitTest* out) override;

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
