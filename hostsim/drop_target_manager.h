#pragma once
#include <vector>

#include "../src/host/drag_drop.h"

namespace hostsim {

// A layer's drop-target manager: it holds the targets registered with it;
// the drag host delivers to the first of the highest priority (unsigned;
// a plain registration is priority 0).
class DropTargetManager final : public IZDropTargetManager {
public:
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT registerDropTarget(IZDropTarget* target) override { return registerDropTarget(target, 0); }
    HRESULT registerDropTarget(IZDropTarget* target, uint32_t priority) override;

    IZDropTarget* target() const;
    int registrations() const { return int(m_targets.size()); }
    // Before the handlers go: a target holds its tool.
    void releaseAll();
    ~DropTargetManager() override { releaseAll(); }

private:
    std::vector<IZDropTarget*> m_targets;  // held
    std::vector<uint32_t> m_priorities;    // one a target
    int32_t m_ref = 1;
};

}  // namespace hostsim
