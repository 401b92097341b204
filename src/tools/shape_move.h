// The move tool: the drag of selected shapes by their body or move border. One
// instance per drawing layer serves every move hit code. A press updates the
// selection; a drag shows half-transparent copies of the shapes and of the
// connectors glued to them, snapped to guides, the grid and smart guides; the
// release moves the shapes, or with Ctrl duplicates them, in one undo step.
#pragma once
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "frame/uil_bases.h"
#include "host/drag_drop.h"
#include "host/rubber_record.h"
#include "host/snap.h"
#include "tools/connector_rubber_helper.h"

class ShapeMoveTool;
class QMimeData;
namespace oldapi { struct IVuxShapeRangeEx; }

class ZShapeMove : public ZMouseLocalUil, public ZLegacyUilBase, public ZGestureAnswers {
public:
    ZShapeMove();
    ZShapeMove(const ZShapeMove&) = delete;
    ZShapeMove& operator=(const ZShapeMove&) = delete;
    ~ZShapeMove() override;

    // For zbase::ZComObject: the local-tool interfaces and the rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    // ---- IZMsgHandler / IZMouseLocalUil -------------------------------------------

    void OnLeaveUIL() override;
    // A change of the model the tool did not make ends the move unapplied.
    void OnModelRemoved(AbstractModel* model) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;

    // ---- the tool's own operations ------------------------------------------------------

