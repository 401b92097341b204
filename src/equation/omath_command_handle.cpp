// Exec and Get of the equation commands, the structure edits 49012-49014
// and 49017, and the shared helpers of the handler.
#include "omath_command_handle.h"

#include "host/drawing_extension.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/text_edit_host.h"
#include "host/visual.h"
#include "omath_trans_guard.h"

namespace omath {

namespace {

template <class T>
zv_comptr<T> _adopt(T* p) {
    return zv_comptr<T>::adopt(p);
}

// The value a by-reference value stands for.
PumpValue _deref(const PumpValue& v) {
    // Follows one level only. A null reference gives a default value, so callers need no null test
    // of their own.
    if (v.vt != pumpvt::kByRefVariant) return v;
    return v.ref ? *v.ref : PumpValue();
}

}  // namespace

// ---- Exec --------------------------------------------------------------------------------

HRESULT ZOMathCommandHandle::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump* pump, IZApplication* app) {
    // Only the low 16 bits choose the command: 0x1BF74 is handled as 0xBF74, which is 49012.
    id &= 0xFFFF;
    switch (id) {
    case 49012:
    case 49013:
    case 49014:
        // The three IDs are consecutive, so the distance from 49012 is the alignment value: 49012
        // gives 0 and 49014 gives 2. _getVertAlign relies on the same mapping. The edit's own
        // result is dropped, and Exec answers success either way.
        _setVertAlign(app, int32_t(id - 49012));
        return status::S_OK_;
    case 49017:
        _removeAccent(app);
        return status::S_OK_;
    case 49070:
        return _execSymbol(pump, app);
    case 49071:
        return _execInstructions(pump, app);
    case 49072:
        insertNewEquation(app);
        return status::S_OK_;
    default:
        break;
    }
    // Remaining IDs are looked up among the popup families. An ID without a family, or a family
    // without an exec method, does nothing and still succeeds.
    if (const PopupFamily* family = _popupFamily(id))
        if (family->exec) (this->*family->exec)(id, app);
    return status::S_OK_;
}

HRESULT ZOMathCommandHandle::_execSymbol(IDataPump* pump, IZApplication* app) {
    if (!pump) return status::kFail;
    PumpValue raw;
    // The return value is not tested; whatever raw holds afterwards goes through the conversion
    // below.
    pump->getParam(nullptr, &raw);
    const PumpValue value = _deref(raw);
    // Owns the characters for as long as insertSymbol runs, because the pointer handed over below
    // points into this string.
    QString text;
    bool converted = true;
    if (value.vt == pumpvt::kString) {
        text = value.text;
    } else {
        PumpValue asText;
        converted = SUCCEEDED(pumpChangeType(value, pumpvt::kString, &asText));
        text = asText.text;
    }
    // A value that cannot become a string reaches insertSymbol as no text.
    insertSymbol(app, converted ? reinterpret_cast<const char16_t*>(text.utf16()) : nullptr);
    return status::S_OK_;
}

HRESULT ZOMathCommandHandle::_execInstructions(IDataPump* pump, IZApplication* app) {
    if (!pump) return status::kFail;
    // The list comes only as its own typed object, never as an address in
    // some other value: anything else runs nothing and opens no step.
    PumpValue raw;
    const EquationInsertMethod* insert = nullptr;
    pump->getParam(u"method", &raw);
    const PumpValue method = _deref(raw);
    // An empty value is let through with a null list, so a call without a method still reaches
    // processInsertEquationExec. A value of another type ends the command here, with success.
    if (method.vt == pumpvt::kEquationList)
        insert = method.equationList;
    else if (method.vt != pumpvt::kEmpty)
        return status::S_OK_;
    bool restore = false;
    pump->getParam(u"needRestoreEq", &raw);
    const PumpValue need = _deref(raw);
    // A type code below 2 or the not-found error counts as not given, and restore then stays
    // false. Otherwise it becomes true only if the value converts to a non-zero bool.
    const bool missing = need.vt < 2 || (need.vt == pumpvt::kError && need.integer == kPumpParamNotFound);
    if (!missing) {
        PumpValue b;
        restore = SUCCEEDED(pumpChangeType(need, pumpvt::kBool, &b)) && b.integer != 0;
    }
    // Reads a named parameter as a 32-bit number, with 0 when it cannot be converted. Fresh values
    // on each call keep one parameter's content from showing up as the other's.
    auto number = [&](const char16_t* name) {
        PumpValue v, n;
        pump->getParam(name, &v);
        return SUCCEEDED(pumpChangeType(_deref(v), pumpvt::kI4, &n)) ? int32_t(n.integer) : 0;
    };
    const int32_t offset = number(u"restoreOffset"), templateIdx = number(u"templateIdx");
    processInsertEquationExec(app, insert, restore, offset, templateIdx);
    return status::S_OK_;
}

