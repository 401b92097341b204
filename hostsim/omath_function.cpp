// The functions of a frame's equations and their structures.
#include "omath_function.h"

#include "host.h"
#include "omath_automation.h"
#include "omath_box_object.h"
#include "omath_collections.h"
#include "omath_manager.h"
#include "omath_structure_model.h"
#include "omath_structure_object.h"
#include "text_story.h"

namespace hostsim {

namespace {

// Serves callers' views of one function in an equation, and of the structure that function holds.
// An object keeps a counted manager and the function's id, not a pointer to the record; each call
// looks the record up again in the story's list, so an object that outlives its function answers
// with failures or empty values. The getters for a structure compare the record's type first and
// hand out a new object over the same id. Writes go back into the record, and the manager is told
// of the change. Pointers found by the lookup are meant for the current call, since adding or
// removing functions can move the records.
MathFunction* _find(OMathManager* manager, int32_t id) {
    TextStory* t = manager->story();
    if (!t) return nullptr;
    for (MathFunction& f : t->functions)
        if (f.id == id) return &f;
    return nullptr;
}

}  // namespace

// The reference taken here keeps the manager alive for as long as a caller holds the function, and
// the destructor gives it back. The object's own count starts at 1, so whoever creates it owns
// that first reference.
OMathFunctionObject::OMathFunctionObject(OMathManager* manager, int32_t id) : m_manager(manager), m_id(id) {
    m_manager->AddRef();
}

OMathFunctionObject::~OMathFunctionObject() { m_manager->Release(); }

HRESULT OMathFunctionObject::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Each branch casts to one named base, because the bases lie at different addresses within the
    // object. The box interface depends on the type read at this moment; a function that is gone
    // reads 0 and so is refused it. IUnknown goes through the same base each time, which keeps the
    // pointer usable as the object's identity.
    if (iid == iids::IZOMathFunctionProps)
        *out = static_cast<IZOMathFunctionProps*>(this);
    else if (iid == iids::IZOMathBox && getType() == omathfn::kBox)
        *out = static_cast<IZOMathBox*>(this);
    else if (iid == iids::IUnknown)
        *out = static_cast<IZOMathFunction*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return status::S_OK_;
}

