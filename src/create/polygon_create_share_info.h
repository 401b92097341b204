// The record that arms the freeform creation filter.
#pragma once
#include "create/share_info_base.h"
#include "host/popup_shape.h"

class PolygonCreateShareInfo : public ZShareInfoBase<PolygonCreateShareInfo> {
public:
    static constexpr uint32_t kType = 0x40006;
    static constexpr GUID kIid = GUID::parse("{EFFA4D5C-FCC9-4966-9E0C-A8CB716D5F03}");

    PolygonCreateShareInfo() = default;
    PolygonCreateShareInfo(const PolygonCreateShareInfo&) = default;
    PolygonCreateShareInfo& operator=(const PolygonCreateShareInfo&) = default;
    ~PolygonCreateShareInfo() override;

    // The gallery item is not referenced.
    void init(int locked, int32_t grpIdx, int32_t itemIdx, bool activeByCompatibilityModeDoc,
              IZPopupShape* popupShape);
    void clear() override;
    void lock() { m_bLock = true; }
    void unLock() { m_bLock = false; }

    bool isLock() const { return m_bLock; }
    int32_t getGrpIdx() const { return m_grpIdx; }
    int32_t getItemIdx() const { return m_itemIdx; }
    IZPopupShape* getPopupShape() const { return m_popupShape; }
    bool isActiveByCompatibilityModeDoc() const { return m_activeByCompatibilityModeDoc; }

private:
    bool m_bLock = false;
    bool m_activeByCompatibilityModeDoc = false;
    int32_t m_grpIdx = -1;
    int32_t m_itemIdx = -1;
    IZPopupShape* m_popupShape = nullptr;
};
