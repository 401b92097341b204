/*
 * Clearing switches the record off first, then runs the base's clear.
 */
#include "frame/select_tool_share_info.h"

#include "host/status.h"

SelecttoolShareInfo::~SelecttoolShareInfo() = default;

void SelecttoolShareInfo::clear() {
    m_active = false;
    DefaultFilterShareInfo::clear();
}
