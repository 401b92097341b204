// The record that arms the format painter. The host's filter manager owns it
// and makes it through the factory registered at bring-up.
#pragma once
#include "frame/share_info_base.h"

class FmtPainterShareInfo : public ZShareInfoBase<FmtPainterShareInfo> {
public:
    static constexpr uint32_t kType = 0x20000;
    static constexpr GUID kIid = GUID::parse("{5E69CB1C-00FB-4AAB-8FAC-CA9056CD3E0F}");

    FmtPainterShareInfo() = default;
    FmtPainterShareInfo(const FmtPainterShareInfo&) = default;
    FmtPainterShareInfo& operator=(const FmtPainterShareInfo&) = default;
    ~FmtPainterShareInfo() override;

    void clear() override;

    // Stores both; the arming command activates the record afterwards.
    HRESULT initialize(bool locked, uint32_t cmdId);
    void setLocked(bool locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }
    uint32_t cmdID() const { return m_cmdId; }

private:
    bool m_locked = false;
    uint32_t m_cmdId = 0;
};
