#include "frame/select_tool_share_info.h"

#include "host/status.h"

SelecttoolShareInfo::~SelecttoolShareInfo() = default;

void SelecttoolShareInfo::clear() {
    m_active = false;
    DefaultFilterShareInfo::clear();
}

void SelecttoolShareInfo::setActive(bool active) {
    m_active = active;
    if (!active) clear();
}
