// A gallery source of a test's own: one group of items, each of the shape
// type and kind the test sets; CreateShape makes nothing unless a test's
// source overrides it. Not counted: the test owns it.
#pragma once
#include "host/popup_shape.h"
#include "host/status.h"

namespace support {

class GallerySource : public IZPopupShape, public IZPopupShapeImpEx {
public:
    virtual ~GallerySource() = default;


    HRESULT QueryInterface(const GUID& iid, void** out) override {
        *out = nullptr;
        if (iid == iids::IUnknown || iid == iids::IZPopupShape)
            *out = static_cast<IZPopupShape*>(this);
        else if (iid == iids::IZPopupShapeImpEx && answersEx)
            *out = static_cast<IZPopupShapeImpEx*>(this);
        else
            return status::kNoInterface;
        return 0;
    }
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    HRESULT GetGroupCount(uint32_t*) override { return 0; }
    HRESULT GetStyleCode(uint32_t*) override { return 0; }
    HRESULT GetGroupInfo(int32_t, PopupShapeGroupInfo*) override { return 0; }
    HRESULT GetItemCount(int32_t, uint32_t*) override { return 0; }
    HRESULT GetItemInfo(int32_t, int32_t, PopupShapeItemInfo*) override { return 0; }
    HRESULT DrawItem(QPainter*, const int32_t*, int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FindItemById(int32_t, uint16_t*, uint16_t*) override { return 0; }
    int32_t GetShapeCount(int32_t, int32_t) override { return 1; }
    HRESULT CreateShape(int32_t, int32_t, int32_t, IZShapeContainer*, int32_t, IUnknown** out) override {
        *out = nullptr;
        return status::kFail;
    }
    int32_t GetShapeType(int32_t, int32_t, int32_t) override { return type; }
    int32_t GetItemKind(int32_t, int32_t) override { return kind; }
    HRESULT GetAspectRatio(int32_t, int32_t, float*) override { return status::kFail; }
    HRESULT GetShapeSize(int32_t, int32_t, int32_t, uint32_t*, uint32_t*) override { return status::kFail; }

    int32_t type = 0, kind = 0;
    bool answersEx = true;  // whether it offers its extension interface
};

}  // namespace support
