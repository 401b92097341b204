// The selection handler's touch input: taps, long presses and drag starts
// come back as the mouse and key events they stand for, marked as touch; the
// two-finger rotation turns the selection once, when the gesture ends.
#include <QtGlobal>

#include "frame/shape_edit.h"
#include "frame/shape_helpers.h"
#include "host/layer_uil_control.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/text_frame.h"
#include "host/visual.h"
#include "host/zrt.h"

namespace {

// A text box: a tap inside the selection starts no format dialog.
constexpr int32_t kTextBoxType = 17;

// Gesture kinds and phases as the host numbers them.
constexpr uint32_t kKindPan = 0;
constexpr uint32_t kKindTap = 1;
constexpr uint32_t kKindLongPress = 2;
constexpr uint32_t kKindDragStart = 3;
constexpr uint32_t kKindRotate = 7;
constexpr uint32_t kPhaseBegin = 1;
constexpr uint32_t kPhaseUpdate = 2;
constexpr uint32_t kPhaseEnd = 3;

// The host's input mode in which a rotation gesture is not the selection's.
constexpr int32_t kInputModeNoRotate = 2;

constexpr VUX_ShiftState kTapShift = shift::kTouch | shift::kTouchReplay;
// A completed tap on an OLE object arms and runs its verb without selecting first.
constexpr VUX_ShiftState kVerbTapShift = kTapShift | shift::kNoSelect;
constexpr uint32_t kKeyF2 = vk::kF1 + 1;

// Object-model types a completed tap treats apart.
constexpr int32_t kActivatedByTapType = 102;
constexpr int32_t kGraphicType = 28;
constexpr VUX_ShiftState kLongPressShift = shift::kLongPressReplay;

// A rotation step is the gesture's signed value.
float rotationStep(const tagVUX_TouchGesture& g) { return float(int32_t(g.count)); }

}  // namespace

HRESULT ZShapeEdit::OnTouchGesture(const tagVUX_TouchGesture& g) {
    switch (g.kind) {
    case kKindTap:
        return _OnTapGesture(g);
    case kKindLongPress:
        return _OnLongPressGesture(g);
    case kKindPan:
    case kKindDragStart:
        return _OnDragStartGesture(g);
    case kKindRotate:
        return _OnRotateGesture(g);
    default:
        return status::kNotHandled;
    }
}

IZMouseLocalUil* ZShapeEdit::_currentLocalUil() {
    LayerUilControl* uil = GetUilControl();
    return uil ? uil->GetCurrentLocalUil() : nullptr;
}

// ---- taps and long presses ------------------------------------------------------------

HRESULT ZShapeEdit::_OnTapGesture(const tagVUX_TouchGesture& g) {
    if (g.phase == kPhaseBegin) {
        const HRESULT pressed = dg_Uilhelper::onTapGesture(this, g);
        if (FAILED(pressed)) return pressed;
        // A press on empty page entered no tool: nothing waits for its release.
        if (IZMouseLocalUil* tool = _currentLocalUil()) {
            tool->OnMouse(mouse::kClickAfterTap, kTapShift, g.x, g.y);
            tool->OnMouse(mouse::kLButtonUp, kTapShift, g.x, g.y);
        }
        return pressed;
    }
    if (g.phase == kPhaseEnd && (g.count == 1 || g.count == 2)) return _OnTapCompleted(g);
    return status::S_OK_;
}

HRESULT ZShapeEdit::_OnLongPressGesture(const tagVUX_TouchGesture& g) {
    if (g.phase != kPhaseBegin) return status::kNotHandled;
    HRESULT hr = OnMouse(mouse::kRButtonDown, kLongPressShift, g.x, g.y);
    if (FAILED(hr)) return hr;
    if (IZMouseLocalUil* tool = _currentLocalUil()) hr = tool->OnMouse(mouse::kRButtonUp, kLongPressShift, g.x, g.y);
    // The release on the handler itself opens the context menu.
    return OnMouse(mouse::kRButtonUp, kLongPressShift, g.x, g.y);
}

