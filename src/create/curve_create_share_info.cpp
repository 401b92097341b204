#include "create/curve_create_share_info.h"

CurveCreateShareInfo::~CurveCreateShareInfo() = default;

void CurveCreateShareInfo::init(int locked, int32_t grpIdx, int32_t itemIdx, bool activeByCompatibilityModeDoc,
                                IZPopupShape* popupShape) {
    m_lock = locked;
    m_grpIdx = grpIdx;
    m_itemIdx = itemIdx;
    m_activeByCompatibilityModeDoc = activeByCompatibilityModeDoc;
    m_popupShape = popupShape;
    m_active = true;
}

void CurveCreateShareInfo::clear() {
    m_activeByCompatibilityModeDoc = false;
    m_grpIdx = -1;
    m_itemIdx = -1;
    m_lock = 0;
    m_popupShape = nullptr;
    m_active = false;
    DefaultFilterShareInfo::clear();
}
