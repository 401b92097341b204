// The record that arms the curve creation filter.
#pragma once
#include "create/share_info_base.h"
#include "host/popup_shape.h"

class CurveCreateShareInfo : public ZShareInfoBase<CurveCreateShareInfo> {
public:
    static constexpr uint32_t kType = 0x40002;
    static constexpr GUID kIid = GUID::parse("{2B15C411-6778-474E-AAFF-816EAFFCB6EC}");

    CurveCreateShareInfo() = default;
    CurveCreateShareInfo(const CurveCreateShareInfo&) = default;
    CurveCreateShareInfo& operator=(const CurveCreateShareInfo&) = default;
    ~CurveCreateShareInfo() override;

    // The gallery item is not referenced.
    void init(int locked, int32_t grpIdx, int32_t itemIdx, bool activeByCompatibilityModeDoc,
              IZPopupShape* popupShape);
    void clear() override;
    void lock() { m_lock = 1; }
    void unLock() { m_lock = 0; }

    bool isLock() const { return m_lock != 0; }
    int32_t getGrpIdx() const { return m_grpIdx; }
    int32_t getItemIdx() const { return m_itemIdx; }
    IZPopupShape* getPopupShape() const { return m_popupShape; }
    bool isActiveByCompatibilityModeDoc() const { return m_activeByCompatibilityModeDoc; }

private:
    bool m_activeByCompatibilityModeDoc = false;
    int32_t m_grpIdx = -1;
    int32_t m_itemIdx = -1;
    int32_t m_lock = 0;
    IZPopupShape* m_popupShape = nullptr;
};
