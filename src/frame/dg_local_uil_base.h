// Base of the drawing layer's drag tools that the local-tool registry enters
// per hit code. Entering opens the tool's gesture: where and how the drag
// began, the operation workspace at the press and the viewport capture; it
// gives the hit shape to the tool. The mouse goes to the gesture driver,
// which calls the tool's answers (frame/gesture_driver.h); EndDrag ends the
// gesture. Touch gestures come in as the same mouse events, so every tool
// drags the same way under a finger.
#pragma once
#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "frame/uil_bases.h"
#include "host/events.h"

class ZDgLocalUilBase : public ZMouseLocalUil, public ZLegacyUilBase, public ZGestureAnswers {
public:
    ZDgLocalUilBase();
    ZDgLocalUilBase(const ZDgLocalUilBase&) = delete;
    ZDgLocalUilBase& operator=(const ZDgLocalUilBase&) = delete;
    ~ZDgLocalUilBase() override;

    // The driver's drawer answers IRubberDrawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;
    // The driver's route.
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;

    // Answers 2; no tool changes it.
    virtual HRESULT OnDragQueryHook();
    // Ends the gesture: finished when its drop committed a step, else
    // cancelled; the status of ending the viewport capture.
    virtual HRESULT EndDrag();
    // The shape hit at the press point (null when none), not referenced.
    virtual void addHitShape(oldapi::VuxShape* shape) = 0;

    // The common part of every tool's OnEnterUil.
    HRESULT enterUilCommon(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);

    // The drag query: the local-tool answer (OnDragQueryHook).
    HRESULT gestureQuery(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;

    bool isDragging() const { return m_session.dragging(); }
    VUX_MouseEvent enteringEvent() const { return m_session.enteringEvent(); }
    int32_t hitHandle() const { return m_session.hitHandle(); }
    IZOpWorkSpace* workspace() const { return m_session.workspace(); }
    VUX_ShiftState prevShiftState() const { return m_session.prevModifiers(); }
    VUX_ShiftState curShiftState() const { return m_session.modifiers(); }
    const ZGestureSession& session() const { return m_session; }

protected:
    void setDragging(bool on) { m_session.setDragging(on); }

    ZGestureDriver m_session{*this, *this, this};

private:
    void _hitAtPress(int x, int y);
    bool _isHandedOverGroup(oldapi::VuxShape* shape);
};