HRESULT ZShapeEdit::_OnTapCompleted(const tagVUX_TouchGesture& g) {
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hit;
    const HRESULT hr = HitTest(kTapShift, g.x, g.y, shape.put(), &hit, 0);
    if (FAILED(hr) || !shape || hit::family(hit.code) != hit::kFamilyShape) return hr;
    zv_comptr<IVuxShapeEx> ex;
    shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    if (!ex) return hr;
    int32_t type = 0;
    shape->get_Type(type);

    if (ex->IsOleObject() || type == kActivatedByTapType) {
        // The double click arms the verb, the press runs it.
        OnMouse(mouse::kLDoubleClick, kVerbTapShift, g.x, g.y);
        OnMouse(mouse::kLButtonDown, kVerbTapShift, g.x, g.y);
        IZMsgHandler* releaseTo = _currentLocalUil();
        (releaseTo ? releaseTo : static_cast<IZMsgHandler*>(this))
            ->OnMouse(mouse::kLButtonUp, kVerbTapShift, g.x, g.y);
        return status::S_OK_;
    }
    if (type == oldapi::shapetype::kAutoShape && !ex->HasText())
        return OnKeyboard(keyev::kKeyDown, kKeyF2, kTapShift);

    bool editable = false;
    const HRESULT frameState = ex->GetTextFrameState(editable);
    // The format dialog: for a shape that takes text only when the tap fell
    // outside the selection, for any other shape always.
    const drawing::AbstractShape* core = getCoreShape(shape.get());
    const bool takesText = type == kTextBoxType || (core && core->canHoldText());
    if (!takesText || !_isPointInSelectedShapes(QPointF(g.x, g.y))) OnShapePropertyDlg();
    HRESULT result = hr;
    if (SUCCEEDED(frameState) && editable) {
        OnMouse(mouse::kLDoubleClick, kTapShift, g.x, g.y);
        result = status::S_OK_;
    }
    if (zrt::isMobileMode() && (type == oldapi::shapetype::kPicture || type == kGraphicType))
        result = OnMouse(mouse::kLDoubleClick, kTapShift, g.x, g.y);
    return result;
}

// ---- drag starts ----------------------------------------------------------------------

HRESULT ZShapeEdit::_OnDragStartGesture(const tagVUX_TouchGesture& g) {
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hit;
    HRESULT hr = HitTest(g.x, g.y, shape.put(), &hit, false);
    if (FAILED(hr)) return hr;
    if (!shape) return status::kNotHandled;
    if (g.phase != kPhaseBegin) return hr;
    if (checkVisualStateUpParents(getShapeTreeControl(), shape.get()))
        return dg_Uilhelper::onPanGesture(this, g, false);
    if (!_isPointInSelectedShapes(QPointF(g.x, g.y))) return hr;
    // A drag that starts inside the selection moves the shape under the finger alone.
    shape->Select(oldapi::kVuxTrue);
    return dg_Uilhelper::onPanGesture(this, g, false);
}

bool ZShapeEdit::_isPointInSelectedShapes(const QPointF& pt) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return false;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(GetShapeRange(range.put())) || !range) return false;
    int32_t count = 0;
    range->get_Count(count);
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> item;
        if (FAILED(range->Item(i, item.put())) || !item) continue;
        const drawing::ShapeVisual* visual = getShapeVisual(item.get(), ctl->getContext());
        if (!visual) continue;
        const QRectF bounds = visual->transform(drawing::transformkind::kToLayer).mapRect(visual->boundingRect());
        if (bounds.contains(pt)) return true;
    }
    return false;
}

// ---- rotation -------------------------------------------------------------------------

HRESULT ZShapeEdit::_OnRotateGesture(const tagVUX_TouchGesture& g) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (ctl && ctl->queryInputMode(0, shift::kTouch, QPointF(g.x, g.y)) == kInputModeNoRotate) return status::S_OK_;
    switch (g.phase) {
    case kPhaseUpdate:
        OnRotateBegin();
        OnUpdateAngle(rotationStep(g));
        doRubber();
        return status::S_OK_;
    case kPhaseEnd: {
        const HRESULT hr = OnShapeRotate(float(snappedAngle));
        OnRotateEnd();
        return hr;
    }
    default:
        return status::kNotHandled;
    }
}

