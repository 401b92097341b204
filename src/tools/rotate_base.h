// The rotation state shared by the rotate tool (a local tool) and the free
// rotation (a modal filter): T is the host base, ZMouseLocalUil or ZFilterUil.
//
// Angles are whole degrees clockwise from straight up about the pivot, taken
// on the page, so that a mirrored or turned shape follows the pointer as the
// user sees it. Each pointer move computes every shape's new angle; the rubber
// draws those angles and the commit writes them, so what is committed is what
// was shown. A commit before any move changes no rotation.
#pragma once
#include <QPointF>
#include <QRect>
#include <vector>

#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "frame/uil_bases.h"
#include "host/rubber_record.h"
#include "host/shape.h"
#include "host/workspace.h"
#include "tools/connector_rubber_helper.h"

// One selected shape of a rotation.
struct RotateShapeRecord {
    QPointF centre;      // the point the shape turns about, on the page
    double angle = 0.0;  // degrees: the shape's rotation after the drag as last drawn
    QRect bounds;
};

template <class T>
class ZRotateBase : public T, public ZLegacyUilBase, public ZGestureAnswers {
public:
    // kDropped: between the drop's writes and the end of their step.
    enum State : int32_t { kCreated = 0, kArmed = 1, kHovering = 2, kRotating = 3, kFinished = 4, kDropped = 5 };
    // The shift state before any move (the driver's modifiers) and the Ctrl
    // state before any Ctrl key (the driver's key modifiers).
    static constexpr VUX_ShiftState kShiftStateBeforeAnyMove = 0x7FFFFFFF;
    static constexpr VUX_ShiftState kCtrlStateBeforeAnyKey = 1;

    ZRotateBase() = default;
    ZRotateBase(const ZRotateBase&) = delete;
    ZRotateBase& operator=(const ZRotateBase&) = delete;
    ~ZRotateBase() override;

    // The tool's drawer answers IRubberDrawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    int32_t rotateState() const { return m_state; }
    // Low 8 bits of the translated hit code of the press; -1 outside a rotation.
    int32_t rotateHitHandle() const { return m_hitHandle; }
    int32_t cursorFlag() const { return m_cursorFlag; }
    QPointF pivot() const { return m_pivot; }
    int32_t startAngle() const { return m_startAngle; }
    int32_t currentAngle() const { return m_currentAngle; }
    const std::vector<RotateShapeRecord>& records() const { return m_records; }
    const ZGestureSession& session() const { return m_session; }
    IRubberDrawer* rubberDrawer() { return m_session.drawer(); }

    // ---- the tool's own operations ------------------------------------------------

    // Ends the rotation (the rotate tool) or the mode (the free rotation).
    virtual void endRotate() = 0;
    virtual bool isRotateHandleHit() = 0;
    // Every record's centre, by getShapeCentre, over the range given or the
    // selection read afresh; false when there is no range to read.
    virtual bool computeShapeCentres(VUX_ShiftState ss, oldapi::VuxShapeRange* range = nullptr);
    // The pivot of a shape on the page; 0x80070057 for a null shape or out.
    virtual HRESULT getShapeCentre(VUX_ShiftState ss, oldapi::VuxShape* shape, QPointF* out) = 0;
    virtual void finishRotate() = 0;
    // The drop's writes: every shape that may rotate takes its record's angle
    // in the "Rotate Object" step it opens, which the session settles; the
    // point is not used for the angle.
    virtual GestureDrop applyRotation(VUX_ShiftState ss, int x, int y);
    virtual void onRotateStateChanged(int32_t value) { (void)value; }
    virtual bool canRotate(drawing::AbstractShape* shape);

    // ---- shared operations ----------------------------------------------------------

    // The band: the turned shapes while rotating.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;
    // The angle arithmetic of tools/rotate_geometry.h: the pointer's angle
    // about the pivot, the sweep, a shape's angle after a sweep.
    int32_t angleAtPoint(int x, int y) const;
    static int32_t sweepOf(int32_t start, int32_t current);
    static double turnedAngle(double rotation, int32_t sweep, bool shiftStep, bool* snapped = nullptr);

protected:
    // ---- the driver's answers: the drag start arms the turn, every move
    // follows the pointer, the drop writes the turn and settles its step ----
    HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    // The rotation's step is ended: the gesture goes and the turn is finished.
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;
    // Double clicks and clicks after a tap are the layer's.
    HRESULT gestureOther(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;

    HRESULT startRotate(VUX_ShiftState ss, int x, int y);
    HRESULT rotateMouseMove(VUX_ShiftState ss, int x, int y);
    HRESULT drawRotateRubber(zpt::PainterExt* painter, int32_t currentAngle);
    // The drop's writes (none while the operation delegate is busy or takes over).
    GestureDrop dropRotate(VUX_ShiftState ss, int x, int y);
    HRESULT afterRotateCommit();
    // The rotation fields back to none: state 4, the rotated shape, the pivot,
    // the angles and the gesture (cancelled unless it finished).
    void resetRotateState();
    // Ctrl pressed or released while rotating: the pivots move, by the
    // driver's key modifiers, and the angle is measured afresh.
    void recentre(VUX_ShiftState ss);
    // A hit record as the registry translates it, back in the raw form.
    static VuxHitTest rawHit(const VUX_HitTest& hit);
    // The selection range of the gesture's workspace, with a reference; null without one.
    oldapi::VuxShapeRange* selectedRange();
    // The shape turned to the record's angle about its centre (frame and rotation, the frame unchanged when
    // it turns about its own centre).
    VuxRubberStruct rubberOf(drawing::ShapeVisual* visual, const RotateShapeRecord& record) const;
    // The records' angles for the current angle and the shift state of the move.
    void fillRecords(VUX_ShiftState ss);
    void holdRotatedShape(oldapi::VuxShape* shape);
    void releaseRotatedShape();

    // The press, its workspace and captures; the rotate tool's mouse.
    ZGestureDriver m_session{*this, *this, this, ZGestureDriver::DropAt::DragEnd,
                             ZGestureSession::StartingModifiers{kShiftStateBeforeAnyMove, kCtrlStateBeforeAnyKey}};
    // Low 8 bits of the translated hit code under the pointer (2: the rotation handle).
    int32_t m_hitHandle = -1;
    oldapi::VuxShape* m_rotatedShape = nullptr;  // held
    QPointF m_pivot;                             // on the page
    int32_t m_cursorFlag = -1;
    int32_t m_startAngle = 0;  // whole degrees clockwise from straight up
    int32_t m_currentAngle = 0;
    int32_t m_previousAngle = 0;
    int32_t m_rubberPending = 1;
    std::vector<RotateShapeRecord> m_records;
    // A pointer move since the drag start filled the records.
    bool m_recordsFilled = false;
    int32_t m_state = kCreated;
    // The connectors of the rotated shapes, asked once per drag for its paints.
    AttachedConnectors m_attached;
};