    virtual HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnLRButtonDown(VUX_ShiftState ss, int x, int y);
    // 2 takes the drag out of the view as an OLE drag, 1 keeps it in.
    virtual HRESULT OnMouseDragQuery(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnMouseStartDrag(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnMouseClick(VUX_ShiftState ss, int x, int y);
    // Moves the records' shapes by the current offset in the undo step it
    // opens, for the driver to end. fromRecordedPositions: the records hold
    // where their shapes must land, relative to the press point (copies and drops).
    virtual GestureDrop Move(std::vector<ShapeMoveTool*>& records, bool fromRecordedPositions);
    // The records' shapes and the connectors glued to them by one end only.
    virtual QRect CalcShapesBound(const std::vector<ShapeMoveTool*>& records);
    virtual HRESULT PrepareStartDrag(int x, int y);
    // Puts the dragged shapes down (moved, or copies with copy) in the one step it opens.
    virtual GestureDrop ApplyMove(bool copy);
    virtual HRESULT DrawRubberShape(zpt::PainterExt* painter, IZOpWorkSpace* workspace, int dx, int dy,
                                    VUX_ShiftState ss);
    virtual HRESULT OnNotifyMouseEnter();
    virtual HRESULT OnNotifyMouseLeave();
    // False for a move-locked shape.
    virtual bool canMove(oldapi::VuxShape* shape);

    // Registers the tool's drop target with the layer's drop-target manager;
    // 0x80004005 without a control or a manager.
    HRESULT InitUilCtrl(LayerUilControl* control);
    // The OLE drag-out of the dragged shapes.
    HRESULT DoDrag();
    // Whether the application lets a drag of the selection leave the view.
    bool IsCanDrag();
    // Inserts dropped data that is not this tool's own drag, keeping the
    // dragged shapes' arrangement around the drop point.
    virtual HRESULT OnDrop(const QMimeData* data, VuxDropParam& param);
    // The layer's drop target (registered by InitUilCtrl).
    HRESULT DragEnter(const QMimeData* data, VuxDropParam& param);
    HRESULT DragOver(VuxDropParam& param);
    HRESULT DragLeave();
    HRESULT Drop(const QMimeData* data, VuxDropParam& param);
    IZDropTarget* dropTarget() { return &m_dropTarget; }
    // The pointer has moved 4 device pixels (Manhattan) or more from the press.
    bool IsCanMove();
    HRESULT EndMove(VUX_ShiftState ss, bool fromKeyboard);
    HRESULT Leave();
    // The offset snapped to guides, the grid and smart guides. guideIds, when
    // given, gets the guides met: x guide in the high 16 bits, y in the low
    // ones, 0xFFFF for none.
    void CalcMoveOffset(int& dx, int& dy, uint32_t* guideIds, zpt::PainterExt* painter);
    // The offset corrected so that the bounds moved by it stay in the grid area.
    void ValidateOffset(const QRect& bounds, int& dx, int& dy);
    // The duplicate in the one "Duplicate" step it opens, inserted at at,
    // which each insert moves to the position it used; the application
    // hears of the copies once the driver committed it.
    GestureDrop Copy(QPoint& at);
    HRESULT UpdateSelection(oldapi::VuxShape* hitShape, oldapi::VuxShape* topShape, bool leftPress, bool rightPress,
                            bool childHit, bool extend);
    // The unselect a press deferred to a release without drag.
    HRESULT TryUnSelectShape();
    HRESULT UnselectShape(IZSelection* selection, oldapi::VuxShapeRange* range, oldapi::VuxShape* shape);
    HRESULT UpdateWorkspace(int x, int y);
    // Top-level connectors connected by exactly one end, to one of the records' shapes.
    std::vector<drawing::AbstractShape*> collectSingleSiteConnectors(const std::vector<ShapeMoveTool*>& records);
    bool isXqFlagShape(oldapi::VuxShape* shape);
    // A security-marked shape may not leave the workspace (its right side
    // may, as long as 200 units of it stay inside).
    bool isInvalidRectForXQFlagShape(oldapi::VuxShape* shape, const QRect& rect);
    void DrawRubber(zpt::PainterExt* painter, drawing::ShapeVisual* visual, const VuxRubberStruct& rubber);

    // What the nested rubber drawer draws.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    // ---- the driver's answers ----------------------------------------------------------
    // The registry's enter opens the gesture at the press; the drop is the
    // release (the drag end changes nothing), and the tool places the drag's
    // points (Shift binds them to an axis; the workspace may move them).

    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureQuery(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    // Where a move puts the drag: the workspace's tracked point, bound to an
    // axis with Shift; none without records.
    std::optional<QPoint> gesturePlace(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    // A dragged release, Enter or Space puts the shapes down (ApplyMove); a
    // release without drag makes the selection changes the press deferred.
    // The tool's own data dropped back into its view moves its records there.
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    // Once the step is ended: a release or a key ends the move.
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;
    HRESULT gestureOther(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;

    bool isDragging() const { return m_session.dragging(); }
    QPoint lastMoveOffset() const { return lastOffset; }
    const ZGestureSession& session() const { return m_session; }

protected:
    uint32_t pendingUnselect = 0;  // 0 nothing, 1 the hit top-level object, 2 the hit child shape
    uint32_t droppedOnSelf = 0;
    uint32_t dragOutMode = 0;
    uint8_t allowCalloutRecords = 0;
    uint8_t rubberVisible = 0;
    uint8_t reentered = 0;
    uint8_t pendingChildSelect = 0;
    uint8_t busy = 0;
    QRect hitSnapRect;
    std::vector<ShapeMoveTool*> moveRecords;  // owned
    // The press, its workspace and capture; the drag's points and its step.
    ZGestureDriver m_session{*this, *this, this, ZGestureDriver::DropAt::Release};
    oldapi::VuxShape* hitShape = nullptr;     // held
    oldapi::VuxShape* topShape = nullptr;     // held
    QRect movingSnapRect;
    // The drop being ended is a duplicate (Copy).
    bool duplicatePending = false;
    std::vector<ShapeMoveTool*>* activeRecords = nullptr;
    QPoint lastOffset;

private:
    // ---- entry and selection (shape_move.cpp) ----
    // The press is answered without starting the tool.
    HRESULT _declinePress();
    void _select(oldapi::VuxShape* shape, bool replace);
    IZSelection* _selection();  // with a reference
    int32_t _coopEditMode();
    void _postMovingNotify(int64_t value);
    void _releaseHeld();
    void _deleteRecords(std::vector<ShapeMoveTool*>& records);
    // ---- drag (shape_move_drag.cpp) ----
    QPoint _guideOffset() const;
    std::vector<oldapi::VuxShape*> _movingShapes() const;
    // ---- drag-out and drop (shape_move_dragout.cpp) ----
    // The layer point of a drop's device point; false without a view.
    bool _dropPoint(const VuxDropParam& param, QPoint& pt);
    HRESULT _dropOwn(const VuxDropParam& param);
    // OnDrop's insert and placing, in the "Move Object" step it opens.
    GestureDrop _insertDropped(drawing::ShapeTreeControl* ctl, const QMimeData* data, VuxDropParam& param);
    HRESULT _deleteDragged(oldapi::IVuxShapeRangeEx* range, bool external);
    // ---- apply (shape_move_apply.cpp) ----
    bool _copyWanted(VUX_ShiftState ss);
    // The writes of Move and Copy in the step they open (the copies' move in
    // the duplicate's), not settled; to: the point the drag is put down at.
    GestureDrop _moveBy(std::vector<ShapeMoveTool*>& records, bool fromRecordedPositions, const QPoint& to);
    GestureDrop _duplicate(QPoint& at);
    // The application hears of the copies of a committed duplicate.
    void _tellDuplicated();
    // A moved connector leaves the ends whose shapes stay behind.
    HRESULT _disconnectLeftBehind(oldapi::VuxShape* shape);

    class XDropTarget final : public IZDropTarget {
    public:
        explicit XDropTarget(ZShapeMove* owner) : m_owner(owner) {}
        HRESULT QueryInterface(const GUID& iid, void** out) override;
        uint32_t AddRef() override;
        uint32_t Release() override;
        HRESULT DragEnter(const QMimeData* data, VuxDropParam& param) override { return m_owner->DragEnter(data, param); }
        HRESULT DragOver(VuxDropParam& param) override { return m_owner->DragOver(param); }
        HRESULT DragLeave() override { return m_owner->DragLeave(); }
        HRESULT Drop(const QMimeData* data, VuxDropParam& param) override { return m_owner->Drop(data, param); }

    private:
        ZShapeMove* m_owner;
    };

    XDropTarget m_dropTarget{this};
    VuxShapeIdSet m_movingIds;
    // The connectors of the moving shapes, asked once per drag for its paints.
    AttachedConnectors m_attached;
    // The shapes each paint draws, for the connectors' preview.
    ConnectorPreviewLists m_paint;
};
