// The record that arms the common creation filter: auto shapes, gallery
// shapes and controls.
#pragma once
#include "create/gallery_share_info_base.h"
#include "host/creation_types.h"
#include "host/popup_shape.h"

class CommonCreateShareInfo : public ZShareInfoBase<CommonCreateShareInfo> {
public:
    static constexpr uint32_t kType = 0x40000;
    static constexpr GUID kIid = GUID::parse("{CA6DF83F-4225-4297-8F21-9B4E07D0616E}");
    static constexpr int32_t kNoGroup = -1;

    CommonCreateShareInfo() = default;
    CommonCreateShareInfo(const CommonCreateShareInfo&) = default;
    CommonCreateShareInfo& operator=(const CommonCreateShareInfo&) = default;
    CommonCreateShareInfo(CommonCreateShareInfo&&) = default;
    CommonCreateShareInfo& operator=(CommonCreateShareInfo&&) = default;
    ~CommonCreateShareInfo() override;

    // The gallery item is not referenced: it outlives the armed tool.
    void init(bool locked, uint32_t cmdId, int32_t shapeType, int32_t grpIdx, int32_t itemIdx,
              bool activeByCompatibilityModeDoc, IZPopupShape* popupShape);
    // Keeps isFC, the document mode and the item index.
    void clear() override;
    void lock() { m_bLocked = true; }
    void unLock() { m_bLocked = false; }

    bool bLocked() const { return m_bLocked; }
    bool isFC() const { return m_isFC; }
    bool isActiveByCompatibilityModeDoc() { return m_isActiveByCompatibilityModeDoc; }
    int32_t getShapeType() const { return m_shapeType; }
    int32_t getGrpIdx() const { return m_grpIdx; }
    int32_t getItemIdx() const { return m_itemIdx; }
    IZPopupShape* getPopupShape() const { return m_popupShape; }
    uint32_t getCmdId() const { return m_cmdId; }
    VuxFormControlType getFormCtrlType() const { return m_formCtrlType; }

private:
    // The form-control commands name their control; any other leaves the type.
    void _DeterminFC();

    bool m_bLocked = false;
    bool m_isFC = false;
    bool m_isActiveByCompatibilityModeDoc = false;
    int32_t m_shapeType = 0;
    int32_t m_grpIdx = kNoGroup;
    int32_t m_itemIdx = 0;
    IZPopupShape* m_popupShape = nullptr;
    uint32_t m_cmdId = 0;
    VuxFormControlType m_formCtrlType = -1;
};
