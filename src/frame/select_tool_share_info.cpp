#include "frame/select_tool_share_info.h"

#include "host/status.h"

SelecttoolShareInfo::~SelecttoolShareInfo() = default;

HRESULT SelecttoolShareInfo::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::IFilterShareInfo)
        *out = static_cast<IFilterShareInfo*>(this);
    else if (iid == kIid)
        *out = this;
    else
        return status::kNoInterface;
    AddRef();
    return status::S_OK_;
}

void SelecttoolShareInfo::clear() {
    m_active = false;
    DefaultFilterShareInfo::clear();
}

void SelecttoolShareInfo::setActive(bool active) {
    m_active = active;
    if (!active) clear();
}
