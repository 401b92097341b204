// The popup commands that change the structure around the caret
// (49006-49069 but 49012-49014 and 49017) and the equation-options state
// (49074): each family changes its structure in one step and shows, checks
// and labels its menu items from the structure's state.
#include <algorithm>

#include "host/zrt.h"
#include "omath_command_handle.h"
#include "omath_trans_guard.h"

namespace omath {

namespace {

using F = oldapi::VuxOMathFunction;
using oldapi::OMathFlag;

template <class T>
zv_comptr<T> _part(oldapi::VuxOMathFunction* f, HRESULT (F::*get)(T**)) {
    // Accepts a null function and then gives null, so callers can chain it to _function and test
    // just the result. A temporary function passed in lives until the end of that statement.
    zv_comptr<T> s;
    if (f) (f->*get)(s.put());
    return s;
}

// A failed read counts as 0.
template <class T>
OMathFlag _flag(T* s, HRESULT (T::*get)(OMathFlag&)) {
    // Reset to 0 on failure as well, so a getter that wrote something before failing has no
    // effect.
    OMathFlag v = 0;
    if (!s || FAILED((s->*get)(v))) return 0;
    return v;
}

template <class T>
HRESULT _toggle(T* s, HRESULT (T::*get)(OMathFlag&), HRESULT (T::*put)(OMathFlag)) {
    // Any value other than 0 counts as on and is turned to 0; 0 is turned to -1, the value written
    // here for true. An unreadable flag counts as off and is therefore switched on. The structure
    // must not be null.
    return (s->*put)(_flag(s, get) ? OMathFlag(0) : OMathFlag(-1));
}

template <class Change>
void _inStep(IZApplication* app, const char* name, Change change) {
    // Starts as a failure, so the step counts as done only after the change has returned success.
    // It is declared before the guard and so outlives it.
    HRESULT hr = status::kFail;
    ZUILOMathTransactionGuard guard(app ? app->getActiveDocument() : nullptr, hr, name);
    // The change runs here and now, which lets the callers capture locals by reference. Its result
    // decides the fate of the step and is not passed back to the caller.
    hr = change();
}

void _show(ICommandItem* item, bool on) {
    // Sets both states together. Handlers that return early without calling this leave the item
    // exactly as it was handed in.
    item->setVisible(on);
    item->setEnabled(on);
}

// The built-in text and the key it is translated by; both go to the lookup in _label.
struct Label {
    const char* text;
    const char* key;
};

void _label(ICommandItem* item, const Label& label) {
    item->setText(zrt::kCachedTr("vux_omath", label.text, label.key));
}

int32_t _typeOr(oldapi::VuxOMathFunction* f, int32_t fallback) {
    int32_t type = fallback;
    // A null function and a failed read give the same fallback, so callers choose a type that
    // leads to "nothing to do".
    if (!f || FAILED(f->get_Type(type))) return fallback;
    return type;
}

// The position an argument command works at: the argument's own index (none counts as 0).
int32_t _argIndex(oldapi::VuxOMath* arg) {
    int32_t index = -1;
    // Also turns a negative index into 0. The argument must not be null; callers check that first.
    if (FAILED(arg->get_ArgIndex(index)) || index < 0) return 0;
    return index;
}

int32_t _functionCount(oldapi::VuxOMath* arg) {
    zv_comptr<oldapi::VuxOMathFunctions> functions;
    int32_t n = 0;
    // An unreadable argument gives -1, not 0. The callers ask for exactly 0 to find an empty
    // argument, so one that cannot be read is not taken for empty.
    if (!arg || FAILED(arg->get_Functions(functions.put())) || !functions || FAILED(functions->get_Count(n))) return -1;
    return n;
}

// ---- names and labels ------------------------------------------------------------------------

struct BorderRow {
    uint32_t id;
    const char* step;
    // The index given to get_Flag and put_Flag, which is not always the row's place in the table:
    // 49026 uses 7 and 49027 uses 6.
    int32_t flag;
    // The label for a flag of 0 and for a set flag. For the edges 0 means shown, so "off" offers
    // to hide; for the strikes 0 means absent, so "off" offers to add.
    Label off, on;
};
// Indexed by id - 49020, so the rows must stay in id order without gaps.
const BorderRow kBorderRows[] = {
    {49020, "ZOMathCommandHandle.HideOrShowTopEdge", 0, {"Hide Top Edge", "OMATH_POPUP_CMD_HIDE_TOP_EDGE"},
     {"Show Top Edge", "OMATH_POPUP_CMD_SHOW_TOP_EDGE"}},
    {49021, "ZOMathCommandHandle.HideOrShowBottomEdge", 1, {"Hide Bottom Edge", "OMATH_POPUP_CMD_HIDE_BOTTOM_EDGE"},
     {"Show Bottom Edge", "OMATH_POPUP_CMD_SHOW_BOTTOM_EDGE"}},
    {49022, "ZOMathCommandHandle.HideOrShowLeftEdge", 2, {"Hide Left Edge", "OMATH_POPUP_CMD_HIDE_LEFT_EDGE"},
     {"Show Left Edge", "OMATH_POPUP_CMD_SHOW_LEFT_EDGE"}},
    {49023, "ZOMathCommandHandle.HideOrShowRightEdge", 3, {"Hide Right Edge", "OMATH_POPUP_CMD_HIDE_RIGHT_EDGE"},
     {"Show Right Edge", "OMATH_POPUP_CMD_SHOW_RIGHT_EDGE"}},
    {49024, "ZOMathCommandHandle.AddOrRemoveHStrike", 4, {"Add Horizontal Strike", "OMATH_POPUP_CMD_ADD_HSTRIKE"},
     {"Remove Horizontal Strike", "OMATH_POPUP_CMD_REMOVE_HSTRIKE"}},
    {49025, "ZOMathCommandHandle.AddOrRemoveVStrike", 5, {"Add Vertical Strike", "OMATH_POPUP_CMD_ADD_VSTRIKE"},
     {"Remove Vertical Strike", "OMATH_POPUP_CMD_REMOVE_VSTRIKE"}},
    {49026, "ZOMathCommandHandle.AddOrRemoveDiagStrikeTopLeft", 7,
     {"Add Diagonal Strike from Top Left", "OMATH_POPUP_CMD_ADD_DIAG_STRIKE_TOP_LEFT"},
     {"Remove Diagonal Strike from Top Left", "OMATH_POPUP_CMD_REMOVE_DIAG_STRIKE_TOP_LEFT"}},
    {49027, "ZOMathCommandHandle.AddOrRemoveDiagStrikeBottomLeft", 6,
     {"Add Diagonal Strike from Bottom Left", "OMATH_POPUP_CMD_ADD_DIAG_STRIKE_BOTTOM_LEFT"},
     {"Remove Diagonal Strike from Bottom Left", "OMATH_POPUP_CMD_REMOVE_DIAG_STRIKE_BOTTOM_LEFT"}},
};

struct FracRow {
    uint32_t id;
    const char* step;
    // The fraction type the command sets.
    int32_t type;
    // One byte, so types 0 to 7 can be expressed. 1 << 0 | 1 << 3 is 9: shown for types 0 and 3.
    uint8_t shownFor;  // bit t: shown while the type is t
};
// Indexed by id - 49040. No row is shown for the type it sets itself. 49042 and 49043 both set
// type 0 but are shown for different types, 2 and 3 against 1.
const FracRow kFracRows[] = {
    {49040, "ZOMathCommandHandle.ChangeToSkewedFraction", 2, 1 << 0 | 1 << 3},
    {49041, "ZOMathCommandHandle.ChangeToLinearFraction", 3, 1 << 0 | 1 << 2},
    {49042, "ZOMathCommandHandle.ChangeToStackFraction", 0, 1 << 2 | 1 << 3},
    {49043, "ZOMathCommandHandle.ChangeToStackFraction", 0, 1 << 1},
    {49044, "ZOMathCommandHandle.RemoveFractionBar", 1, 1 << 0},
};

// Horizontal alignment: the justification each command sets.
int32_t _horJc(uint32_t id) {
    // Command 49008 sets 3, 49009 sets 4, 49010 sets 2 and 49011 sets 1. The menu state compares
    // with the same table, so the check mark and the command agree.
    static constexpr int32_t kJc[] = {3, 4, 2, 1};
    return kJc[id - 49008];
}

// Indexed by id - 49065, in command order.
const char* const kScriptSteps[] = {"ZOMathCommandHandle.RemoveSubscript", "ZOMathCommandHandle.RemoveSuperscript",
                                    "ZOMathCommandHandle.ChangeScriptsPos", "ZOMathCommandHandle.AlignScripts",
                                    "ZOMathCommandHandle.RemoveScripts"};

// The paired labels name what the command will do, not the present state: a bar on top gets the
// "below" text.
constexpr Label kBarBelow{"Place Bar below Base", "OMATH_POPUP_CMD_CHANGE_BAR_POS_BELOW"};
constexpr Label kBarAbove{"Place Bar above Base", "OMATH_POPUP_CMD_CHANGE_BAR_POS_ABOVE"};
constexpr Label kAddOpening{"Add Opening Bracket", "OMATH_POPUP_CMD_ADD_OPENING_BRACKET"};
constexpr Label kRemoveOpening{"Remove Opening Bracket", "OMATH_POPUP_CMD_REMOVE_OPENING_BRACKET"};
constexpr Label kAddClosing{"Add Closing Bracket", "OMATH_POPUP_CMD_ADD_CLOSING_BRACKET"};
constexpr Label kRemoveClosing{"Remove Closing Bracket", "OMATH_POPUP_CMD_REMOVE_CLOSING_BRACKET"};
constexpr Label kRemoveEnclosing{"Remove Enclosing Characters", "OMATH_POPUP_CMD_REMOVE_ENCLOSING_CHARS"};
constexpr Label kRemoveEnclosingSeps{"Remove Enclosing Characters and Separators",
                                     "OMATH_POPUP_CMD_REMOVE_ENCLOSING_CHARS_AND_SEPS"};
constexpr Label kLimitAbove{"Place Limit above Base", "OMATH_POPUP_CMD_CHANGE_LIMIT_POS_ABOVE"};
constexpr Label kLimitBelow{"Place Limit below Base", "OMATH_POPUP_CMD_CHANGE_LIMIT_POS_BELOW"};
constexpr Label kRemoveCharAbove{"Remove Character above Text", "OMATH_POPUP_CMD_REMOVE_GROUP_CHAR_ABOVE"};
constexpr Label kRemoveCharBelow{"Remove Character below Text", "OMATH_POPUP_CMD_REMOVE_GROUP_CHAR_BELOW"};
constexpr Label kCharBelow{"Place Character below Text", "OMATH_POPUP_CMD_CHANGE_GROUP_CHAR_POS_BELOW"};
constexpr Label kCharAbove{"Place Character above Text", "OMATH_POPUP_CMD_CHANGE_GROUP_CHAR_POS_ABOVE"};
constexpr Label kShowPlaceholders{"Show Placehoders", "OMATH_POPUP_CMD_SHOW_PLACEHOLDERS"};
constexpr Label kHidePlaceholders{"Hide Placehoders", "OMATH_POPUP_CMD_HIDE_PLACEHOLDERS"};
constexpr Label kScriptsAfter{"Place Scripts after Base", "OMATH_POPUP_CMD_CHANGE_SCRIPTS_POS_AFTER"};
constexpr Label kScriptsBefore{"Place Scripts before Base", "OMATH_POPUP_CMD_CHANGE_SCRIPTS_POS_BEFORE"};
constexpr Label kRemoveBreak{"Remove Manual Break", "OMATH_POPUP_CMD_REMOVE_MANUAL_BREAK"};
constexpr Label kInsertBreak{"Insert Manual Break", "OMATH_POPUP_CMD_INSERT_MANUAL_BREAK"};
constexpr Label kRemoveAlign{"Remove Alignment Point", "OMATH_POPUP_CMD_REMOVE_ALIGNMENT_POINT"};
constexpr Label kAlignHere{"Align at this Character", "OMATH_POPUP_CMD_ALIGN_AT_THIS_CHARACTER"};

// The Unicode top and bottom curly brackets. Moving the group character swaps one for the other.
constexpr char16_t kBraceAbove = 0x23DE, kBraceBelow = 0x23DF;

}  // namespace

// ---- the families --------------------------------------------------------------------------

using H = ZOMathCommandHandle;
// Both ends of a range belong to it. Several handlers index their tables by id minus the first id,
// so widening a range needs matching table rows. Either handler may be null: the equation array
// has no state handler, and 49074 has no command.
const H::PopupFamily H::kPopupFamilies[] = {
    {49006, 49007, &H::_breakExec, &H::_breakGet},
    {49008, 49011, &H::processOMathHorAlignPopupExec, &H::processOMathHorAlignPopupGet},
    {49015, 49016, &H::processOMathArgSizePopupExec, &H::processOMathArgSizePopupGet},
    {49018, 49019, &H::processOMathBarPopupExec, &H::processOMathBarPopupGet},
    {49020, 49027, &H::processOMathBorderBoxPopupExec, &H::processOMathBorderBoxPopupGet},
    {49028, 49035, &H::processOMathDelimPopupExec, &H::processOMathDelimPopupGet},
    {49036, 49039, &H::processOMathEqArrPopupExec, nullptr},
    {49040, 49044, &H::processOMathFracPopupExec, &H::processOMathFracPopupGet},
    {49045, 49046, &H::processOMathLimitPopupExec, &H::processOMathLimitPopupGet},
    {49047, 49048, &H::processOMathGroupPopupExec, &H::processOMathGroupPopupGet},
    {49049, 49055, &H::processOMathMatrixPopupExec, &H::processOMathMatrixPopupGet},
    {49056, 49061, &H::processOMathNaryPopupExec, &H::processOMathNaryPopupGet},
    {49062, 49064, &H::processOMathRadicalPopupExec, &H::processOMathRadicalPopupGet},
    {49065, 49069, &H::processOMathScriptPopupExec, &H::processOMathScriptPopupGet},
    {49074, 49074, nullptr, &H::processOMathOptionsPopupGet},
};

const H::PopupFamily* ZOMathCommandHandle::_popupFamily(uint32_t id) {
    for (const PopupFamily& f : kPopupFamilies)
        if (id >= f.first && id <= f.last) return &f;
    // Ids in the gaps between the ranges, such as 49012 or 49017, belong to no family here.
    return nullptr;
}

void ZOMathCommandHandle::_breakExec(uint32_t id, IZApplication* app) {
    // Command and menu state share one function, so both work out the same target position. The
    // last argument tells them apart, and the command has no item to pass.
    processOMathhManualBreakAlignPopupGetOrExec(id, app, nullptr, false);
}

void ZOMathCommandHandle::_breakGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    processOMathhManualBreakAlignPopupGetOrExec(id, app, item, true);
}

