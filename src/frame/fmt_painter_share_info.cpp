/*
 * clear() drops the active and locked flags along with the base's state, but m_cmdId keeps its
 * value.
 */
#include "frame/fmt_painter_share_info.h"

#include "host/status.h"

FmtPainterShareInfo::~FmtPainterShareInfo() = default;

void FmtPainterShareInfo::clear() {
    m_active = false;
    m_locked = false;
    DefaultFilterShareInfo::clear();
}

HRESULT FmtPainterShareInfo::initialize(bool locked, uint32_t cmdId) {
    m_locked = locked;
    m_cmdId = cmdId;
    return status::S_OK_;
}
