/*
 * Adapts the host's body hit test to the drawing interface; the tester keeps a plain pointer, so
 * the host must outlive it.
 */
#pragma once
#include "../src/host/layer.h"
#include "../src/host/shape.h"
#include "../src/host/visual.h"
#include "../src/host/workspace.h"

namespace hostsim {

class Host;

// Bodies of the shapes (Host::bodyHitAt).
class HitTester final : public drawing::IShapeHitTester {
public:
    explicit HitTester(Host* host) : m_host(host) {}
    HRESULT HitTest(double x, double y, bool flag, VuxHitTest* out) override;

private:
    Host* m_host;
};

}  // namespace hostsim
