// The record that arms the curve creation filter.
#pragma once
#include "create/gallery_share_info_base.h"

// Declaring the copy operations leaves no implicit moves, so moving a record copies it. The base
// takes this class as its argument and can reach kType and kIid.
class CurveCreateShareInfo : public ZGalleryShareInfoBase<CurveCreateShareInfo> {
public:
    static constexpr uint32_t kType = 0x40002;
    static constexpr GUID kIid = GUID::parse("{2B15C411-6778-474E-AAFF-816EAFFCB6EC}");

    CurveCreateShareInfo() = default;
    CurveCreateShareInfo(const CurveCreateShareInfo&) = default;
    CurveCreateShareInfo& operator=(const CurveCreateShareInfo&) = default;
    ~CurveCreateShareInfo() override;
};
