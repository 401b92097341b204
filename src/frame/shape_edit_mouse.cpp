// The selection handler's hit test and mouse: hover cursors, the press that
// hands the gesture to a local tool, the right button, the ink eraser and the
// waiting activation verb.
#include <QtGlobal>
#include <algorithm>

#include "frame/shape_edit.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/filter_mgr.h"
#include "host/hit_codes.h"
#include "host/layer_uil_control.h"
#include "host/shape.h"
#include "host/visual.h"
#include "host/workspace.h"

namespace {

constexpr uint32_t kBodyCode = hit::make(hit::kFamilyShape, hit::kBody);
// The creation filters' share-filter class: while one is armed, handles are not offered.
constexpr uint32_t kCreationFilterClass = 4;

// Presses that, refused by the registry, still go to the base's enter.
constexpr VUX_MouseEvent kReEnteredPresses[] = {
    mouse::kLButtonDown,
    mouse::kLDoubleClick,
    mouse::kRButtonDown,
    mouse::kRDoubleClick,
};

// Each axis is summed in double and the total is cut to a whole number, so corners that differ by
// less than one unit can tie. From (0,0) to (1.5,2.4) the sum 3.9 becomes 3.
int manhattan(const QPoint& a, const QPointF& b) {
    return int(qAbs(double(a.x()) - b.x()) + qAbs(double(a.y()) - b.y()));
}

// The object-model shape of a handle hit, from its container.
HRESULT shapeFromContainer(const VuxHitTest& raw, oldapi::VuxShape** shape) {
    if (!raw.object2) return status::kFail;
    zv_comptr<IVuxShapeContainer> container;
    const HRESULT hr = raw.object2->QueryInterface(iids::IVuxShapeContainer, container.putVoid());
    // A success code that comes without a container still counts as a failure, so the call below
    // has an interface to work on.
    if (FAILED(hr) || !container) return FAILED(hr) ? hr : status::kFail;
    return container->GetVuxShape(getCoreShape(raw.object), shape);
}

}  // namespace

// ---- hit testing ----------------------------------------------------------------

HRESULT ZShapeEdit::HitTest(VUX_ShiftState ss, int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit, int) {
    if (!shape || !hit) return status::kPointer;
    *shape = nullptr;
    *hit = VUX_HitTest();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    const QPointF pt(x, y);
    zv_comptr<IZOpWorkSpace> workspace;
    ctl->getOpWorkSpace(pt, workspace.put());
    VuxHitTest raw;
    ctl->hitTestHandle(pt, &raw);

    HRESULT hr = status::S_OK_;
    // Family 0 means no handle lies under the point, and only then are the shapes themselves
    // searched. Handles therefore win over shape bodies, and Shift picks the other shape search.
    if (raw.family == 0) {
        hr = (ss & shift::kShift) ? HitTestShapes2(x, y, workspace.get(), shape, hit, nullptr)
                                  : HitTestShapes(x, y, workspace.get(), shape, hit, false);
    } else {
        hit->code = raw.code();
        hit->object = raw.object;
        hit->object2 = raw.object2;
        hr = shapeFromContainer(raw, shape);
    }
    // The hook has the last word. It runs even after a failed search, may replace both the shape
    // and the hit, and its result takes the place of the search's own.
    if (IZHitTestHook* hook = ctl->getHitTestHook()) hr = hook->OnHitTest(shape, hit);
    return hr;
}

