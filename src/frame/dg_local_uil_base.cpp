/*
 * Opens a drag gesture in the workspace under the press, hands the shape hit there to the derived
 * tool and leaves the mouse to the gesture driver in m_session. enterUilCommon has to run first,
 * because it gives the session the workspace that _hitAtPress reads. OnMouse then routes the
 * events, and EndDrag settles the gesture and clears what the session holds of it.
 */
#include "frame/dg_local_uil_base.h"

#include <QPointF>

#include "frame/shape_helpers.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/visual.h"
#include "host/shape.h"
#include "host/workspace.h"

ZDgLocalUilBase::ZDgLocalUilBase() = default;

ZDgLocalUilBase::~ZDgLocalUilBase() = default;

HRESULT ZDgLocalUilBase::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMouseLocalUil::_InternalQueryInterface(iid, out);
}

// The first move of a touch drag asks for the drag as the mouse would.
HRESULT ZDgLocalUilBase::OnTouchGesture(const tagVUX_TouchGesture& g) {
    return ZGestureSession::replayTouch(this, TouchReplay::LocalTool, g, isDragging());
}

HRESULT ZDgLocalUilBase::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    return m_session.route(ev, ss, x, y);
}

HRESULT ZDgLocalUilBase::OnDragQueryHook() { return status::kAcceptDrag; }

HRESULT ZDgLocalUilBase::gestureQuery(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return OnDragQueryHook(); }

HRESULT ZDgLocalUilBase::EndDrag() {
    SetScrollRepeat(false);
    HRESULT hr;
    // A gesture that is no longer open has only the viewport capture left to give back.
    if (!m_session.isOpen())
        hr = m_session.releaseViewport();
    else
        hr = m_session.committed() ? m_session.conclude() : m_session.cancel();
    m_session.resetCurrent();
    return hr;
}

HRESULT ZDgLocalUilBase::enterUilCommon(const VUX_HitTest&, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // Clamped before anything reads it, so the workspace lookup, the gesture's start and the hit
    // test share one point.
    layerunit::clampInPlace(x, y);
    IZOpWorkSpace* workspace = m_session.workspaceAt(QPoint(x, y));
    // Leaves before begin, so a press outside any workspace opens nothing.
    if (!workspace) return status::kFail;
    // A drag that was never ended gives its workspace and capture back first.
    m_session.begin(ev, ss, QPoint(x, y), workspace);

    ZGestureDriver::enterLocalTool(GetUilControl(), this);

    _hitAtPress(x, y);
    m_session.capture(ZGestureSession::kViewportCapture, x, y);
    return status::S_OK_;
}

// Without a shape range there is nothing the press could have hit.
void ZDgLocalUilBase::_hitAtPress(int x, int y) {
    oldapi::VuxShapeRange* range = nullptr;
    IZOpWorkSpace* workspace = m_session.workspace();
    if (FAILED(workspace->GetShapeRange(&range)) || !range) return;
    oldapi::VuxShape* shape = nullptr;
    VUX_HitTest hit;
    HitTest(x, y, &shape, &hit, false);
    // Only the low 16 bits are the handle: a code of 0x00030005 gives 5.
    m_session.setHitHandle(int32_t(hit.code & 0xFFFFu));
    // Called with null too when nothing was hit. The reference is released below, so a tool that
    // keeps the shape needs its own.
    addHitShape(shape);
    int32_t count = 0;
    range->get_Count(count);
    if (shape && (count == 1 || _isHandedOverGroup(shape))) {
        // The visual is fetched afresh so the hand-over sees the shape as it is now.
        drawing::ShapeTreeControl* ctl = getShapeTreeControl();
        getShapeVisual(shape, ctl ? ctl->getContext() : nullptr);
        if (workspace)
            workspace->SelectShape(shape, oldapi::kVuxFalse);
        else
            shape->Select(oldapi::kVuxFalse);
    }
    if (shape) shape->Release();
    range->Release();
}

// A group counts only when the layer control also hands group presses over; without a core shape
// or a control the answer is no.
bool ZDgLocalUilBase::_isHandedOverGroup(oldapi::VuxShape* shape) {
    drawing::AbstractShape* core = getCoreShape(shape);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return core && core->toGroupShape() && ctl && ctl->groupPressHandOver() != 0;
}
