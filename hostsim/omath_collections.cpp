// The collections of the automation model's equation structures.
#include "omath_collections.h"

#include "host.h"
#include "omath_automation.h"
#include "omath_function.h"
#include "omath_manager.h"
#include "omath_structure_model.h"

namespace hostsim {

namespace m = omathmodel;

namespace {

// Presents the functions of an equation, their arguments and the rows and columns of a matrix as
// automation collections. The objects keep ids and look the data up on each call; edits are passed
// to the omathmodel functions, which work on the manager's text. Before an edit is passed on,
// variant positions are converted to 32-bit integers by the first helper, and the fault for the
// operation is consulted. A failed conversion leaves the helper's output untouched and becomes an
// invalid-argument status in the callers.
bool _position(const PumpValue& v, int32_t* out) {
    PumpValue n;
    if (FAILED(pumpChangeType(v, pumpvt::kI4, &n))) return false;
    *out = int32_t(n.integer);
    return true;
}

// Null when the manager has no text or the function is gone, so callers test the result before
// using it.
MathFunction* _function(OMathManager* manager, int32_t id) {
    TextStory* t = manager->story();
    return t ? m::findFunction(*t, id) : nullptr;
}

bool _fault(OMathManager* manager, const char* op) {
    return manager->host()->faults.shouldFail(QStringLiteral("OMath.") + QLatin1String(op));
}

}  // namespace

// ---- the structures of an equation ---------------------------------------------------------

OMathFunctionCollection::OMathFunctionCollection(OMathManager* manager, int32_t mathId)
    : m_manager(manager), m_math(mathId) {
    m_manager->AddRef();
}

OMathFunctionCollection::~OMathFunctionCollection() { m_manager->Release(); }

// Built afresh on each call, in the order of the text's function list, so numbering follows
// additions and removals. Functions belonging to another equation id, such as that of an argument,
// are left out.
QVector<int32_t> OMathFunctionCollection::_ids() const {
    QVector<int32_t> ids;
    if (TextStory* t = m_manager->story())
        for (const MathFunction& f : t->functions)
            if (f.math == m_math) ids << f.id;
    return ids;
}

// The equation itself isn't looked up: when no function carries its id, the count is 0 with a
// success status.
HRESULT OMathFunctionCollection::get_Count(int32_t& count) {
    count = int32_t(_ids().size());
    return status::S_OK_;
}

HRESULT OMathFunctionCollection::Item(int32_t index, oldapi::VuxOMathFunction** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const QVector<int32_t> ids = _ids();
    if (index < 1 || index > ids.size()) return status::kInvalidArg;
    *out = new OMathFunctionObject(m_manager, ids[index - 1]);
    return status::S_OK_;
}

HRESULT OMathFunctionCollection::Add(int32_t start, int32_t end, int32_t type, const PumpValue& count1,
                                     const PumpValue& count2, oldapi::VuxOMathFunction** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const MathZone* zone = m_manager->zone(m_math);
    int32_t c1 = 0, c2 = 0;
    // Only an empty range is accepted, as an insertion point. Unlike a break's position it may
    // equal the end of the equation, which allows appending there.
    if (!zone || start != end || start < zone->start || start > zone->end()) return status::kInvalidArg;
    // An empty variant means the count was left out and passes on as 0; any other must convert to
    // an integer.
    if ((count1.vt != pumpvt::kEmpty && !_position(count1, &c1)) || (count2.vt != pumpvt::kEmpty && !_position(count2, &c2)))
        return status::kInvalidArg;
    if (_fault(m_manager, "Functions.Add")) return status::kFail;
    int32_t id = 0;
    const HRESULT hr = m::addStructure(m_manager, start, type, c1, c2, nullptr, &id);
    // The output is still null here, so a failed insertion hands out no object.
    if (FAILED(hr)) return hr;
    *out = new OMathFunctionObject(m_manager, id);
    return status::S_OK_;
}

// ---- arguments -------------------------------------------------------------------------------

OMathArgCollection::OMathArgCollection(OMathManager* manager, int32_t functionId)
    : m_manager(manager), m_function(functionId) {
    m_manager->AddRef();
}

OMathArgCollection::~OMathArgCollection() { m_manager->Release(); }

HRESULT OMathArgCollection::get_Count(int32_t& count) {
    const MathFunction* f = _function(m_manager, m_function);
    count = f ? int32_t(f->args.size()) : 0;
    return f ? status::S_OK_ : status::kFail;
}

HRESULT OMathArgCollection::Item(int32_t index, oldapi::VuxOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const MathFunction* f = _function(m_manager, m_function);
    // A missing function gives an invalid argument here, whereas get_Count reports a general
    // failure.
    if (!f || index < 1 || index > f->args.size()) return status::kInvalidArg;
    *out = new OMathAutomation(m_manager, f->args[index - 1]);
    return status::S_OK_;
}

// Position counts from 0, while Item counts from 1: the argument at position 1 is Item(2). The
// output is set to null and stays so on success; the new argument is reached through Item.
HRESULT OMathArgCollection::Add(const PumpValue& position, oldapi::VuxOMath** out) {
    if (out) *out = nullptr;
    int32_t p = 0;
    // An unusable position is refused before the fault is consulted.
    if (!_position(position, &p)) return status::kInvalidArg;
    if (_fault(m_manager, "Add")) return status::kFail;
    return m::addArgument(m_manager, m_function, p);
}

HRESULT OMathArgCollection::Remove(const PumpValue& position) {
    int32_t p = 0;
    if (!_position(position, &p)) return status::kInvalidArg;
    if (_fault(m_manager, "Remove")) return status::kFail;
    return m::removeArgument(m_manager, m_function, p);
}

// ---- matrix rows and columns ---------------------------------------------------------------------

OMathMatrixLines::OMathMatrixLines(OMathManager* manager, int32_t functionId, bool columns)
    : m_manager(manager), m_function(functionId), m_columns(columns) {
    m_manager->AddRef();
}

OMathMatrixLines::~OMathMatrixLines() { m_manager->Release(); }

HRESULT OMathMatrixLines::get_Count(int32_t& count) {
    const MathFunction* f = _function(m_manager, m_function);
    // Rows are derived from the argument count: 6 arguments in 3 columns make 2 rows. A function
    // without columns counts 0 and succeeds, and the test keeps the division from meeting zero.
    count = f && f->columns > 0 ? (m_columns ? f->columns : int32_t(f->args.size()) / f->columns) : 0;
    return f ? status::S_OK_ : status::kFail;
}

// m_columns decides whether a row or a column is inserted. As with arguments, the output stays
// null on success.
HRESULT OMathMatrixLines::Add(const PumpValue& position, oldapi::VuxOMathMatRow** out) {
    if (out) *out = nullptr;
    int32_t p = 0;
    if (!_position(position, &p)) return status::kInvalidArg;
    if (_fault(m_manager, "Add")) return status::kFail;
    return m::addMatrixLine(m_manager, m_function, m_columns, p);
}

OMathMatrixLine::OMathMatrixLine(OMathManager* manager, int32_t functionId, bool column, int32_t index)
    : m_manager(manager), m_function(functionId), m_column(column), m_index(index) {
    m_manager->AddRef();
}

OMathMatrixLine::~OMathMatrixLine() { m_manager->Release(); }

// The index is the one given at construction; it isn't adjusted when other lines are added or
// removed. The status only tells whether the function still exists.
HRESULT OMathMatrixLine::get_Index(int32_t& index) {
    index = m_index;
    return _function(m_manager, m_function) ? status::S_OK_ : status::kFail;
}

HRESULT OMathMatrixLine::Remove() {
    if (_fault(m_manager, "Remove")) return status::kFail;
    // The line is found by its stored number, so the number must still be current when this is
    // called.
    return m::removeMatrixLine(m_manager, m_function, m_column, m_index);
}

}  // namespace hostsim
