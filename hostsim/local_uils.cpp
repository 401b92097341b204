// The layer's registry of local tools and cursor codes by hit code.
#include "local_uils.h"

#include "host.h"

namespace hostsim {

LocalUils::LocalUils(Host* host, LayerUilControl* owner) : m_host(host), m_owner(owner) {}

LocalUils::~LocalUils() { releaseAll(); }

HRESULT LocalUils::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::IZMouseLocalUils) {
        *out = static_cast<IZMouseLocalUils*>(this);
        AddRef();
        return 0;
    }
    return status::kNoInterface;
}

// The count is the registry's own; the UilControl holds the first reference.
uint32_t LocalUils::AddRef() { return uint32_t(++m_ref); }

// The new count is copied to a local because the object, m_ref included, is gone after the delete.
uint32_t LocalUils::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// Family 0 gives code 0 whatever raw.code() would say, while both objects are passed on unchanged.
// It still works after detachHost, then without fault injection.
HRESULT LocalUils::TranslateHitTest(const VuxHitTest& raw, VUX_ShiftState, VUX_HitTest* out) {
    if (!out) return status::kPointer;
    if (m_host && m_host->faults.shouldFail(QStringLiteral("TranslateHitTest"))) return status::kFail;
    out->code = raw.family == 0 ? 0 : raw.code();
    out->object = raw.object;
    out->object2 = raw.object2;
    return 0;
}

HRESULT LocalUils::RegisterLocalUil(uint32_t hitCode, IZMouseLocalUil* tool) {
    if (m_host && m_host->faults.shouldFail(QStringLiteral("RegisterLocalUil"))) return status::kFail;
    if (!tool) return status::kInvalidArg;
    // The new reference is taken before the old one is released, so registering the same tool
    // again under its code cannot destroy it in between.
    tool->AddRef();
    for (ToolRow& r : m_tools) {
        if (r.hitCode != hitCode) continue;
        IZMouseLocalUil* old = r.tool;  // a repeated code keeps its row, with the new tool
        r.tool = tool;
        old->Release();
        return 0;
    }
    m_tools.push_back(ToolRow{hitCode, tool});
    return 0;
}

HRESULT LocalUils::UnregisterLocalUil(uint32_t hitCode) {
    for (auto it = m_tools.begin(); it != m_tools.end(); ++it) {
        if (it->hitCode != hitCode) continue;
        IZMouseLocalUil* old = it->tool;
        // The row goes before the release, so toolFor can no longer hand out a tool that the
        // release may destroy.
        m_tools.erase(it);
        old->Release();
        return 0;
    }
    return status::kFail;
}

HRESULT LocalUils::RegisterCursor(uint32_t hitCode, int cursorCode) {
    if (m_host && m_host->faults.shouldFail(QStringLiteral("RegisterCursor"))) return status::kFail;
    for (CursorRow& r : m_cursors) {
        if (r.hitCode == hitCode) {
            r.cursor = cursorCode;
            return 0;
        }
    }
    m_cursors.push_back(CursorRow{hitCode, cursorCode});
    return 0;
}

// Entering has two steps: the owner makes the tool current, then the tool gets the event that
// started it. A code without a tool fails before the owner is involved.
HRESULT LocalUils::EnterLocalUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (!m_host) return status::kFail;
    if (m_host->faults.shouldFail(QStringLiteral("LocalUils.EnterLocalUil"))) return status::kFail;
    IZMouseLocalUil* tool = toolFor(hit.code);
    if (!tool) return status::kFail;
    tool->AddRef();  // the tool may be unregistered while it enters
    LayerUilControl* owner = m_owner ? m_owner : &m_host->uil;
    HRESULT hr = owner->EnterLocalUil(tool);
    if (SUCCEEDED(hr)) {
        hr = tool->OnEnterUil(hit, ev, ss, x, y);
        // The owner has already entered the tool when it refuses, so that is undone here. The
        // check matters because OnEnterUil may have made another tool current, which must stay.
        if (FAILED(hr) && owner->GetCurrentLocalUil() == tool) owner->LeaveLocalUil(0);
    }
    tool->Release();
    return hr;
}

// An exact row wins over the group fallback. For example, 0x70003 without a row of its own is
// looked up again as 0x60003; that code is in group 6, so the recursion stops after one step.
IZMouseLocalUil* LocalUils::toolFor(uint32_t hitCode) const {
    for (const ToolRow& r : m_tools)
        if (r.hitCode == hitCode) return r.tool;
    // A chart element's part on a selected element (group 7) has the tool of its plain part (group 6).
    if ((hitCode >> 16) == 7) return toolFor(0x60000 | (hitCode & 0xFFFF));
    return nullptr;
}

// Exact codes only, without the group fallback of toolFor. The output may be null when just the
// existence matters, and it is left untouched when nothing is found.
bool LocalUils::cursorFor(uint32_t hitCode, int* cursor) const {
    for (const CursorRow& r : m_cursors) {
        if (r.hitCode == hitCode) {
            if (cursor) *cursor = r.cursor;
            return true;
        }
    }
    return false;
}

// The rows are moved out first, so a tool that calls back into the registry during its release
// finds an empty table and cannot disturb the loop.
void LocalUils::releaseAll() {
    std::vector<ToolRow> rows;
    rows.swap(m_tools);
    for (const ToolRow& r : rows) r.tool->Release();
    m_cursors.clear();
}

// m_owner is kept, but EnterLocalUil tests m_host first and so never reaches it.
void LocalUils::detachHost() { m_host = nullptr; }

}  // namespace hostsim
