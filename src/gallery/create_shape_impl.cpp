#include "gallery/create_shape_impl.h"

#include "frame/exports.h"

HRESULT ZCreateShapeImpl::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::IZPopupShape) {
        *out = static_cast<IZPopupShape*>(this);
        return status::S_OK_;
    }
    return status::kNoInterface;
}

// The gallery's groups, items, names and icons are not built yet.
HRESULT ZCreateShapeImpl::GetGroupCount(uint32_t*) { return status::kNotImpl; }
HRESULT ZCreateShapeImpl::GetStyleCode(uint32_t*) { return status::kNotImpl; }
HRESULT ZCreateShapeImpl::GetGroupInfo(int32_t, PopupShapeGroupInfo*) { return status::kNotImpl; }
HRESULT ZCreateShapeImpl::GetItemCount(int32_t, uint32_t*) { return status::kNotImpl; }
HRESULT ZCreateShapeImpl::GetItemInfo(int32_t, int32_t, PopupShapeItemInfo*) { return status::kNotImpl; }
HRESULT ZCreateShapeImpl::DrawItem(QPainter*, const int32_t*, int32_t, int32_t, int32_t) { return status::kNotImpl; }
HRESULT ZCreateShapeImpl::FindItemById(int32_t, uint16_t*, uint16_t*) { return status::kNotImpl; }

extern "C" HRESULT createPopupShapeImpl(IZPopupShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    zbase::ZComObject<ZCreateShapeImpl, zbase::ZMultiThreadModel>* gallery = nullptr;
    HRESULT hr = zbase::ZComObject<ZCreateShapeImpl, zbase::ZMultiThreadModel>::CreateInstance(&gallery);
    if (FAILED(hr)) return hr;
    *out = gallery;  // the caller takes the creation reference
    return status::S_OK_;
}
