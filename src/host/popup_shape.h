// Popup-shape sources: objects that offer groups of insertable shapes to the
// host's shape gallery, and the lists in which they are handed to it.
#pragma once
#include <QString>

#include "com.h"

class QPainter;

namespace iids {
constexpr GUID IZPopupShape = GUID::parse("{1B7210CD-9785-4701-B1CB-BF29A43F4428}");
constexpr GUID IZPopupShapes = GUID::parse("{1D054159-FDC4-4E43-97DD-36736FB4944D}");
}  // namespace iids

struct PopupShapeGroupInfo {
    QString name;
    QString tip;
    int32_t groupType = -1;  // 0..8 for the built-in groups, -1 for none
};

struct PopupShapeItemInfo {
    int32_t id = 0;
    QString name;
};

struct IZPopupShape : IUnknown {
    virtual HRESULT GetGroupCount(uint32_t* count) = 0;
    virtual HRESULT GetStyleCode(uint32_t* code) = 0;
    virtual HRESULT GetGroupInfo(int32_t group, PopupShapeGroupInfo* info) = 0;
    virtual HRESULT GetItemCount(int32_t group, uint32_t* count) = 0;
    virtual HRESULT GetItemInfo(int32_t group, int32_t item, PopupShapeItemInfo* info) = 0;
    // rect: left, top, right, bottom; dark: a 32-bit boolean.
    virtual HRESULT DrawItem(QPainter* painter, const int32_t* rect, int32_t group, int32_t item, int32_t dark) = 0;
    virtual HRESULT FindItemById(int32_t id, uint16_t* groupPos, uint16_t* itemPos) = 0;
};

// A list of sources. Its list operations come with the source lists.
struct IZPopupShapes : IUnknown {};
