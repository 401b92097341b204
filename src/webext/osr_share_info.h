// The share-info record of the web-extension filters. The host's filter
// manager owns its one instance and makes it through the factory registered
// with the layer's message handler.
#pragma once
#include "frame/share_info_base.h"

class OsrShareInfo : public ZShareInfoBase<OsrShareInfo> {
public:
    static constexpr uint32_t kType = 0xB0000;
    static constexpr GUID kIid = GUID::parse("{EDFA6105-CDDF-4D11-A59A-7C76EB2E1579}");

    OsrShareInfo() = default;
    OsrShareInfo(const OsrShareInfo&) = default;
    OsrShareInfo& operator=(const OsrShareInfo&) = default;
    ~OsrShareInfo() override;
};
