// The record that arms the connector creation filter.
#pragma once
#include "create/gallery_share_info_base.h"
#include "host/popup_shape.h"

// Holds plain values and one raw pointer, so a copied or moved record points to the same gallery
// item and no destructor here releases it.
class ConnectorCreateShareInfo : public ZShareInfoBase<ConnectorCreateShareInfo> {
public:
    // Differs from the common creation record's 0x40000, so the two types stay distinct.
    static constexpr uint32_t kType = 0x40001;
    static constexpr GUID kIid = GUID::parse("{122F88A7-3F64-4BD5-92BB-8CAA0324ECE9}");

    ConnectorCreateShareInfo() = default;
    ConnectorCreateShareInfo(const ConnectorCreateShareInfo&) = default;
    ConnectorCreateShareInfo& operator=(const ConnectorCreateShareInfo&) = default;
    ConnectorCreateShareInfo(ConnectorCreateShareInfo&&) = default;
    ConnectorCreateShareInfo& operator=(ConnectorCreateShareInfo&&) = default;
    ~ConnectorCreateShareInfo() override;

    // The gallery item is not referenced.
    void init(bool locked, uint32_t cmdId, int32_t shapeType, int32_t grpIdx, int32_t itemIdx,
              bool activeByCompatibilityModeDoc, IZPopupShape* popupShape);
    // Unlike the common creation record's clear(), this also resets the item index and the
    // document mode, so nothing of the last chosen item remains.
    void clear() override;
    void lock() { m_bLock = true; }
    void unLock() { m_bLock = false; }

    bool isLock() const { return m_bLock; }
    uint32_t getCmdId() const { return m_cmdId; }
    int32_t getShapeType() const { return m_shapeType; }
    int32_t getGrpIdx() const { return m_grpIdx; }
    int32_t getItemIdx() const { return m_itemIdx; }
    IZPopupShape* getPopupShape() const { return m_popupShape; }
    bool isActiveByCompatibilityModeDoc() const { return m_activeByCompatibilityModeDoc; }

private:
    bool m_activeByCompatibilityModeDoc = false;
    bool m_bLock = false;
    // -1 stands for unset in the shape type, the group and the item; clear() writes the same
    // values.
    int32_t m_shapeType = -1;
    int32_t m_grpIdx = -1;
    int32_t m_itemIdx = -1;
    uint32_t m_cmdId = 0;
    IZPopupShape* m_popupShape = nullptr;
};
