/*
 * Fills the signature record and marks it active in init, and undoes both in clear, which finishes
 * with the base class's own clear.
 */
#include "create/signature_add_share_info.h"

SignatureAddShareInfo::~SignatureAddShareInfo() = default;

void SignatureAddShareInfo::init(bool locked, uint32_t cmdId, bool activeByCompatibilityModeDoc) {
    m_bLock = locked;
    m_cmdId = cmdId;
    m_activeByCompatibilityModeDoc = activeByCompatibilityModeDoc;
    m_active = true;
}

void SignatureAddShareInfo::clear() {
    m_bLock = false;
    m_activeByCompatibilityModeDoc = false;
    m_cmdId = 0;
    m_active = false;
    DefaultFilterShareInfo::clear();
}
