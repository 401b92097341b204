/*
 * Keeps registered drop targets and their priorities in two vectors that share an index, holding a
 * reference to each target until releaseAll().
 */
#include "drop_target_manager.h"

namespace hostsim {

HRESULT DropTargetManager::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZDropTargetManager) return status::kNoInterface;
    *out = static_cast<IZDropTargetManager*>(this);
    AddRef();
    return 0;
}

HRESULT DropTargetManager::registerDropTarget(IZDropTarget* target, uint32_t priority) {
    if (!target) return status::kInvalidArg;
    target->AddRef();
    m_targets.push_back(target);
    m_priorities.push_back(priority);
    return 0;
}

IZDropTarget* DropTargetManager::target() const {
    IZDropTarget* best = nullptr;
    uint32_t bestPriority = 0;
    // Only a strictly higher priority replaces the best, so the earliest wins a tie: priorities 0,
    // 5, 5 give the second target.
    for (size_t i = 0; i < m_targets.size(); ++i)
        if (!best || m_priorities[i] > bestPriority) {
            best = m_targets[i];
            bestPriority = m_priorities[i];
        }
    return best;
}

void DropTargetManager::releaseAll() {
    // Both vectors are emptied before the first Release(), so a target that calls back finds no
    // released pointer here.
    std::vector<IZDropTarget*> targets;
    targets.swap(m_targets);
    m_priorities.clear();
    for (IZDropTarget* t : targets) t->Release();
}

}  // namespace hostsim
