// Share-info records and their owner, the global filter manager.
#pragma once
#include <functional>
#include <vector>

#include "com.h"
#include "fwd.h"

namespace iids {
constexpr GUID IFilterShareInfo = GUID::parse("{AA0F81D8-28DA-4DD6-9426-52AE02858890}");
}

struct IFilterShareInfo : IUnknown {
    virtual uint32_t type() const = 0;
    virtual bool isActive() = 0;
    virtual void clear() = 0;
    virtual HRESULT registerFilter(IZSharedMsgHandler* filter) = 0;
    virtual HRESULT unregisterFilter(IZSharedMsgHandler* filter) = 0;
    virtual bool hasEnterCaptureState() = 0;
    virtual void setFilterMgr(GlobalFilterMgr* mgr) = 0;
};

// The host's base of every share-info record. Records are owned by the filter
// manager: AddRef and Release return 1 and never delete.
class DefaultFilterShareInfo : public IFilterShareInfo {
public:
    DefaultFilterShareInfo();
    DefaultFilterShareInfo(const DefaultFilterShareInfo& o);
    DefaultFilterShareInfo& operator=(const DefaultFilterShareInfo& o);
    ~DefaultFilterShareInfo() override;

    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    bool isActive() override;
    void clear() override;
    HRESULT registerFilter(IZSharedMsgHandler* filter) override;
    HRESULT unregisterFilter(IZSharedMsgHandler* filter) override;
    bool hasEnterCaptureState() override;
    void setFilterMgr(GlobalFilterMgr* mgr) override;
    void setCaptureState(bool on);

    const std::vector<IZSharedMsgHandler*>& registeredFilters() const { return m_filters; }
    GlobalFilterMgr* filterMgr() const { return m_mgr; }

protected:
    bool m_active = false;
    bool m_capture = false;
    std::vector<IZSharedMsgHandler*> m_filters;  // ordered, no duplicates
    GlobalFilterMgr* m_mgr = nullptr;
};

// Class of a share-info type: its high 16 bits.
inline constexpr uint32_t shareFilterClass(uint32_t type) { return type >> 16; }

class GlobalFilterMgr {
public:
    using Factory = std::function<IFilterShareInfo*()>;  // the manager owns (deletes) what it returns
    virtual ~GlobalFilterMgr() = default;
    // The one record of the type, made on first request; null for an unknown type.
    virtual IFilterShareInfo* getShareInfo(uint32_t type) = 0;
    // Clears the active records of the class, then has their filters Reset.
    virtual void deActive(uint32_t cls) = 0;
    virtual bool isActive(uint32_t cls) = 0;
    virtual HRESULT registerShareInfoFactory(uint32_t type, Factory factory) = 0;
};
