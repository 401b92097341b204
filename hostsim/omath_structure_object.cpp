// A structure of an equation function in the automation model.
#include "omath_structure_object.h"

#include "host.h"
#include "omath_automation.h"
#include "omath_box_object.h"
#include "omath_collections.h"
#include "omath_manager.h"
#include "omath_structure_model.h"

namespace hostsim {

namespace m = omathmodel;

// Presents one equation structure to automation callers, holding the id of its function and a
// counted reference to the manager. The type and values are read from the story when asked for, so
// an object whose structure is gone gets kFail for its values, and one whose structure was retyped
// goes on under the new type. Named values pass through _get and _put to readValue and writeValue,
// where a name the current type lacks gives kInvalidArg. Calls that reshape the structure look at
// its type first, then hand the model an argument index or a new order.
OMathStructureObject::OMathStructureObject(OMathManager* manager, int32_t functionId)
    : m_manager(manager), m_id(functionId) {
    m_manager->AddRef();
}

// Gives back the reference taken in the constructor, which kept the manager alive for the id
// lookups.
OMathStructureObject::~OMathStructureObject() { m_manager->Release(); }

HRESULT OMathStructureObject::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // IUnknown is the one interface answered here. The fixed cast below gives the same pointer on
    // each query, which COM identity requires.
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<oldapi::VuxOMathBar*>(this);
    AddRef();
    return status::S_OK_;
}

