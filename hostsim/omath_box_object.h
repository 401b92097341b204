#pragma once
#include <atomic>

#include "../src/host/omath_structures.h"

namespace hostsim {

class OMathManager;

// The object a box function gives for its four values (boxFlag1, boxFlag2,
// opEmu, boxNumber of omath_structure_model.h), written by name with the
// fault "OMath.<operation>"; 0x80004005 once the box is gone.
class OMathBoxObject final : public IZOMathBoxObject {
public:
    // The box object of the function of the id: 0x80004005 when that is no
    // box (any more) or the fault "OMath.getBoxObject" is armed.
    static HRESULT create(OMathManager* manager, int32_t functionId, IZOMathBoxObject** out);
    ~OMathBoxObject();
    OMathBoxObject(const OMathBoxObject&) = delete;
    OMathBoxObject& operator=(const OMathBoxObject&) = delete;
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    HRESULT put_BoxFlag1(oldapi::OMathFlag v) override;
    HRESULT put_BoxFlag2(oldapi::OMathFlag v) override;
    HRESULT put_OpEmu(oldapi::OMathFlag v) override;
    HRESULT put_BoxNumber(int32_t v) override;

private:
    OMathBoxObject(OMathManager* manager, int32_t functionId);
    HRESULT _put(const char* op, const char* name, int32_t v);
    OMathManager* m_manager;
    int32_t m_id;
    std::atomic<int32_t> m_ref{1};
};

}  // namespace hostsim
