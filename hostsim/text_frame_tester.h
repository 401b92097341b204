/*
 * Declares the host's hit tester for text frames, which keeps just the host pointer and a count
 * and reads the shapes at each test.
 */
#pragma once
#include "../src/host/selection.h"
#include "../src/host/shape.h"
#include "../src/host/snap.h"
#include "../src/host/workspace.h"

namespace hostsim {

class Host;

class TextFrameTester final : public IZTextFrameTester {
public:
    explicit TextFrameTester(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    // Lowers the count without ever deleting, so whoever holds the object decides its lifetime.
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT HitTest(int x, int y, float scale, VUX_HitTest* out, oldapi::VuxShape** shape) override;

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
