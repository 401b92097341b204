// The record that arms the text-box creation filter. Unlike the other
// records it holds a reference on its gallery item.
#pragma once
#include "create/gallery_share_info_base.h"
#include "host/creation_types.h"
#include "host/popup_shape.h"

class TextBoxCreateShareInfo : public ZShareInfoBase<TextBoxCreateShareInfo> {
public:
    static constexpr uint32_t kType = 0x40007;
    static constexpr GUID kIid = GUID::parse("{41A4ABE2-391B-4F98-9E49-C795467BAFE7}");

    TextBoxCreateShareInfo() = default;
    // A copy holds a reference of its own on the gallery item.
    TextBoxCreateShareInfo(const TextBoxCreateShareInfo&) = default;
    TextBoxCreateShareInfo& operator=(const TextBoxCreateShareInfo&) = default;
    ~TextBoxCreateShareInfo() override;

    void init(int locked, VuxTextOrientation orientation, uint32_t cmdId, int32_t grpId, int32_t itemId,
              bool activeByCompatibilityModeDoc, IZPopupShape* popupShape);
    void clear() override;
    void lock() { m_lock = 1; }
    void unLock() { m_lock = 0; }

    bool isLock() const { return m_lock != 0; }
    uint32_t getCmdId() const { return m_cmdId; }
    int32_t getGrpId() const { return m_grpId; }
    int32_t getItemId() const { return m_itemId; }
    VuxTextOrientation getTextOrientation() const { return m_textOrientation; }
    IZPopupShape* getPopupShape() const { return m_popupShape.get(); }
    bool isActiveByCompatibilityModeDoc() const { return m_activeByCompatibilityModeDoc; }

private:
    bool m_activeByCompatibilityModeDoc = false;
    int32_t m_grpId = 0;
    int32_t m_itemId = 0;
    VuxTextOrientation m_textOrientation = textorientation::kHorizontal;
    int32_t m_lock = 0;
    uint32_t m_cmdId = 0;
    zv_comptr<IZPopupShape> m_popupShape;
};