uint32_t OMathFunctionObject::Release() {
    // The new count is held in a local because m_ref no longer exists after the delete.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

MathFunction* OMathFunctionObject::_function() const { return _find(m_manager, m_id); }

int32_t OMathFunctionObject::getType() {
    const MathFunction* f = _function();
    return f ? f->type : 0;
}

GCPRange OMathFunctionObject::getRange() {
    const MathFunction* f = _function();
    return f ? GCPRange{f->start, f->length} : GCPRange{};
}

// The output is written even on failure, so the caller reads 0 together with the failing status.
// The second lookup tells a function that is gone from a value that happens to be 0.
HRESULT OMathFunctionObject::get_Type(int32_t& type) {
    type = getType();
    return _function() ? status::S_OK_ : status::kFail;
}

HRESULT OMathFunctionObject::get_Start(int32_t& start) {
    start = getRange().start;
    return _function() ? status::S_OK_ : status::kFail;
}

HRESULT OMathFunctionObject::get_Length(int32_t& length) {
    length = getRange().length;
    return _function() ? status::S_OK_ : status::kFail;
}

namespace {

template <class I>
HRESULT _structure(OMathManager* manager, int32_t id, int32_t type, const MathFunction* f, I** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // A function of another type, or one that is gone, gives S_FALSE with a null pointer. COM
    // counts S_FALSE as success, so callers must test the pointer and not just the status. On a
    // match the new object's first reference belongs to the caller.
    if (!f || f->type != type) return status::S_FALSE_;
    *out = static_cast<I*>(new OMathStructure(manager, id));
    return status::S_OK_;
}

}  // namespace

HRESULT OMathFunctionObject::get_EqArray(oldapi::VuxOMathEqArray** out) {
    return _structure(m_manager, m_id, omathfn::kEqArray, _function(), out);
}

HRESULT OMathFunctionObject::get_Mat(oldapi::VuxOMathMat** out) {
    return _structure(m_manager, m_id, omathfn::kMatrix, _function(), out);
}

HRESULT OMathFunctionObject::get_Acc(oldapi::VuxOMathAcc** out) {
    return _structure(m_manager, m_id, omathfn::kAccent, _function(), out);
}

HRESULT OMathFunctionObject::get_ArgCount(int32_t& count) {
    const MathFunction* f = _function();
    count = f ? int32_t(f->args.size()) : 0;
    return f ? status::S_OK_ : status::kFail;
}

// Arguments count from 1 as in the automation model: index 1 reads args[0], and with two arguments
// 0 and 3 are refused.
HRESULT OMathFunctionObject::Arg(int32_t index, oldapi::VuxOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const MathFunction* f = _function();
    if (!f || index < 1 || index > f->args.size()) return status::kInvalidArg;
    // The list holds equation ids, and an equation can be removed while its id is still listed.
    // The check keeps an automation object from being made over nothing.
    if (!m_manager->zone(f->args[index - 1])) return status::kFail;
    *out = new OMathAutomation(m_manager, f->args[index - 1]);
    return status::S_OK_;
}

// Gives the first argument's equation, or null when there are no arguments or that equation is
// gone. Each call makes a new handle, which the caller has to release.
IZOMath* OMathFunctionObject::getInnerMath() {
    const MathFunction* f = _function();
    return f && !f->args.isEmpty() ? m_manager->handleOf(f->args.first()) : nullptr;
}

template <class I>
HRESULT OMathFunctionObject::_further(int32_t type, I** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const MathFunction* f = _function();
    if (!f || f->type != type) return status::S_FALSE_;
    *out = static_cast<I*>(new OMathStructureObject(m_manager, m_id));
    return status::S_OK_;
}

HRESULT OMathFunctionObject::get_Bar(oldapi::VuxOMathBar** out) { return _further(omathfn::kBar, out); }
HRESULT OMathFunctionObject::get_Box(oldapi::VuxOMathBox** out) { return _further(omathfn::kBox, out); }
HRESULT OMathFunctionObject::get_BorderBox(oldapi::VuxOMathBorderBox** out) {
    return _further(omathfn::kBorderBox, out);
}
HRESULT OMathFunctionObject::get_Delim(oldapi::VuxOMathDelim** out) { return _further(omathfn::kDelimiter, out); }
HRESULT OMathFunctionObject::get_Frac(oldapi::VuxOMathFrac** out) { return _further(omathfn::kFraction, out); }
HRESULT OMathFunctionObject::get_GroupChar(oldapi::VuxOMathGroupChar** out) {
    return _further(omathfn::kGroupChar, out);
}
// Lower and upper limits share one interface, as do the three plain script getters further down.
// Only the type number tells them apart, so the compiler will not notice a swapped one.
HRESULT OMathFunctionObject::get_LimLow(oldapi::VuxOMathLimit** out) { return _further(omathfn::kLowerLimit, out); }
HRESULT OMathFunctionObject::get_LimUpp(oldapi::VuxOMathLimit** out) { return _further(omathfn::kUpperLimit, out); }
HRESULT OMathFunctionObject::get_Nary(oldapi::VuxOMathNary** out) { return _further(omathfn::kNary, out); }
HRESULT OMathFunctionObject::get_Rad(oldapi::VuxOMathRad** out) { return _further(omathfn::kRadical, out); }
HRESULT OMathFunctionObject::get_ScrPre(oldapi::VuxOMathScript** out) { return _further(omathfn::kPreSubSup, out); }
HRESULT OMathFunctionObject::get_ScrSub(oldapi::VuxOMathScript** out) { return _further(omathfn::kSub, out); }
HRESULT OMathFunctionObject::get_ScrSup(oldapi::VuxOMathScript** out) { return _further(omathfn::kSup, out); }
HRESULT OMathFunctionObject::get_ScrSubSup(oldapi::VuxOMathScrSubSup** out) {
    return _further(omathfn::kSubSup, out);
}
// An accent, an equation array and a matrix can each be reached in two ways: the earlier getters
// give an OMathStructure, and these give the values object for the same function.
HRESULT OMathFunctionObject::get_AccChar(oldapi::VuxOMathAccChar** out) { return _further(omathfn::kAccent, out); }
HRESULT OMathFunctionObject::get_EqArrayValues(oldapi::VuxOMathEqArrayValues** out) {
    return _further(omathfn::kEqArray, out);
}
HRESULT OMathFunctionObject::get_MatValues(oldapi::VuxOMathMatValues** out) {
    return _further(omathfn::kMatrix, out);
}

HRESULT OMathFunctionObject::get_Args(oldapi::VuxOMathArgs** out) {
    if (!out) return status::kPointer;
    *out = _function() ? new OMathArgCollection(m_manager, m_id) : nullptr;
    return *out ? status::S_OK_ : status::kFail;
}

HRESULT OMathFunctionObject::get_OwnerOMath(oldapi::VuxOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Climbs from the equation holding the function to the one with parent 0. If the function sits
    // in equation 9, whose parent is 4, and 4 has no parent, the object handed out is for 4. A
    // parent id that finds no equation ends the climb with null and a failure.
    const MathFunction* f = _function();
    const MathZone* m = f ? m_manager->zone(f->math) : nullptr;
    while (m && m->parent) m = m_manager->zone(m->parent);
    if (!m) return status::kFail;
    *out = new OMathAutomation(m_manager, m->id);
    return status::S_OK_;
}

HRESULT OMathFunctionObject::setProperty(int32_t index, int32_t value) {
    // A box keeps its values in its box object, reached through getBoxObject, so setting by index
    // is refused before anything is written.
    if (getType() == omathfn::kBox) return status::kInvalidArg;
    return omathmodel::writeValue(m_manager, m_id, index, "setProperty", value);
}

HRESULT OMathFunctionObject::getBoxObject(IZOMathBoxObject** out) {
    return OMathBoxObject::create(m_manager, m_id, out);
}

// ---- a structure --------------------------------------------------------------------------

OMathStructure::OMathStructure(OMathManager* manager, int32_t functionId) : m_manager(manager), m_id(functionId) {
    m_manager->AddRef();
}

OMathStructure::~OMathStructure() { m_manager->Release(); }

HRESULT OMathStructure::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Only IUnknown is answered, so a caller cannot get from one of the three structure interfaces
    // to another by a query. The cast names one base so that the identity pointer is the same each
    // time.
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<oldapi::VuxOMathEqArray*>(this);
    AddRef();
    return status::S_OK_;
}

