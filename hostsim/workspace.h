#pragma once
#include <QPointF>
#include <QRectF>
#include <vector>

#include "../src/host/layer.h"
#include "../src/host/selection.h"
#include "../src/host/shape.h"
#include "../src/host/snap.h"
#include "../src/host/visual.h"
#include "../src/host/workspace.h"

namespace hostsim {

class Host;

// The layer's one operation workspace; also the container of handle hits.
class Workspace final : public IZOpWorkSpace, public IVuxShapeContainer {
public:
    explicit Workspace(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT GetShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT ConvertToShape(IVuxShapeEx* object, oldapi::VuxShape** out) override;
    HRESULT GetHandleTester(IZHandleTester** out) override;
    HRESULT GetTextFrameTester(IZTextFrameTester** out) override;
    HRESULT GetWorkSpaceRect(QRect& out) override;
    // The host's transactions.
    IZTransactionTool* GetTransactionTool() override;
    bool refusesShape(oldapi::VuxShape* shape) override;  // menu_services.cpp: prop wsrefuse
    // A creation tool's drag (create_services.cpp): the last shape and point
    HRESULT TrackShape(oldapi::VuxShape* shape, const QPointF& from, const QPointF& to) override;
    int trackedShape = 0;
    QPointF trackedPoint;
    int tracks = 0;
    HRESULT MoveShapeTo(oldapi::VuxShape* shape, int x, int y) override;  // move_support.cpp
    // Selection and moves of a drag (drag_services.cpp)
    HRESULT GetSelectedShapeRange(oldapi::VuxShapeRange** out) override;
    HRESULT SelectShape(oldapi::VuxShape* shape, oldapi::VuxTriState replace) override;
    void OnSelectionUpdated() override;
    HRESULT TrackMove(bool reentered, const QRect& movingRect, const QPoint& press, QPoint& pt,
                      const std::vector<oldapi::VuxShape*>& shapes) override;
    HRESULT AdjustMovePoint(const std::vector<oldapi::VuxShape*>& shapes, QPoint& pt) override;
    // A resize (resize_support.cpp): Host::resize, props wsrefuse, wspin
    HRESULT OnDragging(const QPoint& from, const QPoint& to, oldapi::VuxShape* shape) override;
    HRESULT AdjustDropPoint(QPoint& pt, oldapi::VuxShape* shape) override;
    bool CanChangeShape(oldapi::VuxShape* shape) override;
    bool CanMoveShapeTo(oldapi::VuxShape* shape, int x, int y) override;
    HRESULT GetBounds(QRectF& out) override;
    HRESULT CheckShape(oldapi::VuxShape* shape) override;  // format_painter_services.cpp
    HRESULT Paint(zpt::PainterExt* painter) override;  // vertex_data.cpp: logged, counted
    int paints = 0;
    // A click's text box (line_textbox_insert.cpp): textboxExtent, else the
    // workspace's width (horizontal) or height.
    HRESULT GetTextboxExtent(bool horizontal, int32_t& extent) override;
    int32_t textboxExtent = 0;
    HRESULT GetVuxShape(drawing::AbstractShape* shape, oldapi::VuxShape** out) override;
    drawing::ShapeTreeControl* GetShapeTreeControl() override;
    IUnknown* container() { return static_cast<IVuxShapeContainer*>(this); }
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
