// The record that arms the scribble creation filter.
#pragma once
#include "create/share_info_base.h"
#include "host/popup_shape.h"

class FreeCurveCreateShareInfo : public ZShareInfoBase<FreeCurveCreateShareInfo> {
public:
    static constexpr uint32_t kType = 0x40003;
    static constexpr GUID kIid = GUID::parse("{A6A7A1E6-72BF-4F95-8823-C9545E5FE773}");

    FreeCurveCreateShareInfo() = default;
    FreeCurveCreateShareInfo(const FreeCurveCreateShareInfo&) = default;
    FreeCurveCreateShareInfo& operator=(const FreeCurveCreateShareInfo&) = default;
    ~FreeCurveCreateShareInfo() override;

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
    int32_t m_lock = 0;
    int32_t m_grpIdx = -1;
    int32_t m_itemIdx = -1;
    IZPopupShape* m_popupShape = nullptr;
};