// ---- the current objects --------------------------------------------------------------------

zv_comptr<oldapi::VuxOMathFunction> ZOMathCommandHandle::_function(IZApplication* app, int32_t offset) {
    zv_comptr<oldapi::VuxOMathFunction> f;
    // The offset is counted from the caret. The result of the lookup is not kept: a null pointer
    // is the sign that there is no function.
    getCurOMathFunction(app, offset, f.put());
    return f;
}

zv_comptr<oldapi::VuxOMath> ZOMathCommandHandle::_argument(IZApplication* app, int32_t offset) {
    zv_comptr<oldapi::VuxOMath> m;
    // As with the function lookup, null stands for no argument at that offset.
    getCurOMath(app, offset, m.put());
    return m;
}

// ---- argument size ------------------------------------------------------------------------

void ZOMathCommandHandle::processOMathArgSizePopupExec(uint32_t id, IZApplication* app) {
    zv_comptr<oldapi::VuxOMath> arg = _argument(app, 0);
    if (!arg) return;
    const bool inc = id == 49015;
    _inStep(app, inc ? "ZOMathCommandHandle.IncArgSize" : "ZOMathCommandHandle.DecArgSize", [&] {
        int32_t size = 0;
        if (FAILED(arg->get_ArgSize(size))) size = 0;
        // Keeps the size within -2 to 2: increasing from 2 gives min(3, 2) = 2, and decreasing
        // from -2 stays at -2. An unreadable size is taken as 0.
        return arg->put_ArgSize(inc ? std::min(size + 1, 2) : std::max(size - 1, -2));
    });
}

