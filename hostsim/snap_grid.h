/*
 * Declares a snap grid that keeps only its host and a reference count, which starts at 1 and which
 * Release lowers without deleting anything at zero, so the grid's holder decides how long it
 * lives.
 */
#pragma once
#include "../src/host/snap.h"

namespace hostsim {

class Host;

class SnapGrid final : public IVuxSnapGrid {
public:
    explicit SnapGrid(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    int32_t GetSnapToGrid() override;
    int32_t GetSnapToShapes() override;
    HRESULT SnapPoint(QPoint& pt) override;
    HRESULT SnapRect(QRect& rect) override;
    QRect GetGridArea() override;
    HRESULT GetGuideLine(int32_t request, IVuxGuideLine** out) override;

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
