// The stand-in's equation structures in a frame's story.
#include "omath_structure_model.h"

#include <algorithm>

#include "host.h"
#include "omath_function.h"
#include "omath_manager.h"
#include "omath_text_stream.h"

namespace hostsim {
namespace omathmodel {

namespace {

using V = ValueKind;
// Keeps equation structures as records in a frame's story: a MathFunction lists the ids of its
// argument zones, and those zones cover stretches of the story's text. An edit finds the function
// by id, checks its input, inserts placeholders or cuts argument text, brings the id list into
// line and then tells the manager through changed(). Values sit beside the arguments as integers,
// reached by their index in the tables below. The records live in vectors that an edit can grow,
// shrink or move, so ids are carried across an edit and pointers are looked up again.
constexpr ValueDef kAccent[] = {{"char", V::Char}};
constexpr ValueDef kBar[] = {{"barTop", V::Flag}};
constexpr ValueDef kBox[] = {{"boxFlag1", V::Flag}, {"boxFlag2", V::Flag}, {"opEmu", V::Flag}, {"boxNumber", V::Number}};
// get_Flag and put_Flag take an index into this table, 0 to 7, straight from their caller, so the
// order of the entries matters outside this table too.
constexpr ValueDef kBorderBox[] = {{"hideTop", V::Flag},  {"hideBottom", V::Flag}, {"hideLeft", V::Flag},
                                   {"hideRight", V::Flag}, {"strikeH", V::Flag},    {"strikeV", V::Flag},
                                   {"strikeBLTR", V::Flag}, {"strikeTLBR", V::Flag}};
constexpr ValueDef kDelimiter[] = {{"begChar", V::Char}, {"sepChar", V::Char},    {"endChar", V::Char},
                                   {"grow", V::Flag},    {"shape", V::Number},    {"noLeftChar", V::Flag},
                                   {"noRightChar", V::Flag}};
constexpr ValueDef kEqArray[] = {{"arrayFlag1", V::Flag},    {"arrayFlag2", V::Flag},   {"valign", V::Number},
                                 {"arrayNumber4", V::Number}, {"arrayNumber5", V::Number}};
constexpr ValueDef kFraction[] = {{"fracType", V::Number}};
constexpr ValueDef kGroupChar[] = {{"char", V::Char}, {"charTop", V::Flag}, {"alignTop", V::Flag}};
// put_Value takes raw indices into this table and kEqArray, so moving an entry changes what its
// callers write. valign keeps its place here although valueSlot stores it elsewhere.
constexpr ValueDef kMatrix[] = {{"plcHide", V::Flag},      {"valign", V::Number},     {"matNumber3", V::Number},
                                {"matNumber4", V::Number}, {"matNumber5", V::Number}, {"matNumber6", V::Number},
                                {"matNumber7", V::Number}};
constexpr ValueDef kNary[] = {{"char", V::Char}, {"grow", V::Flag}, {"subSupLim", V::Flag}, {"hideSub", V::Flag},
                              {"hideSup", V::Flag}};
constexpr ValueDef kRadical[] = {{"hideDeg", V::Flag}};
constexpr ValueDef kSubSup[] = {{"alignScripts", V::Flag}};

// N is deduced from the array, so a table can gain an entry without a count to adjust.
template <size_t N>
const ValueDef* _defs(const ValueDef (&d)[N], int32_t* count) {
    *count = int32_t(N);
    return d;
}

// The number of arguments a structure starts with; 0 for a bad count.
int32_t _argCount(int32_t type, int32_t count1, int32_t count2) {
    // A count of 0 is raised to 1, so a delimiter asked for with no arguments still gets one.
    // Negative counts and counts over the limit give 0, which addStructure refuses.
    switch (type) {
    case omathfn::kDelimiter:
    case omathfn::kEqArray:
        return count1 >= 0 && count1 <= kMaxArgs ? std::max(count1, 1) : 0;
    case omathfn::kMatrix: {
        // The product is taken in 64 bits because counts such as 70000 by 70000 would overflow 32
        // bits before the limit is tested. 2 by 3 gives 6, and 0 by 3 gives 3.
        const int64_t rows = std::max(count1, 1), cols = std::max(count2, 1);
        return count1 >= 0 && count2 >= 0 && rows * cols <= kMaxCells ? int32_t(rows * cols) : 0;
    }
    case omathfn::kFraction:
    case omathfn::kLowerLimit:
    case omathfn::kUpperLimit:
    case omathfn::kRadical:
    case omathfn::kSub:
    case omathfn::kSup:
        return 2;
    case omathfn::kNary:
    case omathfn::kPreSubSup:
    case omathfn::kSubSup:
        return 3;
    default:
        return omathfn::isStructure(type) ? 1 : 0;
    }
}

// Falls back to default properties when the story reports none at pos, so callers need no test of
// their own.
CharProps _propsAt(const TextStory& story, int32_t pos) {
    const QVector<CharProps> props = story.propsIn(pos, 0);
    return props.isEmpty() ? CharProps() : props.first();
}

// Inserts text at pos inside the zone `inner`: that zone, the ones holding
// it, the structures whose arguments they are and the structure `function`
// hold the new text even where it lies at their border.
void _insertInside(TextStory& t, int32_t pos, const QString& text, const CharProps& props, int32_t inner,
                   int32_t function) {
    // Climbs from inner through its parents. A top-level zone has parent 0, which ends the climb,
    // and an inner of 0 leaves the chain empty.
    QVector<int32_t> chain;
    for (MathZone* z = findZone(t, inner); z; z = z->parent ? findZone(t, z->parent) : nullptr) chain << z->id;
    struct Kept {
        bool zone;
        int32_t id, start, length;
    };
    // The ranges are noted before the edit because replace leaves text put at a zone's border
    // outside that zone.
    QVector<Kept> kept;
    for (const MathZone& z : t.maths)
        if (chain.contains(z.id)) kept.append({true, z.id, z.start, z.length});
    // A structure takes the text when it is the named one or when one of its arguments is in the
    // chain. Neighbours in the same equation match neither and keep the range replace gives them.
    for (const MathFunction& f : t.functions) {
        bool holds = f.id == function;
        for (int32_t a : f.args) holds = holds || chain.contains(a);
        if (holds) kept.append({false, f.id, f.start, f.length});
    }
    t.replace(pos, 0, text, props);
    const int32_t n = int32_t(text.size());
    // The old start comes back and the length grows by n: a zone at 5 of length 3 that gets 2
    // characters at 5 ends at start 5, length 5. Records are found again by id because replace
    // works on the same story.
    for (const Kept& k : kept) {
        if (k.zone) {
            if (MathZone* z = findZone(t, k.id)) z->start = k.start, z->length = k.length + n;
        } else if (MathFunction* f = findFunction(t, k.id)) {
            f->start = k.start, f->length = k.length + n;
        }
    }
}

// Makes the zone of a single placeholder and uses up an id. The caller must still append the zone
// to maths and its id to the function's arguments.
MathZone _argZone(TextStory& t, int32_t start, int32_t parent) {
    MathZone z;
    z.id = t.nextMathId++;
    z.start = start;
    z.length = 1;
    z.parent = parent;
    return z;
}

// The op is the tail of the fault's name: "addFunction" asks for OMath.addFunction.
bool _faulted(OMathManager* manager, const char* op) {
    return manager->host()->faults.shouldFail(QStringLiteral("OMath.") + QLatin1String(op));
}

// Takes the text of the arguments away, last first.
void _cutArgs(TextStory& t, QVector<int32_t> ids) {
    // The order is by text position and not by argument index, since retype can make the two
    // differ. Cutting from the highest start down keeps the zones still waiting in place. Ids
    // without a zone count as -1, sort last and are skipped.
    std::sort(ids.begin(), ids.end(), [&](int32_t a, int32_t b) {
        const MathZone* za = findZone(t, a);
        const MathZone* zb = findZone(t, b);
        return (za ? za->start : -1) > (zb ? zb->start : -1);
    });
    for (int32_t id : ids)
        if (const MathZone* z = findZone(t, id)) {
            // Copied first, because replace edits the story that owns the zone.
            const int32_t s = z->start, l = z->length;
            t.replace(s, l, QString(), _propsAt(t, s));
        }
}

}  // namespace

// The table's address also serves as the identity of a value set: retype compares two of them to
// see whether the values may stay.
const ValueDef* valuesOf(int32_t type, int32_t* count) {
    *count = 0;
    switch (type) {
    case omathfn::kAccent: return _defs(kAccent, count);
    case omathfn::kBar: return _defs(kBar, count);
    case omathfn::kBox: return _defs(kBox, count);
    case omathfn::kBorderBox: return _defs(kBorderBox, count);
    case omathfn::kDelimiter: return _defs(kDelimiter, count);
    case omathfn::kEqArray: return _defs(kEqArray, count);
    case omathfn::kFraction: return _defs(kFraction, count);
    case omathfn::kGroupChar: return _defs(kGroupChar, count);
    case omathfn::kMatrix: return _defs(kMatrix, count);
    case omathfn::kNary: return _defs(kNary, count);
    case omathfn::kRadical: return _defs(kRadical, count);
    case omathfn::kSubSup: return _defs(kSubSup, count);
    default: return nullptr;
    }
}

// Callers can pass -1 on untested: valueSlot turns it into null, and readValue and writeValue turn
// that into kInvalidArg.
int32_t valueIndex(int32_t type, const QString& name) {
    int32_t n = 0;
    const ValueDef* defs = valuesOf(type, &n);
    for (int32_t i = 0; i < n; ++i)
        if (name == QLatin1String(defs[i].name)) return i;
    return -1;
}

// The pointer lasts until props is resized or the function's record moves, so use it before the
// next edit.
int32_t* valueSlot(MathFunction& f, int32_t index) {
    int32_t n = 0;
    const ValueDef* defs = valuesOf(f.type, &n);
    if (index < 0 || index >= n) return nullptr;
    // valign is kept in vertAlign, so its own place in props goes unused; for a matrix that is
    // props[1]. The other indices still match the table.
    if (qstrcmp(defs[index].name, "valign") == 0) return &f.vertAlign;
    if (f.props.size() != n) f.props.resize(n);
    return &f.props[index];
}

void initValues(MathFunction& f) {
    int32_t n = 0;
    valuesOf(f.type, &n);
    f.props = QVector<int32_t>(n, 0);
    // These rely on begChar, sepChar and endChar being the first three entries of kDelimiter. The
    // remaining values, and those of other types, start at 0.
    if (f.type == omathfn::kDelimiter) {
        f.props[0] = u'(';
        f.props[1] = u'|';
        f.props[2] = u')';
    }
}

// The result points into story.functions, so appending or removing a function can leave it
// dangling. Hold the id across such an edit.
MathFunction* findFunction(TextStory& story, int32_t id) {
    for (MathFunction& f : story.functions)
        if (f.id == id) return &f;
    return nullptr;
}

// Id 0 means no zone, as in the parent of a top-level equation, and gives null. The pointer has
// the same short life as findFunction's.
MathZone* findZone(TextStory& story, int32_t id) {
    for (MathZone& z : story.maths)
        if (z.id == id && id != 0) return &z;
    return nullptr;
}

HRESULT readValue(OMathManager* manager, int32_t functionId, int32_t index, const char* op, int32_t* out) {
    *out = 0;
    TextStory* t = manager->story();
    MathFunction* f = t ? findFunction(*t, functionId) : nullptr;
    // The function is tested first, so a structure that is gone gives kFail whatever the index is.
    if (!f || _faulted(manager, op)) return status::kFail;
    int32_t* slot = valueSlot(*f, index);
    if (!slot) return status::kInvalidArg;
    *out = *slot;
    return status::S_OK_;
}

HRESULT writeValue(OMathManager* manager, int32_t functionId, int32_t index, const char* op, int32_t value) {
    TextStory* t = manager->story();
    MathFunction* f = t ? findFunction(*t, functionId) : nullptr;
    if (!f || _faulted(manager, op)) return status::kFail;
    int32_t n = 0;
    const ValueDef* defs = valuesOf(f->type, &n);
    int32_t* slot = valueSlot(*f, index);
    // This also covers an index below 0 or past the table, so the defs[index] reads below stay in
    // range.
    if (!slot) return status::kInvalidArg;
    // A flag is stored as -1 or 0, so an input of 5 becomes -1.
    if (defs[index].kind == V::Flag) value = value ? -1 : 0;
    // Keeps the low 16 bits: 0x12345 is stored as 0x2345.
    if (defs[index].kind == V::Char) value = int32_t(uint16_t(value));
    if (slot == &f->vertAlign && (value < 0 || value > 2)) return status::kInvalidArg;
    // The compared value is already normalized, so writing 1 over a flag that holds -1 is no
    // change and sends no notice.
    if (*slot != value) {
        *slot = value;
        manager->changed();
    }
    return status::S_OK_;
}

HRESULT addStructure(OMathManager* manager, int32_t pos, int32_t type, int32_t count1, int32_t count2,
                     vux::ZPropertyBag* props, int32_t* functionId) {
    TextStory* t = manager->story();
    const int32_t n = _argCount(type, count1, count2);
    // pos must be on an existing character: in a story of length 10, 9 is accepted and 10 is
    // refused.
    if (!t || n == 0 || pos < 0 || pos >= t->length()) return status::kInvalidArg;
    if (_faulted(manager, "addFunction")) return status::kFail;
    // The innermost equation holding pos, else a new one around the structure.
    const MathZone* holder = nullptr;
    // The shortest zone over pos is the innermost. On equal lengths the later one in maths wins,
    // which picks an argument over the equation it fills, because arguments are appended after
    // their equation.
    for (const MathZone& z : t->maths)
        if (z.start >= 0 && z.start <= pos && pos < z.end() && (!holder || z.length <= holder->length)) holder = &z;
    // New text takes the properties of the character before it, or of the first one when pos is 0.
    // The bag comes second so that it can override them.
    CharProps chars = _propsAt(*t, pos > 0 ? pos - 1 : 0);
    if (props) OMathTextStream::applyBag(props, chars);
    // The id is taken now because holder points into maths, which the insertion and the appends
    // below can change.
    int32_t math = holder ? holder->id : 0;
    if (holder) {
        _insertInside(*t, pos, QString(n, kPlaceholder), chars, math, 0);
    } else {
        t->replace(pos, 0, QString(n, kPlaceholder), chars);
        MathZone z;
        z.id = math = t->nextMathId++;
        z.start = pos;
        z.length = n;
        t->maths.append(z);
    }
    MathFunction f;
    f.id = t->nextFunctionId++;
    f.start = pos;
    f.length = n;
    f.type = type;
    f.math = math;
    f.columns = type == omathfn::kMatrix ? std::max(count2, 1) : 0;
    initValues(f);
    // Arguments get one placeholder each, in text order. A 2 by 3 matrix at 10 has length 6,
    // arguments at 10 to 15 and columns 3, so argument i is in row i / 3, counted from 0.
    for (int32_t i = 0; i < n; ++i) {
        const MathZone arg = _argZone(*t, pos + i, math);
        t->maths.append(arg);
        f.args.append(arg.id);
    }
    t->functions.append(f);
    // Told after the function and its arguments are in the story, so a sink that looks finds a
    // complete structure.
    manager->changed();
    if (functionId) *functionId = f.id;
    return status::S_OK_;
}

HRESULT addArgument(OMathManager* manager, int32_t functionId, int32_t position) {
    TextStory* t = manager->story();
    MathFunction* f = t ? findFunction(*t, functionId) : nullptr;
    if (!f || f->args.isEmpty()) return status::kFail;
    const int32_t count = int32_t(f->args.size());
    if (position < 0 || position > count || count >= kMaxArgs) return status::kInvalidArg;
    // A position equal to count has no argument of its own, so the last one serves as anchor and
    // its end is used. With one-character arguments at 5 and 6, position 1 inserts at 6 and
    // position 2 at 7.
    const MathZone* at = findZone(*t, f->args[std::min(position, count - 1)]);
    if (!at) return status::kFail;
    const int32_t pos = position < count ? at->start : at->end();
    const int32_t math = f->math;
    // The equation and the structure are stretched over the placeholder, but not the argument
    // beside it, which leaves the character free for a zone of its own. Naming the function
    // matters at the structure's end, where it would otherwise stay outside.
    _insertInside(*t, pos, QString(1, kPlaceholder), _propsAt(*t, pos > 0 ? pos - 1 : 0), math, functionId);
    const MathZone arg = _argZone(*t, pos, math);
    t->maths.append(arg);
    // Looked up again because the story has been edited since f was taken.
    findFunction(*t, functionId)->args.insert(position, arg.id);
    manager->changed();
    return status::S_OK_;
}

HRESULT removeArgument(OMathManager* manager, int32_t functionId, int32_t position) {
    TextStory* t = manager->story();
    MathFunction* f = t ? findFunction(*t, functionId) : nullptr;
    if (!f) return status::kFail;
    // A structure keeps at least one argument here; removeStructure is the way to take the whole
    // of it away.
    if (position < 0 || position >= f->args.size() || f->args.size() < 2) return status::kInvalidArg;
    const int32_t id = f->args[position];
    f->args.remove(position);
    _cutArgs(*t, {id});
    manager->changed();
    return status::S_OK_;
}

HRESULT addMatrixLine(OMathManager* manager, int32_t functionId, bool column, int32_t position) {
    TextStory* t = manager->story();
    MathFunction* f = t ? findFunction(*t, functionId) : nullptr;
    if (!f || f->type != omathfn::kMatrix || f->columns <= 0) return status::kFail;
    const int32_t cols = f->columns, rows = int32_t(f->args.size()) / cols;
    const int32_t lines = column ? cols : rows, other = column ? rows : cols;
    // One past the last line is allowed, for appending. The bool adds 1 to the side that grows: a
    // 2 by 3 matrix is tested as 3 by 3 for a row and as 2 by 4 for a column.
    if (position < 1 || position > lines + 1 || int64_t(rows + !column) * (cols + column) > kMaxCells)
        return status::kInvalidArg;
    // The new cells, the last first so earlier positions hold.
    QVector<int32_t> args = f->args;
    const int32_t math = f->math;
    // A column takes one insertion in each row, while a row is a single insertion of cols cells,
    // hence the break at the end. Working upwards also keeps the indices into args right for the
    // rows still to come.
    for (int32_t k = other - 1; k >= 0; --k) {
        const int32_t r = column ? k : position - 1, c = column ? position - 1 : 0;
        const bool after = column ? c >= cols : r >= rows;
        // The anchor is the cell now at the target place. When appending it is the last cell of
        // row r for a column, or the last of the matrix for a row.
        const int32_t cell = after ? (column ? r * cols + cols - 1 : rows * cols - 1) : r * cols + c;
        const MathZone* at = findZone(*t, args[cell]);
        if (!at) return status::kFail;
        const int32_t pos = after ? at->end() : at->start;
        const int32_t cells = column ? 1 : cols;
        _insertInside(*t, pos, QString(cells, kPlaceholder), _propsAt(*t, pos > 0 ? pos - 1 : 0), math, functionId);
        QVector<int32_t> made;
        for (int32_t i = 0; i < cells; ++i) {
            const MathZone arg = _argZone(*t, pos + i, math);
            t->maths.append(arg);
            made << arg.id;
        }
        // args runs row by row at the old width. A new column 2 in [a, b, c, d] with two columns
        // goes in at index 3, then at 1, giving a x b and c y d.
        const int32_t index = column ? r * cols + c : r * cols;
        for (int32_t i = cells - 1; i >= 0; --i) args.insert(index, made[i]);
        if (!column) break;
    }
    f = findFunction(*t, functionId);
    // The list and the column count must change together, since the number of rows is worked out
    // from both.
    f->args = args;
    if (column) ++f->columns;
    manager->changed();
    return status::S_OK_;
}

HRESULT removeMatrixLine(OMathManager* manager, int32_t functionId, bool column, int32_t index) {
    TextStory* t = manager->story();
    MathFunction* f = t ? findFunction(*t, functionId) : nullptr;
    if (!f || f->type != omathfn::kMatrix || f->columns <= 0) return status::kFail;
    const int32_t cols = f->columns, rows = int32_t(f->args.size()) / cols;
    if (index < 1 || index > (column ? cols : rows) || (column ? cols : rows) < 2) return status::kInvalidArg;
    QVector<int32_t> gone, kept;
    for (int32_t i = 0; i < f->args.size(); ++i) {
        // index counts from 1 and i from 0. In a 2 by 3 matrix column 2 takes out 1 and 4, and row
        // 2 takes out 3, 4 and 5; the rest keep their order.
        const bool inLine = column ? i % cols == index - 1 : i / cols == index - 1;
        (inLine ? gone : kept) << f->args[i];
    }
    f->args = kept;
    if (column) --f->columns;
    _cutArgs(*t, gone);
    manager->changed();
    return status::S_OK_;
}

HRESULT removeStructure(OMathManager* manager, int32_t functionId, const QVector<int32_t>& keptArgs) {
    TextStory* t = manager->story();
    MathFunction* f = t ? findFunction(*t, functionId) : nullptr;
    if (!f) return status::kFail;
    // Gathered before the record is removed, because f points to it.
    QVector<int32_t> gone;
    for (int32_t i = 0; i < f->args.size(); ++i)
        if (!keptArgs.contains(i)) gone << f->args[i];
    // The step back makes the loop look at the record that has moved into the freed place.
    for (int32_t i = 0; i < t->functions.size(); ++i)
        if (t->functions[i].id == functionId) t->functions.remove(i--);
    _cutArgs(*t, gone);
    manager->changed();
    return status::S_OK_;
}

HRESULT dropArgument(OMathManager* manager, int32_t functionId, int32_t argIndex, int32_t newType) {
    TextStory* t = manager->story();
    MathFunction* f = t ? findFunction(*t, functionId) : nullptr;
    if (!f || argIndex < 0 || argIndex >= f->args.size()) return status::kFail;
    const int32_t id = f->args[argIndex];
    // [base, sub, sup] without index 1 becomes [base, sup], which is the layout the new type must
    // expect.
    f->args.remove(argIndex);
    f->type = newType;
    initValues(*f);
    _cutArgs(*t, {id});
    manager->changed();
    return status::S_OK_;
}

HRESULT retype(OMathManager* manager, int32_t functionId, int32_t newType, const QVector<int32_t>& order) {
    TextStory* t = manager->story();
    MathFunction* f = t ? findFunction(*t, functionId) : nullptr;
    if (!f || order.size() != f->args.size()) return status::kFail;
    QVector<int32_t> args;
    // order[i] names the old argument that moves to place i: {2, 0, 1} turns [sub, sup, base] into
    // [base, sub, sup]. The text itself stays where it is.
    for (int32_t i : order) args << f->args.value(i);
    f->args = args;
    int32_t a = 0, b = 0;
    // Equal addresses mean the same table, or no values on either side, and the values stay.
    // Otherwise an index would stand for a different value, so they start afresh.
    const bool sameValues = valuesOf(f->type, &a) == valuesOf(newType, &b);
    f->type = newType;
    if (!sameValues) initValues(*f);
    manager->changed();
    return status::S_OK_;
}

}  // namespace omathmodel
}  // namespace hostsim

namespace omath {

// The equation is chosen from position by addStructure; math plays no part. On failure out is null
// and range is left as it was.
HRESULT addFunction(IZOMathMgr* manager, IZOMath* math, int32_t position, int32_t type, int32_t count1,
                    int32_t count2, vux::ZPropertyBag* props, GCPRange* range, IZOMathFunction** out) {
    if (out) *out = nullptr;
    auto* m = dynamic_cast<hostsim::OMathManager*>(manager);
    if (!m || !out) return status::kInvalidArg;
    (void)math;
    int32_t id = 0;
    const HRESULT hr = hostsim::omathmodel::addStructure(m, position, type, count1, count2, props, &id);
    if (FAILED(hr)) return hr;
    auto* function = new hostsim::OMathFunctionObject(m, id);
    if (range) *range = function->getRange();
    *out = function;
    return status::S_OK_;
}

}  // namespace omath