void ZShapeEdit::AdjustHitTestCode(oldapi::VuxShape* shape, uint32_t& hitCode, const QPoint& pt) {
    const uint32_t handle = hit::handle(hitCode);
    // Only the two end handles of a connector need this. Any other code leaves the function
    // unchanged, as does a shape that can't say whether it is a connector.
    if ((handle != hit::kConnectorStart && handle != hit::kConnectorEnd) || !shape) return;
    oldapi::VuxTriState connector = oldapi::kVuxFalse;
    if (FAILED(shape->get_Connector(connector)) || connector != oldapi::kVuxTrue) return;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::ShapeVisual* visual = getShapeVisual(shape, ctl ? ctl->getContext() : nullptr);
    if (!visual) return;

    const QRectF box = visual->boundingRect();
    uint32_t turned = handle;
    // A box with no extent has no direction to derive a cursor from, so the end handle stays as it
    // was.
    if (box.width() == 0.0 && box.height() == 0.0) {
        turned = handle;
    } else if (box.width() == 0.0) {
        turned = 0x0B;  // vertical: the top edge's cursor
    } else if (box.height() == 0.0) {
        turned = 0x0D;  // horizontal: the right edge's cursor
    } else {
        // The corner farthest from the pointer names the diagonal; ties go to
        // the earlier corner.
        const int d0 = manhattan(pt, box.topLeft());
        const int d1 = manhattan(pt, box.topRight());
        const int d2 = manhattan(pt, box.bottomLeft());
        const int d3 = manhattan(pt, box.bottomRight());
        // For a box from (0,0) to (100,50) and the pointer at (0,0), the distances are 0, 100, 50
        // and 150: the bottom right is farthest, which gives 0x0A. With the pointer at (100,0)
        // they are 100, 0, 150 and 50: the bottom left wins and gives 0x0C.
        int farthest = std::max(d0, 0);
        int corner = d1 > farthest ? 1 : 0;
        farthest = std::max(farthest, d1);
        if (d2 > farthest) {
            corner = 2;
            farthest = d2;
        }
        // The fourth corner is not stored in corner; its distance is compared here directly. Top
        // left and bottom right share one diagonal, top right and bottom left the other.
        turned = (d3 > farthest || corner == 0) ? 0x0A : 0x0C;
    }
    hitCode = hit::make(hit::kFamilyShape, turned);
}

bool ZShapeEdit::HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return false;
    // Handles are offered in input mode 0 alone; any other mode answers false before the hit test
    // is made.
    if (ctl->queryInputMode(ev, ss, pt) != 0) return false;
    GlobalFilterMgr* mgr = ctl->getGlobalFilterMgr();
    if (mgr && mgr->isActive(kCreationFilterClass)) return false;
    VuxHitTest raw;
    ctl->hitTestHandle(pt, &raw);
    return raw.family != 0;
}

uint32_t ZShapeEdit::_translate(const VUX_HitTest& hit, VUX_ShiftState ss, VUX_HitTest* out) {
    *out = VUX_HitTest();
    TranslateHitTestCode(toRaw(hit), ss, out);
    return out->code;
}

void ZShapeEdit::_resetCursorAt(VUX_ShiftState ss, int x, int y) {
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hit, translated;
    // The point is tested again because entering a tool or clearing the selection may have changed
    // what lies under it since the press was tested.
    HitTest(ss, x, y, shape.put(), &hit, 0);
    const uint32_t code = GetResizeHandle(_translate(hit, ss, &translated), shape.get());
    SetMouseCursor(code, ss, shape.get());
}

// ---- the mouse -------------------------------------------------------------------

HRESULT ZShapeEdit::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest raw;
    const HRESULT initial = HitTest(ss, x, y, shape.put(), &raw, 0);
    // A pure hit-test query: is there a shape here?
    if (ss & shift::kHitTestOnly) return shape ? status::S_OK_ : status::kNotHandled;

    VUX_HitTest hit;
    _translate(raw, ss, &hit);
    switch (ev) {
    case mouse::kMove:
        return _OnMouseMove(ss, x, y, initial, hit.code, shape.get());
    case mouse::kLButtonDown:
        return _OnButtonDown(ev, ss, x, y, initial, hit);
    case mouse::kRButtonDown:
        // An armed verb must be dropped before the press is passed on, since _OnButtonDown would
        // run it in place of entering a tool. The left press keeps the verb for exactly that
        // purpose.
        _clearPendingVerb();
        return _OnButtonDown(ev, ss, x, y, initial, hit);
    case mouse::kLDoubleClick:
        return OnLButtonDblClk(ss, x, y, hit.code, shape.get());
    case mouse::kRButtonUp:
        _clearPendingVerb();
        return _OnRButtonRelease(ss, x, y, initial, shape.get());
    default:
        return status::kNotHandled;
    }
}

