/*
 * Runs the rotation of the selected shapes as a gesture that starts at a press on one of them.
 * OnEnterUil hands the press to enterRotate, which either arms the rotation on the hit shape or
 * ends the tool at once. After that OnMouse and OnTouchGesture pass input to m_session, while
 * OnKeyboard commits, cancels or recentres by itself. m_state follows the gesture from kArmed to
 * kFinished, and each of those changes is reported through onRotateStateChanged.
 */
#include "tools/shape_rotate.h"

#include "frame/gesture_driver.h"
#include "frame/shape_helpers.h"
#include "host/cursor_codes.h"
#include "host/hit_codes.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/visual.h"

namespace {

// The input method's processing key: the key down that follows belongs to it.
constexpr uint32_t kImeProcessKey = 229;
// Shared by all instances: an event of key 229 sets it, and the next key down of another key to
// reach OnKeyboard clears it.
bool s_swallowNextKeyDown = false;

// The shift state of the cursor refresh at a key up.
constexpr VUX_ShiftState kKeyCursorState = 0x8;

}  // namespace

ZShapeRotate::ZShapeRotate() = default;

ZShapeRotate::~ZShapeRotate() = default;

void ZShapeRotate::OnLeaveUIL() { m_session.endPaint(); }

void ZShapeRotate::OnModelRemoved(AbstractModel*) { cancelRotate(); }

HRESULT ZShapeRotate::OnTouchGesture(const tagVUX_TouchGesture& g) {
    // The first move of an armed rotation asks for the drag as the mouse would.
    return m_session.routeTouch(this, TouchReplay::LocalTool, g, m_state != kArmed);
}

HRESULT ZShapeRotate::OnEnterUil(const VUX_HitTest&, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // Clamped in place before anything reads it, so the session and the hit test work on the same
    // point.
    layerunit::clampInPlace(x, y);
    ZGestureDriver::enterLocalTool(GetUilControl(), this);
    m_session.track(ss, QPoint(x, y));
    // Another button's drag runs.
    if (!m_session.entersWith(ev)) return status::S_OK_;
    const HRESULT hr = enterRotate(ev, ss, x, y);
    // A press off the shapes has already left the tool: no rubber to keep.
    if (hr != status::S_OK_) return hr;
    m_session.beginPaint();
    return status::S_OK_;
}

// Answers S_OK_ only with a rotation armed. A press that hits no shape has already run endRotate
// when kNotHandled comes back, so the caller must not start painting.
HRESULT ZShapeRotate::enterRotate(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    m_rubberPending = 1;
    // Without the shape tree there is no workspace either.
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZOpWorkSpace* workspace = m_session.workspaceAt(QPoint(x, y));
    if (!workspace) return status::kFail;
    m_session.begin(ev, ss, QPoint(x, y), workspace);

    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hit;
    const HRESULT hitStatus = HitTest(x, y, shape.put(), &hit, false);
    VUX_HitTest translated;
    // The family check and the handle below use the code translated under the shift state, not the
    // raw one.
    TranslateHitTestCode(rawHit(hit), ss, &translated);
    if (hit::family(translated.code) == hit::kFamilyShape && SUCCEEDED(hitStatus)) {
        zv_comptr<oldapi::VuxShapeRange> range;
        const HRESULT got = workspace->GetSelectedShapeRange(range.put());
        // Stays 0 when no range comes back, and then only a group's hand-over can change the
        // selection.
        int32_t count = 0;
        if (range) range->get_Count(count);
        drawing::AbstractShape* core = getCoreShape(shape.get());
        const bool handedOver = core && core->toGroupShape() && ctl->groupPressHandOver() != 0;
        // With three shapes selected and no hand-over the count is 3, so the selection stays as it
        // is and all three can turn.
        if (shape && (count == 1 || handedOver)) {
            getShapeVisual(shape.get(), ctl->getContext());
            workspace->SelectShape(shape.get(), oldapi::kVuxFalse);
        }
        m_state = kArmed;
        onRotateStateChanged(1);
        holdRotatedShape(shape.get());
        // Only the low byte is kept, the part isRotateHandleHit compares: a code ending in 0x34
        // gives 0x34 whatever its family bits.
        m_hitHandle = int32_t(translated.code & 0xFFu);
        SetCursor(cursorcode::kRotating);
        return got;
    }
    m_state = kFinished;
    onRotateStateChanged(0);
    ResetMouseCursor(ss, x, y);
    endRotate();
    return status::kNotHandled;
}

