#include "create/polygon_create_share_info.h"

PolygonCreateShareInfo::~PolygonCreateShareInfo() = default;

void PolygonCreateShareInfo::init(int locked, int32_t grpIdx, int32_t itemIdx, bool activeByCompatibilityModeDoc,
                                  IZPopupShape* popupShape) {
    m_bLock = locked != 0;
    m_grpIdx = grpIdx;
    m_itemIdx = itemIdx;
    m_activeByCompatibilityModeDoc = activeByCompatibilityModeDoc;
    m_popupShape = popupShape;
    m_active = true;
}

void PolygonCreateShareInfo::clear() {
    m_bLock = false;
    m_activeByCompatibilityModeDoc = false;
    m_grpIdx = -1;
    m_itemIdx = -1;
    m_popupShape = nullptr;
    m_active = false;
    DefaultFilterShareInfo::clear();
}