HRESULT ZShapeEdit::_OnMouseMove(VUX_ShiftState ss, int x, int y, HRESULT initial, uint32_t hitCode,
                                 oldapi::VuxShape* shape) {
    // The position is recorded ahead of the early returns, so it stays current while erasing and
    // while a cursor is being given back.
    m_pointer.setCur(QPoint(x, y));
    if (eraserMode) return shape ? OnEraserInkShape(hitCode, shape) : status::S_OK_;
    // The first move after a press on a body only gives the arrow back.
    if (cursorSaved > 0) {
        _RestoreCursor();
        return initial;
    }
    uint32_t code = GetResizeHandle(hitCode, shape);
    AdjustHitTestCode(shape, code, QPoint(x, y));
    if (shape) {
        const HRESULT hr = _offerHoverToShapeHandlers(code, ss, shape);
        // A handler that answers anything but kNotHandled, a failure included, ends the move here,
        // and the cursor below is not set over its choice.
        if (hr != status::kNotHandled) return hr;
    }
    SetMouseCursor(code, ss, shape);
    return initial;
}

HRESULT ZShapeEdit::_offerHoverToShapeHandlers(uint32_t hitCode, VUX_ShiftState ss, oldapi::VuxShape* shape) {
    drawing::AbstractShape* core = getCoreShape(shape);
    if (!core || FAILED(core->queryExtension())) return status::kNotHandled;
    IZApplication* app = _application();
    if (!app) return status::kNotHandled;
    const int32_t count = app->getShapeEventHandlerCount();
    for (int32_t i = 0; i < count; ++i) {
        IZShapeEventHandler* handler = app->getShapeEventHandler(i);
        if (!handler) continue;
        // Handlers are asked in index order and the first one that answers decides; later ones
        // don't hear of the move.
        const HRESULT hr = handler->OnMouseMove(getShapeTreeControl(), hitCode, ss, core);
        if (hr != status::kNotHandled) return hr;
    }
    return status::kNotHandled;
}

HRESULT ZShapeEdit::_OnButtonDown(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, HRESULT initial,
                                  const VUX_HitTest& hit) {
    autoTest_UilTool_RecordHitTest(&hit);
    leaveGlobalFilter();
    // This test must stand before the kNoSelect one. A completed tap on an OLE object sends its
    // double click and its press with kNoSelect set, and the press has to reach this line to run
    // the verb that the double click armed.
    if (pendingVerb && pendingVerbObject) return _runPendingVerb();
    if (ss & shift::kNoSelect) return initial;
    // The cursor is saved only once the press is known to go on to a tool. _OnMouseMove gives it
    // back on the next move it sees while cursorSaved is above zero.
    _SaveCursor(hit.code);

    // The tool registered for the hit code owns the gesture from here on.
    IZMouseLocalUils* registry = nullptr;
    if (LayerUilControl* uil = GetUilControl())
        uil->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    // A missing registry counts as a refusal and takes the same path as a press that no tool
    // wants. The reference is needed just for this call and is released right after it.
    const HRESULT entered = registry ? registry->EnterLocalUil(hit, ev, ss, x, y) : status::kFail;
    if (registry) registry->Release();
    if (SUCCEEDED(entered)) {
        doRubber();
        _resetCursorAt(ss, x, y);
        return status::S_OK_;
    }

    // No tool takes it, as on an empty part of the page.
    if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) ctl->clearSelection();
    if (std::find(std::begin(kReEnteredPresses), std::end(kReEnteredPresses), ev) != std::end(kReEnteredPresses))
        _vux_EnterLocalUil(ev, ss, x, y);
    // The base's enter does not change the answer: the caller still gets kNotHandled, and the
    // cursor is set from what lies under the point now that the selection is cleared.
    _resetCursorAt(ss, x, y);
    return status::kNotHandled;
}

HRESULT ZShapeEdit::_OnRButtonRelease(VUX_ShiftState ss, int x, int y, HRESULT initial, oldapi::VuxShape* shape) {
    // Security-marked shapes get no context menu.
    if (isXqflagShape(shape)) return initial;
    return OnRButtonUp(ss, x, y, 1);
}
