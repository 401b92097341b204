#include "frame/dg_local_uil_base.h"

#include <QPointF>

#include "frame/shape_helpers.h"
#include "host/layer_uil_control.h"
#include "host/visual.h"
#include "host/shape.h"
#include "host/workspace.h"

namespace {

// Every event replayed from a touch gesture carries it.
constexpr VUX_ShiftState kTouchReplayState = shift::kTouch | shift::kTouchReplay;

}  // namespace

ZDgLocalUilBase::ZDgLocalUilBase() = default;

ZDgLocalUilBase::~ZDgLocalUilBase() { _releaseWorkspace(); }

HRESULT ZDgLocalUilBase::OnTouchGesture(const tagVUX_TouchGesture& g) {
    const int x = g.x, y = g.y;
    if (g.kind == 0 || g.kind == 3) {
        switch (g.phase) {
        case 1:
            return OnMouse(mouse::kLButtonDown, kTouchReplayState, x, y);
        case 2:
            // The first move of a touch drag asks for the drag as the mouse would.
            if (!m_dragging && OnMouse(mouse::kDragQuery, kTouchReplayState, x, y) != status::S_FALSE_)
                OnMouse(mouse::kDragStart, kTouchReplayState, x, y);
            OnMouse(mouse::kMove, kTouchReplayState, x, y);
            return status::S_OK_;
        case 3:
            OnMouse(mouse::kDragEnd, kTouchReplayState, x, y);
            OnMouse(mouse::kLButtonUp, kTouchReplayState, x, y);
            return status::S_OK_;
        default:
            return status::S_OK_;
        }
    }
    if (g.phase == 3 || g.phase == 4) {
        OnMouse(mouse::kLButtonUp, kTouchReplayState, x, y);
        return status::S_OK_;
    }
    return status::kNotHandled;
}

HRESULT ZDgLocalUilBase::OnDragQueryHook() { return status::kAcceptDrag; }

HRESULT ZDgLocalUilBase::EndDrag() {
    m_dragging = false;
    m_ptCur = QPoint(0, 0);
    m_hitHandle = -1;
    SetScrollRepeat(false);
    _releaseWorkspace();
    return ReleaseViewportCapture();
}

HRESULT ZDgLocalUilBase::enterUilCommon(const VUX_HitTest&, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    drawing::ShapeTreeControl* control = getShapeTreeControl();
    IZOpWorkSpace* workspace = nullptr;
    if (control) control->getOpWorkSpace(QPointF(x, y), &workspace);
    if (!workspace) return status::kFail;
    _releaseWorkspace();  // from a drag that was never ended
    m_workspace = workspace;

    if (LayerUilControl* uil = GetUilControl()) uil->EnterLocalUil(this);

    m_ptStart = m_ptPrev = m_ptCur = QPoint(x, y);
    m_enteringEvent = ev;
    m_prevShiftState = m_curShiftState = ss;

    _hitAtPress(x, y);
    SetViewportCapture(x, y);
    return status::S_OK_;
}

bool ZDgLocalUilBase::isSameEventFamily(VUX_MouseEvent ev) const { return (ev ^ m_enteringEvent) < 0x10000u; }

void ZDgLocalUilBase::updateMouseState(VUX_ShiftState ss, int x, int y) {
    m_prevShiftState = m_curShiftState;
    m_ptPrev = m_ptCur;
    m_curShiftState = ss;
    m_ptCur = QPoint(x, y);
}

// Without a shape range there is nothing the press could have hit.
void ZDgLocalUilBase::_hitAtPress(int x, int y) {
    oldapi::VuxShapeRange* range = nullptr;
    if (FAILED(m_workspace->GetShapeRange(&range)) || !range) return;
    oldapi::VuxShape* shape = nullptr;
    VUX_HitTest hit;
    HitTest(x, y, &shape, &hit, false);
    m_hitHandle = int32_t(hit.code & 0xFFFFu);
    addHitShape(shape);
    int32_t count = 0;
    range->get_Count(count);
    if (shape && (count == 1 || _isHandedOverGroup(shape))) {
        // The visual is fetched afresh so the hand-over sees the shape as it is now.
        drawing::ShapeTreeControl* ctl = getShapeTreeControl();
        getShapeVisual(shape, ctl ? ctl->getContext() : nullptr);
        if (m_workspace)
            m_workspace->SelectShape(shape, oldapi::kVuxFalse);
        else
            shape->Select(oldapi::kVuxFalse);
    }
    if (shape) shape->Release();
    range->Release();
}

bool ZDgLocalUilBase::_isHandedOverGroup(oldapi::VuxShape* shape) {
    drawing::AbstractShape* core = getCoreShape(shape);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return core && core->toGroupShape() && ctl && ctl->groupPressHandOver() != 0;
}

void ZDgLocalUilBase::_releaseWorkspace() {
    if (IZOpWorkSpace* ws = m_workspace) {
        m_workspace = nullptr;
        ws->Release();
    }
}