void ZShapeEdit::OnRotateBegin() {
    if (rotateIdle != 1) return;
    beginRubber(this);
    rotateIdle = 0;
    GetCursor(&savedCursor);
}

void ZShapeEdit::OnUpdateAngle(float step) {
    rotationAngle += double(step);
    snappedAngle += double(step);
    if (rotationAngle < 0) rotationAngle += 360.0;
    if (snappedAngle < 0) snappedAngle += 360.0;
}

HRESULT ZShapeEdit::OnShapeRotate(float angle) {
    // Also a rotation whose steps cancel out to within float noise.
    if (qFuzzyIsNull(angle)) return status::kFail;
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(GetShapeRange(range.put())) || !range) return status::kFail;
    const HRESULT hr = range->IncrementRotation(angle);
    int32_t count = 0;
    range->get_Count(count);
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> item;
        if (FAILED(range->Item(i, item.put())) || !item) continue;
        zv_comptr<IVuxShapeEx> ex;
        if (SUCCEEDED(item->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex) ex->AfterRotation();
    }
    return hr;
}

void ZShapeEdit::OnRotateEnd() {
    rotationAngle = snappedAngle = 0.0;
    // An end without a begin has no cursor to give back and no band to end.
    if (rotateIdle == 1) return;
    rotateIdle = 1;
    SetCursor(savedCursor);
    endRubber(this);
}

void ZShapeEdit::_AdjustIncrementAngle(double step) {
    double a = snappedAngle + step;
    if (a > 360.0) a -= 360.0;
    struct Snap {
        double low, high, target;
    };
    static constexpr Snap kSnaps[] = {
        {-1e300, 3.0, 0.0}, {87.0, 93.0, 90.0}, {177.0, 183.0, 180.0}, {267.0, 273.0, 270.0}, {357.0, 1e300, 360.0},
    };
    angleSnapped = false;
    for (const Snap& snap : kSnaps) {
        if (a > snap.low && a < snap.high) {
            angleSnapped = true;
            snappedAngle = snappedAngle + snap.target - a;
            break;
        }
    }
    const double drift = snappedAngle - rotationAngle;
    if ((drift > 3.0 && drift < 100.0) || (-drift > 3.0 && -drift < 100.0)) snappedAngle = rotationAngle;
}

// ---- the touch point ------------------------------------------------------------------

void ZShapeEdit::showTouchPoint(IVuxShapeEx* shape, bool show, const QPoint* pt) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!show || !shape || !ctl) return;
    drawing::AbstractShape* core = getCoreShape(shape);
    drawing::TextFrame* frame = core ? core->getTextFrame() : nullptr;
    drawing::TextFrameControl* control = frame ? frame->getControl(ctl->getContext()) : nullptr;
    IZTextEditFilter* filter = control ? control->getTextEditFilter() : nullptr;
    if (!filter || !control->isEditing()) return;
    QPoint at;
    if (pt) {
        bool invertible = false;
        const QTransform toFrame = control->transform().inverted(&invertible);
        // A collapsed frame has no place for the point.
        if (!invertible) return;
        at = toFrame.map(*pt);
    } else {
        const QRectF r = control->rect();
        at = QPoint(int(r.x() + r.width() * 0.5), int(r.y() + r.height() * 0.5));
    }
    filter->showTouchPoint(at.x(), at.y());
}



void ZShapeEdit::showTouchPoint(IVuxShapeEx* shape, bool show, int x, int y) {
    const QPoint pt(x, y);
    showTouchPoint(shape, show, &pt);
}

void ZShapeEdit::showTouchPoint(IVuxShapeEx* shape, bool show) { showTouchPoint(shape, show, nullptr); }