void ZOMathCommandHandle::processOMathArgSizePopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    zv_comptr<oldapi::VuxOMath> arg = _argument(app, 0);
    zv_comptr<oldapi::VuxOMathFunction> f = _function(app, 0);
    int32_t index = -1;
    if (!arg || !f || FAILED(arg->get_ArgIndex(index)) || index < 0) return;
    bool allowed = false;
    // Which arguments can be resized depends on the structure. In a kSubSup arguments 1 and 2 pass
    // and 0 does not; in a kNary 0 and 1 pass and 2 does not. An unreadable type falls back to
    // kText and is refused.
    switch (_typeOr(f.get(), omathfn::kText)) {
    case omathfn::kBox: allowed = true; break;
    case omathfn::kLowerLimit:
    case omathfn::kUpperLimit:
    case omathfn::kSub:
    case omathfn::kSup: allowed = index == 1; break;
    case omathfn::kNary:
    case omathfn::kPreSubSup: allowed = index < 2; break;
    case omathfn::kRadical: allowed = index == 0; break;
    case omathfn::kSubSup: allowed = index == 1 || index == 2; break;
    default: break;
    }
    if (!allowed) return;
    int32_t size = 0;
    if (FAILED(arg->get_ArgSize(size))) size = 0;
    // At the end of the range the matching command is hidden: at size 2 the increase, at -2 the
    // decrease. Any other size shows both.
    _show(item, !((id == 49015 && size == 2) || (id == 49016 && size == -2)));
}

// ---- bar -----------------------------------------------------------------------------------

void ZOMathCommandHandle::processOMathBarPopupExec(uint32_t id, IZApplication* app) {
    // The bar is fetched before the step opens, so a caret outside a bar leaves no step behind.
    zv_comptr<oldapi::VuxOMathBar> bar = _part(_function(app, 0).get(), &F::get_Bar);
    if (!bar) return;
    if (id == 49018)
        _inStep(app, "ZOMathCommandHandle.RemoveBar", [&] { return bar->Remove(); });
    else
        _inStep(app, "ZOMathCommandHandle.ChangeBarPos", [&] {
            return _toggle(bar.get(), &oldapi::VuxOMathBar::get_BarTop, &oldapi::VuxOMathBar::put_BarTop);
        });
}

void ZOMathCommandHandle::processOMathBarPopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    zv_comptr<oldapi::VuxOMathBar> bar = _part(_function(app, 0).get(), &F::get_Bar);
    if (!bar) return;
    _show(item, true);
    // 49018 gets no label here, since removing reads the same wherever the bar stands.
    if (id == 49019) _label(item, _flag(bar.get(), &oldapi::VuxOMathBar::get_BarTop) ? kBarBelow : kBarAbove);
}

// ---- border box ----------------------------------------------------------------------------

void ZOMathCommandHandle::processOMathBorderBoxPopupExec(uint32_t id, IZApplication* app) {
    zv_comptr<oldapi::VuxOMathBorderBox> box = _part(_function(app, 0).get(), &F::get_BorderBox);
    if (!box) return;
    // Relies on the family table to let through only 49020 to 49027, which are the eight rows.
    const BorderRow& row = kBorderRows[id - 49020];
    _inStep(app, row.step, [&] {
        // The flag getter takes an index, so _toggle does not fit, but the rule is the same: 0 or
        // unreadable becomes -1, anything else becomes 0.
        OMathFlag v = 0;
        if (FAILED(box->get_Flag(row.flag, v))) v = 0;
        return box->put_Flag(row.flag, v ? OMathFlag(0) : OMathFlag(-1));
    });
}

void ZOMathCommandHandle::processOMathBorderBoxPopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    zv_comptr<oldapi::VuxOMathBorderBox> box = _part(_function(app, 0).get(), &F::get_BorderBox);
    if (!box) return;
    const BorderRow& row = kBorderRows[id - 49020];
    OMathFlag v = 0;
    if (FAILED(box->get_Flag(row.flag, v))) v = 0;
    _show(item, true);
    // Reads the same flag that the command will turn over, so the label describes the coming
    // change.
    _label(item, v ? row.on : row.off);
}

