// Equations of a frame's text as automation objects.
#include "omath_automation.h"

#include "host.h"
#include "omath_breaks.h"
#include "omath_collections.h"
#include "omath_manager.h"
#include "omath_structure_model.h"
#include "text_story.h"

namespace hostsim {

// Exposes a frame's equations, lists of them and stretches of its text as reference-counted
// automation objects. An object holds its manager and an equation id or text positions, not a
// pointer to the equation. Each call that reads or writes an equation finds it again through the
// manager, so an object that outlives its equation reports failure instead of using a stale
// pointer. Writers change the found zone in place and then tell the manager. Every object takes a
// manager reference in its constructor and gives it back in its destructor.
OMathAutomation::OMathAutomation(OMathManager* manager, int32_t id) : m_manager(manager), m_id(id) {
    m_manager->AddRef();
}

OMathAutomation::~OMathAutomation() { m_manager->Release(); }

HRESULT OMathAutomation::get_Type(int32_t& type) {
    const MathZone* m = m_manager->zone(m_id);
    // The condition groups as (m && m->display), so a missing equation reads as inline along with
    // the failure status.
    type = m && m->display ? omathtype::kDisplay : omathtype::kInline;
    return m ? status::S_OK_ : status::kFail;
}

HRESULT OMathAutomation::get_Justification(int32_t& jc) {
    const MathZone* m = m_manager->zone(m_id);
    jc = m ? m->justification : 0;
    return m ? status::S_OK_ : status::kFail;
}

HRESULT OMathAutomation::put_Justification(int32_t jc) {
    MathZone* m = m_manager->zone(m_id);
    if (!m) return status::kFail;
    // Writing the value already held succeeds without reporting a change to the manager.
    if (m->justification != jc) {
        m->justification = jc;
        m_manager->changed();
    }
    return status::S_OK_;
}

HRESULT OMathAutomation::get_Start(int32_t& start) {
    const MathZone* m = m_manager->zone(m_id);
    start = m ? m->start : 0;
    return m ? status::S_OK_ : status::kFail;
}

HRESULT OMathAutomation::get_Length(int32_t& length) {
    const MathZone* m = m_manager->zone(m_id);
    length = m ? m->length : 0;
    return m ? status::S_OK_ : status::kFail;
}

// An equation without functions still gets a collection, because only the existence of the zone is
// tested here; the collection gathers its functions when asked.
HRESULT OMathAutomation::get_Functions(oldapi::VuxOMathFunctions** out) {
    if (!out) return status::kPointer;
    *out = m_manager->zone(m_id) ? new OMathFunctionCollection(m_manager, m_id) : nullptr;
    return *out ? status::S_OK_ : status::kFail;
}

HRESULT OMathAutomation::get_ArgIndex(int32_t& index) {
    // Stays -1 with a success status when no function lists this equation as an argument, as for a
    // top-level one. Otherwise it is the 0-based place: with args {7, 9}, id 9 gives 1.
    index = -1;
    TextStory* t = m_manager->story();
    if (!t || !m_manager->zone(m_id)) return status::kFail;
    for (const MathFunction& f : t->functions)
        if (f.args.contains(m_id)) index = int32_t(f.args.indexOf(m_id));
    return status::S_OK_;
}

HRESULT OMathAutomation::get_ArgSize(int32_t& size) {
    const MathZone* m = m_manager->zone(m_id);
    size = m ? m->argSize : 0;
    return m ? status::S_OK_ : status::kFail;
}

HRESULT OMathAutomation::put_ArgSize(int32_t size) {
    MathZone* m = m_manager->zone(m_id);
    // A missing equation is refused before the fault is consulted, and the fault comes before the
    // range check, so an armed fault hides an invalid size.
    if (!m || m_manager->host()->faults.shouldFail(QStringLiteral("OMath.put_ArgSize"))) return status::kFail;
    if (size < -2 || size > 2) return status::kInvalidArg;
    if (m->argSize != size) {
        m->argSize = size;
        m_manager->changed();
    }
    return status::S_OK_;
}

HRESULT OMathAutomation::get_AlignPoint(int32_t& point) {
    const MathZone* m = m_manager->zone(m_id);
    point = m ? m->alignPoint : -1;
    return m ? status::S_OK_ : status::kFail;
}

HRESULT OMathAutomation::put_AlignPoint(int32_t point) {
    MathZone* m = m_manager->zone(m_id);
    if (!m || m_manager->host()->faults.shouldFail(QStringLiteral("OMath.put_AlignPoint"))) return status::kFail;
    // -1 is accepted because it clears the alignment point; anything lower is refused.
    if (point < -1) return status::kInvalidArg;
    if (m->alignPoint != point) {
        m->alignPoint = point;
        m_manager->changed();
    }
    return status::S_OK_;
}

// Climbs the parent ids until one is 0. If equation 5 has parent 3 and 3 has parent 0, the result
// wraps 3; a top-level equation yields a new object for itself. A parent that can't be found ends
// the climb with null and fails the call.
HRESULT OMathAutomation::get_OwnerOMath(oldapi::VuxOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const MathZone* m = m_manager->zone(m_id);
    while (m && m->parent) m = m_manager->zone(m->parent);
    if (!m) return status::kFail;
    *out = new OMathAutomation(m_manager, m->id);
    return status::S_OK_;
}

HRESULT OMathAutomation::get_Breaks(oldapi::VuxOMathBreaks** out) {
    if (!out) return status::kPointer;
    *out = m_manager->zone(m_id) ? new OMathBreakCollection(m_manager, m_id) : nullptr;
    return *out ? status::S_OK_ : status::kFail;
}

// Finds the matrix that has this equation among its arguments and wraps the row or column it lies
// in. The arguments are stored row by row, so with 3 columns the argument at index 5 is in row 5 /
// 3 + 1 = 2 and column 5 % 3 + 1 = 3.
HRESULT OMathAutomation::_line(bool column, oldapi::VuxOMathMatRow** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    TextStory* t = m_manager->story();
    if (!t) return status::kFail;
    for (const MathFunction& f : t->functions) {
        const int32_t i = int32_t(f.args.indexOf(m_id));
        // The columns test also guards the division and remainder below against zero.
        if (f.type != omathfn::kMatrix || i < 0 || f.columns <= 0) continue;
        *out = new OMathMatrixLine(m_manager, f.id, column, (column ? i % f.columns : i / f.columns) + 1);
        return status::S_OK_;
    }
    // Being outside a matrix is not an error: the output is null and the status is a success code.
    return status::S_FALSE_;
}

HRESULT OMathAutomation::get_Row(oldapi::VuxOMathMatRow** out) { return _line(false, out); }
HRESULT OMathAutomation::get_Col(oldapi::VuxOMathMatRow** out) { return _line(true, out); }

// ---- a collection ----------------------------------------------------------------------------

OMathCollection::OMathCollection(OMathManager* manager, const QVector<int32_t>& ids)
    : m_manager(manager), m_ids(ids) {
    m_manager->AddRef();
}

OMathCollection::~OMathCollection() { m_manager->Release(); }

// Counts the ids copied at construction, so equations made or removed later don't alter it.
HRESULT OMathCollection::get_Count(int32_t& count) {
    count = int32_t(m_ids.size());
    return status::S_OK_;
}

// Doesn't check that the equation still exists; if it is gone, the returned object reports that
// when it is used.
HRESULT OMathCollection::Item(int32_t index, oldapi::VuxOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (index < 1 || index > m_ids.size()) return status::kInvalidArg;
    *out = new OMathAutomation(m_manager, m_ids[index - 1]);
    return status::S_OK_;
}

// ---- a text range ----------------------------------------------------------------------------

OMathTextRange::OMathTextRange(OMathManager* manager, int32_t start, int32_t length)
    : m_manager(manager), m_start(start), m_length(length) {
    m_manager->AddRef();
}

OMathTextRange::~OMathTextRange() { m_manager->Release(); }

// Positions count from the start of the whole text, not from this range. In a text of length 10,
// start 3 with length 8 gives from = 2 and ends at 10, which is accepted; length 9 is refused. An
// empty range at the very end (start 11) is allowed.
HRESULT OMathTextRange::range(int32_t start, int32_t length, oldapi::VuxOMathTextRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const TextStory* t = m_manager->story();
    // Computed in 64 bits so that neither the subtraction nor the sum below can overflow for
    // extreme arguments.
    const int64_t from = int64_t(start) - 1;
    if (!t || from < 0 || length < 0 || from + length > t->length()) return status::kInvalidArg;
    *out = new OMathTextRange(m_manager, int32_t(from), length);
    return status::S_OK_;
}

HRESULT OMathTextRange::omathAt(int32_t index, oldapi::VuxOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    QVector<IZOMath*> maths;
    m_manager->mathsIn(m_start, m_length, &maths);
    QVector<int32_t> ids;
    for (IZOMath* m : maths) {
        ids.append(OMathManager::idOf(m));
        // The handles from mathsIn are released here, so the id has to be read first.
        m->Release();
    }
    // An index without an equation gives null and a success code, unlike OMathCollection::Item,
    // which reports an invalid argument.
    if (index < 1 || index > ids.size()) return status::S_FALSE_;
    *out = new OMathAutomation(m_manager, ids[index - 1]);
    return status::S_OK_;
}

}  // namespace hostsim
