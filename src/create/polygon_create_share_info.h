// The record that arms the freeform creation filter. It keeps its lock as a
// flag.
#pragma once
#include "create/gallery_share_info_base.h"

class PolygonCreateShareInfo : public ZGalleryShareInfoBase<PolygonCreateShareInfo, bool> {
public:
    static constexpr uint32_t kType = 0x40006;
    static constexpr GUID kIid = GUID::parse("{EFFA4D5C-FCC9-4966-9E0C-A8CB716D5F03}");

    PolygonCreateShareInfo() = default;
    PolygonCreateShareInfo(const PolygonCreateShareInfo&) = default;
    PolygonCreateShareInfo& operator=(const PolygonCreateShareInfo&) = default;
    ~PolygonCreateShareInfo() override;
};