HRESULT ZOMathCommandHandle::_setVertAlign(IZApplication* app, int32_t value) {
    // Starts as a failure, so a selection with neither an array nor a matrix ends as failed. The
    // guard is made before the lookup and covers both the lookup and the edit.
    HRESULT hr = status::kFail;
    ZUILOMathTransactionGuard guard(app ? app->getActiveDocument() : nullptr, hr,
                                    "ZOMathCommandHandle.SetVertAlign");
    zv_comptr<oldapi::VuxOMathFunction> function;
    getCurOMathFunction(app, 0, function.put());
    zv_comptr<oldapi::VuxOMathEqArray> array;
    zv_comptr<oldapi::VuxOMathMat> matrix;
    if (function) {
        function->get_EqArray(array.put());
        function->get_Mat(matrix.put());
    }
    // The array wins if the function yields both. _getVertAlign asks in the same order, so the
    // check mark shows the value that is changed here.
    if (array)
        hr = array->put_VertAlign(value);
    else if (matrix)
        hr = matrix->put_VertAlign(value);
    return hr;
}

HRESULT ZOMathCommandHandle::_removeAccent(IZApplication* app) {
    zv_comptr<oldapi::VuxOMathFunction> function;
    getCurOMathFunction(app, 0, function.put());
    zv_comptr<oldapi::VuxOMathAcc> accent;
    if (function) function->get_Acc(accent.put());
    // Tested before the guard is made: without an accent no transaction is opened, and the call
    // succeeds.
    if (!accent) return status::S_OK_;
    HRESULT hr = status::kFail;
    ZUILOMathTransactionGuard guard(app ? app->getActiveDocument() : nullptr, hr,
                                    "ZOMathCommandHandle.RemoveAccent");
    hr = accent->Remove();
    return hr;
}

// ---- Get ---------------------------------------------------------------------------------

HRESULT ZOMathCommandHandle::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    id &= 0xFFFF;
    // An ID outside 49000 to 49076 leaves the item untouched and is no error.
    if (!item || id < 49000 || id > 49076) return status::S_OK_;
    // Only switches on. With false the item keeps the visible and enabled state it came with.
    auto show = [item](bool on) {
        if (!on) return;
        item->setVisible(true);
        item->setEnabled(true);
    };
    switch (id) {
    // Offered whatever is selected, even without an application. 49073 and 49076 are answered here
    // although the registration table has no row for them.
    case 49000:
    case 49070:
    case 49071:
    case 49072:
    case 49073:
    case 49076:
        show(true);
        break;
    case 49012:
    case 49013:
    case 49014:
        _getVertAlign(app, id, item);
        break;
    case 49017:
        show(_hasStructure(app, omathfn::kAccent));
        break;
    // These four need an equation array at the selection.
    case 49036:
    case 49037:
    case 49038:
    case 49039:
        show(_hasStructure(app, omathfn::kEqArray));
        break;
    default:
        // 49001-49005 and 49075 stay as they are.
        if (const PopupFamily* family = _popupFamily(id))
            if (family->get) (this->*family->get)(id, nullptr, app, item);
        break;
    }
    return status::S_OK_;
}

HRESULT ZOMathCommandHandle::GetStrings(uint32_t, void*, IZApplication*, ICommandItem*) { return status::S_OK_; }

bool ZOMathCommandHandle::_hasStructure(IZApplication* app, int32_t type) {
    zv_comptr<oldapi::VuxOMathFunction> function;
    getCurOMathFunction(app, 0, function.put());
    if (!function) return false;
    // Any type other than kAccent is answered as an equation array, so a further structure needs a
    // branch of its own.
    if (type == omathfn::kAccent) {
        zv_comptr<oldapi::VuxOMathAcc> accent;
        function->get_Acc(accent.put());
        return bool(accent);
    }
    zv_comptr<oldapi::VuxOMathEqArray> array;
    function->get_EqArray(array.put());
    return bool(array);
}

