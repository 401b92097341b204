// The record that arms the line and arrow creation filter: the gallery
// record's fields and the command that armed it.
#pragma once
#include "create/gallery_share_info_base.h"

class LineCreateShareInfo : public ZGalleryShareInfoBase<LineCreateShareInfo> {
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

    uint32_t getCmdID() const { return m_cmdId; }

private:
    uint32_t m_cmdId = kNoCommand;
};
