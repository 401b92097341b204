#pragma once
#include <QVector>

#include "../src/host/omath_functions.h"
#include "ref_counted.h"

namespace hostsim {

class OMathManager;

// An equation of a frame in the automation model, by id: its kind (0
// display, 1 inline), justification and stretch; holds its manager.
// 0x80004005 once the equation is gone.
class OMathAutomation final : public RefCounted<oldapi::VuxOMath> {
public:
    OMathAutomation(OMathManager* manager, int32_t id);
    HRESULT get_Type(int32_t& type) override;
    HRESULT get_Justification(int32_t& jc) override;
    HRESULT put_Justification(int32_t jc) override;
    HRESULT get_Start(int32_t& start) override;
    HRESULT get_Length(int32_t& length) override;
    // As an argument (omath_structure_model.h): its structures, its index
    // among its structure's arguments, its size (-2 to 2, fault
    // OMath.put_ArgSize), its alignment point (-1 none, fault
    // OMath.put_AlignPoint), its top-level equation, its breaks and, in a
    // matrix, its row and column.
    HRESULT get_Functions(oldapi::VuxOMathFunctions** out) override;
    HRESULT get_ArgIndex(int32_t& index) override;
    HRESULT get_ArgSize(int32_t& size) override;
    HRESULT put_ArgSize(int32_t size) override;
    HRESULT get_AlignPoint(int32_t& point) override;
    HRESULT put_AlignPoint(int32_t point) override;
    HRESULT get_OwnerOMath(oldapi::VuxOMath** out) override;
    HRESULT get_Breaks(oldapi::VuxOMathBreaks** out) override;
    HRESULT get_Row(oldapi::VuxOMathMatRow** out) override;
    HRESULT get_Col(oldapi::VuxOMathMatRow** out) override;
    int32_t id() const { return m_id; }

private:
    ~OMathAutomation() override;
    HRESULT _line(bool column, oldapi::VuxOMathMatRow** out);
    OMathManager* m_manager;
    int32_t m_id;
};

// Equations by id, 1-based.
class OMathCollection final : public RefCounted<oldapi::VuxOMaths> {
public:
    OMathCollection(OMathManager* manager, const QVector<int32_t>& ids);
    HRESULT get_Count(int32_t& count) override;
    HRESULT Item(int32_t index, oldapi::VuxOMath** out) override;

private:
    ~OMathCollection() override;
    OMathManager* m_manager;
    QVector<int32_t> m_ids;
};

// A stretch of a frame's text for the equation commands: range() counts its
// start from 1 (within the text; 0x80070057 outside it); omathAt(1) is the
// top-level equation holding the stretch's start (start <= p < end), else
// for a longer stretch the first one meeting it; null (status 1) for none.
class OMathTextRange final : public RefCounted<oldapi::VuxOMathTextRange> {
public:
    OMathTextRange(OMathManager* manager, int32_t start, int32_t length);
    HRESULT range(int32_t start, int32_t length, oldapi::VuxOMathTextRange** out) override;
    HRESULT omathAt(int32_t index, oldapi::VuxOMath** out) override;

private:
    ~OMathTextRange() override;
    OMathManager* m_manager;
    int32_t m_start, m_length;
};

}  // namespace hostsim
