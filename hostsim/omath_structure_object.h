/*
 * Puts a single reference-counted object behind the interfaces of all the structures a math
 * function can have, from a bar to a matrix. It keeps no values of its own, just a manager, a
 * function id and a count, so what a caller reads or writes belongs to the function the id names.
 * The public accessors have one signature per value, while the private helpers take the operation
 * and the value by name, which lets many accessors share a few paths. A caller holds the object
 * through AddRef and Release, whichever interface it came by.
 */
#pragma once
#include <atomic>

#include "../src/host/omath_functions.h"

namespace hostsim {

class OMathManager;

// The structure object of a function by id (bar, box, border box,
// delimiter, fraction, group character, limits, n-ary, radical, scripts,
// and the further values of an accent, equation array and matrix): its
// values are the function's (omath_structure_model.h), read and written by
// name with the fault "OMath.<operation>"; 0x80004005 once it is gone. A
// box's values are written through its box object (omath_box_object.h).
class OMathStructureObject final : public oldapi::VuxOMathBar,
                                   public oldapi::VuxOMathBox,
                                   public oldapi::VuxOMathBorderBox,
                                   public oldapi::VuxOMathDelim,
                                   public oldapi::VuxOMathFrac,
                                   public oldapi::VuxOMathGroupChar,
                                   public oldapi::VuxOMathLimit,
                                   public oldapi::VuxOMathNary,
                                   public oldapi::VuxOMathRad,
                                   public oldapi::VuxOMathScript,
                                   public oldapi::VuxOMathScrSubSup,
                                   public oldapi::VuxOMathAccChar,
                                   public oldapi::VuxOMathEqArrayValues,
                                   public oldapi::VuxOMathMatValues {
public:
    OMathStructureObject(OMathManager* manager, int32_t functionId);
    ~OMathStructureObject();
    // A copy would carry a count of its own, so references taken on one object would not keep the
    // other alive. Callers share the object instead.
    OMathStructureObject(const OMathStructureObject&) = delete;
    OMathStructureObject& operator=(const OMathStructureObject&) = delete;
    // Each interface base has its own place in the object, so the pointer has to be converted to
    // the base asked for before it is stored as void*. The plain address of the object would lead
    // a caller to the wrong method table.
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    // This one override serves every base that declares AddRef, so references taken through
    // different interfaces land in the same count. The first call after construction returns 2.
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;

    // Where two bases declare the same signature, one override here answers for both, and it
    // cannot tell through which interface it was called.
    HRESULT get_BarTop(oldapi::OMathFlag& v) override;
    HRESULT put_BarTop(oldapi::OMathFlag v) override;
    HRESULT get_OpEmu(oldapi::OMathFlag& v) override;
    HRESULT getBoxObject(IZOMathBoxObject** out) override;
    HRESULT get_Flag(int32_t which, oldapi::OMathFlag& v) override;
    HRESULT put_Flag(int32_t which, oldapi::OMathFlag v) override;
    HRESULT get_BegChar(char16_t& c) override;
    HRESULT put_BegChar(char16_t c) override;
    HRESULT put_SepChar(char16_t c) override;
    HRESULT get_EndChar(char16_t& c) override;
    HRESULT put_EndChar(char16_t c) override;
    HRESULT get_Grow(oldapi::OMathFlag& v) override;
    HRESULT put_Grow(oldapi::OMathFlag v) override;
    HRESULT get_Shape(int32_t& v) override;
    HRESULT put_Shape(int32_t v) override;
    HRESULT get_NoLeftChar(oldapi::OMathFlag& v) override;
    HRESULT put_NoLeftChar(oldapi::OMathFlag v) override;
    HRESULT get_NoRightChar(oldapi::OMathFlag& v) override;
    HRESULT put_NoRightChar(oldapi::OMathFlag v) override;
    HRESULT get_Args(oldapi::VuxOMathArgs** out) override;
    HRESULT Remove() override;
    HRESULT get_FracType(int32_t& v) override;
    HRESULT put_FracType(int32_t v) override;
    HRESULT get_Char(char16_t& c) override;
    HRESULT put_Char(char16_t c) override;
    HRESULT get_CharTop(oldapi::OMathFlag& v) override;
    HRESULT put_CharTop(oldapi::OMathFlag v) override;
    HRESULT get_AlignTop(oldapi::OMathFlag& v) override;
    HRESULT put_AlignTop(oldapi::OMathFlag v) override;
    HRESULT ToOtherLimit(oldapi::VuxOMathFunction** out) override;
    HRESULT get_Sub(oldapi::VuxOMath** out) override;
    HRESULT get_Sup(oldapi::VuxOMath** out) override;
    HRESULT get_SubSupLim(oldapi::OMathFlag& v) override;
    HRESULT put_SubSupLim(oldapi::OMathFlag v) override;
    HRESULT get_HideSub(oldapi::OMathFlag& v) override;
    HRESULT put_HideSub(oldapi::OMathFlag v) override;
    HRESULT get_HideSup(oldapi::OMathFlag& v) override;
    HRESULT put_HideSup(oldapi::OMathFlag v) override;
    HRESULT get_Deg(oldapi::VuxOMath** out) override;
    HRESULT get_HideDeg(oldapi::OMathFlag& v) override;
    HRESULT put_HideDeg(oldapi::OMathFlag v) override;
    HRESULT ToScrSubSup(oldapi::VuxOMathFunction** out) override;
    HRESULT get_AlignScripts(oldapi::OMathFlag& v) override;
    HRESULT put_AlignScripts(oldapi::OMathFlag v) override;
    HRESULT RemoveSub(oldapi::VuxOMathFunction** out) override;
    HRESULT RemoveSup(oldapi::VuxOMathFunction** out) override;
    HRESULT ToScrPre(oldapi::VuxOMathFunction** out) override;
    HRESULT put_Value(int32_t index, int32_t v) override;
    HRESULT get_PlcHoldHidden(oldapi::OMathFlag& v) override;
    HRESULT put_PlcHoldHidden(oldapi::OMathFlag v) override;
    HRESULT get_Rows(oldapi::VuxOMathMatRows** out) override;
    HRESULT get_Cols(oldapi::VuxOMathMatRows** out) override;

private:
    HRESULT _bracket(const char* op, const char* name, const char* hiddenName, char16_t& c);
    // The operation and the value are named apart because a fault is keyed by the operation, while
    // a getter and its setter work on the same value.
    HRESULT _flag(const char* op, const char* name, oldapi::OMathFlag& v);
    HRESULT _get(const char* op, const char* name, int32_t& v);
    HRESULT _put(const char* op, const char* name, int32_t v);
    HRESULT _arg(int32_t index, oldapi::VuxOMath** out);
    int32_t _type() const;
    OMathManager* m_manager;
    // An id rather than a pointer to the function: a function removed in the meantime is then a
    // failed lookup, not a dangling pointer.
    int32_t m_id;
    // Starts at one, so whoever creates the object already holds a reference and has to release it
    // or pass it on.
    std::atomic<int32_t> m_ref{1};
};

}  // namespace hostsim
