// The record that arms the callout creation filter.
#pragma once
#include "create/gallery_share_info_base.h"
#include "host/creation_types.h"
#include "host/popup_shape.h"

class CalloutCreateShareInfo : public ZShareInfoBase<CalloutCreateShareInfo> {
public:
    static constexpr uint32_t kType = 0x40005;
    static constexpr GUID kIid = GUID::parse("{6CF0A4AB-79B9-4560-87FE-8BAD39312302}");

    CalloutCreateShareInfo() = default;
    CalloutCreateShareInfo(const CalloutCreateShareInfo&) = default;
    CalloutCreateShareInfo& operator=(const CalloutCreateShareInfo&) = default;
    ~CalloutCreateShareInfo() override;

    // The gallery item is not referenced.
    void init(int locked, ZOPLShapeType shapeType, int32_t grpIdx, int32_t itemIdx,
              bool activeByCompatibilityModeDoc, IZPopupShape* popupShape);
    // Keeps the item index and the callout kind.
    void clear() override;
    // Its own active flag alone, whatever the host base adds to it.
    bool isActive() override { return m_active; }
    void lock() { m_locked = 1; }
    void unLock() { m_locked = 0; }

    bool isActiveByCompatibilityModeDoc() const { return m_activeByCompatibilityModeDoc; }
    int32_t getGrpIdx() const { return m_grpIdx; }
    int32_t getItemIdx() const { return m_itemIdx; }
    IZPopupShape* getPopupShape() const { return m_popupShape; }
    bool isLock() const { return m_locked != 0; }
    ZOPLShapeType getShapeType() const { return m_shapeType; }

private:
    bool m_activeByCompatibilityModeDoc = false;
    int32_t m_grpIdx = -1;
    int32_t m_itemIdx = 0;
    IZPopupShape* m_popupShape = nullptr;
    int32_t m_locked = 0;
    ZOPLShapeType m_shapeType = 0;
};
