#pragma once
#include "../src/host/omath.h"

namespace hostsim {

class OMathManager;

// The edit context of a frame's equations: the id of the current equation
// (0: none). Counted with its manager, whose member it is.
class OMathEditContext final : public IZOMathEditContext {
public:
    explicit OMathEditContext(OMathManager* manager) : m_manager(manager) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT currentMath(IZOMath** out) override;
    bool hasCurrentMath() override;
    // A handle of another manager (or a gone equation) is refused with 0x80070057.
    HRESULT setCurrentMath(IZOMath* math) override;
    void reset() override;
    int32_t currentId() const { return m_current; }

private:
    void _set(int32_t id);
    OMathManager* m_manager;
    int32_t m_current = 0;
};

}  // namespace hostsim
