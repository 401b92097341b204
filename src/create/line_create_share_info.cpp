#include "create/line_create_share_info.h"

LineCreateShareInfo::~LineCreateShareInfo() = default;

void LineCreateShareInfo::init(int locked, uint32_t cmdId, int32_t grpIdx, int32_t itemIdx,
                               bool activeByCompatibilityModeDoc, IZPopupShape* popupShape) {
    m_lock = locked;
    m_cmdId = cmdId;
    m_grpIdx = grpIdx;
    m_itemIdx = itemIdx;
    m_activeByCompatibilityModeDoc = activeByCompatibilityModeDoc;
    m_popupShape = popupShape;
    m_active = true;
}

void LineCreateShareInfo::clear() {
    m_activeByCompatibilityModeDoc = false;
    m_grpIdx = -1;
    m_itemIdx = -1;
    m_popupShape = nullptr;
    m_lock = 0;
    m_cmdId = kNoCommand;
    m_active = false;
    DefaultFilterShareInfo::clear();
}
