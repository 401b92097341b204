// The record that arms the line and arrow creation filter.
#pragma once
#include "create/share_info_base.h"
#include "host/popup_shape.h"

class LineCreateShareInfo : public ZShareInfoBase<LineCreateShareInfo> {
public:
    static constexpr uint32_t kType = 0x40004;
    static constexpr GUID kIid = GUID::parse("{E9860CC5-C773-4C0A-AB60-28FCF9E5FAEA}");
    static constexpr uint32_t kNoCommand = 0xFFFFFFFF;

    LineCreateShareInfo() = default;
    LineCreateShareInfo(const LineCreateShareInfo&) = default;
    LineCreateShareInfo& operator=(const LineCreateShareInfo&) = default;
    ~LineCreateShareInfo() override;

    // The gallery item is not referenced.
    void init(int locked, uint32_t cmdId, int32_t grpIdx, int32_t itemIdx, bool activeByCompatibilityModeDoc,
              IZPopupShape* popupShape);
    void clear() override;
    void lock() { m_lock = 1; }
    void unLock() { m_lock = 0; }

    bool isLock() const { return m_lock != 0; }
    uint32_t getCmdID() const { return m_cmdId; }
    int32_t getGrpIdx() const { return m_grpIdx; }
    int32_t getItemIdx() const { return m_itemIdx; }
    IZPopupShape* getPopupShape() const { return m_popupShape; }
    bool isActiveByCompatibilityModeDoc() const { return m_activeByCompatibilityModeDoc; }

private:
    bool m_activeByCompatibilityModeDoc = false;
    int32_t m_grpIdx = -1;
    int32_t m_itemIdx = -1;
    IZPopupShape* m_popupShape = nullptr;
    int32_t m_lock = 0;
    uint32_t m_cmdId = kNoCommand;
};