// ---- delimiter -----------------------------------------------------------------------------

HRESULT ZOMathCommandHandle::_argCommand(IZApplication* app, oldapi::VuxOMathArgs* args, uint32_t id,
                                         const char* step, bool remove, bool after) {
    zv_comptr<oldapi::VuxOMath> arg = _argument(app, 0);
    // S_FALSE_ means that no step was opened, for want of an argument list or of an argument at
    // the caret.
    if (!args || !arg) return status::S_FALSE_;
    // With the caret in argument 2, inserting before uses 2 and inserting after uses 3. Removing
    // is called with after false by both users and so names the argument itself.
    const PumpValue position = PumpValue::ofInt(_argIndex(arg.get()) + (after ? 1 : 0));
    (void)id;
    _inStep(app, step, [&] { return remove ? args->Remove(position) : args->Add(position, nullptr); });
    // Tells that the step was run, not that the change succeeded; a failure is dealt with inside
    // _inStep.
    return status::S_OK_;
}

void ZOMathCommandHandle::processOMathDelimPopupExec(uint32_t id, IZApplication* app) {
    using D = oldapi::VuxOMathDelim;
    zv_comptr<D> delim = _part(_function(app, 0).get(), &F::get_Delim);
    if (!delim) return;
    switch (id) {
    // The flag says that the bracket is absent, so setting it removes the bracket and clearing it
    // brings the bracket back.
    case 49028:
        _inStep(app, "ZOMathCommandHandle.AddOrRemoveOpeningBracket",
                [&] { return _toggle(delim.get(), &D::get_NoLeftChar, &D::put_NoLeftChar); });
        break;
    case 49029:
        _inStep(app, "ZOMathCommandHandle.AddOrRemoveClosingBracket",
                [&] { return _toggle(delim.get(), &D::get_NoRightChar, &D::put_NoRightChar); });
        break;
    case 49030:
    case 49031:
    case 49032: {
        zv_comptr<oldapi::VuxOMathArgs> args;
        // A failed read leaves args null, which _argCommand answers by doing nothing.
        delim->get_Args(args.put());
        // One call serves three commands: 49030 adds before the current argument, 49031 adds after
        // it and 49032 removes it.
        _argCommand(app, args.get(), id,
                    id == 49032 ? "ZOMathCommandHandle.RemoveArg" : "ZOMathCommandHandle.AddArg", id == 49032,
                    id == 49031);
        break;
    }
    case 49033:
        _inStep(app, "ZOMathCommandHandle.RemoveEnclosingChars", [&] { return delim->Remove(); });
        break;
    case 49034:
        _inStep(app, "ZOMathCommandHandle.StretchBrackets",
                [&] { return _toggle(delim.get(), &D::get_Grow, &D::put_Grow); });
        break;
    default:
        _inStep(app, "ZOMathCommandHandle.MatchBracketsToArgHeight", [&] {
            int32_t shape = 0;
            if (FAILED(delim->get_Shape(shape))) shape = 0;
            // Switches between 0 and 1. Any other shape becomes 1, and an unreadable one counts as
            // 0 and so becomes 1 as well.
            return delim->put_Shape(shape == 1 ? 0 : 1);
        });
        break;
    }
}

void ZOMathCommandHandle::processOMathDelimPopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    using D = oldapi::VuxOMathDelim;
    // Kept in a variable because the argument count is read from the function, not from the
    // delimiter.
    zv_comptr<oldapi::VuxOMathFunction> f = _function(app, 0);
    zv_comptr<D> delim = _part(f.get(), &F::get_Delim);
    if (!delim) return;
    int32_t n = 0;
    if (FAILED(f->get_ArgCount(n))) n = 0;
    auto bracket = [&](HRESULT (D::*get)(char16_t&), const Label& add, const Label& remove) {
        // With two or more arguments the item for a single bracket is left untouched.
        if (n >= 2) return;
        char16_t c = 0;
        if (FAILED((delim.get()->*get)(c))) c = 0;
        _show(item, true);
        // A null character means that there is no bracket on that side, which also covers a failed
        // read.
        _label(item, c == 0 ? add : remove);
    };
    switch (id) {
    case 49028: bracket(&D::get_BegChar, kAddOpening, kRemoveOpening); break;
    case 49029: bracket(&D::get_EndChar, kAddClosing, kRemoveClosing); break;
    case 49030:
    case 49031: _show(item, true); break;
    case 49032:
        // The last remaining argument cannot be removed, so the item is shown from two arguments
        // on.
        if (n > 1) _show(item, true);
        break;
    case 49033:
        _show(item, true);
        // Separators exist only between arguments, so the longer text is used from two arguments
        // on.
        _label(item, n > 1 ? kRemoveEnclosingSeps : kRemoveEnclosing);
        break;
    case 49034:
        _show(item, true);
        item->setChecked(_flag(delim.get(), &D::get_Grow) != 0);
        break;
    default: {
        // 49035 is made visible in each case, but it is enabled and checked only while the
        // brackets grow. Without growth the enabled state is not set here.
        item->setVisible(true);
        if (!_flag(delim.get(), &D::get_Grow)) break;
        int32_t shape = 0;
        if (FAILED(delim->get_Shape(shape))) shape = 0;
        item->setEnabled(true);
        item->setChecked(shape == 1);
        break;
    }
    }
}

// ---- equation array ------------------------------------------------------------------------

void ZOMathCommandHandle::processOMathEqArrPopupExec(uint32_t id, IZApplication* app) {
    zv_comptr<oldapi::VuxOMathEqArrayValues> array = _part(_function(app, 0).get(), &F::get_EqArrayValues);
    if (!array) return;
    // Breaks up the whole array, so it needs neither the argument list nor the argument at the
    // caret.
    if (id == 49039) {
        _inStep(app, "ZOMathCommandHandle.BreakIntoSepEquation", [&] { return array->Remove(); });
        return;
    }
    zv_comptr<oldapi::VuxOMathArgs> args;
    array->get_Args(args.put());
    // 49036 adds before the current equation, 49037 adds after it and 49038 removes it, with the
    // position worked out as for delimiter arguments.
    _argCommand(app, args.get(), id,
                id == 49038 ? "ZOMathCommandHandle.RemoveEquation" : "ZOMathCommandHandle.AddEquation", id == 49038,
                id == 49037);
}

// ---- fraction ------------------------------------------------------------------------------

void ZOMathCommandHandle::processOMathFracPopupExec(uint32_t id, IZApplication* app) {
    zv_comptr<oldapi::VuxOMathFrac> frac = _part(_function(app, 0).get(), &F::get_Frac);
    if (!frac) return;
    // Needs an id from 49040 to 49044, as the family table ensures.
    const FracRow& row = kFracRows[id - 49040];
    _inStep(app, row.step, [&] { return frac->put_FracType(row.type); });
}

