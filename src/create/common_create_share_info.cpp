#include "create/common_create_share_info.h"

namespace {

struct FormControlCommand {
    uint32_t cmdId;
    VuxFormControlType type;
};

constexpr FormControlCommand kFormControlCommands[] = {
    {41152, 5}, {41153, 4}, {41154, 0}, {41155, 1}, {41156, 7}, {41157, 6}, {41158, 2}, {41159, 8}, {41160, 9},
};

}  // namespace

CommonCreateShareInfo::~CommonCreateShareInfo() = default;

void CommonCreateShareInfo::init(bool locked, uint32_t cmdId, int32_t shapeType, int32_t grpIdx, int32_t itemIdx,
                                 bool activeByCompatibilityModeDoc, IZPopupShape* popupShape) {
    m_bLocked = locked;
    m_cmdId = cmdId;
    m_shapeType = shapeType;
    m_grpIdx = grpIdx;
    m_itemIdx = itemIdx;
    m_isActiveByCompatibilityModeDoc = activeByCompatibilityModeDoc;
    m_popupShape = popupShape;
    m_active = true;
    _DeterminFC();
}

void CommonCreateShareInfo::clear() {
    m_grpIdx = kNoGroup;
    m_shapeType = 0;
    m_bLocked = false;
    m_popupShape = nullptr;
    m_cmdId = 0;
    m_active = false;
    m_formCtrlType = -1;
    DefaultFilterShareInfo::clear();
}

void CommonCreateShareInfo::_DeterminFC() {
    m_isFC = false;
    for (const FormControlCommand& row : kFormControlCommands) {
        if (row.cmdId != m_cmdId) continue;
        m_isFC = true;
        m_formCtrlType = row.type;
        return;
    }
}
