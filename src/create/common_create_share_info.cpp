/*
 * Fills and empties the record that arms the creation tool for shapes and controls. init() stores
 * the chosen command and gallery item, marks the record active and derives the form-control type
 * from the command; clear() disarms it and then lets the base class clear its own part.
 */
#include "create/common_create_share_info.h"

#include "host/command_ids.h"

namespace {

// The form-control type of each form-control command, from the first on.
constexpr VuxFormControlType kFormControlTypes[] = {5, 4, 0, 1, 7, 6, 2, 8, 9};
static_assert(sizeof(kFormControlTypes) / sizeof(kFormControlTypes[0]) ==
                  cmdid::kLastFormControl - cmdid::kFirstFormControl + 1,
              "one type per form-control command");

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
    // Reads m_cmdId, so it must follow that assignment.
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
    m_isFC = m_cmdId >= cmdid::kFirstFormControl && m_cmdId <= cmdid::kLastFormControl;
    // The offset from the first form-control command indexes the table: offset 3 gives type 1.
    if (m_isFC) m_formCtrlType = kFormControlTypes[m_cmdId - cmdid::kFirstFormControl];
}