void ZOMathCommandHandle::processOMathFracPopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    zv_comptr<oldapi::VuxOMathFrac> frac = _part(_function(app, 0).get(), &F::get_Frac);
    if (!frac) return;
    int32_t type = 0;
    // An unreadable type is treated as 0, which shows 49040, 49041 and 49044.
    if (FAILED(frac->get_FracType(type))) type = 0;
    // The range check comes first because shifting by a negative or too large number is undefined.
    // For type 3 the mask 9 of 49040 gives 9 >> 3 & 1 = 1 and it is shown; the mask 5 of 49041
    // gives 0 and it is hidden.
    _show(item, type >= 0 && type < 8 && (kFracRows[id - 49040].shownFor >> type & 1));
}

// ---- limits --------------------------------------------------------------------------------

void ZOMathCommandHandle::processOMathLimitPopupExec(uint32_t id, IZApplication* app) {
    zv_comptr<oldapi::VuxOMathFunction> f = _function(app, 0);
    const int32_t type = _typeOr(f.get(), 0);
    if (type != omathfn::kLowerLimit && type != omathfn::kUpperLimit) return;
    const bool lower = type == omathfn::kLowerLimit;
    // Both getters give the same limit type, so the rest of the function needs the direction just
    // for the step names.
    zv_comptr<oldapi::VuxOMathLimit> limit = _part(f.get(), lower ? &F::get_LimLow : &F::get_LimUpp);
    if (!limit) return;
    if (id == 49045)
        _inStep(app, lower ? "ZOMathCommandHandle.RemoveLimLow" : "ZOMathCommandHandle.RemoveLimUpp",
                [&] { return limit->Remove(); });
    else
        _inStep(app, lower ? "ZOMathCommandHandle.ChangeToLimUpp" : "ZOMathCommandHandle.ChangeToLimLow",
                [&] { return limit->ToOtherLimit(nullptr); });
}

void ZOMathCommandHandle::processOMathLimitPopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    const int32_t type = _typeOr(_function(app, 0).get(), 0);
    if (type != omathfn::kLowerLimit && type != omathfn::kUpperLimit) return;
    _show(item, true);
    // Names the place the limit would move to, the opposite of the present type.
    if (id == 49046) _label(item, type == omathfn::kLowerLimit ? kLimitAbove : kLimitBelow);
}

// ---- group character -----------------------------------------------------------------------

void ZOMathCommandHandle::processOMathGroupPopupExec(uint32_t id, IZApplication* app) {
    using G = oldapi::VuxOMathGroupChar;
    zv_comptr<G> group = _part(_function(app, 0).get(), &F::get_GroupChar);
    if (!group) return;
    if (id == 49047) {
        _inStep(app, "ZOMathCommandHandle.RemoveGroupChar", [&] { return group->Remove(); });
        return;
    }
    _inStep(app, "ZOMathCommandHandle.ChangeGroupCharPos", [&] {
        char16_t c = 0;
        // Of all characters only the two curly brackets have a partner here. Any other one, or one
        // that cannot be read, is kept and just changes sides.
        if (SUCCEEDED(group->get_Char(c)) && (c == kBraceAbove || c == kBraceBelow)) {
            const HRESULT hr = group->put_Char(c == kBraceAbove ? kBraceBelow : kBraceAbove);
            // Leaves before the flags are touched; the failed result ends the step for the whole
            // change.
            if (FAILED(hr)) return hr;
        }
        // Each flag is turned over from its own value, so flags that differed still differ
        // afterwards: top on and align off become top off and align on. The second is tried only
        // when the first succeeded.
        HRESULT hr = _toggle(group.get(), &G::get_CharTop, &G::put_CharTop);
        if (SUCCEEDED(hr)) hr = _toggle(group.get(), &G::get_AlignTop, &G::put_AlignTop);
        return hr;
    });
}

void ZOMathCommandHandle::processOMathGroupPopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    using G = oldapi::VuxOMathGroupChar;
    zv_comptr<G> group = _part(_function(app, 0).get(), &F::get_GroupChar);
    if (!group) return;
    // Read before the ids are told apart because both labels depend on it.
    const bool above = _flag(group.get(), &G::get_CharTop) != 0;
    if (id == 49047) {
        _show(item, true);
        _label(item, above ? kRemoveCharAbove : kRemoveCharBelow);
        return;
    }
    char16_t c = 0;
    if (FAILED(group->get_Char(c))) c = 0;
    // The move is offered for the two curly brackets alone. The label is set in either case, on a
    // hidden item too.
    _show(item, c == kBraceAbove || c == kBraceBelow);
    _label(item, above ? kCharBelow : kCharAbove);
}

// ---- matrix --------------------------------------------------------------------------------

void ZOMathCommandHandle::processOMathMatrixPopupExec(uint32_t id, IZApplication* app) {
    using M = oldapi::VuxOMathMatValues;
    zv_comptr<M> matrix = _part(_function(app, 0).get(), &F::get_MatValues);
    if (!matrix) return;
    // Works on the matrix as a whole, so it is handled before a cell is looked for.
    if (id == 49055) {
        _inStep(app, "ZOMathCommandHandle.HideOrShowPlaceHolder",
                [&] { return _toggle(matrix.get(), &M::get_PlcHoldHidden, &M::put_PlcHoldHidden); });
        return;
    }
    zv_comptr<oldapi::VuxOMath> cell = _argument(app, 0);
    if (!cell) return;
    // 49051, 49052 and 49054 work on columns; 49049, 49050 and 49053 work on rows.
    const bool column = id == 49051 || id == 49052 || id == 49054;
    // A row and a column share this type, so one variable and one delete path serve both.
    zv_comptr<oldapi::VuxOMathMatRow> line;
    (column ? cell->get_Col(line.put()) : cell->get_Row(line.put()));
    if (!line) return;
    if (id == 49053 || id == 49054) {
        _inStep(app, column ? "ZOMathCommandHandle.DeleteColumn" : "ZOMathCommandHandle.DeleteRow",
                [&] { return line->Remove(); });
        return;
    }
    int32_t index = 0;
    // Positions count from 1, so a failed read or a 0 is taken as the first line.
    if (FAILED(line->get_Index(index)) || index == 0) index = 1;
    const PumpValue position = PumpValue::ofInt(index + ((id == 49050 || id == 49052) ? 1 : 0));
    zv_comptr<oldapi::VuxOMathMatRows> lines;
    (column ? matrix->get_Cols(lines.put()) : matrix->get_Rows(lines.put()));
    if (!lines) return;
    _inStep(app, column ? "ZOMathCommandHandle.AddColumn" : "ZOMathCommandHandle.AddRow",
            [&] { return lines->Add(position, nullptr); });
}

void ZOMathCommandHandle::processOMathMatrixPopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    using M = oldapi::VuxOMathMatValues;
    zv_comptr<M> matrix = _part(_function(app, 0).get(), &F::get_MatValues);
    if (!matrix) return;
    _show(item, true);
    // The flag says that placeholders are hidden, so a set flag offers to show them.
    if (id == 49055)
        _label(item, _flag(matrix.get(), &M::get_PlcHoldHidden) ? kShowPlaceholders : kHidePlaceholders);
}

