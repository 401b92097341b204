// The host's base of every share-info record.
#include <algorithm>

#include "../src/host/com.h"
#include "../src/host/filter_mgr.h"
#include "../src/host/msg_handler.h"
#include "../src/host/status.h"

DefaultFilterShareInfo::DefaultFilterShareInfo() = default;

// Copies the filter list and the manager as plain pointers, so both records then refer to the same
// filters and no reference is taken.
DefaultFilterShareInfo::DefaultFilterShareInfo(const DefaultFilterShareInfo& o)
    : IFilterShareInfo(), m_active(o.m_active), m_capture(o.m_capture), m_filters(o.m_filters), m_mgr(o.m_mgr) {}

DefaultFilterShareInfo& DefaultFilterShareInfo::operator=(const DefaultFilterShareInfo& o) {
    if (this == &o) return *this;
    m_active = o.m_active;
    m_capture = o.m_capture;
    m_filters = o.m_filters;
    m_mgr = o.m_mgr;
    return *this;
}

DefaultFilterShareInfo::~DefaultFilterShareInfo() = default;

bool DefaultFilterShareInfo::isActive() { return m_active; }

// Only the active flag: the filters registered stay, and none is Reset.
void DefaultFilterShareInfo::clear() { m_active = false; }

// A filter is listed at most once: registering it again returns S_FALSE_ and keeps its place in
// the order.
HRESULT DefaultFilterShareInfo::registerFilter(IZSharedMsgHandler* filter) {
    if (!filter) return status::kInvalidArg;
    if (std::find(m_filters.begin(), m_filters.end(), filter) != m_filters.end()) return status::S_FALSE_;
    m_filters.push_back(filter);
    return 0;
}

// Erasing one entry is enough, since registerFilter admits no duplicates. Null can't have been
// registered, so it ends in S_FALSE_ like any unknown filter.
HRESULT DefaultFilterShareInfo::unregisterFilter(IZSharedMsgHandler* filter) {
    auto it = std::find(m_filters.begin(), m_filters.end(), filter);
    if (it == m_filters.end()) return status::S_FALSE_;
    m_filters.erase(it);
    return 0;
}

bool DefaultFilterShareInfo::hasEnterCaptureState() { return m_capture; }

void DefaultFilterShareInfo::setFilterMgr(GlobalFilterMgr* mgr) { m_mgr = mgr; }

// The capture flag is independent of the active flag: clear() leaves it as it is.
void DefaultFilterShareInfo::setCaptureState(bool on) { m_capture = on; }
