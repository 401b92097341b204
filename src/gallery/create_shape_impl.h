// The built-in shape gallery: the popup-shape source behind the
// shape-insertion command.
#pragma once
#include "host/popup_shape.h"

class ZCreateShapeImpl : public IZPopupShape {
public:
    ZCreateShapeImpl() = default;
    ZCreateShapeImpl(const ZCreateShapeImpl&) = delete;
    ZCreateShapeImpl& operator=(const ZCreateShapeImpl&) = delete;

    // For zbase::ZComObject, which adds the reference.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);
    HRESULT FinalConstruct() { return status::S_OK_; }
    void FinalRelease() {}

    HRESULT GetGroupCount(uint32_t* count) override;
    HRESULT GetStyleCode(uint32_t* code) override;
    HRESULT GetGroupInfo(int32_t group, PopupShapeGroupInfo* info) override;
    HRESULT GetItemCount(int32_t group, uint32_t* count) override;
    HRESULT GetItemInfo(int32_t group, int32_t item, PopupShapeItemInfo* info) override;
    HRESULT DrawItem(QPainter* painter, const int32_t* rect, int32_t group, int32_t item, int32_t dark) override;
    HRESULT FindItemById(int32_t id, uint16_t* groupPos, uint16_t* itemPos) override;

protected:
    ~ZCreateShapeImpl() override = default;
};
