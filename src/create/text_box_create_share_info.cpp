/*
 * Fills and empties the record that arms text-box creation: init stores the command's values,
 * takes hold of the gallery item and marks the record active last, while clear puts the fields
 * back to their defaults and drops the item before the base class clears its own part.
 */
#include "create/text_box_create_share_info.h"

TextBoxCreateShareInfo::~TextBoxCreateShareInfo() = default;

void TextBoxCreateShareInfo::init(int locked, VuxTextOrientation orientation, uint32_t cmdId, int32_t grpId,
                                  int32_t itemId, bool activeByCompatibilityModeDoc, IZPopupShape* popupShape) {
    m_lock = locked;
    m_textOrientation = orientation;
    m_cmdId = cmdId;
    m_grpId = grpId;
    m_itemId = itemId;
    m_activeByCompatibilityModeDoc = activeByCompatibilityModeDoc;
    m_popupShape = zv_comptr<IZPopupShape>(popupShape);
    m_active = true;
}

void TextBoxCreateShareInfo::clear() {
    m_activeByCompatibilityModeDoc = false;
    m_grpId = 0;
    m_itemId = 0;
    m_textOrientation = textorientation::kHorizontal;
    m_lock = 0;
    m_cmdId = 0;
    m_popupShape.reset();
    m_active = false;
    DefaultFilterShareInfo::clear();
}
