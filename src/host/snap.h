// The layer's snap grid, its guide-line object and the smart-guides service.
// Coordinates are layer units. Snap flags: 0x10000 x snapped, 0x1 y snapped.
#pragma once
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <functional>

#include "com.h"
#include "fwd.h"

namespace oldapi { struct VuxShape; }
struct IZDocument;
class ZSnapTool;

namespace iids {
constexpr GUID IVuxSnapGrid = GUID::parse("{B4A5A7CD-6A65-4BE9-B46A-1FD1F3D8D920}");
constexpr GUID IVuxGuideLine = GUID::parse("{BFBCB1C9-D06E-4756-AE03-4CF5F19F9D4D}");
}  // namespace iids

namespace snapflag {
constexpr uint32_t kX = 0x10000;
constexpr uint32_t kY = 0x1;
}  // namespace snapflag

// Shape IDs (oldapi::VuxShape::get_ID) left out of snapping.
using VuxShapeIdSet = QSet<int>;

// Drawing guides the shapes can be attached to.
struct IVuxGuideLine : IUnknown {
    static constexpr uint32_t kNoGuide = 0xFFFF;
    virtual bool IsGuidesOn() = 0;
    virtual HRESULT SetTolerance(int32_t tolerance) = 0;
    virtual HRESULT Init(IZDocument* doc, const QRect& rect) = 0;
    // The offset that brings the rectangle's nearest edges onto guides within
    // the tolerance; guideIds[0] (x) and [1] (y) name the guides met, kNoGuide
    // for none. Returns snap flags. The painter, when given, shows the guides met.
    virtual uint32_t SnapRect(const QRect& rect, zpt::PainterExt* painter, QPoint& correction,
                              uint32_t guideIds[2]) = 0;
    // A shape leaves (how -1) or changes; the guides forget it when it leaves.
    virtual HRESULT ShapeChanged(int32_t how, oldapi::VuxShape* shape) = 0;
    virtual HRESULT DetachShape(oldapi::VuxShape* shape) = 0;
    virtual HRESULT AttachShape(oldapi::VuxShape* shape, uint32_t xGuide, uint32_t yGuide) = 0;
    virtual HRESULT EndMove() = 0;
};

struct IVuxSnapGrid : IUnknown {
    virtual int32_t GetSnapToGrid() = 0;
    virtual int32_t GetSnapToShapes() = 0;
    // The grid's own snapping; unchanged while snap to grid is off.
    virtual HRESULT SnapPoint(QPoint& pt) = 0;
    // Moves the left and top onto the grid, the size kept.
    virtual HRESULT SnapRect(QRect& rect) = 0;
    // Empty when the grid is unbounded.
    virtual QRect GetGridArea() = 0;
    // Request 0: the layer's guide-line object, with a reference; null when none.
    virtual HRESULT GetGuideLine(int32_t request, IVuxGuideLine** out) = 0;
};

// What a point-to-resize mapping tells the smart-guides service.
struct ZResizeInfoStruct {
    ZResizeInfoStruct() = default;
    ZResizeInfoStruct(const QRectF& a, const QRectF& b) : first(a), second(b) {}
    QRectF first, second;
    int32_t code = -1;
};

class ISmartGuidesService {
public:
    virtual ~ISmartGuidesService() = default;
    virtual HRESULT ResetService(drawing::ShapeTreeControl* control, const VuxShapeIdSet& excluded, bool flag) = 0;
    virtual uint32_t AdjustToShape(QRectF& rect, ZSnapTool* snapTool, zpt::PainterExt* painter) = 0;
    virtual void ClearCache() = 0;
    virtual uint32_t AdjustPoint(QPointF& pt, const ZResizeInfoStruct& info, zpt::PainterExt* painter) = 0;
    virtual uint32_t AdjustPoint(QPointF& pt, const std::function<ZResizeInfoStruct(const QPointF&)>& map,
                                 ZSnapTool* snapTool, zpt::PainterExt* painter) = 0;
    virtual void Paint(zpt::PainterExt* painter) = 0;
    virtual bool HasSmartGuide() = 0;
};
