/*
 * Holds one callout choice: init stores it and sets the active flag last, and clear drops the flag
 * first and then most of the rest.
 */
#include "create/callout_create_share_info.h"

CalloutCreateShareInfo::~CalloutCreateShareInfo() = default;

void CalloutCreateShareInfo::init(int locked, ZOPLShapeType shapeType, int32_t grpIdx, int32_t itemIdx,
                                  bool activeByCompatibilityModeDoc, IZPopupShape* popupShape) {
    m_locked = locked;
    m_shapeType = shapeType;
    m_grpIdx = grpIdx;
    m_itemIdx = itemIdx;
    m_activeByCompatibilityModeDoc = activeByCompatibilityModeDoc;
    m_popupShape = popupShape;
    m_active = true;
}

void CalloutCreateShareInfo::clear() {
    m_active = false;
    m_locked = 0;
    m_popupShape = nullptr;
    m_activeByCompatibilityModeDoc = false;
    // Back to -1, the value before the first init.
    m_grpIdx = -1;
    DefaultFilterShareInfo::clear();
}
