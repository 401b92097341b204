#pragma once
#include <atomic>

#include "../src/host/omath_functions.h"

namespace hostsim {

class OMathManager;
struct MathFunction;

// A function of a frame's equations by id (text_story.h, MathFunction), seen
// both as the equation model's function and as the automation one; counted,
// holding its manager. Once the function is gone its type reads 0 and its
// range is empty. The structure getters hand out an OMathStructure when the
// type matches: an equation array (6), a matrix (12), an accent (1).
//
// The further structures come as an OMathStructureObject
// (omath_structure_object.h); as a core function it answers
// IZOMathFunctionProps, setting its values by index (fault
// OMath.setProperty), and a box IZOMathBox, whose values are its box
// object's (omath_box_object.h) and not set by index.
class OMathFunctionObject final : public IZOMathFunction,
                                  public oldapi::VuxOMathFunction,
                                  public IZOMathFunctionProps,
                                  public IZOMathBox {
public:
    OMathFunctionObject(OMathManager* manager, int32_t id);
    ~OMathFunctionObject();
    OMathFunctionObject(const OMathFunctionObject&) = delete;
    OMathFunctionObject& operator=(const OMathFunctionObject&) = delete;
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    int32_t getType() override;
    GCPRange getRange() override;

    HRESULT get_Type(int32_t& type) override;
    HRESULT get_Start(int32_t& start) override;
    HRESULT get_Length(int32_t& length) override;
    HRESULT get_EqArray(oldapi::VuxOMathEqArray** out) override;
    HRESULT get_Mat(oldapi::VuxOMathMat** out) override;
    HRESULT get_Acc(oldapi::VuxOMathAcc** out) override;
    HRESULT get_ArgCount(int32_t& count) override;
    HRESULT Arg(int32_t index, oldapi::VuxOMath** out) override;
    IZOMath* getInnerMath() override;
    HRESULT get_Bar(oldapi::VuxOMathBar** out) override;
    HRESULT get_Box(oldapi::VuxOMathBox** out) override;
    HRESULT get_BorderBox(oldapi::VuxOMathBorderBox** out) override;
    HRESULT get_Delim(oldapi::VuxOMathDelim** out) override;
    HRESULT get_Frac(oldapi::VuxOMathFrac** out) override;
    HRESULT get_GroupChar(oldapi::VuxOMathGroupChar** out) override;
    HRESULT get_LimLow(oldapi::VuxOMathLimit** out) override;
    HRESULT get_LimUpp(oldapi::VuxOMathLimit** out) override;
    HRESULT get_Nary(oldapi::VuxOMathNary** out) override;
    HRESULT get_Rad(oldapi::VuxOMathRad** out) override;
    HRESULT get_ScrPre(oldapi::VuxOMathScript** out) override;
    HRESULT get_ScrSub(oldapi::VuxOMathScript** out) override;
    HRESULT get_ScrSup(oldapi::VuxOMathScript** out) override;
    HRESULT get_ScrSubSup(oldapi::VuxOMathScrSubSup** out) override;
    HRESULT get_AccChar(oldapi::VuxOMathAccChar** out) override;
    HRESULT get_EqArrayValues(oldapi::VuxOMathEqArrayValues** out) override;
    HRESULT get_MatValues(oldapi::VuxOMathMatValues** out) override;
    HRESULT get_Args(oldapi::VuxOMathArgs** out) override;
    HRESULT get_OwnerOMath(oldapi::VuxOMath** out) override;
    HRESULT setProperty(int32_t index, int32_t value) override;
    HRESULT getBoxObject(IZOMathBoxObject** out) override;
    int32_t id() const { return m_id; }

private:
    template <class I>
    HRESULT _further(int32_t type, I** out);
    MathFunction* _function() const;
    OMathManager* m_manager;
    int32_t m_id;
    std::atomic<int32_t> m_ref{1};
};

// The equation array, matrix or accent of a function. put_VertAlign takes
// 0, 1 or 2 (else 0x80070057; fault OMathFunction.put_VertAlign); Remove
// takes the accent function away and keeps its base's text and argument
// equations (fault OMathAcc.Remove). Both fail with 0x80004005 once the
// function is gone.
class OMathStructure final : public oldapi::VuxOMathEqArray,
                             public oldapi::VuxOMathMat,
                             public oldapi::VuxOMathAcc {
public:
    OMathStructure(OMathManager* manager, int32_t functionId);
    ~OMathStructure();
    OMathStructure(const OMathStructure&) = delete;
    OMathStructure& operator=(const OMathStructure&) = delete;
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    HRESULT get_VertAlign(int32_t& value) override;
    HRESULT put_VertAlign(int32_t value) override;
    HRESULT Remove() override;

private:
    OMathManager* m_manager;
    int32_t m_id;
    std::atomic<int32_t> m_ref{1};
};

}  // namespace hostsim
