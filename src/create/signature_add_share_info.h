// The record that arms the signature placement filter.
#pragma once
#include "create/gallery_share_info_base.h"

// Unlike the polygon record, it does not derive from the gallery base: init takes no group, item
// or source. The active mark that init sets is inherited.
class SignatureAddShareInfo : public ZShareInfoBase<SignatureAddShareInfo> {
public:
    static constexpr uint32_t kType = 0x40008;
    static constexpr GUID kIid = GUID::parse("{41E70DF4-FFD1-4614-9084-2F65D0DE88ED}");

    SignatureAddShareInfo() = default;
    SignatureAddShareInfo(const SignatureAddShareInfo&) = default;
    SignatureAddShareInfo& operator=(const SignatureAddShareInfo&) = default;
    ~SignatureAddShareInfo() override;

    void init(bool locked, uint32_t cmdId, bool activeByCompatibilityModeDoc);
    void clear() override;
    // Changes the flag alone; the command ID and the active mark stay as they are.
    void lock() { m_bLock = true; }
    void unLock() { m_bLock = false; }

    bool isLock() const { return m_bLock; }
    uint32_t getCmdId() const { return m_cmdId; }
    // The document mode as handed to init, not asked again later.
    bool isActiveByCompatibilityModeDoc() const { return m_activeByCompatibilityModeDoc; }

private:
    bool m_bLock = false;
    bool m_activeByCompatibilityModeDoc = false;
    uint32_t m_cmdId = 0;
};
