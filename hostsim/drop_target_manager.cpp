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

HRESULT DropTargetManager::registerDropTarget(IZDropTarget* target) {
    if (!target) return status::kInvalidArg;
    target->AddRef();
    m_targets.push_back(target);
    return 0;
}

void DropTargetManager::releaseAll() {
    std::vector<IZDropTarget*> targets;
    targets.swap(m_targets);
    for (IZDropTarget* t : targets) t->Release();
}

}  // namespace hostsim
