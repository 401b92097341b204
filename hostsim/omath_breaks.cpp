// The manual breaks of a display equation.
#include "omath_breaks.h"

#include <algorithm>

#include "host.h"
#include "omath_manager.h"
#include "text_story.h"

namespace hostsim {

// Lists, adds and removes the manual breaks of one equation. The equation stores them as ascending
// offsets from its own start, so they needn't be rewritten when it moves in the text. The
// collection and the single break both find the equation by id on each call, and a break
// identifies itself by its offset rather than its place in the list.
OMathBreakCollection::OMathBreakCollection(OMathManager* manager, int32_t mathId)
    : m_manager(manager), m_math(mathId) {
    m_manager->AddRef();
}

OMathBreakCollection::~OMathBreakCollection() { m_manager->Release(); }

HRESULT OMathBreakCollection::get_Count(int32_t& count) {
    const MathZone* z = m_manager->zone(m_math);
    count = z ? int32_t(z->breaks.size()) : 0;
    return z ? status::S_OK_ : status::kFail;
}

HRESULT OMathBreakCollection::Item(int32_t index, oldapi::VuxOMathBreak** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const MathZone* z = m_manager->zone(m_math);
    if (!z || index < 1 || index > z->breaks.size()) return status::kInvalidArg;
    *out = new OMathBreak(m_manager, m_math, z->breaks[index - 1]);
    return status::S_OK_;
}

// The output is optional: with a null pointer the break is still made.
HRESULT OMathBreakCollection::Add(int32_t position, oldapi::VuxOMathBreak** out) {
    if (out) *out = nullptr;
    MathZone* z = m_manager->zone(m_math);
    if (!z) return status::kFail;
    // The end is exclusive because a break needs a character to stand before. With start 10 and
    // end 15, positions 10 to 14 are accepted.
    if (position < z->start || position >= z->end()) return status::kInvalidArg;
    if (m_manager->host()->faults.shouldFail(QStringLiteral("OMath.AddBreak"))) return status::kFail;
    const int32_t offset = position - z->start;
    // A second break at the same offset isn't stored, yet the call succeeds. Inserting at the
    // lower bound keeps the order: offset 4 turns {2, 6} into {2, 4, 6}.
    if (!z->breaks.contains(offset)) {
        z->breaks.insert(std::lower_bound(z->breaks.begin(), z->breaks.end(), offset), offset);
        m_manager->changed();
    }
    if (out) *out = new OMathBreak(m_manager, m_math, offset);
    return status::S_OK_;
}

OMathBreak::OMathBreak(OMathManager* manager, int32_t mathId, int32_t offset)
    : m_manager(manager), m_math(mathId), m_offset(offset) {
    m_manager->AddRef();
}

OMathBreak::~OMathBreak() { m_manager->Release(); }

HRESULT OMathBreak::get_Start(int32_t& start) {
    const MathZone* z = m_manager->zone(m_math);
    start = z ? z->start + m_offset : 0;
    return z ? status::S_OK_ : status::kFail;
}

HRESULT OMathBreak::get_Length(int32_t& length) {
    length = 1;
    return m_manager->zone(m_math) ? status::S_OK_ : status::kFail;
}

HRESULT OMathBreak::Remove() {
    MathZone* z = m_manager->zone(m_math);
    // Also fails when the break has already been removed, be it through this object or another
    // with the same offset.
    if (!z || !z->breaks.contains(m_offset)) return status::kFail;
    if (m_manager->host()->faults.shouldFail(QStringLiteral("OMath.RemoveBreak"))) return status::kFail;
    z->breaks.removeAll(m_offset);
    m_manager->changed();
    return status::S_OK_;
}

}  // namespace hostsim
