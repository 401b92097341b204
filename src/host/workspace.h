// The operation workspace of a layer and the hit testers behind the handlers'
// hit tests. Points are layer units.
#pragma once
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <vector>

#include "com.h"
#include "fwd.h"
#include "hit_test.h"
#include "tri_state.h"

namespace oldapi {
struct VuxShape;
struct VuxShapeRange;
}  // namespace oldapi
struct IVuxShapeEx;
namespace drawing { class AbstractShape; }

namespace iids {
constexpr GUID IZOpWorkSpace = GUID::parse("{A25907D4-27B0-4E15-A472-0667D92255AC}");
constexpr GUID IZHandleTester = GUID::parse("{F6BFA5C9-F913-4B0B-BEB1-62E4C36BBD30}");
constexpr GUID IZTextFrameTester = GUID::parse("{9FD0F9E9-E3AF-4EBC-812A-15695268B113}");
constexpr GUID IVuxShapeContainer = GUID::parse("{A6AD8315-2FBB-440F-BD22-818E82DCA14D}");
}  // namespace iids

// Hits on the handles of a range's shapes.
struct IZHandleTester : IUnknown {
    // 0 with out.code set and the shape (with a reference) on a handle hit;
    // 0x80004005 with code 0 otherwise. option and reserved are the caller's.
    virtual HRESULT HitTestHandles(oldapi::VuxShapeRange* range, int x, int y, float scale,
                                   oldapi::VuxShape** shape, int option, int reserved, VUX_HitTest* out) = 0;
};

// Hits on the text frames of the workspace's shapes.
struct IZTextFrameTester : IUnknown {
    // 0 with out.code set and the shape (with a reference) on a hit; code 0 otherwise.
    virtual HRESULT HitTest(int x, int y, float scale, VUX_HitTest* out, oldapi::VuxShape** shape) = 0;
};

struct IZOpWorkSpace : IUnknown {
    // The shapes of the workspace: the top-level shapes, bottom first.
    virtual HRESULT GetShapeRange(oldapi::VuxShapeRange** out) = 0;
    // The workspace's object-model shape of a hit object (with a reference).
    virtual HRESULT ConvertToShape(IVuxShapeEx* object, oldapi::VuxShape** out) = 0;
    virtual HRESULT GetHandleTester(IZHandleTester** out) = 0;
    virtual HRESULT GetTextFrameTester(IZTextFrameTester** out) = 0;
    virtual HRESULT GetWorkSpaceRect(QRect& out) = 0;
    // The undo-transaction service of the workspace's shapes; null when it has none.
    virtual IZTransactionTool* GetTransactionTool() { return nullptr; }
    // A workspace may keep some of its shapes from being opened by a double click.
    virtual bool refusesShape(oldapi::VuxShape* shape) {
        (void)shape;
        return false;
    }
    // A shape being drawn, and where the pointer is (twice: from and to), so
    // that the workspace can follow the drag.
    virtual HRESULT TrackShape(oldapi::VuxShape* shape, const QPointF& from, const QPointF& to) {
        (void)shape, (void)from, (void)to;
        return status::kNotImpl;
    }
    // Selects a shape of the workspace; replace true: it becomes the selection.
    virtual HRESULT SelectShape(oldapi::VuxShape* shape, oldapi::VuxTriState replace) {
        (void)shape, (void)replace;
        return status::kNotImpl;
    }
    // Moves the shape (with what it holds) so that its unrotated frame's
    // top-left lies at the layer point.
    virtual HRESULT MoveShapeTo(oldapi::VuxShape* shape, int x, int y) {
        (void)shape, (void)x, (void)y;
        return status::kNotImpl;
    }
    // Resizing: the selected shapes (the child shapes when a group's are
    // chosen), with a reference; a drag from a press point to a point on a
    // shape, which the workspace follows; the drop point, which it may move;
    // whether it lets a shape change, and lets it take a new top-left (layer
    // units); the bounds frames are kept in (status 1 when it has none).
    virtual HRESULT GetSelectedShapeRange(oldapi::VuxShapeRange** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT OnDragging(const QPoint& from, const QPoint& to, oldapi::VuxShape* shape) {
        (void)from, (void)to, (void)shape;
        return status::kNotImpl;
    }
    virtual HRESULT AdjustDropPoint(QPoint& pt, oldapi::VuxShape* shape) {
        (void)pt, (void)shape;
        return status::kNotImpl;
    }
    virtual bool CanChangeShape(oldapi::VuxShape* shape) {
        (void)shape;
        return true;
    }
    virtual bool CanMoveShapeTo(oldapi::VuxShape* shape, int x, int y) {
        (void)shape, (void)x, (void)y;
        return true;
    }
    virtual HRESULT GetBounds(QRectF& out) {
        out = QRectF();
        return status::S_FALSE_;
    }
    // Moving: the selection was changed through the workspace; a move of a
    // drag (reentered: the pointer came back into the view since the last
    // one; the moving shapes' bounds, the press point and the new point, which
    // the workspace may change); the point at which moving shapes are put
    // down, which it may change.
    virtual void OnSelectionUpdated() {}
    virtual HRESULT TrackMove(bool reentered, const QRect& movingRect, const QPoint& press, QPoint& pt,
                              const std::vector<oldapi::VuxShape*>& shapes) {
        (void)reentered, (void)movingRect, (void)press, (void)pt, (void)shapes;
        return status::kNotImpl;
    }
    virtual HRESULT AdjustMovePoint(const std::vector<oldapi::VuxShape*>& shapes, QPoint& pt) {
        (void)shapes, (void)pt;
        return status::kNotImpl;
    }
    // Whether the workspace lets a tool work on one of its shapes; a failure refuses.
    virtual HRESULT CheckShape(oldapi::VuxShape* shape) {
        (void)shape;
        return status::S_OK_;
    }
    // Readies a painter for a band drawn over the workspace.
    virtual HRESULT preparePainter(zpt::PainterExt* painter) {
        (void)painter;
        return status::kNotImpl;
    }
    // Paints what the workspace shows of itself, before a modal filter draws
    // over it (point editing hands it the painter of every paint).
    virtual HRESULT Paint(zpt::PainterExt* painter) {
        (void)painter;
        return status::kNotImpl;
    }
    // The extent a text box made by a click may take (layer units): its
    // width for horizontal text, else its height.
    virtual HRESULT GetTextboxExtent(bool horizontal, int32_t& extent) {
        (void)horizontal;
        extent = 0;
        return status::kNotImpl;
    }
};

// The second object of a raw handle hit: resolves a drawing shape into the
// object-model shape of its container.
struct IVuxShapeContainer : IUnknown {
    virtual HRESULT GetVuxShape(drawing::AbstractShape* shape, oldapi::VuxShape** out) = 0;
    virtual drawing::ShapeTreeControl* GetShapeTreeControl() = 0;
};

namespace drawing {

// The shape tree's hit tester: bodies of the shapes.
struct IShapeHitTester {
    virtual ~IShapeHitTester() = default;
    // Status 0; over empty page the record has family 0.
    virtual HRESULT HitTest(double x, double y, bool flag, VuxHitTest* out) = 0;
};

}  // namespace drawing

// A hook the shape-tree control may offer: it sees (and may change) the result
// of every handler's point hit test.
struct IZHitTestHook {
    virtual ~IZHitTestHook() = default;
    virtual HRESULT OnHitTest(oldapi::VuxShape** shape, VUX_HitTest* hit) = 0;
};
