// Point editing of a freeform: a modal filter on the layer's interaction
// control that shows the edited shape's vertices, the control handles of one
// vertex and a red outline, and lets the user drag, add, delete and re-type
// points. The path model (points in the shape's own coordinates, one path
// code and one vertex kind per point) is read from the shape at every paint
// and written back after every change. Its mouse comes through the gesture
// driver, which holds the press's button, points, captures and the step of
// each write, and the workspace of the whole point editing across its gestures.
#pragma once
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <cstdint>

#include "create/path_hit_index.h"
#include "create/path_model.h"
#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "frame/uil_bases.h"
#include "host/workspace.h"

namespace drawing {
class AbstractShape;
class ShapeVisual;
}  // namespace drawing

class ZEditPointFilter : public ZFilterUil, public ZLegacyUilBase, public ZGestureAnswers {
public:
    // Path codes (low three bits, and the close bit) and vertex kinds.
    static constexpr uint8_t kCodeStart = PathModel::kCodeStart, kCodeLine = PathModel::kCodeLine,
                             kCodeCubic = PathModel::kCodeCubic, kCodeClose = PathModel::kCodeClose;
    static constexpr uint8_t kKindControl = PathModel::kKindControl, kKindCorner = PathModel::kKindCorner,
                             kKindAuto = PathModel::kKindAuto, kKindStraight = PathModel::kKindStraight,
                             kKindSmooth = PathModel::kKindSmooth;
    // Hit codes of the path's elements.
    static constexpr uint32_t kHitHandle = 0x50012, kHitVertex = 0x50013, kHitSegment = 0x50014;
    static constexpr uint32_t kHitNone = 0x5FFFF;

    ZEditPointFilter();
    ~ZEditPointFilter() override;

    // Also answers the rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    QRectF calcUilDirtyRect(AbstractModel* model) override;
    bool needLockTextBoxByKeyBoard() override { return true; }
    HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) override;
    HRESULT LetChildrenSetCursor(uint32_t hitCode, VUX_ShiftState ss) override;

    // The rubber band of a drag.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    // ---- entry and events ----------------------------------------------------
    // Binds the filter to the first selected shape; always 0.
    HRESULT Initialize();
    void OnFocusLeave() override { leavePointEditing(); }
    void OnSelectionChange() override { leavePointEditing(); }
    void OnTextEditLeaveUIL() override { leavePointEditing(); }
    void OnViewActivated() override { leavePointEditing(); }
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t) override {
        if (m_left) return status::kNotHandled;
        return m_dragMode != -1 ? status::S_OK_ : status::kNotHandled;
    }
    // The mouse as the driver hands it on: the press and the release are the
    // filter's own (a drag is applied at the release, also below the host's
    // drag threshold); the host's drag query, start and end are passed on.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureQuery(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureOther(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* item) override;
    // Touch gestures as mouse events with the touch bits.
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;
    // Replays a recorded press (notification 834 with a VuxPathHitRecord): the
    // layer point where a click reaches the same path element.
    HRESULT OnAutoTestNotify(int code, uint64_t w, int64_t l) override;
    // Where along the segment ending at end the layer point lies, in
    // billionths of its length; -1 without such a segment.
    int32_t segmentPosition(int end, const QPoint& layerPt);
    void EnterCoopFilterUil() override { m_coopEntered = 1; }
    void LeaveCoopFilterUil() override;
    HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y) override;
    HRESULT OnLButtonDown(VUX_ShiftState ss, int x, int y) override;
    HRESULT OnLButtonUp(VUX_ShiftState ss, int x, int y) override;

    // ---- writing the model back ----------------------------------------------
    // One "Change Freeform Point" step, opened and settled by the gesture's
    // driver: committed when every write went through, else none; the frame
    // follows the path's bounds.
    HRESULT commitPath(const QVector<QPoint>& points, const QVector<uint8_t>& codes, const QVector<uint8_t>& kinds);
    // The opposite control b turned onto the line through a and v, keeping its distance from v.
    static QPoint alignOppositeControl(const QPoint& a, const QPoint& v, const QPoint& b);

    // ---- point and segment operations ------------------------------------------
    // Each works on curIndex (checked against the model) and commits once.
    HRESULT AddPoint();
    HRESULT DeletePoint();
    HRESULT DeleteSegment();
    HRESULT OpenPath();
    HRESULT ClosePath();
    // 0 auto, 1 smooth, 2 straight, 3 corner.
    HRESULT SetPointType(int32_t value);
    HRESULT ChangeSegmentType();

    // ---- the path model ----------------------------------------------------
    // Reads the model from the edited shape; a shape without points ends point editing.
    HRESULT readModel();
    bool isClosed() const { return m_path.isClosed(); }
    const PathModel& path() const { return m_path; }

    // ---- hit testing (layer points in, local points for the vertex tests) ----
    bool hitTestPoint(int x, int y, uint32_t* code, int* index, int* side);
    bool hitVertex(const QPointF& local, int* index);
    bool hitControlHandle(const QPointF& local, int* index, int* side);
    bool hitSegment(const QPointF& local, int* end);
    bool isOnPathElement(int x, int y);

    // ---- state ---------------------------------------------------------------
    const QVector<QPoint>& points() const { return m_path.points; }
    const QVector<uint8_t>& codes() const { return m_path.codes; }
    const QVector<uint8_t>& kinds() const { return m_path.kinds; }
    int curIndex() const { return m_curIndex; }
    int activeVertex() const { return m_activeVertex; }
    void setActiveVertex(int v) { m_activeVertex = v; }
    void setCurIndex(int i) { m_curIndex = i; }
    int dragMode() const { return m_dragMode; }
    // From an accepted press until the release or a cancel: the gesture is open.
    bool isDragging() const { return m_session.isOpen(); }
    uint32_t lastHitCode() const { return m_lastHitCode; }

