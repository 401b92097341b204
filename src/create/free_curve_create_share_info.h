// The record that arms the scribble creation filter.
#pragma once
#include "create/gallery_share_info_base.h"

// Adds only an identity to the gallery base: queryShareInfo finds the record by kType, then casts
// the pointer QueryInterface returns for kIid straight to this class.
class FreeCurveCreateShareInfo : public ZGalleryShareInfoBase<FreeCurveCreateShareInfo> {
public:
    static constexpr uint32_t kType = 0x40003;
    static constexpr GUID kIid = GUID::parse("{A6A7A1E6-72BF-4F95-8823-C9545E5FE773}");

    FreeCurveCreateShareInfo() = default;
    FreeCurveCreateShareInfo(const FreeCurveCreateShareInfo&) = default;
    FreeCurveCreateShareInfo& operator=(const FreeCurveCreateShareInfo&) = default;
    ~FreeCurveCreateShareInfo() override;
};
