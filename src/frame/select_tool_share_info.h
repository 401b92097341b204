// The record that switches a layer's select tool on and off. The host's
// filter manager owns it; it carries nothing beyond the base's flags.
#pragma once
#include "frame/share_info_base.h"

class SelecttoolShareInfo : public ZShareInfoBase<SelecttoolShareInfo> {
public:
    static constexpr uint32_t kType = 0x50000;
    static constexpr GUID kIid = GUID::parse("{EBC83F5A-1B98-4AB4-9C98-3C44B876A73E}");

    SelecttoolShareInfo() = default;
    explicit SelecttoolShareInfo(bool active) { m_active = active; }
    SelecttoolShareInfo(const SelecttoolShareInfo&) = default;
    SelecttoolShareInfo& operator=(const SelecttoolShareInfo&) = default;
    ~SelecttoolShareInfo() override;

    void clear() override;
};
