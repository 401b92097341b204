// What a resize of shapes asks of the host beyond frames: a callout's own
// resize rule, the resize hook a drawing object may supply, the application's
// observer of finished resizes and a shape-tree control's delegate that may
// take an operation over.
#pragma once
#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include "com.h"
#include "fwd.h"
#include "rubber_record.h"

namespace iids {
constexpr GUID IVuxCalloutResize = GUID::parse("{7D1B5C2E-40A9-4F63-8E17-2B9A64C0D3F1}");
constexpr GUID IZShapeResizeHook = GUID::parse("{C4E2A9B0-1F36-4D85-9A7C-5E08B3D1F264}");
}  // namespace iids

// Queried from a callout's callout object (VuxShape::get_Callout).
struct IVuxCalloutResize : IUnknown {
    // Amends the new frame (layer units, the shape's current frame coordinates)
    // and the record of a resize: the callout keeps its pointer where it was.
    virtual HRESULT AmendResize(QRect& frame, VuxRubberStruct& rubber) = 0;
};

// A participant a drawing object may supply: it sees, and may amend, the new
// geometry of every resize of its shape.
struct IZShapeResizeHook : IUnknown {
    // commit 0 while the rubber is drawn, 1 right before the frame is applied.
    // The hook may add rotation (0x2) and adjustment values (0x10, 0x20).
    virtual HRESULT OnResize(int32_t handle, VuxRubberStruct& rubber, int32_t commit) = 0;
};

// Frames of a resize by drawing shape, layer units.
using VuxResizeFrames = QMap<drawing::AbstractShape*, QRectF>;

// The application's observer of resizes done with the mouse.
struct IZResizeObserver {
    virtual ~IZResizeObserver() = default;
    virtual void OnShapesResized(const QPoint& press, const QPointF& current, const VuxResizeFrames& before,
                                 const VuxResizeFrames& drawn, const VuxResizeFrames& after) = 0;
};

// An object of a shape-tree control that may take a tool's operation over.
struct IZOperationDelegate {
    virtual ~IZOperationDelegate() = default;
    // True when it wants the operation; Run then does it instead of the tool.
    virtual bool TakesOver() = 0;
    virtual HRESULT Run() = 0;
    // Told when the tool did the operation itself (code 1: a resize).
    virtual void NotifyObserver(int32_t code) = 0;
    // True while it is busy: a tool then leaves its operation undone.
    virtual bool IsBusy() { return false; }
};
