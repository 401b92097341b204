/*
 * Arms and disarms the connector tool's record: init() copies the chosen command and gallery item
 * and marks the record active, clear() puts the fields back to their defaults.
 */
#include "create/connector_create_share_info.h"

ConnectorCreateShareInfo::~ConnectorCreateShareInfo() = default;

void ConnectorCreateShareInfo::init(bool locked, uint32_t cmdId, int32_t shapeType, int32_t grpIdx, int32_t itemIdx,
                                    bool activeByCompatibilityModeDoc, IZPopupShape* popupShape) {
    m_bLock = locked;
    m_cmdId = cmdId;
    m_shapeType = shapeType;
    m_grpIdx = grpIdx;
    m_itemIdx = itemIdx;
    m_activeByCompatibilityModeDoc = activeByCompatibilityModeDoc;
    // A bare pointer: the item must live as long as the record holds it.
    m_popupShape = popupShape;
    m_active = true;
}

void ConnectorCreateShareInfo::clear() {
    m_activeByCompatibilityModeDoc = false;
    m_bLock = false;
    m_shapeType = -1;
    m_grpIdx = -1;
    m_itemIdx = -1;
    m_cmdId = 0;
    m_popupShape = nullptr;
    m_active = false;
    DefaultFilterShareInfo::clear();
}
