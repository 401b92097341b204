// A resource library: a read-only compound file of ready-made drawings sorted
// into categories, offered to the host's gallery as a popup-shape source.
// Categories are listed when the file is opened, a category's items on its
// first GetItemCount, an item's drawing on its first use.
#pragma once
#include <QImage>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "host/export_macro.h"
#include "gallery/popup_shape_source.h"
#include "host/storage.h"

#include "res_lib_category.h"
#include "res_lib_item.h"

class ZDgResLib : public ZPopupShapeSource {
public:
    // Picture streams above this many bytes, or images above these sizes, are
    // not decoded.
    static constexpr uint64_t kMaxPictureBytes = 16u << 20;
    static constexpr int kMaxPictureSide = 8192;
    static constexpr int64_t kMaxPicturePixels = int64_t(4096) * 4096;

    // Takes over the reference on root (null: a library without categories)
    // and lists its categories.
    void open(IStorage* root);

    // IZPopupShape
    HRESULT GetGroupCount(uint32_t* count) override;
    HRESULT GetStyleCode(uint32_t* code) override;
    HRESULT GetGroupInfo(int32_t group, PopupShapeGroupInfo* info) override;
    HRESULT GetItemCount(int32_t group, uint32_t* count) override;
    HRESULT GetItemInfo(int32_t group, int32_t item, PopupShapeItemInfo* info) override;
    HRESULT DrawItem(QPainter* painter, const int32_t* rect, int32_t group, int32_t item, int32_t dark) override;
    HRESULT FindItemById(int32_t id, uint16_t* groupPos, uint16_t* itemPos) override;

    // IZPopupShapeImpEx
    int32_t GetShapeCount(int32_t group, int32_t item) override;
    HRESULT CreateShape(int32_t group, int32_t item, int32_t shapeIndex, IZShapeContainer* container, int32_t option,
                        IUnknown** out) override;
    int32_t GetShapeType(int32_t group, int32_t item, int32_t shapeIndex) override;
    int32_t GetItemKind(int32_t group, int32_t item) override;
    HRESULT GetAspectRatio(int32_t group, int32_t item, float* ratio) override;
    HRESULT GetShapeSize(int32_t group, int32_t item, int32_t shapeIndex, uint32_t* width, uint32_t* height) override;

    // The image in a picture stream; null for a stream that cannot be read
    // whole, is too large, or holds no image within the limits.
    static QImage readPicture(IStream* stream);

protected:
    ~ZDgResLib() override;

private:
    void _listCategories();
    void _listItems(uint16_t position, ResLibCategory* category);
    // The category at the position, or null (out of range or an empty entry).
    ResLibCategory* _category(int32_t group) const;
    ResLibItem* _item(int32_t group, int32_t item) const;
    // The item's drawing, loaded on first need: 0, S_FALSE without a picture
    // store, else the failure (and nothing kept).
    static HRESULT _load(ResLibItem* item);
    // The indexed top-level shape of the item's loaded drawing, or null.
    static const DgShapeNode* _shape(ResLibItem* item, int32_t index);

    IStorage* m_root = nullptr;
    std::vector<ResLibCategory*> m_categories;
    std::map<int32_t, std::pair<uint16_t, uint16_t>> m_idIndex;
};

// Opens the library at path (terminated UTF-16): always S_OK and a new library
// with one reference; a file that cannot be opened gives one without categories.
extern "C" DGUIL_EXPORT HRESULT _Dg_CreateResLib(const char16_t* path, IZPopupShape** out);