// ---- n-ary ---------------------------------------------------------------------------------

void ZOMathCommandHandle::processOMathNaryPopupExec(uint32_t id, IZApplication* app) {
    using N = oldapi::VuxOMathNary;
    zv_comptr<N> nary = _part(_function(app, 0).get(), &F::get_Nary);
    if (!nary) return;
    struct Row {
        const char* step;
        HRESULT (N::*get)(OMathFlag&);
        HRESULT (N::*put)(OMathFlag);
    };
    // Indexed by id - 49056. The hide and the show command of a limit have equal rows, because
    // both turn the same flag over and the menu handler never offers the two together.
    static const Row kRows[] = {
        {"ZOMathCommandHandle.HideOrShowLowerLimit", &N::get_HideSub, &N::put_HideSub},
        {"ZOMathCommandHandle.HideOrShowLowerLimit", &N::get_HideSub, &N::put_HideSub},
        {"ZOMathCommandHandle.HideOrShowUpperLimit", &N::get_HideSup, &N::put_HideSup},
        {"ZOMathCommandHandle.HideOrShowUpperLimit", &N::get_HideSup, &N::put_HideSup},
        {"ZOMathCommandHandle.StretchNAryChar", &N::get_Grow, &N::put_Grow},
        {"ZOMathCommandHandle.ChangeNAryLimitPos", &N::get_SubSupLim, &N::put_SubSupLim},
    };
    // The family range ends at 49061, the last of the six rows.
    const Row& row = kRows[id - 49056];
    _inStep(app, row.step, [&] { return _toggle(nary.get(), row.get, row.put); });
}

void ZOMathCommandHandle::processOMathNaryPopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    using N = oldapi::VuxOMathNary;
    zv_comptr<N> nary = _part(_function(app, 0).get(), &F::get_Nary);
    if (!nary) return;
    auto limit = [&](HRESULT (N::*hidden)(OMathFlag&), HRESULT (N::*arg)(oldapi::VuxOMath**), bool hide) {
        // The show item appears exactly when the limit is hidden. The hide item also asks that the
        // limit hold no functions, so a filled limit is not offered for hiding, nor is one whose
        // content cannot be read.
        const bool isHidden = _flag(nary.get(), hidden) != 0;
        if (!hide) return isHidden;
        zv_comptr<oldapi::VuxOMath> a;
        (nary.get()->*arg)(a.put());
        return !isHidden && _functionCount(a.get()) == 0;
    };
    bool v = true;
    switch (id) {
    case 49056: v = limit(&N::get_HideSub, &N::get_Sub, true); break;
    case 49057: v = limit(&N::get_HideSub, &N::get_Sub, false); break;
    case 49058: v = limit(&N::get_HideSup, &N::get_Sup, true); break;
    case 49059: v = limit(&N::get_HideSup, &N::get_Sup, false); break;
    // Sets just the check mark. v keeps its starting value, so the item is shown in any n-ary.
    case 49060: item->setChecked(_flag(nary.get(), &N::get_Grow) != 0); break;
    default: {
        // The limit position can be changed in a display equation. A missing argument or an
        // unreadable type counts as display, so here doubt shows the item.
        zv_comptr<oldapi::VuxOMath> arg = _argument(app, 0);
        int32_t kind = omathtype::kDisplay;
        if (arg && FAILED(arg->get_Type(kind))) kind = omathtype::kDisplay;
        v = !arg || kind == omathtype::kDisplay;
        break;
    }
    }
    _show(item, v);
}

// ---- radical -------------------------------------------------------------------------------

void ZOMathCommandHandle::processOMathRadicalPopupExec(uint32_t id, IZApplication* app) {
    using R = oldapi::VuxOMathRad;
    zv_comptr<R> rad = _part(_function(app, 0).get(), &F::get_Rad);
    if (!rad) return;
    // 49062 and 49063 both reach the toggle below; the menu handler keeps them from being offered
    // at the same time.
    if (id == 49064)
        _inStep(app, "ZOMathCommandHandle.RemoveRadical", [&] { return rad->Remove(); });
    else
        _inStep(app, "ZOMathCommandHandle.HideOrShowDegree",
                [&] { return _toggle(rad.get(), &R::get_HideDeg, &R::put_HideDeg); });
}

void ZOMathCommandHandle::processOMathRadicalPopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    using R = oldapi::VuxOMathRad;
    zv_comptr<R> rad = _part(_function(app, 0).get(), &F::get_Rad);
    if (!rad) return;
    const bool hidden = _flag(rad.get(), &R::get_HideDeg) != 0;
    if (id == 49062) {
        // Returns without touching the item, since there is no visible degree to hide.
        if (hidden) return;
        zv_comptr<oldapi::VuxOMath> degree;
        rad->get_Deg(degree.put());
        // A degree that holds something is not offered for hiding. An unreadable degree counts as
        // -1 and also hides the item.
        _show(item, _functionCount(degree.get()) == 0);
    } else {
        // 49063, which shows the degree again, needs a hidden one; 49064 removes the radical and
        // is shown in any case.
        _show(item, id == 49064 || hidden);
    }
}

// ---- scripts -------------------------------------------------------------------------------

void ZOMathCommandHandle::processOMathScriptPopupExec(uint32_t id, IZApplication* app) {
    zv_comptr<oldapi::VuxOMathFunction> f = _function(app, 0);
    if (!f) return;
    const int32_t type = _typeOr(f.get(), omathfn::kText);
    // Needs an id from 49065 to 49069, one for each of the five step names.
    const char* step = kScriptSteps[id - 49065];
    if (id == 49068) {
        zv_comptr<oldapi::VuxOMathScrSubSup> s = _part(f.get(), &F::get_ScrSubSup);
        // Aligning works on a structure with both scripts after the base, so anything else leaves
        // before a step is opened.
        if (type != omathfn::kSubSup || !s) return;
        _inStep(app, step, [&] {
            return _toggle(s.get(), &oldapi::VuxOMathScrSubSup::get_AlignScripts,
                           &oldapi::VuxOMathScrSubSup::put_AlignScripts);
        });
        return;
    }
    if (id == 49069) {
        // Removing the scripts together is done for scripts in front of the base; for another
        // structure the part should be null and no step opens.
        zv_comptr<oldapi::VuxOMathScript> pre = _part(f.get(), &F::get_ScrPre);
        if (pre) _inStep(app, step, [&] { return pre->Remove(); });
        return;
    }
    // These open their step before the type is looked at: nothing to do rolls it back.
    _inStep(app, step, [&]() -> HRESULT {
        zv_comptr<oldapi::VuxOMathScrSubSup> both = _part(f.get(), &F::get_ScrSubSup);
        // With both scripts present 49065 and 49066 take one away and leave the other. The third
        // id still possible here is 49067, which moves the pair in front of the base.
        if (type == omathfn::kSubSup && both) {
            if (id == 49065) return both->RemoveSub(nullptr);
            if (id == 49066) return both->RemoveSup(nullptr);
            return both->ToScrPre(nullptr);
        }
        zv_comptr<oldapi::VuxOMathScript> one;
        // The three conditions exclude each other by id, so at most one part is fetched. A command
        // that does not suit the type leaves the pointer null.
        if (id == 49065 && type == omathfn::kSub) one = _part(f.get(), &F::get_ScrSub);
        if (id == 49066 && type == omathfn::kSup) one = _part(f.get(), &F::get_ScrSup);
        if (id == 49067 && type == omathfn::kPreSubSup) one = _part(f.get(), &F::get_ScrPre);
        if (!one) return status::kFail;
        // In front of the base 49067 goes the other way from the case above, back to scripts after
        // the base. The remaining two ids remove the single script.
        return id == 49067 ? one->ToScrSubSup(nullptr) : one->Remove();
    });
}