HRESULT ZShapeRotate::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    return m_session.route(ev, ss, x, y);
}

// Cancels on whichever button event arrives here, but claims only the left button's release;
// others are still passed on.
HRESULT ZShapeRotate::gestureRelease(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&) {
    cancelRotate();
    return ev == mouse::kLButtonUp ? status::S_OK_ : status::kNotHandled;
}

HRESULT ZShapeRotate::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (key == kImeProcessKey) {
        s_swallowNextKeyDown = true;
        return status::S_OK_;
    }
    if (ev == keyev::kKeyDown && s_swallowNextKeyDown) {
        s_swallowNextKeyDown = false;
        return status::S_OK_;
    }
    if (ev == keyev::kKeyUp) {
        const QPoint at = m_session.cur();
        zv_comptr<oldapi::VuxShape> shape;
        VUX_HitTest hit;
        HitTest(at.x(), at.y(), shape.put(), &hit, false);
        // Refreshed at each key up that gets this far, before the key is looked at, from the shape
        // now under the pointer.
        SetMouseCursor(GetResizeHandle(hit.code, shape.get()), kKeyCursorState, shape.get());
        switch (key) {
        case vk::kReturn:
        case vk::kSpace:
            // Painting ends before the drop, which uses the session's previous point rather than
            // the current one.
            m_session.endPaint();
            m_session.dropBy(ZGestureDriver::kKeyDrop, ss, m_session.prev());
            return afterRotateCommit();
        case vk::kEscape:
            cancelRotate();
            return status::S_OK_;
        case vk::kControl:
            // The complement is tracked, not ss itself, so a later Ctrl press carrying the same ss
            // still differs from it and recentres again.
            m_session.trackKeyModifiers(~ss);
            recentre(ss);
            return status::S_OK_;
        default:
            break;
        }
    }
    // A held Ctrl repeats its key down with an unchanged ss; the comparison lets only the first
    // one recentre. The key is still passed on as not handled.
    if (ev == keyev::kKeyDown && key == vk::kControl && ss != m_session.keyModifiers()) {
        m_session.trackKeyModifiers(ss);
        recentre(ss);
    }
    // The keys the tool acts on at their release are its own when pressed:
    // passed on, Enter would start text editing under the drag.
    if (ev == keyev::kKeyDown && (key == vk::kReturn || key == vk::kSpace || key == vk::kEscape)) return status::S_OK_;
    return status::kNotHandled;
}

// endRotate must stay last, since it resets the rotation's state and leaves the tool; the rubber,
// the held shape and the scroll repeat are dealt with before that.
void ZShapeRotate::cancelRotate() {
    m_session.endPaint();
    doRubber();
    m_state = kFinished;
    onRotateStateChanged(0);
    m_rubberPending = 0;
    releaseRotatedShape();
    SetScrollRepeat(false);
    endRotate();
}

void ZShapeRotate::endRotate() {
    resetRotateState();
    if (LayerUilControl* uil = GetUilControl()) uil->LeaveLocalUil(1);
}

bool ZShapeRotate::isRotateHandleHit() { return m_hitHandle == int32_t(hit::kRotate); }

// Takes the middle of the visual's bounding rectangle after conversion to layer coordinates. On
// failure out is left unwritten, so callers must check the status first.
HRESULT ZShapeRotate::getShapeCentre(VUX_ShiftState, oldapi::VuxShape* shape, QPointF* out) {
    if (!shape || !out) return status::kInvalidArg;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::ShapeVisual* visual = getShapeVisual(shape, ctl ? ctl->getContext() : nullptr);
    if (!visual) return status::kFail;
    *out = calcCurShapeRect2LayerRect(visual, visual->boundingRect()).center();
    return status::S_OK_;
}

// Only marks and reports the end: unlike cancelRotate it neither releases the shape nor leaves the
// tool.
void ZShapeRotate::finishRotate() {
    m_state = kFinished;
    onRotateStateChanged(0);
}
