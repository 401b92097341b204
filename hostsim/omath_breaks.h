#pragma once
#include "../src/host/omath_functions.h"
#include "ref_counted.h"

namespace hostsim {

class OMathManager;

// The manual breaks of an equation (MathZone::breaks), by position in the
// text: a break's range is the character it stands before. Add takes a
// position inside the equation (0x80070057 otherwise, fault OMath.AddBreak).
class OMathBreakCollection final : public RefCounted<oldapi::VuxOMathBreaks> {
public:
    OMathBreakCollection(OMathManager* manager, int32_t mathId);
    HRESULT get_Count(int32_t& count) override;
    HRESULT Item(int32_t index, oldapi::VuxOMathBreak** out) override;
    HRESULT Add(int32_t position, oldapi::VuxOMathBreak** out) override;

private:
    ~OMathBreakCollection() override;
    OMathManager* m_manager;
    int32_t m_math;
};

// One break by its offset in its equation (fault OMath.RemoveBreak).
class OMathBreak final : public RefCounted<oldapi::VuxOMathBreak> {
public:
    OMathBreak(OMathManager* manager, int32_t mathId, int32_t offset);
    HRESULT get_Start(int32_t& start) override;
    HRESULT get_Length(int32_t& length) override;
    HRESULT Remove() override;

private:
    ~OMathBreak() override;
    OMathManager* m_manager;
    int32_t m_math, m_offset;
};

}  // namespace hostsim