void ZOMathCommandHandle::_getVertAlign(IZApplication* app, uint32_t id, ICommandItem* item) {
    zv_comptr<oldapi::VuxOMathFunction> function;
    getCurOMathFunction(app, 0, function.put());
    // Without a function, a structure or a readable value the item is left as it came, with no
    // check mark set or removed.
    if (!function) return;
    int32_t value = 0;
    zv_comptr<oldapi::VuxOMathEqArray> array;
    zv_comptr<oldapi::VuxOMathMat> matrix;
    function->get_EqArray(array.put());
    if (array) {
        if (FAILED(array->get_VertAlign(value))) return;
    } else {
        function->get_Mat(matrix.put());
        if (!matrix || FAILED(matrix->get_VertAlign(value))) return;
    }
    item->setVisible(true);
    item->setEnabled(true);
    // Each of the three items is asked separately: a value of 1 checks 49013 and unchecks 49012
    // and 49014.
    item->setChecked(value == int32_t(id - 49012));
}

// ---- base operations -----------------------------------------------------------------------

HRESULT ZOMathCommandHandle::setCharScriptWhenInsertMathText(vux::ZPropertyBag**, uint32_t, uint32_t) {
    // Several operations in this section do no work in this class: they answer kNotImpl or null,
    // or leave their arguments alone. Callers must be ready for that.
    return status::kNotImpl;
}

HRESULT ZOMathCommandHandle::getMathChpxToInsert(IZApplication*, drawing::TextSelection*, bool, bool, uint32_t,
                                                 vux::ZPropertyBag** out) {
    // Cleared although the call fails, so a caller that looks at it finds null and not a stale
    // address.
    if (out) *out = nullptr;
    return status::kNotImpl;
}

IZOMathMgr* ZOMathCommandHandle::getMathMgrFromShapeRg(oldapi::VuxShapeRange*) { return nullptr; }

void ZOMathCommandHandle::adjustShape(drawing::AbstractTextframeVisual*, oldapi::VuxShape*, const OMathHostRect&,
                                      bool) {}

// A created shape is selected and entered for text editing before the range is set, and its range
// is set whatever select says. For an existing shape the range is set only when select is true.
void ZOMathCommandHandle::adjustSelection(drawing::TextSelection* selection, oldapi::VuxShape* shape, int32_t start,
                                          int32_t end, bool select, bool created) {
    if (created) {
        if (shape) {
            shape->Select(oldapi::kVuxTrue);
            zv_comptr<IVuxShapeEx> ex;
            if (SUCCEEDED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex)
                ex->EnterTextEdit(nullptr, 0);
        }
        setTextRange(selection, start, end);
    } else if (select) {
        setTextRange(selection, start, end);
    }
    // Reached on every path. A created shape with select false therefore gets its range set but
    // passes -1 here.
    setInverteRef(selection, select ? end : -1);
}

// Empty in this class, so here adjustSelection changes the shape selection and text editing but no
// text range.
void ZOMathCommandHandle::setTextRange(drawing::TextSelection*, int32_t, int32_t) {}
void ZOMathCommandHandle::setInverteRef(drawing::TextSelection*, int32_t) {}
HRESULT ZOMathCommandHandle::deleteTextRange(drawing::TextSelection*) { return status::kNotImpl; }
HRESULT ZOMathCommandHandle::checkAndChangeMathType(drawing::TextSelection*, IZOMath*) { return status::kNotImpl; }
HRESULT ZOMathCommandHandle::setPlaceholderChpx(IZOMathMgr*, int32_t, int32_t) { return status::kNotImpl; }

bool ZOMathCommandHandle::isOperatorChar(char16_t ch) {
    int32_t precedence = 0;
    // The NUL test comes first because getCharInCurTextFunc writes 0 when it finds no character.
    // The precedence is needed for the call only and is dropped.
    return ch != 0 && omath::isBinaryOperator(ch, &precedence);
}