void ZOMathCommandHandle::processOMathScriptPopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    zv_comptr<oldapi::VuxOMathFunction> f = _function(app, 0);
    if (!f) return;
    // Each type shows just the commands that the handler above can carry out on it. Items not
    // named for a type are left as they came.
    switch (_typeOr(f.get(), omathfn::kText)) {
    case omathfn::kPreSubSup:
        if (id == 49067 || id == 49069) _show(item, true);
        if (id == 49067) _label(item, kScriptsAfter);
        break;
    case omathfn::kSub:
        if (id == 49065) _show(item, true);
        break;
    case omathfn::kSup:
        if (id == 49066) _show(item, true);
        break;
    case omathfn::kSubSup:
        // The family starts at 49065, so this means 49065 to 49067.
        if (id <= 49067) _show(item, true);
        if (id == 49067) _label(item, kScriptsBefore);
        if (id == 49068) {
            zv_comptr<oldapi::VuxOMathScrSubSup> s = _part(f.get(), &F::get_ScrSubSup);
            // Sets only the check mark for 49068; whether the item is visible is not decided in
            // this branch.
            if (_flag(s.get(), &oldapi::VuxOMathScrSubSup::get_AlignScripts)) item->setChecked(true);
        }
        break;
    default:
        break;
    }
}

// ---- horizontal alignment and options ----------------------------------------------------------

void ZOMathCommandHandle::processOMathHorAlignPopupExec(uint32_t id, IZApplication* app) {
    zv_comptr<oldapi::VuxOMaths> maths;
    getCurOMaths(app, 0, maths.put());
    _inStep(app, "ZOMathCommandHandle.SetHorAlign", [&]() -> HRESULT {
        int32_t count = 0;
        // The step is already open at this point, so an empty or missing list must give a failure
        // for it to be rolled back.
        if (!maths || FAILED(maths->get_Count(count)) || count <= 0) return status::kFail;
        HRESULT hr = status::kFail;
        // Items count from 1, so the last one is count itself.
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<oldapi::VuxOMath> math;
            hr = maths->Item(i, math.put());
            if (SUCCEEDED(hr)) hr = math ? math->put_Justification(_horJc(id)) : status::kFail;
            // The first failure ends the loop and becomes the result of the step, so the equations
            // are aligned together or not at all.
            if (FAILED(hr)) break;
        }
        return hr;
    });
}

void ZOMathCommandHandle::processOMathHorAlignPopupGet(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    zv_comptr<oldapi::VuxOMaths> maths;
    getCurOMaths(app, 0, maths.put());
    int32_t count = 0;
    // The state is read from the last selected equation, although the command sets every one of
    // them.
    zv_comptr<oldapi::VuxOMath> last;
    if (!maths || FAILED(maths->get_Count(count)) || count <= 0 || FAILED(maths->Item(count, last.put())) || !last)
        return;
    int32_t kind = omathtype::kDisplay, jc = 0;
    // Shown for display equations. An unreadable type passes as display.
    if (SUCCEEDED(last->get_Type(kind)) && kind != omathtype::kDisplay) return;
    _show(item, true);
    // An unreadable justification leaves the item unchecked.
    item->setChecked(SUCCEEDED(last->get_Justification(jc)) && jc == _horJc(id));
}

void ZOMathCommandHandle::processOMathOptionsPopupGet(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    // Enabled unless the case below proves otherwise, so no equation, several equations or an
    // unreadable type leave it on.
    bool v = true;
    zv_comptr<oldapi::VuxOMaths> maths;
    getCurOMaths(app, 0, maths.put());
    int32_t count = 0, kind = omathtype::kDisplay;
    zv_comptr<oldapi::VuxOMath> first;
    if (maths && SUCCEEDED(maths->get_Count(count)) && count == 1 && SUCCEEDED(maths->Item(1, first.put())) &&
        first && SUCCEEDED(first->get_Type(kind)) && kind != omathtype::kDisplay) {
        zv_comptr<oldapi::VuxOMathFunction> f = _function(app, 0);
        zv_comptr<oldapi::VuxOMath> arg = _argument(app, 0);
        int32_t index = -1;
        // For one equation that is not a display one, the options stay enabled just when the caret
        // is in an argument of a box.
        v = f && _typeOr(f.get(), omathfn::kText) == omathfn::kBox && arg && SUCCEEDED(arg->get_ArgIndex(index)) &&
            index >= 0;
    }
    item->setEnabled(v);
}

// ---- manual breaks and alignment points ---------------------------------------------------------

zv_comptr<oldapi::VuxOMathBox> ZOMathCommandHandle::_operatorBox(IZApplication* app, int32_t offset) {
    zv_comptr<oldapi::VuxOMathBox> box = _part(_function(app, offset).get(), &F::get_Box);
    // A plain box is not enough: it must carry the flag that makes it act as an operator.
    // Otherwise null is given, and callers use the result as a yes or no.
    if (!box || !_flag(box.get(), &oldapi::VuxOMathBox::get_OpEmu)) return {};
    return box;
}

