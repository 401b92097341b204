// Equations of a frame's text as automation objects.
#include "omath_automation.h"

#include "omath_manager.h"
#include "text_story.h"

namespace hostsim {

OMathAutomation::OMathAutomation(OMathManager* manager, int32_t id) : m_manager(manager), m_id(id) {
    m_manager->AddRef();
}

OMathAutomation::~OMathAutomation() { m_manager->Release(); }

HRESULT OMathAutomation::get_Type(int32_t& type) {
    const MathZone* m = m_manager->zone(m_id);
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

// ---- a collection ----------------------------------------------------------------------------

OMathCollection::OMathCollection(OMathManager* manager, const QVector<int32_t>& ids)
    : m_manager(manager), m_ids(ids) {
    m_manager->AddRef();
}

OMathCollection::~OMathCollection() { m_manager->Release(); }

HRESULT OMathCollection::get_Count(int32_t& count) {
    count = int32_t(m_ids.size());
    return status::S_OK_;
}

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

HRESULT OMathTextRange::range(int32_t start, int32_t length, oldapi::VuxOMathTextRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    const TextStory* t = m_manager->story();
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
        m->Release();
    }
    if (index < 1 || index > ids.size()) return status::S_FALSE_;
    *out = new OMathAutomation(m_manager, ids[index - 1]);
    return status::S_OK_;
}

}  // namespace hostsim