protected:
    // Ends point editing: the filter leaves the layer, which releases it.
    // When the host refuses the removal the filter stays ended: it passes
    // every later event on and asks for its removal again at each.
    virtual HRESULT leavePointEditing();
    HRESULT _retryRemoval();

    // The shape the selection edits, with a reference.
    HRESULT getEditedShape(oldapi::VuxShape** out);
    HRESULT _readModel(bool leaveWhenEmpty);
    drawing::ShapeVisual* _visual();
    QTransform _toLayer();
    QPoint layerToLocal(const QPoint& pt);
    double lengthInLocal(double pixels);
    static double lengthInPainter(zpt::PainterExt* painter, double pixels);
    bool _inSquare(const QPoint& centre, double side, const QPointF& pt) const;
    void _drawRubberPath(zpt::PainterExt* painter, const QPainterPath& path);
    void _drawControlHandle(zpt::PainterExt* painter, const QPointF& handle, const QPointF& vertex, double side);
    void _drawVertexPreview(zpt::PainterExt* painter, const QPointF& m, double d);
    void _drawSegmentPreview(zpt::PainterExt* painter, const QPointF& m, double d);
    void _drawHandlePreview(zpt::PainterExt* painter, const QPointF& m, double d);
    // Co-operative editing blocked exactly while the gesture is open.
    void _blockCoop(bool on);
    HRESULT _press(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);
    // OnLButtonDown with the press's event: its button is the gesture's.
    HRESULT _pressOnPath(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);
    void _recordPress(uint32_t code, int index, int side);
    HRESULT _showMenu(int x, int y);
    void _cancelDrag();
    void _ensureWorkspace(int x, int y);
    // Moves the model as releasing the drag at m (local) does.
    void _applyDrag(const QPoint& m);
    void _applyHandleDrag(const QPoint& m);
    void _applyStraightHandleDrag(const QPoint& m);
    HRESULT adjustConnections(bool insert);
    void _applyVertexKind(uint8_t kind);

    // The press to the release: its points, modifiers, button, captures and step.
    ZGestureDriver m_session{*this, *this, this};

    int32_t m_curIndex = -1;
    int32_t m_pointCount = 0;
    uint32_t m_lastHitCode = 0xFFFFFFFF;
    int32_t m_lastHitSide = 0;
    int32_t m_dragMode = -1;  // 0 vertex, 1 segment, 2 control handle
    int32_t m_activeVertex = -1;
    int32_t m_dragControl = -1;
    int32_t m_handleSegment = -1;
    int32_t m_handleSide = 0;
    int32_t m_rubberStarted = 0;
    int32_t m_menuShown = 0;
    PathModel m_path;
    // The path's vertices and segments by place, kept while the path stays as it was.
    PathHitIndex m_hitIndex;
    drawing::AbstractShape* m_shape = nullptr;  // not owned
    int32_t m_coopEntered = 0;
    bool m_left = false;  // ended; its removal was asked for
    int32_t m_coopBlocked = 0;
};