// On success the caller owns a reference on the range. No application or no selection gives a
// failure and a null range.
HRESULT ZOMathCommandHandle::getShapeRange(IZApplication* app, oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<IZAppSelection> selection;
    if (!app) return status::kFail;
    app->getSelection(selection.put());
    if (!selection) return status::kFail;
    oldapi::VuxTriState child = oldapi::kVuxFalse;
    HRESULT hr = status::kFail;
    // Any answer but kVuxFalse counts as a child range, which is then preferred. If the question
    // itself fails, the outer range is used.
    if (SUCCEEDED(selection->get_HasChildShapeRange(child)) && child != oldapi::kVuxFalse)
        hr = selection->get_ChildShapeRange(out);
    else
        hr = selection->get_ShapeRange(out);
    // A failed call may still have filled the pointer, so that reference is released and the
    // pointer cleared. Success with a null range is turned into a failure, so after S_OK the range
    // can be used without a test.
    if (FAILED(hr) || !*out) {
        if (*out) (*out)->Release();
        *out = nullptr;
        return status::kFail;
    }
    return status::S_OK_;
}

void ZOMathCommandHandle::lockSmartArtTextFrameUpdate(drawing::AbstractTextframeVisual*) {}
void ZOMathCommandHandle::unlockSmartArtTextFrameUpdate(drawing::AbstractTextframeVisual*) {}

// Asked before each look at position - 1, which would be negative at the start of the text.
bool ZOMathCommandHandle::isNotAtStartOfTextStream(IZApplication*, int32_t position) { return position > 0; }

IZOMath* ZOMathCommandHandle::tryEnterMathEdit(IZApplication* app, IZOMathMgr* manager, int32_t position) {
    if (!manager) return nullptr;
    zv_comptr<IZOMath> math;
    manager->mathAt(position, 1, math.put());
    // If nothing is found at the position, the one before it is tried, so a caret right behind an
    // equation can still enter it: at 8 the second lookup asks for 7.
    if (!math && isNotAtStartOfTextStream(app, position)) manager->mathAt(position - 1, 1, math.put());
    if (!math) return nullptr;
    zv_comptr<IZOMathEditContext> editor;
    if (FAILED(manager->editContext(editor.put())) || !editor) return nullptr;
    if (FAILED(editor->setCurrentMath(math.get()))) return nullptr;
    // Handed out only once the editor has taken it as the current equation. The caller owns the
    // reference; on the earlier returns the smart pointer releases it.
    return math.detach();
}

HRESULT ZOMathCommandHandle::convertSelectionToMath(IZApplication*, IZOMathMgr*, GCPRange,
                                                    drawing::AbstractTextframeVisual*, drawing::TextSelection*) {
    return status::kNotImpl;
}

bool ZOMathCommandHandle::isTabCmdDisableTextFrameRelated(oldapi::VuxShapeRange* range) {
    zv_comptr<oldapi::IVuxRangeFormatting> formatting;
    // Failing to get the formatting or the frame means the command is not disabled on this ground.
    if (!range || FAILED(range->QueryInterface(iids::IVuxRangeFormatting, formatting.putVoid())) || !formatting)
        return false;
    zv_comptr<oldapi::VuxTextFrame2> frame;
    if (FAILED(formatting->get_TextFrame2(frame.put())) || !frame) return false;
    int32_t orientation = 0;
    // The call's success is tested first, so an orientation that could not be read does not
    // disable the command.
    return SUCCEEDED(frame->get_Orientation(orientation)) && (orientation == 6 || orientation == 7);
}

// ---- helpers ---------------------------------------------------------------------------------

bool ZOMathCommandHandle::isInsertNewCmdEnable(IZApplication* app, IZOMathMgr* manager, int32_t start, int32_t end) {
    if (!manager) return false;
    zv_comptr<IZOMathEditContext> editor;
    manager->editContext(editor.put());
    zv_comptr<IZOMath> editing;
    if (editor) editor->currentMath(editing.put());
    // For a bare caret this is the whole answer: a new equation may be inserted when none is being
    // edited.
    bool v = !editing;
    if (start != end) {
        zv_comptr<IZOMath> atStart, before, atEnd;
        manager->mathAt(start, 1, atStart.put());
        // For a range, an equation found at its start replaces the editing test and must begin
        // exactly there. One found just before the start refuses, and one found at the end must
        // begin at the end. Take an equation that starts at 10 and is found at 10 to 19: the range
        // 10 to 25 passes if nothing is found at 9 or 25, 12 to 25 is refused, and 5 to 15 is
        // refused because 10 is not 15.
        if (atStart) v = atStart->range().start == start;
        if (isNotAtStartOfTextStream(app, start) && SUCCEEDED(manager->mathAt(start - 1, 1, before.put())) && before) {
            v = false;
        } else if (v) {
            manager->mathAt(end, 1, atEnd.put());
            if (atEnd) v = atEnd->range().start == end;
        }
    }
    return v;
}