ZOMathCommandHandle::BreakPredicates ZOMathCommandHandle::getInsertManualBreakOrAlignmentPred(IZApplication* app,
                                                                                              bool isBreak) {
    BreakPredicates p;
    // The characters around the caret: -1 is the one just before it and 0 the one just after it. A
    // position where nothing is read keeps 0.
    char16_t before2 = 0, before1 = 0, here0 = 0, after1 = 0;
    getCharAtCaret(app, -2, &before2);
    getCharAtCaret(app, -1, &before1);
    getCharAtCaret(app, 0, &here0);
    getCharAtCaret(app, 1, &after1);
    auto op = [this](char16_t c) { return isOperatorChar(c); };
    p.prevBox = bool(_operatorBox(app, -1));
    p.nextBox = bool(_operatorBox(app, 1));
    zv_comptr<oldapi::VuxOMathFunction> func = _function(app, 0);
    p.func = bool(func);
    zv_comptr<oldapi::VuxOMathBox> box = _part(func.get(), &F::get_Box);
    // True for any box around the caret; curOp below also asks that it act as an operator.
    p.curBox = bool(box);
    p.curOp = box && _flag(box.get(), &oldapi::VuxOMathBox::get_OpEmu);
    if (!isBreak) {
        // For an alignment point an operator on either side is enough, and both may be true at
        // once, as with the caret between two operators.
        p.before = op(before1);
        p.after = op(here0);
        return p;
    }
    // For a break the operator must stand alone. In "a+b" with the caret after the plus, the three
    // characters are a, + and b, so before is true. With "+-" around the caret both results are
    // false. Where no character stands two places back, an operator box there counts as a
    // neighbour too.
    p.before = !op(before2) && op(before1) && !op(here0) && !p.nextBox && (before2 != 0 || !_operatorBox(app, -2));
    // The mirror case, with the caret in front of the operator. It needs no operator before the
    // caret while the line above needs one, so for a break the two are never both true.
    p.after = !op(before1) && op(here0) && !op(after1) && !p.prevBox && (after1 != 0 || !_operatorBox(app, 2));
    return p;
}

bool ZOMathCommandHandle::processManualBreakGetOrExec(IZApplication* app, oldapi::VuxOMathBreaks* breaks,
                                                      int32_t position, bool get) {
    if (!breaks) return false;
    int32_t count = 0;
    // An unreadable count is treated as no breaks, so the command then goes on to add one.
    if (FAILED(breaks->get_Count(count))) count = 0;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxOMathBreak> b;
        int32_t start = -1;
        // Entries that cannot be read are passed over; the first break that starts exactly at the
        // position is the match.
        if (FAILED(breaks->Item(i, b.put())) || !b || FAILED(b->get_Start(start)) || start != position) continue;
        if (!get) _inStep(app, "ZHozOMathCmdHandle.DeleteBreak", [&] { return b->Remove(); });
        // Reports that a break was there when the call came in, also after it has been removed.
        // The return follows at once, so the loop does not go on over a changed list.
        return true;
    }
    // Reached when no break starts at the position, which makes the command a switch: a second use
    // at the same place removes the break again.
    if (!get) _inStep(app, "ZHozOMathCmdHandle.AddBreak", [&] { return breaks->Add(position, nullptr); });
    return false;
}

void ZOMathCommandHandle::processOMathhManualBreakAlignPopupGetOrExec(uint32_t id, IZApplication* app,
                                                                     ICommandItem* item, bool get) {
    const bool isBreak = id == 49006;
    zv_comptr<oldapi::VuxOMath> here = _argument(app, 0);
    int32_t kind = omathtype::kDisplay;
    // Inline equations take neither breaks nor alignment points. An equation whose type cannot be
    // read is let through.
    if (!here || (SUCCEEDED(here->get_Type(kind)) && kind == omathtype::kInline)) return;
    const BreakPredicates p = getInsertManualBreakOrAlignmentPred(app, isBreak);
    if (get) {
        // For a break, an operator character next to the caret does not count inside a structure
        // other than a box. Operator boxes next to or around the caret count in both modes.
        const bool v = ((!isBreak || !p.func || p.curBox) && (p.before || p.after)) || p.prevBox || p.nextBox || p.curOp;
        if (!item) return;
        _show(item, v);
        // A hidden item needs no label, so the search for the target is skipped.
        if (!v) return;
    }
    int32_t caret = 0;
    if (FAILED(getCaretPos(app, &caret, nullptr))) return;
    zv_comptr<oldapi::VuxOMathFunction> func = _function(app, 0);
    auto startOf = [&](int32_t offset) {
        zv_comptr<oldapi::VuxOMathFunction> f = _function(app, offset);
        // Stays -1 when there is no function at the offset, and the check for a negative target
        // below catches that.
        int32_t s = -1;
        if (f) f->get_Start(s);
        return s;
    };
    const bool curIsOpBox = p.curBox && p.curOp;
    // Tells whether the characters at the caret may decide the target. Outside a function they
    // may. Inside one, a break needs a box that is not an operator box, while an alignment point
    // is refused only in an operator box.
    const bool caretRule = !p.func || (isBreak ? (p.curBox && !curIsOpBox) : !curIsOpBox);
    int32_t target = -1;
    if (caretRule && (p.before || p.after)) {
        // The default is an operator after the caret, which starts at the caret itself: with the
        // caret at 7 the target is 7.
        target = caret;
        // For an operator before the caret the target is one less, so 6 for a caret at 7, unless
        // an operator box follows and gives its own start. With operators on both sides, an
        // alignment point goes to the one after the caret.
        if (isBreak ? p.before : (p.before && !p.after)) target = p.nextBox ? startOf(1) : caret - 1;
    } else if (p.curBox) {
        // Without a usable character the boxes are tried in a fixed order: the one around the
        // caret, then the next, then the previous.
        target = startOf(0);
    } else if (p.nextBox) {
        target = startOf(1);
    } else if (p.prevBox) {
        target = startOf(-1);
    } else {
        return;
    }
    if (target < 0) return;
    // The argument is looked up at the target, not at the caret, since the two can differ. A
    // target of 6 with the caret at 7 gives offset -1.
    zv_comptr<oldapi::VuxOMath> arg = _argument(app, target - caret);
    if (!arg) return;
    // Breaks belong to the equation that owns the place. Inside a function that owner is asked of
    // the function, otherwise of the argument found at the target.
    zv_comptr<oldapi::VuxOMath> owner;
    (func ? func->get_OwnerOMath(owner.put()) : arg->get_OwnerOMath(owner.put()));
    if (!owner) return;
    if (isBreak) {
        zv_comptr<oldapi::VuxOMathBreaks> breaks;
        owner->get_Breaks(breaks.put());
        // In get mode this only looks for a break, and the answer picks the label. In the other
        // mode it makes the change and the answer is not used.
        const bool found = processManualBreakGetOrExec(app, breaks.get(), target, get);
        if (get) _label(item, found ? kRemoveBreak : kInsertBreak);
        return;
    }
    int32_t point = -1, start = 0;
    // The point is stored relative to the owner's start: with start 10 and target 14 it is 4.
    // Without the test for point >= 0, a missing point of -1 would seem to match target 9.
    if (FAILED(arg->get_AlignPoint(point))) point = -1;
    owner->get_Start(start);
    // No point (-1) is at no position.
    const bool atTarget = point >= 0 && target == point + start;
    if (get) {
        _label(item, atTarget ? kRemoveAlign : kAlignHere);
        return;
    }
    // Works as a switch too: -1 clears the point when it is already at the target, otherwise the
    // target is stored as a distance from the start.
    _inStep(app, "ZOMathCommandHandle.AlignAtThisChar",
            [&] { return arg->put_AlignPoint(atTarget ? -1 : target - start); });
}

}  // namespace omath
