// The share-info bases of the creation records.
#pragma once
#include "frame/share_info_base.h"
#include "host/com.h"
#include "host/filter_mgr.h"
#include "host/popup_shape.h"
#include "host/status.h"

// The records armed from a shape gallery that carry nothing else: the lock,
// the gallery group and item, the document mode and the gallery item, which
// is not referenced (it outlives the armed tool). Lock is how the lock is
// kept: an int, or a bool for the records that keep a flag.
template <class Derived, class Lock = int32_t>
class ZGalleryShareInfoBase : public ZShareInfoBase<Derived> {
public:
    ZGalleryShareInfoBase() = default;
    ZGalleryShareInfoBase(const ZGalleryShareInfoBase&) = default;
    ZGalleryShareInfoBase& operator=(const ZGalleryShareInfoBase&) = default;
    ~ZGalleryShareInfoBase() override = default;

    void init(int locked, int32_t grpIdx, int32_t itemIdx, bool activeByCompatibilityModeDoc,
              IZPopupShape* popupShape) {
        m_lock = static_cast<Lock>(locked);
        m_grpIdx = grpIdx;
        m_itemIdx = itemIdx;
        m_activeByCompatibilityModeDoc = activeByCompatibilityModeDoc;
        m_popupShape = popupShape;
        this->m_active = true;
    }
    void clear() override {
        m_activeByCompatibilityModeDoc = false;
        m_grpIdx = -1;
        m_itemIdx = -1;
        m_lock = Lock();
        m_popupShape = nullptr;
        this->m_active = false;
        DefaultFilterShareInfo::clear();
    }
    void lock() { m_lock = static_cast<Lock>(1); }
    void unLock() { m_lock = Lock(); }

    bool isLock() const { return m_lock != Lock(); }
    int32_t getGrpIdx() const { return m_grpIdx; }
    int32_t getItemIdx() const { return m_itemIdx; }
    IZPopupShape* getPopupShape() const { return m_popupShape; }
    bool isActiveByCompatibilityModeDoc() const { return m_activeByCompatibilityModeDoc; }

private:
    bool m_activeByCompatibilityModeDoc = false;
    int32_t m_grpIdx = -1;
    int32_t m_itemIdx = -1;
    Lock m_lock = Lock();
    IZPopupShape* m_popupShape = nullptr;
};

// The manager's record of type Record::kType as its own interface; the status
// of the interface query (0x80004005 when the manager has no such record).
// The manager keeps the record: no reference is handed out.
template <class Record>
HRESULT queryShareInfo(GlobalFilterMgr* mgr, Record** out) {
    *out = nullptr;
    IFilterShareInfo* info = mgr ? mgr->getShareInfo(Record::kType) : nullptr;
    if (!info) return status::kFail;
    void* record = nullptr;
    const HRESULT hr = info->QueryInterface(Record::kIid, &record);
    if (FAILED(hr)) return hr;
    if (!record) return status::kFail;
    *out = static_cast<Record*>(record);
    return hr;
}
