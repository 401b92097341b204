// The built-in shape gallery: the popup-shape source behind the
// shape-insertion command, nine groups of preset shapes with tooltips, icons,
// shape types, creation operations, item kinds and default sizes.
#pragma once
#include <QStringList>
#include <cstddef>
#include <map>

#include "host/export_macro.h"
#include "gallery/popup_shape_source.h"

class ZCreateShapeImpl : public ZPopupShapeSource {
public:
    // The ShapeFactory operation that creates an item's shape.
    enum class CreateOp : uint8_t {
        kLine = 1,     // a line or connector without arrowheads
        kArrow,        // an arrowhead at one end
        kDoubleArrow,  // arrowheads at both ends
        kPreset,
        kArc,          // arcs, brackets and braces
        kFreeform,     // given 0 in place of the type
        kTextBox,
        kPresetEx,     // the further presets
    };

    struct Item {
        const char* key;      // translation key of the tooltip (context "vux_drawing")
        const char* english;  // the tooltip's English text
        int32_t type;         // preset shape number; 231 for freeforms
        CreateOp op = CreateOp::kPreset;
        int32_t kind = popupkind::kShape;
    };

    static constexpr int32_t kGroupCount = 9;
    static constexpr uint32_t kDefaultSide = 1440;

    ZCreateShapeImpl();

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

    // The default size of a shape type (types 2 to 171 have their own, all
    // others 1440 x 1440).
    static void defaultSize(int32_t type, uint32_t* width, uint32_t* height);

protected:
    ~ZCreateShapeImpl() override = default;

private:
    struct Group {
        const Item* items;
        size_t count;
    };
    // The item at (group, item); null outside the gallery.
    const Item* _item(int32_t group, int32_t item) const;

    std::map<uint32_t, Group> m_items;  // by group index, compared unsigned
    QStringList m_groupNames;           // translated, in index order
};

// The built-in shape gallery, with one reference for the caller.
extern "C" DGUIL_EXPORT HRESULT createPopupShapeImpl(IZPopupShape** out);
