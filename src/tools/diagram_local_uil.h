// The drag of organisation-chart nodes onto another node. While the pointer
// is over a node that is not dragged, that node's outline shows where the
// dragged nodes go; elsewhere the dragged nodes' outlines follow the pointer
// inside the diagram. The release moves every dragged node under the target
// node in one "Insert Shape" step; a release anywhere else commits the same
// step empty and the host keeps its layout.
#pragma once
#include <QPoint>
#include <QRect>
#include <memory>
#include <vector>

#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "host/shape.h"
#include "tools/mouse_local_uil_base.h"
#include "tools/shape_move_tool.h"

namespace oldapi { struct _VuxDiagramNode; }

class ZDiagramLocalUil : public ZMouseLocalUilBase, public ZLegacyUilBase, public ZGestureAnswers {
public:
    // kDropped: the nodes dropped, their step not yet ended.
    enum Mode : uint32_t { kIdle = 0, kNodeDrag = 2, kDropped = 3 };

    ZDiagramLocalUil();
    ZDiagramLocalUil(const ZDiagramLocalUil&) = delete;
    ZDiagramLocalUil& operator=(const ZDiagramLocalUil&) = delete;
    ~ZDiagramLocalUil() override;

    // The tool's drawer answers IRubberDrawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    // Keys do not end a node drag: not implemented (0x80004001).
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    void OnModelRemoved(AbstractModel* model) override;
    // A touch drag comes back as the mouse events of the same drag.
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;
    // Selects the pressed node, and starts the drag when the pressed nodes may move.
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;

    // The target node's outline, or the dragged nodes' outlines; 0x20001 and
    // nothing drawn before the first move of a drag.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    // ---- state ---------------------------------------------------------------

    uint32_t mode() const { return m_mode; }
    QPoint dragPoint() const { return m_dragPoint; }
    bool dropOnNode() const { return m_dropOnNode != 0; }
    int32_t nodeCursor() const { return m_nodeCursor; }
    QRect pointerLimit() const { return m_pointerLimit; }
    QRect diagramRect() const { return m_diagramRect; }
    size_t recordCount() const { return m_nodeRecords.size(); }
    IRubberDrawer* rubberDrawer() { return m_session.drawer(); }

    // ---- the driver's answers: the moves follow the pointer, the release
    // drops the nodes --------------------------------------------------------------
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureQuery(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    // The release: the nodes dropped in their step; once it is ended, the drag ends.
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;
    HRESULT gestureOther(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;

private:
    HRESULT _onMouseMove(VUX_ShiftState ss, int x, int y);
    HRESULT _decline(HRESULT hr);
    // The selection after a press on the node: Ctrl drops a selected node.
    void _selectOnPress(oldapi::VuxShape* shape, VUX_ShiftState ss);
    // Status 0 and not draggable for a diagram that is no organisation chart.
    HRESULT _dragCheck(oldapi::VuxShape* shape, bool& draggable);
    // A node with a parent and no children.
    bool _singleRule(oldapi::VuxShape* shape);
    // Whole branches without the root.
    bool _setRule(oldapi::VuxShapeRange* range);
    // The records of the dragged nodes, the diagram and the pointer's limits.
    HRESULT _prepare(int x, int y);
    bool _isDragged(oldapi::VuxShape* shape) const;
    HRESULT _drawRecord(ShapeMoveTool& record, zpt::PainterExt* painter, int dx, int dy);
    // The dragged outlines at the clamped, snapped pointer.
    HRESULT _drawDraggedNodes(zpt::PainterExt* painter);
    // The "Insert Shape" step and the node moves of a drop, not settled.
    GestureDrop _dropNodes();
    // Everything the drag held is given back.
    void _endDrag();
    IZSelection* _selection();  // with a reference

    ZGestureDriver m_session{*this, *this, this, ZGestureDriver::DropAt::Release};

    uint32_t m_mode = kIdle;
    QPoint m_dragPoint{-1, -1};
    uint32_t m_rubberShown = 0;
    QRect m_diagramRect;
    zv_comptr<oldapi::VuxShape> m_diagramShape;
    // The dragged nodes whose parent node is not dragged too.
    std::vector<std::unique_ptr<ShapeMoveTool>> m_nodeRecords;
    zv_comptr<oldapi::VuxShapeRange> m_childRange;
    zv_comptr<oldapi::IVuxShapeRangeEx> m_childRangeEx;
    uint32_t m_dropOnNode = 0;
    int32_t m_nodeCursor = 0;
    uint32_t m_rightPress = 0;
    QRect m_pointerLimit;
    QRect m_snapRect;
    zv_comptr<oldapi::VuxShape> m_targetNode;
};
