/*
 * Keeps the arming command beside the gallery fields and resets both together.
 */
#include "create/line_create_share_info.h"

LineCreateShareInfo::~LineCreateShareInfo() = default;

void LineCreateShareInfo::init(int locked, uint32_t cmdId, int32_t grpIdx, int32_t itemIdx,
                               bool activeByCompatibilityModeDoc, IZPopupShape* popupShape) {
    m_cmdId = cmdId;
    // The base marks the record active, so the command is already set by then.
    ZGalleryShareInfoBase::init(locked, grpIdx, itemIdx, activeByCompatibilityModeDoc, popupShape);
}

void LineCreateShareInfo::clear() {
    m_cmdId = kNoCommand;
    ZGalleryShareInfoBase::clear();
}
