// Equations built from instruction lists (49071): structures with their
// property records, typed text and caret moves, all in one step.
#include <algorithm>

#include "host/property_bag.h"
#include "host/selection.h"
#include "host/shape.h"
#include "omath_command_handle.h"
#include "omath_insert_method.h"
#include "omath_trans_guard.h"

namespace omath {

namespace {

// How a property record's raw value is read. Char and Flag are cut to 16 bits by _valueOf and
// Number passes whole, so a wrong kind in the rules table changes the value without any error.
enum class PropKind : uint8_t { Char, Flag, Number };

// The property records a created structure takes: exactly `count` of them,
// or for the box up to `count`, stopping before the first other record.
struct PropertyRule {
    // Must match the create record's kind together with the type. A known type created through
    // another kind finds no rule, and then none of its property records are taken.
    int32_t createKind;
    int32_t type;
    bool upTo;
    // Does two jobs: the number of records to take, and the bound for a record's property index.
    // It must not exceed 8, the size of kinds.
    int32_t count;
    // Indexed by the property index that a record carries in its value, not by the order in which
    // the records arrive.
    PropKind kinds[8];
};

using K = PropKind;
// The position of a kind in its row is the property index that the setters switch on. For the
// n-ary, index 0 is the character and 1 to 4 are flags, so reordering a row means changing
// _setThroughApi too.
constexpr PropertyRule kPropertyRules[] = {
    {insertkind::kCreate0, omathfn::kAccent, false, 1, {K::Char}},
    {insertkind::kCreate0, omathfn::kBar, false, 1, {K::Flag}},
    {insertkind::kCreate0, omathfn::kBox, true, 4, {K::Flag, K::Flag, K::Flag, K::Number}},
    {insertkind::kCreate0, omathfn::kBorderBox, false, 8, {K::Flag, K::Flag, K::Flag, K::Flag, K::Flag, K::Flag, K::Flag, K::Flag}},
    {insertkind::kCreate0, omathfn::kFraction, false, 1, {K::Number}},
    {insertkind::kCreate0, omathfn::kGroupChar, false, 3, {K::Char, K::Flag, K::Flag}},
    {insertkind::kCreate0, omathfn::kNary, false, 5, {K::Char, K::Flag, K::Flag, K::Flag, K::Flag}},
    {insertkind::kCreate0, omathfn::kRadical, false, 1, {K::Flag}},
    {insertkind::kCreate0, omathfn::kSubSup, false, 1, {K::Flag}},
    {insertkind::kCreate1, omathfn::kDelimiter, false, 5, {K::Char, K::Char, K::Char, K::Flag, K::Number}},
    {insertkind::kCreate1, omathfn::kEqArray, false, 5, {K::Flag, K::Flag, K::Number, K::Number, K::Number}},
    {insertkind::kCreate2, omathfn::kMatrix, false, 7, {K::Flag, K::Number, K::Number, K::Number, K::Number, K::Number, K::Number}},
};

const PropertyRule* _ruleFor(const EquationInsertRecord* create) {
    // The callers pass method.at(index) straight in, so a null record has to be answered here with
    // no rule.
    if (!create) return nullptr;
    for (const PropertyRule& r : kPropertyRules)
        if (r.createKind == create->kind && r.type == create->value) return &r;
    return nullptr;
}

// Characters and flags travel in the low 16 bits of the record's value.
int32_t _valueOf(PropKind kind, int32_t raw) {
    // The cut value is sign-extended: raw 0x0000FFFF and 0x0001FFFF both become -1, and raw 1
    // stays 1. A Number keeps its upper half.
    return kind == PropKind::Number ? raw : int32_t(int16_t(uint16_t(raw & 0xFFFF)));
}

// Takes the property records after the create record at the index, handing
// each known one to `set`; the index ends on the last record taken (on the
// missing one when a required record is not there).
template <class Set>
HRESULT _applyProperties(const EquationInsertMethod& method, uint64_t& index, Set set) {
    const PropertyRule* rule = _ruleFor(method.at(index));
    // A structure without a rule takes no records, so the index stays on the create record and the
    // run loop moves on from there.
    if (!rule) return status::S_OK_;
    // Counts records, not distinct properties: two records with the same index use up two places
    // and the later one wins. For a fraction created at index 5, record 6 is taken and the index
    // ends on 6, so the run loop goes on with 7.
    for (int32_t taken = 0; taken < rule->count; ++taken) {
        ++index;
        const EquationInsertRecord* rec = method.at(index);
        if (!rec) return status::kFail;
        if (rec->kind != insertkind::kProperty) {
            if (!rule->upTo) return status::kFail;
            // Steps back so that the run loop's own increment lands on the foreign record. With a
            // box at 3, properties at 4 and 5 and text at 6, the index returns to 5 and the text
            // is handled next.
            --index;
            return status::S_OK_;
        }
        // An index the type does not know sets nothing but still counts.
        if (rec->value < 0 || rec->value >= rule->count) continue;
        // The range check before this keeps kinds[rec->value] within the row. The first failing
        // setter ends the walk with the index on the failing record.
        const HRESULT hr = set(rule->type, rec->value, _valueOf(rule->kinds[rec->value], rec->third));
        if (FAILED(hr)) return hr;
    }
    return status::S_OK_;
}

// A box keeps its values on the object it gives, not on itself.
HRESULT _setBoxValue(IZOMathBoxObject* box, int32_t index, int32_t v) {
    // Index 3 is the one number and goes through the default branch. _applyProperties lets only 0
    // to 3 through for a box, so nothing else arrives there.
    const auto flag = oldapi::OMathFlag(v);
    switch (index) {
    case 0: return box->put_BoxFlag1(flag);
    case 1: return box->put_BoxFlag2(flag);
    case 2: return box->put_OpEmu(flag);
    default: return box->put_BoxNumber(v);
    }
}

template <class T>
zv_comptr<T> _structure(oldapi::VuxOMathFunction* f, HRESULT (oldapi::VuxOMathFunction::*get)(T**)) {
    // The getter's result is dropped. The pointer stays null when nothing was given, and the
    // callers test that pointer.
    zv_comptr<T> s;
    (f->*get)(s.put());
    return s;
}

// A property through the automation structure of the function.
HRESULT _setThroughApi(oldapi::VuxOMathFunction* f, int32_t type, int32_t index, int32_t v) {
    using F = oldapi::VuxOMathFunction;
    const auto flag = oldapi::OMathFlag(v);
    // Undoes the sign extension of _valueOf: a character 0xF000 arrives as -4096, and the cast
    // through uint16_t gives 0xF000 again.
    const auto ch = char16_t(uint16_t(v));
    // A case whose structure cannot be had breaks out of the switch and ends in the kFail at the
    // bottom, as an unknown type does.
    switch (type) {
    case omathfn::kAccent:
        if (auto s = _structure(f, &F::get_AccChar)) return s->put_Char(ch);
        break;
    case omathfn::kBar:
        if (auto s = _structure(f, &F::get_Bar)) return s->put_BarTop(flag);
        break;
    case omathfn::kBox:
        if (auto s = _structure(f, &F::get_Box)) {
            zv_comptr<IZOMathBoxObject> object;
            if (FAILED(s->getBoxObject(object.put())) || !object) return status::kFail;
            return _setBoxValue(object.get(), index, v);
        }
        break;
    case omathfn::kBorderBox:
        // The record's index goes on unchanged as the number of the border flag, 0 to 7.
        if (auto s = _structure(f, &F::get_BorderBox)) return s->put_Flag(index, flag);
        break;
    case omathfn::kFraction:
        if (auto s = _structure(f, &F::get_Frac)) return s->put_FracType(v);
        break;
    case omathfn::kGroupChar:
        if (auto s = _structure(f, &F::get_GroupChar))
            return index == 0 ? s->put_Char(ch) : index == 1 ? s->put_CharTop(flag) : s->put_AlignTop(flag);
        break;
    case omathfn::kNary:
        if (auto s = _structure(f, &F::get_Nary)) {
            switch (index) {
            case 0: return s->put_Char(ch);
            case 1: return s->put_Grow(flag);
            case 2: return s->put_SubSupLim(flag);
            case 3: return s->put_HideSub(flag);
            default: return s->put_HideSup(flag);
            }
        }
        break;
    case omathfn::kRadical:
        if (auto s = _structure(f, &F::get_Rad)) return s->put_HideDeg(flag);
        break;
    case omathfn::kSubSup:
        if (auto s = _structure(f, &F::get_ScrSubSup)) return s->put_AlignScripts(flag);
        break;
    case omathfn::kDelimiter:
        if (auto s = _structure(f, &F::get_Delim)) {
            switch (index) {
            case 0: return s->put_BegChar(ch);
            case 1: return s->put_SepChar(ch);
            case 2: return s->put_EndChar(ch);
            case 3: return s->put_Grow(flag);
            default: return s->put_Shape(v);
            }
        }
        break;
    case omathfn::kEqArray:
        if (auto s = _structure(f, &F::get_EqArrayValues)) return s->put_Value(index, v);
        break;
    case omathfn::kMatrix:
        if (auto s = _structure(f, &F::get_MatValues)) return s->put_Value(index, v);
        break;
    default:
        break;
    }
    return status::kFail;
}

// Unlocks in its destructor, so each return after the lock gives the text frame free again. It
// does not take the lock itself and owns neither pointer.
struct VisualLock {
    ZOMathCommandHandle* handler;
    drawing::AbstractTextframeVisual* visual;
    ~VisualLock() { handler->unlockSmartArtTextFrameUpdate(visual); }
};

}  // namespace

// ---- the run -------------------------------------------------------------------------------

HRESULT ZOMathCommandHandle::processInsertEquationExec(IZApplication* app, const EquationInsertMethod* method,
                                                       bool, int32_t, int32_t) {
    zv_comptr<oldapi::VuxShapeRange> range;
    getShapeRange(app, range.put());
    // No shape range at all counts as needing a host shape, so a failed lookup just above needs no
    // handling of its own.
    const bool needShape = !range || needCreateHostShape(range.get());
    HRESULT hr = status::S_OK_;
    // The guard is given hr and ends the step by its final value. That is why the returns below
    // that must undo the work assign hr first, with "return hr = ...".
    ZUILOMathTransactionGuard guard(app ? app->getActiveDocument() : nullptr, hr, "ZOMathCmdHandle.insertEquation");
    OMathHostRect rect;
    zv_comptr<oldapi::VuxShape> shape;
    bool created = false;
    if (needShape) {
        if (FAILED(createHostShape(app, &rect, shape.put()))) return status::S_OK_;
        created = true;
        // Lets go of the range read before the shape existed, so that the lookup below fills an
        // empty pointer and finds the new shape.
        range.reset();
        if (FAILED(getShapeRange(app, range.put())) && !range) return hr = status::kFail;
    }
    // A shape made for this run goes again when the run cannot go on.
    auto stop = [&] {
        // Only hr is set to a failure; the command itself still returns S_OK_. Without a new shape
        // hr stays as it is, since nothing has been changed up to the points where stop is called.
        if (created) hr = status::kFail;
        return status::S_OK_;
    };
    int32_t count = 0;
    // The text position is taken from one shape, so an empty or multiple range ends the run.
    if (!range || FAILED(range->get_Count(count)) || count != 1) return stop();
    drawing::TextSelection* selection = nullptr;
    drawing::AbstractTextframeVisual* visual = nullptr;
    zv_comptr<oldapi::VuxOMathTextRange> textRange;
    getTextEditContext(range.get(), &selection, &visual, textRange.put());
    if (created && shape) shape->Select(oldapi::kVuxFalse);
    IZOMathMgr* manager = getMathMgrFromShapeRg(range.get());
    if (!selection || !textRange || !manager) return stop();
    int32_t end = 0;
    int32_t start = getSelectionRange(selection, &end);
    // The two ends can come back in reverse order, and what follows takes start as the lower one.
    if (start > end) std::swap(start, end);
    // Worked out before the selected text is deleted, while start still describes the old content.
    // It is applied after the last record.
    const int32_t jc = getMathJcToSet(app, manager, start);
    if (start != end) deleteTextRange(selection);

    // Both outlive a single record: once the equation around the caret is found, later records
    // work through it instead of looking it up again.
    zv_comptr<oldapi::VuxOMath> automation;
    zv_comptr<oldapi::VuxOMathFunctions> functions;
    const uint64_t records = method ? method->count() : 0;
    // A create record moves the index over its property records through the reference it gets. A
    // null method gives 0 records, so the body can rely on method.
    for (uint64_t index = 0; index < records; ++index) {
        const EquationInsertRecord* rec = method->at(index);
        // Read anew for each record, because the record before may have typed text, added a
        // structure or moved the caret.
        const int32_t position = getSelectionRange(selection, nullptr);
        // The call is made for entering the equation. The reference it returns is not needed here
        // and is released at once.
        if (IZOMath* entered = tryEnterMathEdit(app, manager, position)) entered->Release();
        // Tried again at each record until an equation is found. While there is none, a create
        // record goes through the core objects; afterwards it goes through the automation
        // functions.
        if (!automation) {
            zv_comptr<oldapi::VuxOMathTextRange> at;
            if (SUCCEEDED(textRange->range(position + 1, 0, at.put())) && at) at->omathAt(1, automation.put());
            if (automation) automation->get_Functions(functions.put());
        }
        HRESULT step = status::S_OK_;
        if (insertkind::isCreate(rec->kind)) {
            step = _processCreateFuncInstruction(app, manager, position, automation.get(), functions.get(), visual,
                                                 selection, *method, index);
        } else if (rec->kind == insertkind::kTypeText) {
            // A text record without its text is a broken list, not an empty text.
            step = rec->text ? _processTypeTextInstruction(app, manager, position, rec->text,
                                                           (rec->third & 0xFF) ? 10u : 12u, automation.get(), visual,
                                                           selection)
                             : status::kInvalidArg;
        } else if (rec->kind == insertkind::kMoveCaret) {
            // Added in 64 bits so that the sum cannot overflow before it is checked: position
            // 2147483647 with a move of 1 gives 2147483648 and is refused, as is position 5 with a
            // move of -6.
            const int64_t to = int64_t(position) + rec->value;
            if (to < 0 || to > INT32_MAX)
                step = status::kInvalidArg;
            else
                setTextRange(selection, int32_t(to), int32_t(to));
        }
        // One failed record fails the step as a whole, including the records already carried out.
        if (FAILED(step)) return hr = step;
    }

    const int32_t position = getSelectionRange(selection, nullptr);
    // Adopted, not copied, since the returned reference is already owned. It may be null, which is
    // why setJustification is guarded.
    zv_comptr<IZOMath> math = zv_comptr<IZOMath>::adopt(tryEnterMathEdit(app, manager, position));
    checkAndChangeMathType(selection, math.get());
    if (math) math->setJustification(jc);
    // The equations that follow get the same justification as the one just built.
    const HRESULT jcResult = omath::setSucceedingMathsJc(manager, math.get(), jc);
    if (FAILED(jcResult)) return hr = jcResult;
    adjustShape(visual, shape.get(), rect, created);
    adjustSelection(selection, shape.get(), position, position, false, created);
    zv_comptr<IZOMathEditContext> editor;
    if (SUCCEEDED(manager->editContext(editor.put())) && editor) editor->setCurrentMath(math.get());
    return hr = status::S_OK_;
}

HRESULT ZOMathCommandHandle::_processCreateFuncInstruction(IZApplication* app, IZOMathMgr* manager, int32_t position,
                                                           oldapi::VuxOMath* math,
                                                           oldapi::VuxOMathFunctions* functions,
                                                           drawing::AbstractTextframeVisual* visual,
                                                           drawing::TextSelection* selection,
                                                           const EquationInsertMethod& method, uint64_t& index) {
    lockSmartArtTextFrameUpdate(visual);
    // Declared right after the lock, so both the early returns and the normal end unlock.
    VisualLock unlock{this, visual};
    if (math) {
        // Inside an equation the structure's own failures are not the run's.
        if (functions) processCreateFunctionInstructionForAPI(functions, position, position, method, index);
        return status::S_OK_;
    }
    zv_comptr<vux::ZPropertyBag> props;
    HRESULT hr = getMathChpxToInsert(app, selection, false, true, 10, props.put());
    if (FAILED(hr)) return hr;
    const EquationInsertRecord* rec = method.at(index);
    if (!rec) return status::kFail;
    // A create of the third kind carries both counts, so the first is read from kCreate1 upwards.
    // A matrix record with third 2 and fourth 3 gives 2 and 3; a delimiter with third 3 gives 3
    // and 0.
    const int32_t count1 = rec->kind >= insertkind::kCreate1 ? rec->third : 0;
    const int32_t count2 = rec->kind == insertkind::kCreate2 ? rec->fourth : 0;
    GCPRange range;
    zv_comptr<IZOMathFunction> function;
    hr = omath::addFunction(manager, nullptr, position, rec->value, count1, count2, props.get(), &range,
                            function.put());
    if (FAILED(hr)) return hr;
    // Takes the property records too, so from here on the index is on the last of them and no
    // longer on the create record.
    hr = processCreateFunctionInstructionForCoreObj(function.get(), method, index);
    if (FAILED(hr)) return hr;
    zv_comptr<IZOMath> inner = zv_comptr<IZOMath>::adopt(function->getInnerMath());
    zv_comptr<IZOMathEditContext> editor;
    if (inner && SUCCEEDED(manager->editContext(editor.put())) && editor) editor->setCurrentMath(inner.get());
    // Puts the caret behind the new structure, which is the position the next record starts from.
    setTextRange(selection, range.end(), range.end());
    return status::S_OK_;
}

HRESULT ZOMathCommandHandle::processCreateFunctionInstructionForCoreObj(IZOMathFunction* function,
                                                                        const EquationInsertMethod& method,
                                                                        uint64_t& index) {
    if (!function) return status::kFail;
    const PropertyRule* rule = _ruleFor(method.at(index));
    if (!rule) return status::S_OK_;
    // The box has its own interface and setter; the other types in the table share one setter
    // keyed by the property index.
    if (rule->type == omathfn::kBox) {
        zv_comptr<IZOMathBox> box;
        zv_comptr<IZOMathBoxObject> object;
        if (FAILED(function->QueryInterface(iids::IZOMathBox, box.putVoid())) || !box ||
            FAILED(box->getBoxObject(object.put())) || !object)
            return status::kFail;
        return _applyProperties(method, index,
                                [&](int32_t, int32_t i, int32_t v) { return _setBoxValue(object.get(), i, v); });
    }
    zv_comptr<IZOMathFunctionProps> props;
    if (FAILED(function->QueryInterface(iids::IZOMathFunctionProps, props.putVoid())) || !props)
        return status::kFail;
    return _applyProperties(method, index,
                            [&](int32_t, int32_t i, int32_t v) { return props->setProperty(i, v); });
}

HRESULT ZOMathCommandHandle::processCreateFunctionInstructionForAPI(oldapi::VuxOMathFunctions* functions,
                                                                    int32_t start, int32_t end,
                                                                    const EquationInsertMethod& method,
                                                                    uint64_t& index) {
    const EquationInsertRecord* rec = method.at(index);
    if (!functions || !rec || !insertkind::isCreate(rec->kind)) return status::S_OK_;
    // Stands for an argument that the create kind does not carry, so that Add can tell it from a
    // count of 0.
    const PumpValue none;
    const PumpValue first = rec->kind >= insertkind::kCreate1 ? PumpValue::ofInt(rec->third) : none;
    const PumpValue second = rec->kind == insertkind::kCreate2 ? PumpValue::ofInt(rec->fourth) : none;
    zv_comptr<oldapi::VuxOMathFunction> function;
    // Success is judged by the returned function, not by the result of Add.
    functions->Add(start, end, rec->value, first, second, function.put());
    if (!function) return status::kFail;
    // The result is dropped: a property that cannot be set leaves the new structure in place, and
    // the records after it are not taken here.
    processFunctionPropertyAfterCreate(function.get(), method, index);
    return status::S_OK_;
}

HRESULT ZOMathCommandHandle::processFunctionPropertyAfterCreate(oldapi::VuxOMathFunction* function,
                                                                const EquationInsertMethod& method,
                                                                uint64_t& index) {
    if (!function || index >= method.count()) return status::kFail;
    // The automation way needs the type as well, because the setter first has to ask the function
    // for the matching structure.
    return _applyProperties(method, index, [&](int32_t type, int32_t i, int32_t v) {
        return _setThroughApi(function, type, i, v);
    });
}

}  // namespace omath