uint32_t OMathStructure::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT OMathStructure::get_VertAlign(int32_t& value) {
    const MathFunction* f = _find(m_manager, m_id);
    value = f ? f->vertAlign : 0;
    return f ? status::S_OK_ : status::kFail;
}

HRESULT OMathStructure::put_VertAlign(int32_t value) {
    MathFunction* f = _find(m_manager, m_id);
    if (!f) return status::kFail;
    // The order of the checks decides the status: a function that is gone fails before the value
    // is looked at, and a value such as 3 is refused before the fault counter is asked.
    if (value < 0 || value > 2) return status::kInvalidArg;
    if (m_manager->host()->faults.shouldFail(QStringLiteral("OMathFunction.put_VertAlign"))) return status::kFail;
    // Writing the value already there succeeds without a change notice.
    if (f->vertAlign != value) {
        f->vertAlign = value;
        m_manager->changed();
    }
    return status::S_OK_;
}

HRESULT OMathStructure::Remove() {
    TextStory* t = m_manager->story();
    if (!t || !_find(m_manager, m_id)) return status::kFail;
    if (m_manager->host()->faults.shouldFail(QStringLiteral("OMathAcc.Remove"))) return status::kFail;
    // The step back after a removal makes the loop look at the record that moved into the freed
    // place, and keeps the index right for the shorter list.
    for (int32_t i = 0; i < t->functions.size(); ++i)
        if (t->functions[i].id == m_id) t->functions.remove(i--);
    m_manager->changed();
    return status::S_OK_;
}

}  // namespace hostsim
