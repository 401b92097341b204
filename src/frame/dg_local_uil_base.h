// Base of the drawing layer's drag tools that the local-tool registry enters
// per hit code. It records where and how a drag began, holds the operation
// workspace at the press, gives the hit shape to the tool and captures the
// viewport; EndDrag undoes all of that. Touch gestures come in as the same
// mouse events, so every tool drags the same way under a finger.
#pragma once
#include "frame/uil_base.h"
#include "frame/uil_bases.h"
#include "host/events.h"

class ZDgLocalUilBase : public ZMouseLocalUil, public ZLegacyUilBase {
public:
    ZDgLocalUilBase();
    ZDgLocalUilBase(const ZDgLocalUilBase&) = delete;
    ZDgLocalUilBase& operator=(const ZDgLocalUilBase&) = delete;
    ~ZDgLocalUilBase() override;

    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;

    // Answers 2; no tool changes it.
    virtual HRESULT OnDragQueryHook();
    // Ends the drag state; the status of ending the viewport capture.
    virtual HRESULT EndDrag();
    // The shape hit at the press point (null when none), not referenced.
    virtual void addHitShape(oldapi::VuxShape* shape) = 0;

    // The common part of every tool's OnEnterUil.
    HRESULT enterUilCommon(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);
    // Same button family as the entering event.
    bool isSameEventFamily(VUX_MouseEvent ev) const;
    // The current shift state and point become the previous ones.
    void updateMouseState(VUX_ShiftState ss, int x, int y);

    bool isDragging() const { return m_dragging; }
    VUX_MouseEvent enteringEvent() const { return m_enteringEvent; }
    int32_t hitHandle() const { return m_hitHandle; }
    IZOpWorkSpace* workspace() const { return m_workspace; }
    VUX_ShiftState prevShiftState() const { return m_prevShiftState; }
    VUX_ShiftState curShiftState() const { return m_curShiftState; }

protected:
    void setDragging(bool on) { m_dragging = on; }

    bool m_dragging = false;
    VUX_MouseEvent m_enteringEvent = mouse::kMove;
    int32_t m_hitHandle = 0;
    IZOpWorkSpace* m_workspace = nullptr;  // owned
    VUX_ShiftState m_prevShiftState = 0;
    VUX_ShiftState m_curShiftState = 0;

private:
    void _hitAtPress(int x, int y);
    bool _isHandedOverGroup(oldapi::VuxShape* shape);
    void _releaseWorkspace();
};