bool ZOMathCommandHandle::getCharInCurTextFunc(IZApplication* app, IZOMathMgr* manager, int32_t position,
                                               int32_t offset, char16_t* out) {
    if (out) *out = 0;
    if (!manager || !out) return false;
    zv_comptr<IZOMathFunction> function;
    manager->getFunctionAt(position, function.put());
    // A missing function and one that is not text are treated alike: the position before is tried
    // once, and the same test then decides.
    if ((!function || !omathfn::isText(function->getType())) && isNotAtStartOfTextStream(app, position))
        manager->getFunctionAt(position - 1, function.put());
    if (!function || !omathfn::isText(function->getType())) return false;
    const GCPRange range = function->getRange();
    // The offset counts from the caret and the end is exclusive. In a function from 4 to 9 with
    // the caret at 9, offset -1 gives 8 and is accepted, while offset 0 gives 9 and is refused.
    const int32_t p = position + offset;
    if (p < range.start || p >= range.end()) return false;
    IZOMathTextStream* stream = manager->mathTextStream();
    QString ch;
    if (!stream || FAILED(stream->getText(p, 1, &ch)) || ch.isEmpty()) return false;
    *out = ch.at(0).unicode();
    return true;
}

bool ZOMathCommandHandle::isTabCmdDisableShapeRelated(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    // True means disabled, so an absent, unreadable or empty range disables nothing here.
    if (!range || FAILED(range->get_Count(count)) || count <= 0) return false;
    // Several shapes disable the command without being looked at one by one.
    if (count > 1) return true;
    zv_comptr<oldapi::VuxShape> shape;
    if (FAILED(range->Item(1, shape.put())) || !shape) return false;
    // 0 is not among the refused types, so a read that leaves it unchanged goes on to the later
    // tests.
    int32_t type = 0;
    shape->get_Type(type);
    static constexpr int32_t kRefused[] = {3, 4, 7, 8, 10, 12, 20, 21, 24, 25, 102};
    for (int32_t t : kRefused)
        if (type == t) return true;
    // Asks the core shape for what the type alone does not show. Without a core shape, the text
    // frame's orientation decides.
    if (drawing::AbstractShape* core = getCoreShape(shape.get()))
        if (core->hasSmartArt() || core->getShapeKind() == 8) return true;
    return isTabCmdDisableTextFrameRelated(range);
}

HRESULT ZOMathCommandHandle::getMathJc(IZApplication* app, int32_t* out) {
    if (!out) return status::kInvalidArg;
    zv_comptr<oldapi::VuxOMaths> maths;
    getCurOMaths(app, 0, maths.put());
    int32_t count = 0;
    if (!maths || FAILED(maths->get_Count(count)) || count <= 0) return status::kFail;
    zv_comptr<oldapi::VuxOMath> last;
    // Items count from 1, so the count is also the index of the last equation: of three, the third
    // is asked.
    if (FAILED(maths->Item(count, last.put())) || !last) return status::kFail;
    int32_t type = omathtype::kDisplay;
    // A type that cannot be read is treated as display. For another type *out is not written and
    // the call still succeeds, so the caller must give it a value beforehand.
    if (FAILED(last->get_Type(type)) || type == omathtype::kDisplay) last->get_Justification(*out);
    return status::S_OK_;
}

HRESULT ZOMathCommandHandle::adjustMathsJc(IZOMathMgr* manager, IZOMath* math, int32_t jc) {
    // The equation itself comes first, then those that follow it. Only the second step's result is
    // returned, and a null equation skips just the first.
    if (math) math->setJustification(jc);
    return omath::setSucceedingMathsJc(manager, math, jc);
}

void ZOMathCommandHandle::autoFitCurShape(IZApplication* app) {
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(getShapeRange(app, range.put())) || !range) return;
    drawing::TextSelection* selection = nullptr;
    drawing::AbstractTextframeVisual* visual = nullptr;
    zv_comptr<oldapi::VuxOMathTextRange> textRange;
    // Only the visual is used afterwards; the selection and text range are there because the call
    // takes them. Without a visual nothing is fitted.
    getTextEditContext(range.get(), &selection, &visual, textRange.put());
    if (visual) adjustShape(visual, nullptr, OMathHostRect(), false);
}

}  // namespace omath