uint32_t OMathStructureObject::Release() {
    // The count is copied because no member may be touched after delete this.
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// Gives 0 when the story or the function is gone, so the type tests in the calls below can go
// without a null check.
int32_t OMathStructureObject::_type() const {
    TextStory* t = m_manager->story();
    const MathFunction* f = t ? m::findFunction(*t, m_id) : nullptr;
    return f ? f->type : 0;
}

// The name is resolved against the type of the moment, since a value may sit at different indices
// in different types: grow is 3 for a delimiter and 1 for kNary. A missing function still gives
// kFail, because readValue tests for it before the index.
HRESULT OMathStructureObject::_get(const char* op, const char* name, int32_t& v) {
    return m::readValue(m_manager, m_id, m::valueIndex(_type(), QLatin1String(name)), op, &v);
}

HRESULT OMathStructureObject::_put(const char* op, const char* name, int32_t v) {
    return m::writeValue(m_manager, m_id, m::valueIndex(_type(), QLatin1String(name)), op, v);
}

// v is written on failure too, and is then 0, because readValue clears its result first.
HRESULT OMathStructureObject::_flag(const char* op, const char* name, oldapi::OMathFlag& v) {
    int32_t raw = 0;
    const HRESULT hr = _get(op, name, raw);
    v = oldapi::OMathFlag(raw);
    return hr;
}

// The handle is made from the argument's id and is new on each call, so two calls for one argument
// give two objects. An index past the list gives kFail, with out already null.
HRESULT OMathStructureObject::_arg(int32_t index, oldapi::VuxOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    TextStory* t = m_manager->story();
    const MathFunction* f = t ? m::findFunction(*t, m_id) : nullptr;
    if (!f || index >= f->args.size()) return status::kFail;
    *out = new OMathAutomation(m_manager, f->args[index]);
    return status::S_OK_;
}

HRESULT OMathStructureObject::get_BarTop(oldapi::OMathFlag& v) { return _flag("get_BarTop", "barTop", v); }
HRESULT OMathStructureObject::put_BarTop(oldapi::OMathFlag v) { return _put("put_BarTop", "barTop", v); }
HRESULT OMathStructureObject::get_OpEmu(oldapi::OMathFlag& v) { return _flag("get_OpEmu", "opEmu", v); }
HRESULT OMathStructureObject::getBoxObject(IZOMathBoxObject** out) {
    return OMathBoxObject::create(m_manager, m_id, out);
}

HRESULT OMathStructureObject::get_Flag(int32_t which, oldapi::OMathFlag& v) {
    int32_t raw = 0;
    // which is a place in the kBorderBox table, from 0 for hideTop to 7 for strikeTLBR. Another
    // type is given -1, so a number meant for a border box cannot reach one of its values.
    const HRESULT hr = m::readValue(m_manager, m_id, _type() == omathfn::kBorderBox ? which : -1, "get_Flag", &raw);
    v = oldapi::OMathFlag(raw);
    return hr;
}

HRESULT OMathStructureObject::put_Flag(int32_t which, oldapi::OMathFlag v) {
    // Same index rule as get_Flag; writeValue turns a nonzero flag into -1.
    return m::writeValue(m_manager, m_id, _type() == omathfn::kBorderBox ? which : -1, "put_Flag", v);
}

// A hidden bracket reads as none.
HRESULT OMathStructureObject::_bracket(const char* op, const char* name, const char* hiddenName, char16_t& c) {
    // Both reads use the same op, so one armed fault name covers the pair, and the second read is
    // skipped if the first fails.
    int32_t raw = 0, hidden = 0;
    HRESULT hr = _get(op, name, raw);
    if (SUCCEEDED(hr)) hr = _get(op, hiddenName, hidden);
    // With begChar at ( and noLeftChar at -1 the caller gets 0. The stored character is untouched
    // and reads as ( again once the flag is cleared.
    c = SUCCEEDED(hr) && !hidden ? char16_t(raw) : 0;
    return hr;
}

HRESULT OMathStructureObject::get_BegChar(char16_t& c) { return _bracket("get_BegChar", "begChar", "noLeftChar", c); }
HRESULT OMathStructureObject::get_EndChar(char16_t& c) { return _bracket("get_EndChar", "endChar", "noRightChar", c); }

// Leaves noLeftChar as it is, so a new character for a hidden bracket is stored but get_BegChar
// goes on giving 0 until the flag is cleared.
HRESULT OMathStructureObject::put_BegChar(char16_t c) { return _put("put_BegChar", "begChar", c); }
HRESULT OMathStructureObject::put_SepChar(char16_t c) { return _put("put_SepChar", "sepChar", c); }
HRESULT OMathStructureObject::put_EndChar(char16_t c) { return _put("put_EndChar", "endChar", c); }
HRESULT OMathStructureObject::get_Grow(oldapi::OMathFlag& v) { return _flag("get_Grow", "grow", v); }
HRESULT OMathStructureObject::put_Grow(oldapi::OMathFlag v) { return _put("put_Grow", "grow", v); }
HRESULT OMathStructureObject::get_Shape(int32_t& v) { return _get("get_Shape", "shape", v); }
HRESULT OMathStructureObject::put_Shape(int32_t v) { return _put("put_Shape", "shape", v); }
HRESULT OMathStructureObject::get_NoLeftChar(oldapi::OMathFlag& v) { return _flag("get_NoLeftChar", "noLeftChar", v); }
HRESULT OMathStructureObject::put_NoLeftChar(oldapi::OMathFlag v) { return _put("put_NoLeftChar", "noLeftChar", v); }
HRESULT OMathStructureObject::get_NoRightChar(oldapi::OMathFlag& v) {
    return _flag("get_NoRightChar", "noRightChar", v);
}
HRESULT OMathStructureObject::put_NoRightChar(oldapi::OMathFlag v) {
    return _put("put_NoRightChar", "noRightChar", v);
}

HRESULT OMathStructureObject::get_Args(oldapi::VuxOMathArgs** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const int32_t type = _type();
    // The argument collection is offered for the two types whose first argument count is chosen
    // freely by the caller; the others get kFail.
    if (type != omathfn::kDelimiter && type != omathfn::kEqArray) return status::kFail;
    *out = new OMathArgCollection(m_manager, m_id);
    return status::S_OK_;
}

// The base keeps its text; the other arguments go with theirs.
HRESULT OMathStructureObject::Remove() {
    if (m_manager->host()->faults.shouldFail(QStringLiteral("OMath.Remove"))) return status::kFail;
    // The index handed on is the place of the base, which depends on the type: first for bars,
    // limits and single scripts, 1 for a radical and 2 for pre-scripts. Types not listed are left
    // alone and give kFail.
    switch (_type()) {
    case omathfn::kBar:
    case omathfn::kGroupChar:
    case omathfn::kLowerLimit:
    case omathfn::kUpperLimit:
    case omathfn::kSub:
    case omathfn::kSup:
        return m::removeStructure(m_manager, m_id, {0});
    case omathfn::kRadical:
        return m::removeStructure(m_manager, m_id, {1});
    case omathfn::kPreSubSup:
        return m::removeStructure(m_manager, m_id, {2});
    case omathfn::kDelimiter:
    case omathfn::kEqArray: {
        TextStory* t = m_manager->story();
        const MathFunction* f = t ? m::findFunction(*t, m_id) : nullptr;
        // A delimiter or array has no single base, so its arguments are all kept and just the
        // structure around them goes. With three arguments the list is 0, 1, 2.
        QVector<int32_t> all;
        for (int32_t i = 0; f && i < f->args.size(); ++i) all << i;
        return m::removeStructure(m_manager, m_id, all);
    }
    default:
        return status::kFail;
    }
}

HRESULT OMathStructureObject::get_FracType(int32_t& v) { return _get("get_FracType", "fracType", v); }
HRESULT OMathStructureObject::put_FracType(int32_t v) {
    // The range is tested here because writeValue limits no number but valign; 0 to 3 pass.
    if (v < 0 || v > 3) return status::kInvalidArg;
    return _put("put_FracType", "fracType", v);
}

// Serves the types with a "char" value: accents, group characters and kNary. c is 0 when the read
// fails.
HRESULT OMathStructureObject::get_Char(char16_t& c) {
    int32_t raw = 0;
    const HRESULT hr = _get("get_Char", "char", raw);
    c = char16_t(raw);
    return hr;
}
HRESULT OMathStructureObject::put_Char(char16_t c) { return _put("put_Char", "char", c); }
HRESULT OMathStructureObject::get_CharTop(oldapi::OMathFlag& v) { return _flag("get_CharTop", "charTop", v); }
HRESULT OMathStructureObject::put_CharTop(oldapi::OMathFlag v) { return _put("put_CharTop", "charTop", v); }
HRESULT OMathStructureObject::get_AlignTop(oldapi::OMathFlag& v) { return _flag("get_AlignTop", "alignTop", v); }
HRESULT OMathStructureObject::put_AlignTop(oldapi::OMathFlag v) { return _put("put_AlignTop", "alignTop", v); }

HRESULT OMathStructureObject::ToOtherLimit(oldapi::VuxOMathFunction** out) {
    if (out) *out = nullptr;
    const int32_t type = _type();
    if (type != omathfn::kLowerLimit && type != omathfn::kUpperLimit) return status::kFail;
    if (m_manager->host()->faults.shouldFail(QStringLiteral("OMath.ToOtherLimit"))) return status::kFail;
    // The id stays the same, so objects that hold it now see the other limit. Both limits order
    // their arguments alike, and neither has values, so nothing is reset.
    return m::retype(m_manager, m_id, type == omathfn::kLowerLimit ? omathfn::kUpperLimit : omathfn::kLowerLimit,
                     {0, 1});
}

HRESULT OMathStructureObject::get_Sub(oldapi::VuxOMath** out) { return _arg(0, out); }
HRESULT OMathStructureObject::get_Sup(oldapi::VuxOMath** out) { return _arg(1, out); }
HRESULT OMathStructureObject::get_SubSupLim(oldapi::OMathFlag& v) { return _flag("get_SubSupLim", "subSupLim", v); }
HRESULT OMathStructureObject::put_SubSupLim(oldapi::OMathFlag v) { return _put("put_SubSupLim", "subSupLim", v); }
HRESULT OMathStructureObject::get_HideSub(oldapi::OMathFlag& v) { return _flag("get_HideSub", "hideSub", v); }
HRESULT OMathStructureObject::put_HideSub(oldapi::OMathFlag v) { return _put("put_HideSub", "hideSub", v); }
HRESULT OMathStructureObject::get_HideSup(oldapi::OMathFlag& v) { return _flag("get_HideSup", "hideSup", v); }
HRESULT OMathStructureObject::put_HideSup(oldapi::OMathFlag v) { return _put("put_HideSup", "hideSup", v); }
// Argument 0 of a radical; argument 1 is the base that Remove keeps.
HRESULT OMathStructureObject::get_Deg(oldapi::VuxOMath** out) { return _arg(0, out); }
HRESULT OMathStructureObject::get_HideDeg(oldapi::OMathFlag& v) { return _flag("get_HideDeg", "hideDeg", v); }
HRESULT OMathStructureObject::put_HideDeg(oldapi::OMathFlag v) { return _put("put_HideDeg", "hideDeg", v); }

// Pre-scripts [sub, sup, base] and sub-superscripts [base, sub, sup].
HRESULT OMathStructureObject::ToScrSubSup(oldapi::VuxOMathFunction** out) {
    if (out) *out = nullptr;
    if (_type() != omathfn::kPreSubSup) return status::kFail;
    // Place 0 takes old argument 2, the base, and sub and sup follow. The two types have different
    // value tables, so alignScripts starts at 0.
    return m::retype(m_manager, m_id, omathfn::kSubSup, {2, 0, 1});
}

HRESULT OMathStructureObject::ToScrPre(oldapi::VuxOMathFunction** out) {
    if (out) *out = nullptr;
    if (_type() != omathfn::kSubSup) return status::kFail;
    // The inverse of the order in ToScrSubSup: [base, sub, sup] becomes [sub, sup, base].
    // alignScripts is dropped, so going there and back does not bring it back.
    return m::retype(m_manager, m_id, omathfn::kPreSubSup, {1, 2, 0});
}

HRESULT OMathStructureObject::get_AlignScripts(oldapi::OMathFlag& v) {
    return _flag("get_AlignScripts", "alignScripts", v);
}
HRESULT OMathStructureObject::put_AlignScripts(oldapi::OMathFlag v) {
    return _put("put_AlignScripts", "alignScripts", v);
}

HRESULT OMathStructureObject::RemoveSub(oldapi::VuxOMathFunction** out) {
    if (out) *out = nullptr;
    if (_type() != omathfn::kSubSup) return status::kFail;
    // Argument 1 is the sub; what stays is [base, sup], the two arguments of kSup. Its text is cut
    // from the story as well.
    return m::dropArgument(m_manager, m_id, 1, omathfn::kSup);
}

HRESULT OMathStructureObject::RemoveSup(oldapi::VuxOMathFunction** out) {
    if (out) *out = nullptr;
    if (_type() != omathfn::kSubSup) return status::kFail;
    // Argument 2 is the sup, which leaves [base, sub] for kSub.
    return m::dropArgument(m_manager, m_id, 2, omathfn::kSub);
}

HRESULT OMathStructureObject::put_Value(int32_t index, int32_t v) {
    const int32_t type = _type();
    // index goes unchanged into the table of the current type, so the same number can mean
    // different values: valign is 2 for an array and 1 for a matrix. The test keeps such raw
    // indices away from other types.
    if (type != omathfn::kEqArray && type != omathfn::kMatrix) return status::kFail;
    return m::writeValue(m_manager, m_id, index, "put_Value", v);
}

HRESULT OMathStructureObject::get_PlcHoldHidden(oldapi::OMathFlag& v) {
    return _flag("get_PlcHoldHidden", "plcHide", v);
}
HRESULT OMathStructureObject::put_PlcHoldHidden(oldapi::OMathFlag v) {
    return _put("put_PlcHoldHidden", "plcHide", v);
}

// Rows and columns share one collection class, told apart by its last argument: false for rows,
// true for columns. A structure that is no matrix, or is gone, gives null and kFail.
HRESULT OMathStructureObject::get_Rows(oldapi::VuxOMathMatRows** out) {
    if (!out) return status::kPointer;
    *out = _type() == omathfn::kMatrix ? new OMathMatrixLines(m_manager, m_id, false) : nullptr;
    return *out ? status::S_OK_ : status::kFail;
}

HRESULT OMathStructureObject::get_Cols(oldapi::VuxOMathMatRows** out) {
    if (!out) return status::kPointer;
    *out = _type() == omathfn::kMatrix ? new OMathMatrixLines(m_manager, m_id, true) : nullptr;
    return *out ? status::S_OK_ : status::kFail;
}

}  // namespace hostsim
