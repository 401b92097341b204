// The online shape item: the popup-shape source of a shape picked from the
// host's online gallery. It holds no shapes: the picked item's name and the
// path of its downloaded drawing file come from the command's parameter bag.
#pragma once
#include "gallery/popup_shape_source.h"

struct IDataPump;

class ZCreateOLShapeImpl : public ZPopupShapeSource {
public:

    // The bag the shape-insertion command executes with; kept without a
    // reference (the command's bag outlives the creation it starts).
    void setParamBag(IDataPump* bag) { m_bag = bag; }
    // Copies the values of (group, item) out of the bag and forgets the bag:
    // a command's bag ends with the command, while the item is created at
    // the next press and named whenever the host asks.
    void keepItemAndDetach(int32_t group, int32_t item);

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

    // The code naming (group, item) in the parameter bag.
    static int32_t itemCode(int32_t group, int32_t item) {
        return int32_t((uint32_t(group) << 16) | (uint32_t(item) & 0xFFFFu));
    }

protected:
    ~ZCreateOLShapeImpl() override = default;

private:
    // The named string value of the item; false when there is none.
    bool _readString(const char* name, int32_t group, int32_t item, QString* out) const;

    IDataPump* m_bag = nullptr;
    // The values kept for one item code when the bag was detached.
    struct Kept {
        bool valid = false;
        int32_t code = 0;
        bool hasName = false, hasPath = false;
        QString name, path;
    } m_kept;
};

// A new online item with one reference and no parameter bag; S_OK.
HRESULT createOLPopupShapeImpl(IZPopupShape** out);
