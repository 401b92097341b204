/*
 * Gives the mouse tools of the drawing layer their common services: hit testing, cursors,
 * painters, capture, undo transactions, menus, guides and snapping. Much of it starts from
 * getShapeTreeControl, which the derived classes answer, and fails or does nothing when that is
 * null. Hit tests turn a point into a shape and a hit record, and the cursor methods turn the
 * record's code into a cursor. One painter can be out at a time and has to be given back; a
 * refused return is kept and tried again before the next painter is taken. Transactions likewise
 * hold a single guard, which starting another one ends first.
 */
#include "frame/uil_base.h"

#include "frame/gesture_session.h"

#include <QPen>
#include <QVariant>
#include <QVariantList>
#include <cmath>
#include <new>

#include "frame/dg_uil_trans_guard.h"
#include "frame/shape_helpers.h"
#include "host/app_event_sink.h"
#include "host/layer_units.h"
#include "host/auto_test_recorder.h"
#include "host/command.h"
#include "host/command_bars.h"
#include "host/hit_codes.h"
#include "host/layer_uil_control.h"
#include "host/mini_toolbar.h"
#include "host/painter.h"
#include "host/painter_source.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/status.h"
#include "host/visual.h"
#include "host/workspace.h"

namespace {

constexpr int kFullZoom = 100;
// A raw hit with this handle value is not followed by a walk through the shape range.
constexpr uint16_t kNoHandle = 0xFFFF;
constexpr int32_t kPopupOverrideRequest = 1;
constexpr int32_t kGuideLineRequest = 0;
constexpr int32_t kMiniToolBarShow = 1;
constexpr double kGuideTolerance = 50.0;
constexpr double kFreeRotateRadius = 45.0;
constexpr uint32_t kTwoHandleKind = 9;

// How the cursor of a shape-family hit code is chosen.
enum class CursorRule : uint8_t {
    Fixed,   // the row's cursor
    Resize,  // the resize handle's cursor
    Body,    // Ctrl: copy; a move-locked shape: locked; else the row's cursor
    Vertex,  // Ctrl: the subclass may choose, else the alternative cursor
    None,    // no cursor is set
};

// A span of handles, both ends included, and the rule for it. The rows are tried in order and the
// first that covers the handle decides. Cursor fields that a rule does not read stay 0: Resize
// works its cursor out from the handle, and None sets nothing.
struct CursorRow {
    uint16_t first, last;  // low 16 bits of the hit code
    CursorRule rule;
    int cursor;
    int ctrlCursor;  // with Ctrl, for Body and Vertex
};

constexpr CursorRow kShapeCursors[] = {
    {hit::kBody, hit::kBody, CursorRule::Body, cursorcode::kShapeBody, cursorcode::kCopy},
    {hit::kRotate, hit::kRotate, CursorRule::Fixed, cursorcode::kRotate, 0},
    {hit::kConnectorStart, hit::kConnectorEnd, CursorRule::Fixed, cursorcode::kCross, 0},
    {hit::kAdjust0, hit::kAdjust4, CursorRule::Fixed, cursorcode::kAdjust, 0},
    {hit::kResizeFirst, hit::kResizeLast, CursorRule::Resize, 0, 0},
    {hit::kControlHandle, hit::kControlHandle, CursorRule::Fixed, cursorcode::kControlHandle, 0},
    {hit::kVertex, hit::kVertex, CursorRule::Vertex, cursorcode::kControlHandle, cursorcode::kVertexWithCtrl},
    {hit::kSegment, hit::kSegment, CursorRule::Fixed, cursorcode::kSegment, 0},
    {hit::kMoveWithoutCursor, hit::kMoveWithoutCursor, CursorRule::None, 0, 0},
    {hit::kNoCursorFirst, hit::kNoCursorLast, CursorRule::None, 0, 0},
    {hit::kEqualSpacingRow, hit::kEqualSpacingRow, CursorRule::Fixed, cursorcode::kEqualSpacingRow, 0},
    {hit::kEqualSpacingColumn, hit::kEqualSpacingColumn, CursorRule::Fixed, cursorcode::kEqualSpacingColumn, 0},
};

// The pointer is emptied before Release runs, so code reached from the release finds null and not
// an object on its way out. Null is accepted, which lets callers clean up after a chain that
// stopped halfway.
template <class T>
void releaseAndClear(T*& p) {
    if (p) {
        T* q = p;
        p = nullptr;
        q->Release();
    }
}

// Success here means a usable pointer: a null object, or a query that succeeds but gives back
// null, is reported as kNoInterface. Callers therefore test only the result. The reference
// obtained is theirs to release.
template <class T>
HRESULT queryInterface(IUnknown* object, const GUID& iid, T** out) {
    *out = nullptr;
    if (!object) return status::kNoInterface;
    HRESULT hr = object->QueryInterface(iid, reinterpret_cast<void**>(out));
    if (SUCCEEDED(hr) && !*out) hr = status::kNoInterface;
    return hr;
}

bool isResizeCode(uint32_t code) {
    return hit::family(code) == hit::kFamilyShape && hit::handle(code) >= hit::kResizeFirst &&
           hit::handle(code) <= hit::kResizeLast;
}

// A degenerate scale would divide by zero: it counts as 100 %.
double usableScale(double scale) { return scale == 0.0 ? 1.0 : scale; }

}  // namespace

// ---- ZUilBase -------------------------------------------------------------------

ZUilBase::ZUilBase() = default;

// The source goes last because both returns go through it. A painter still out is returned first;
// if that is refused, ReturnKeptPainter makes one more attempt. ReleaseShellDC is used here and
// not ReleaseGpHandle, which needs a view: at this point the base's own getShapeTreeControl
// answers, and it gives none.
ZUilBase::~ZUilBase() {
    EndTrans();
    releaseAndClear(m_guideLine);
    if (m_painter) ReleaseShellDC(m_painterAlternate);
    ReturnKeptPainter();
    releaseAndClear(m_painterSource);
}

// Tells SetMouseCursor that no cursor was set, so that the table's Ctrl cursor is used.
HRESULT ZUilBase::LetChildrenSetCursor(uint32_t, VUX_ShiftState) { return status::kNotHandled; }

drawing::ShapeTreeControl* ZUilBase::getShapeTreeControl() { return nullptr; }

IZView* ZUilBase::_view() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return ctl ? ctl->getView() : nullptr;
}

IZViewHost* ZUilBase::_viewHost() {
    IZView* view = _view();
    return view ? view->getViewHost() : nullptr;
}

// No view, or a zoom of 0, counts as 100 %, so callers can divide by the result.
int ZUilBase::_zoomPercent() {
    IZView* view = _view();
    const int zoom = view ? view->getZoomPercent() : 0;
    return zoom == 0 ? kFullZoom : zoom;
}

IZApplication* ZUilBase::_GetApplication() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return ctl ? ctl->getApplication() : nullptr;
}

// ---- hit testing ----------------------------------------------------------------

HRESULT ZUilBase::HitTest(int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit, bool flag) {
    // Null outputs are pointed at locals, so the rest can write to them without asking. A shape
    // the caller did not ask for is released at the end; otherwise its reference goes to the
    // caller. Both outputs are reset before the first return, so they are defined even on failure.
    oldapi::VuxShape* localShape = nullptr;
    VUX_HitTest localHit;
    if (!shape) shape = &localShape;
    if (!hit) hit = &localHit;
    *shape = nullptr;
    *hit = VUX_HitTest();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;

    const QPointF pt(x, y);
    IZOpWorkSpace* workspace = nullptr;
    HRESULT hr = ctl->getOpWorkSpace(pt, &workspace);
    VuxHitTest raw;
    ctl->hitTestHandle(pt, &raw);
    // Handles win over shapes: the shapes are tested only when no handle was met. On a handle hit
    // the result stays that of getOpWorkSpace, even if no container turns the core shape into a
    // VuxShape and the shape remains null. Callers must therefore test the shape as well as the
    // result.
    if (raw.family == 0) {
        hr = HitTestShapes(x, y, workspace, shape, hit, flag);
    } else {
        *hit = toHit(raw);
        IVuxShapeContainer* container = nullptr;
        if (SUCCEEDED(queryInterface(raw.object2, iids::IVuxShapeContainer, &container))) {
            container->GetVuxShape(getCoreShape(raw.object), shape);
            container->Release();
        }
    }
    // The hook gets the addresses of both outputs after either path, so it can replace what was
    // found. It runs before a shape nobody asked for is released, which means the release acts on
    // the hook's choice.
    if (IZHitTestHook* hook = ctl->getHitTestHook()) hook->OnHitTest(shape, hit);
    if (workspace) workspace->Release();
    if (shape == &localShape && localShape) localShape->Release();
    return hr;
}

// Walks the range from its last item to its first and stops at the first one hit; with a count of
// 3 the items are tried as 3, 2, 1. An item counts as hit only when its test succeeds and also
// names an object. On failure neither output has been touched.
HRESULT ZUilBase::_hitRangeTopmost(oldapi::VuxShapeRange* range, int x, int y, oldapi::VuxShape** shape,
                                   VUX_HitTest* hit) {
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count))) return status::kFail;
    const QPointF pt(x, y);
    for (int32_t i = count; i >= 1; --i) {
        oldapi::VuxShape* item = nullptr;
        if (FAILED(range->Item(i, &item)) || !item) continue;
        IVuxShapeEx* ex = nullptr;
        if (SUCCEEDED(queryInterface(item, iids::IVuxShapeEx, &ex))) {
            VuxHitTest own;
            const HRESULT hr = ex->HitTest(pt, own);
            ex->Release();
            if (SUCCEEDED(hr) && own.object) {
                *shape = item;  // the range's reference goes to the caller
                *hit = toHit(own);
                return hr;
            }
        }
        item->Release();
    }
    return status::kFail;
}

// A drawing-shape hit becomes the workspace's shape; true when it did.
bool ZUilBase::_convertShapeHit(const VuxHitTest& raw, IVuxShapeEx* ex, IZOpWorkSpace* workspace,
                                oldapi::VuxShape** shape, VUX_HitTest* hit, HRESULT* result) {
    if (!ex || !workspace || raw.family != hit::kFamilyShape) return false;
    const HRESULT hr = workspace->ConvertToShape(ex, shape);
    // A failed conversion does not end the hit test: the caller goes on to the range walk or to
    // its own failure path.
    if (FAILED(hr)) return false;
    *hit = toHit(raw);
    *result = hr;
    return true;
}

// Works in stages. The tester's shape is converted to the workspace's own; failing that, hits of
// families 5 to 7 are looked up among the workspace's shapes. When neither gives a shape the call
// fails, yet the hit record still carries the tester's raw result, so its code can be used without
// a shape.
HRESULT ZUilBase::HitTestShapes(int x, int y, IZOpWorkSpace* workspace, oldapi::VuxShape** shape,
                                VUX_HitTest* hit, bool flag) {
    oldapi::VuxShape* localShape = nullptr;
    VUX_HitTest localHit;
    if (!shape) shape = &localShape;
    if (!hit) hit = &localHit;
    *shape = nullptr;
    *hit = VUX_HitTest();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::IShapeHitTester* tester = ctl ? ctl->getHitTester() : nullptr;
    if (!tester) return status::kFail;

    VuxHitTest raw;
    tester->HitTest(double(x), double(y), flag, &raw);
    HRESULT result = status::kFail;
    bool found = false;
    IVuxShapeEx* ex = nullptr;
    if (SUCCEEDED(queryInterface(raw.object, iids::IVuxShapeEx, &ex))) {
        found = _convertShapeHit(raw, ex, workspace, shape, hit, &result);
        ex->Release();
    }
    const bool walk = (raw.family == 5 || raw.family == 6 || raw.family == 7) && raw.handle != kNoHandle;
    if (!found && walk && workspace) {
        oldapi::VuxShapeRange* range = nullptr;
        if (SUCCEEDED(workspace->GetShapeRange(&range)) && range) {
            result = _hitRangeTopmost(range, x, y, shape, hit);
            found = SUCCEEDED(result);
            range->Release();
        }
    }
    if (!found) {
        // A shape left behind by a step that did not count as a hit is given back here, so a
        // failure hands out no reference.
        if (*shape) (*shape)->Release();
        *shape = nullptr;
        *hit = toHit(raw);
        result = status::kFail;
    }
    if (shape == &localShape && localShape) localShape->Release();
    return result;
}

// Differs from HitTestShapes in three ways. The walk uses the caller's range when one is given and
// the workspace's otherwise; a text frame hit is also walked when its object is a shape; and a
// miss gets a filled record that can point into another shape-tree control. A miss still returns
// kFail, so the record has to be read separately from the result.
HRESULT ZUilBase::HitTestShapes2(int x, int y, IZOpWorkSpace* workspace, oldapi::VuxShape** shape,
                                 VUX_HitTest* hit, oldapi::VuxShapeRange* range) {
    oldapi::VuxShape* localShape = nullptr;
    VUX_HitTest localHit;
    if (!shape) shape = &localShape;
    if (!hit) hit = &localHit;
    *shape = nullptr;
    *hit = VUX_HitTest();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::IShapeHitTester* tester = ctl ? ctl->getHitTester() : nullptr;
    if (!tester) return status::kFail;

    VuxHitTest raw;
    tester->HitTest(double(x), double(y), false, &raw);
    HRESULT result = status::kFail;
    bool found = false;
    IVuxShapeEx* ex = nullptr;
    const bool hasEx = SUCCEEDED(queryInterface(raw.object, iids::IVuxShapeEx, &ex));
    if (hasEx) {
        found = _convertShapeHit(raw, ex, workspace, shape, hit, &result);
        ex->Release();
    }
    const bool walk = (raw.family == 5 || raw.family == 6 || raw.family == 7 ||
                       (raw.family == hit::kFamilyTextFrame && hasEx)) &&
                      raw.handle != kNoHandle;
    if (!found && walk) {
        // Holds only a range fetched here. The caller's range stays the caller's, and releasing it
        // at the end would take away a reference this method never had.
        oldapi::VuxShapeRange* own = nullptr;
        if (!range && workspace && SUCCEEDED(workspace->GetShapeRange(&own))) range = own;
        if (range) {
            result = _hitRangeTopmost(range, x, y, shape, hit);
            found = SUCCEEDED(result);
        }
        if (own) own->Release();
    }
    if (!found) {
        if (*shape) (*shape)->Release();
        *shape = nullptr;
        *hit = toHit(raw);
        // A shape of another shape-tree control (a SmartArt's host tree ...)
        // counts as the body of what that control has at the point.
        IVuxShapeContainer* container = nullptr;
        if (SUCCEEDED(queryInterface(raw.object2, iids::IVuxShapeContainer, &container))) {
            drawing::ShapeTreeControl* other = container->GetShapeTreeControl();
            if (other && other != ctl) {
                // Stays an empty record when the other control has no tester; the hit is then
                // still a shape body, with whatever object an empty record has.
                VuxHitTest there;
                if (drawing::IShapeHitTester* otherTester = other->getHitTester())
                    otherTester->HitTest(double(x), double(y), false, &there);
                hit->code = hit::make(hit::kFamilyShape, hit::kBody);
                hit->object = there.object;
            }
            container->Release();
        }
        // The second object names this handler's shape-tree control, through
        // the workspace's container of it.
        hit->object2 = nullptr;
        IVuxShapeContainer* mine = nullptr;
        if (workspace && SUCCEEDED(queryInterface(workspace, iids::IVuxShapeContainer, &mine))) {
            hit->object2 = mine;
            mine->Release();  // hit records hold no references
        }
        result = status::kFail;
    }
    if (shape == &localShape && localShape) localShape->Release();
    return result;
}

// Asks only the workspace's shapes and never the control's tester. A miss therefore leaves an
// empty hit record, where HitTestShapes would leave the raw hit.
HRESULT ZUilBase::HitTestShapesInRange(int x, int y, IZOpWorkSpace* workspace, oldapi::VuxShape** shape,
                                       VUX_HitTest* hit) {
    oldapi::VuxShape* localShape = nullptr;
    VUX_HitTest localHit;
    if (!shape) shape = &localShape;
    if (!hit) hit = &localHit;
    *shape = nullptr;
    *hit = VUX_HitTest();
    HRESULT result = status::kFail;
    oldapi::VuxShapeRange* range = nullptr;
    if (workspace && SUCCEEDED(workspace->GetShapeRange(&range)) && range) {
        result = _hitRangeTopmost(range, x, y, shape, hit);
        range->Release();
    }
    // The walk fills the shape only on success, so there is no reference to give back before it is
    // set to null.
    if (FAILED(result)) *shape = nullptr;
    if (shape == &localShape && localShape) localShape->Release();
    return result;
}

bool ZUilBase::IsInWorkSpaceRect(const QPointF& pt) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IZOpWorkSpace> workspace;
    if (!ctl || FAILED(ctl->getOpWorkSpace(pt, workspace.put())) || !workspace) return false;
    QRect area;
    // The point is rounded to whole units first, and a QRect does not reach its left plus its
    // width. In an area from 0 with a width of 100, 99.4 becomes 99 and is inside, while 99.6
    // becomes 100 and is outside.
    return SUCCEEDED(workspace->GetWorkSpaceRect(area)) && area.contains(pt.toPoint());
}

HRESULT ZUilBase::HitTestShapeHandles(int x, int y, IZOpWorkSpace* workspace, oldapi::VuxShape** shape,
                                      VUX_HitTest* hit, int option, int reserved) {
    if (!workspace) return status::kFail;
    oldapi::VuxShape* localShape = nullptr;
    VUX_HitTest localHit;
    if (!shape) shape = &localShape;
    if (!hit) hit = &localHit;
    *shape = nullptr;
    // Cleared up front because the code alone decides the result at the end: it stays 0 unless the
    // handle tester reports a hit.
    hit->code = 0;
    const int zoom = _zoomPercent();
    oldapi::VuxShapeRange* range = nullptr;
    HRESULT hr = workspace->GetShapeRange(&range);
    if (FAILED(hr)) return hr;
    if (!range) return status::kFail;
    IZHandleTester* tester = nullptr;
    if (SUCCEEDED(workspace->GetHandleTester(&tester)) && tester) {
        VUX_HitTest found;
        // Only a result of exactly 0 is taken as a hit. Any other success code leaves the record
        // alone, and the method then fails. The tester gets the zoom as a factor, 1.5 for 150 %.
        if (tester->HitTestHandles(range, x, y, float(zoom / 100.0), shape, option, reserved, &found) == 0)
            *hit = found;
        tester->Release();
    }
    range->Release();
    if (shape == &localShape && localShape) localShape->Release();
    return hit->code != 0 ? status::S_OK_ : status::kFail;
}

HRESULT ZUilBase::HitTestTextFrame(int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit) {
    oldapi::VuxShape* localShape = nullptr;
    VUX_HitTest localHit;
    if (!shape) shape = &localShape;
    if (!hit) hit = &localHit;
    *shape = nullptr;
    hit->code = 0;
    const int zoom = _zoomPercent();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    IZOpWorkSpace* workspace = nullptr;
    HRESULT hr = ctl->getOpWorkSpace(QPointF(x, y), &workspace);
    if (FAILED(hr)) return hr;
    if (!workspace) return status::kFail;
    IZTextFrameTester* tester = nullptr;
    hr = workspace->GetTextFrameTester(&tester);
    if (SUCCEEDED(hr) && tester) {
        tester->HitTest(x, y, float(zoom / 100.0), hit, shape);
        tester->Release();
        // A hit is reported as S_FALSE_, not S_OK_. Callers have to test for success in general; a
        // comparison with S_OK_ would miss each text frame hit.
        hr = hit->code != 0 ? status::S_FALSE_ : status::kFail;
    } else if (SUCCEEDED(hr)) {
        // The workspace answered but gave no tester, which must not pass for a hit.
        hr = status::kFail;
    }
    workspace->Release();
    if (shape == &localShape && localShape) localShape->Release();
    return hr;
}

HRESULT ZUilBase::TranslateHitTestCode(const VuxHitTest& raw, VUX_ShiftState ss, VUX_HitTest* out) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    LayerUilControl* uil = ctl ? ctl->getUilControl() : nullptr;
    if (!uil) return status::kFail;
    IZMouseLocalUils* registry = nullptr;
    HRESULT hr = uil->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (FAILED(hr)) return hr;
    if (!registry) return status::kFail;
    hr = registry->TranslateHitTest(raw, ss, out);
    registry->Release();
    return hr;
}

// Replaces a resize handle by the one getRotatedResizeHandle gives for the shape's visual. Any
// other code, and any code without a shape, comes back unchanged, so callers can pass whatever
// code they hold.
uint32_t ZUilBase::GetResizeHandle(uint32_t hitCode, oldapi::VuxShape* shape) {
    if (!shape || !isResizeCode(hitCode)) return hitCode;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::ShapeVisual* visual = getShapeVisual(shape, ctl ? ctl->getContext() : nullptr);
    return hit::make(hit::kFamilyShape, uint32_t(getRotatedResizeHandle(int(hit::handle(hitCode)), visual)));
}

// A null shape, or one without IVuxShapeEx, counts as free to rotate; only the shape itself can
// say no.
int ZUilBase::CanFreeRotate(oldapi::VuxShape* shape) {
    IVuxShapeEx* ex = nullptr;
    if (!shape || FAILED(queryInterface(shape, iids::IVuxShapeEx, &ex))) return 1;
    const int can = ex->CanFreeRotate();
    ex->Release();
    return can;
}

// ---- handles and invalidation ---------------------------------------------------------

HRESULT ZUilBase::DrawShapeHandle(zpt::PainterExt* painter, IZSelection* selection) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return ctl ? ctl->drawShapeHandle(painter, selection) : status::kFail;
}

HRESULT ZUilBase::DrawChildShapeHandle(zpt::PainterExt* painter, IZSelection* selection) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return ctl ? ctl->drawChildShapeHandle(painter, selection) : status::kFail;
}

// Saves the painter's state and leaves it saved. Each call needs a _RestoreTransForm on the same
// painter afterwards, or the shape's transform stays in force for later drawing.
HRESULT ZUilBase::_DoTransForm(zpt::PainterExt* painter, IVuxShapeEx* shape) {
    painter->save();
    QTransform shapeTransform;
    shape->GetTransform(shapeTransform);
    // In Qt's order the left factor applies first: shape coordinates go through the shape's
    // transform and then through the one the painter already had. The product already holds the
    // painter's part, so it replaces the old transform; combining it would apply that part twice.
    painter->setTransform(shapeTransform * painter->transform(), false);
    return status::S_OK_;
}

HRESULT ZUilBase::_RestoreTransForm(zpt::PainterExt* painter) {
    painter->restore();
    return status::S_OK_;
}

// The cosmetic pen of width 0 keeps the outline one pixel wide at every zoom, while the radius is
// in the painter's units and scales with it. The pen and brush stay changed, so the caller has to
// save and restore around this.
HRESULT ZUilBase::_DrawCircle(zpt::PainterExt* painter, int x, int y, int radius, const QColor& colour) {
    QPen pen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    painter->drawEllipse(QRectF(x - radius, y - radius, 2 * radius, 2 * radius));
    return status::S_OK_;
}

HRESULT ZUilBase::_DrawCross(zpt::PainterExt* painter, int x, int y, int halfSize) {
    painter->save();
    painter->setPen(QPen(Qt::black));
    painter->drawLine(QLineF(x - halfSize, y - halfSize, x + halfSize, y + halfSize));
    painter->drawLine(QLineF(x + halfSize, y - halfSize, x - halfSize, y + halfSize));
    painter->restore();
    return status::S_OK_;
}

HRESULT ZUilBase::DrawFreeRotateHandle(zpt::PainterExt* painter, IVuxShapeEx* shape, int w, int h, float scale) {
    if (!painter || !shape) return status::kInvalidArg;
    _DoTransForm(painter, shape);
    // Divided by the scale so that the circles keep about the same size on screen. At a scale of
    // 2.0 the radius is 22 (22.5 cut to a whole number), at 0.5 it is 90, and a scale of 0 counts
    // as 1.0 and gives 45.
    const int radius = int(kFreeRotateRadius / usableScale(double(scale)));
    const QColor colour(0x90, 0xEE, 0x90);
    // This kind gets handles only at the two ends of one diagonal, (0, 0) and (w, h); other kinds
    // get all four corners. The points are in the shape's own coordinates, since its transform is
    // in force.
    if (uint32_t(shape->GetKind()) == kTwoHandleKind) {
        _DrawCircle(painter, 0, 0, radius, colour);
        _DrawCircle(painter, w, h, radius, colour);
    } else {
        _DrawCircle(painter, 0, 0, radius, colour);
        _DrawCircle(painter, 0, h, radius, colour);
        _DrawCircle(painter, w, 0, radius, colour);
        _DrawCircle(painter, w, h, radius, colour);
    }
    _RestoreTransForm(painter);
    return status::S_OK_;
}

HRESULT ZUilBase::Invalidate(const QRect* rect) {
    IZView* view = _view();
    if (!view) return status::kFail;
    // The union of far-apart shapes may lie past the layer's range.
    const QRect area = rect ? layerunit::clamp(*rect) : QRect();
    // A null rectangle is passed on as null and not as an empty one, so the view can tell the two
    // apart.
    return view->invalidateRect(rect ? &area : nullptr, true);
}

// Takes a painter only to read the scale from its transform; nothing is drawn. Since GetShellDC
// refuses a second painter, calling this while one is out fails and invalidates nothing. A shape
// that is not displayed gives S_FALSE_ before any painter is taken.
HRESULT ZUilBase::_invalidateHandleArea(oldapi::VuxShape* shape) {
    IVuxShapeEx* ex = nullptr;
    if (!shape || FAILED(queryInterface(shape, iids::IVuxShapeEx, &ex))) return status::S_FALSE_;
    if (ex->IsDisplayed() == 0) {
        ex->Release();
        return status::S_FALSE_;
    }
    IZView* view = _view();
    zpt::PainterExt* painter = nullptr;
    if (!view || FAILED(GetGpHandle(&painter, false)) || !painter) {
        ex->Release();
        return status::kFail;
    }
    // The length of the transformed x unit vector; its sign carries no scale.
    const QTransform t = painter->transform();
    // Using both terms keeps the scale right in a turned view. At 200 % and a quarter turn m11 is
    // 0 and m21 is 2 or -2, so the length is still 2.0, where m11 alone would give 0.
    const double scale = usableScale(std::hypot(t.m11(), t.m21()));
    // Given back as soon as the transform has been read, so that no later return can leave the
    // painter out.
    ReleaseGpHandle(painter, false);
    QRect area;
    HRESULT hr = ex->GetHandleRect(scale, area);
    ex->Release();
    if (FAILED(hr)) return hr;
    area = layerunit::clamp(area);
    return view->invalidateRect(&area, true);
}

HRESULT ZUilBase::InvalidateShapeHandle(oldapi::VuxShape* shape) { return _invalidateHandleArea(shape); }

HRESULT ZUilBase::InvalidateRangeHandle(oldapi::VuxShapeRange* range) {
    if (!range) return status::S_FALSE_;
    int32_t count = 0;
    // A failed count leaves 0 and the loop does nothing. One shape's failure does not stop the
    // others either, and the method still reports success.
    range->get_Count(count);
    for (int32_t i = 1; i <= count; ++i) {
        oldapi::VuxShape* item = nullptr;
        if (FAILED(range->Item(i, &item)) || !item) continue;
        _invalidateHandleArea(item);
        item->Release();
    }
    return status::S_OK_;
}

void ZUilBase::FreshSeletState(IZSelection* selection) {
    oldapi::VuxShapeRange* range = nullptr;
    if (!selection || FAILED(selection->get_ShapeRange(&range)) || !range) return;
    InvalidateRangeHandle(range);
    range->Release();
}

// ---- capture and scrolling ----------------------------------------------------------

HRESULT ZUilBase::CaptureMouse() {
    IZViewHost* host = _viewHost();
    return host ? host->grabMouse(1) : status::kFail;
}

HRESULT ZUilBase::ReleaseMouse() {
    IZViewHost* host = _viewHost();
    return host ? host->grabMouse(0) : status::kFail;
}

HRESULT ZUilBase::SetCapture(int x, int y) {
    IZView* view = _view();
    return view ? view->setCapture(x, y) : status::kFail;
}

HRESULT ZUilBase::SetViewportCapture(int x, int y) { return SetCapture(x, y); }

HRESULT ZUilBase::ReleaseCapture() {
    IZView* view = _view();
    return view ? view->releaseCapture() : status::kFail;
}

HRESULT ZUilBase::ReleaseViewportCapture() { return ReleaseCapture(); }

int ZUilBase::IsScrolling(int x, int y) {
    IZView* view = _view();
    return (view && view->getAutoScrollState(x, y) != 0) ? 1 : 0;
}

HRESULT ZUilBase::SetScrollRepeat(bool on) {
    if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) ctl->setAutoScrollRepeat(on);
    return status::S_OK_;
}

void ZUilBase::ClearMouseButtonState() { m_mouseButtonState = -1; }

// Without a gesture the three point getters give (0, 0), which looks just like a real point at the
// origin. Where the difference matters, the gesture itself has to be checked.
QPoint ZUilBase::startPoint() const { return m_gesture ? m_gesture->start() : QPoint(); }

QPoint ZUilBase::prevPoint() const { return m_gesture ? m_gesture->prev() : QPoint(); }

QPoint ZUilBase::curPoint() const { return m_gesture ? m_gesture->cur() : QPoint(); }

// ---- cursors ----------------------------------------------------------------------

HRESULT ZUilBase::SetCursor(int cursorCode) {
    IZViewHost* host = _viewHost();
    return host ? host->setCursor(cursorCode) : status::kFail;
}

HRESULT ZUilBase::GetCursor(int* cursorCode) {
    IZViewHost* host = _viewHost();
    return host ? host->getCursor(cursorCode) : status::kFail;
}

// Looks up shape-family codes in kShapeCursors. Codes of other families, and shape handles that no
// row covers, go to the control's translateCursor. If there is no such control, or it fails, the
// locked cursor is shown.
HRESULT ZUilBase::SetMouseCursor(uint32_t hitCode, VUX_ShiftState ss, oldapi::VuxShape* shape) {
    const bool ctrl = (ss & shift::kCtrl) != 0;
    int cursor = cursorcode::kLocked;
    bool fromTable = false;
    if (hit::family(hitCode) == hit::kFamilyShape) {
        const uint32_t handle = hit::handle(hitCode);
        for (const CursorRow& row : kShapeCursors) {
            if (handle < row.first || handle > row.last) continue;
            fromTable = true;
            switch (row.rule) {
            case CursorRule::None:
                // Reports success without touching the cursor, so the one already showing stays.
                return status::S_OK_;
            case CursorRule::Fixed:
                cursor = row.cursor;
                break;
            case CursorRule::Resize:
                cursor = cursorcode::ofResizeHandle(handle);
                break;
            case CursorRule::Body: {
                const drawing::AbstractShape* core = shape ? getCoreShape(shape) : nullptr;
                // Ctrl is looked at before the lock, so a move-locked shape still shows the copy
                // cursor. Without Ctrl, the locked cursor needs both the shape's locked state and
                // its move lock; a null shape gets the row's cursor.
                if (ctrl)
                    cursor = row.ctrlCursor;
                else if (core && core->isLocked() && (core->locks() & drawing::shapelock::kMove))
                    cursor = cursorcode::kLocked;
                else
                    cursor = row.cursor;
                break;
            }
            case CursorRule::Vertex:
                if (ctrl) {
                    const HRESULT hr = LetChildrenSetCursor(hitCode, ss);
                    // Any answer but kNotHandled ends the matter, a failure included: the table's
                    // cursor must not replace what the subclass has done.
                    if (hr != status::kNotHandled) return hr;
                    cursor = row.ctrlCursor;
                } else {
                    cursor = row.cursor;
                }
                break;
            }
            // Leaves the loop after the first matching row; the breaks above leave only the
            // switch.
            break;
        }
    }
    if (!fromTable) {
        drawing::ShapeTreeControl* ctl = getShapeTreeControl();
        LayerUilControl* uil = ctl ? ctl->getUilControl() : nullptr;
        int translated = 0;
        cursor = (uil && SUCCEEDED(uil->translateCursor(hitCode, &translated))) ? translated : cursorcode::kLocked;
    }
    return SetCursor(cursor);
}

// Works out the cursor afresh for a point: hit test, translation of the code for the shift state,
// adjustment of a resize handle to the shape's rotation, then SetMouseCursor. If the code cannot
// be translated it stays 0, and the lookup goes on with that.
HRESULT ZUilBase::ResetMouseCursor(VUX_ShiftState ss, int x, int y) {
    oldapi::VuxShape* shape = nullptr;
    VUX_HitTest raw;
    // The result is not needed: HitTest resets both outputs before it can fail, so a miss simply
    // carries on with a null shape.
    HitTest(x, y, &shape, &raw, false);
    uint32_t code = 0;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    LayerUilControl* uil = ctl ? ctl->getUilControl() : nullptr;
    IZMouseLocalUils* registry = nullptr;
    if (uil && SUCCEEDED(uil->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry))) &&
        registry) {
        VUX_HitTest translated;
        if (SUCCEEDED(registry->TranslateHitTest(toRaw(raw), ss, &translated))) code = translated.code;
        registry->Release();
    }
    // Has to follow the translation, because it is the translated code that is tested for a resize
    // handle.
    if (shape) code = GetResizeHandle(code, shape);
    const HRESULT hr = SetMouseCursor(code, ss, shape);
    if (shape) shape->Release();
    return hr;
}

// ---- painter ------------------------------------------------------------------------

HRESULT ZUilBase::GetShellDC(bool alternate) {
    // Taking a second painter would lose the first one's source.
    if (m_painter) return status::kFail;
    // The host gets back a painter it refused before it hands out another.
    if (FAILED(ReturnKeptPainter())) return status::kFail;
    // Nothing is stored until both the source and the painter are in hand, so a failure from here
    // on leaves the handler without either. A source that gives no painter is released at once.
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    IZPainterSource* source = nullptr;
    if (FAILED(ctl->getPainterSource(&source)) || !source) return status::kFail;
    zpt::PainterExt* painter = nullptr;
    const HRESULT hr = alternate ? source->getAltPainter(&painter) : source->getPainter(&painter);
    if (FAILED(hr) || !painter) {
        source->Release();
        return status::kFail;
    }
    m_painterSource = source;
    m_painter = painter;
    // Remembered so that the destructor can return the painter the same way it was taken.
    m_painterAlternate = alternate;
    return status::S_OK_;
}

// alternate must be the value the painter was taken with, since it picks the matching return call.
// If the host refuses, the painter moves to m_keptPainter and the source stays, because the later
// attempt goes through it. Success releases the source and clears the way for the next GetShellDC.
HRESULT ZUilBase::ReleaseShellDC(bool alternate) {
    if (!m_painterSource) return status::kFail;
    zpt::PainterExt* painter = m_painter;
    m_painter = nullptr;
    const HRESULT hr =
        alternate ? m_painterSource->releaseAltPainter(painter) : m_painterSource->releasePainter(painter);
    if (FAILED(hr)) {
        m_keptPainter = painter;
        m_keptAlternate = alternate;
        return status::kFail;
    }
    releaseAndClear(m_painterSource);
    return status::S_OK_;
}

// Having nothing to return counts as success. A kept painter whose source is gone can no longer be
// given back and is just forgotten. A further refusal leaves painter and source in place for the
// next attempt, and until one succeeds GetShellDC hands out nothing.
HRESULT ZUilBase::ReturnKeptPainter() {
    if (!m_keptPainter) return status::S_OK_;
    if (!m_painterSource) {
        m_keptPainter = nullptr;
        return status::S_OK_;
    }
    const HRESULT hr = m_keptAlternate ? m_painterSource->releaseAltPainter(m_keptPainter)
                                       : m_painterSource->releasePainter(m_keptPainter);
    if (FAILED(hr)) return status::kFail;
    m_keptPainter = nullptr;
    releaseAndClear(m_painterSource);
    return status::S_OK_;
}

HRESULT ZUilBase::GetGpHandle(zpt::PainterExt** painter, bool alternate) {
    IZView* view = _view();
    // Checked before the painter is taken, so a missing view leaves nothing to give back.
    if (!view) return status::kFail;
    const HRESULT hr = GetShellDC(alternate);
    if (FAILED(hr)) return hr;
    view->preparePainter(m_painter);
    // A caller may pass null and still has to return the painter, which is held in m_painter
    // either way.
    if (painter) *painter = m_painter;
    return status::S_OK_;
}

// The painter argument is not read: the one held in m_painter goes back. Without a view nothing is
// returned and the painter stays out.
HRESULT ZUilBase::ReleaseGpHandle(zpt::PainterExt*, bool alternate) {
    if (!_view()) return status::kFail;
    return ReleaseShellDC(alternate);
}

double ZUilBase::GetViewScale() { return _zoomPercent() / 100.0; }

// ---- rubber bands -----------------------------------------------------------------------

HRESULT ZUilBase::beginRubber(IRubberDrawer* drawer) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZRubberService* service = ctl ? ctl->getRubberService() : nullptr;
    // The service is given the drawer itself, and endRubber has to name the same one to take it
    // off again.
    return service ? service->addRubberDrawer(drawer) : status::kFail;
}

void ZUilBase::doRubber() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (IZRubberService* service = ctl ? ctl->getRubberService() : nullptr) service->doRubber();
}

void ZUilBase::endRubber(IRubberDrawer* drawer) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (IZRubberService* service = ctl ? ctl->getRubberService() : nullptr) service->removeRubberDrawer(drawer);
}

// ---- undo transactions --------------------------------------------------------------------

HRESULT ZUilBase::StartTrans(const ZDgTransCaption& caption, VuxCommitTransMode mode) {
    // Only one transaction is held at a time, so an open one is ended first, with whatever commit
    // mark it has by then.
    EndTrans();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZTransactionTool* tool = ctl ? ctl->getTransactionTool() : nullptr;
    if (!tool) return status::kFail;
    m_transGuard = new (std::nothrow) ZDgUILTransGuard(tool, caption, mode);
    if (!m_transGuard) return status::kOutOfMemory;
    if (!m_transGuard->isOpen()) {
        // The status is read before EndTrans deletes the guard. A guard that is not open but
        // reports a success code becomes kFail, so S_OK_ from this method means that a transaction
        // is open.
        const HRESULT hr = m_transGuard->startStatus();
        EndTrans();
        return FAILED(hr) ? hr : status::kFail;
    }
    return status::S_OK_;
}

void ZUilBase::RenameTrans(const ZDgTransCaption& caption) {
    if (m_transGuard) m_transGuard->rename(caption);
}

// Only marks the transaction; EndTrans is what closes it. The mark has to come first, because
// afterwards there is no guard left to take it and the call does nothing.
void ZUilBase::CommitTrans() {
    if (m_transGuard) m_transGuard->setCommit(true);
}

void ZUilBase::EndTrans() { EndTransChecked(); }

HRESULT ZUilBase::EndTransChecked() {
    ZDgUILTransGuard* guard = m_transGuard;
    // Emptied before the guard ends, so a call that comes back into this handler during end()
    // finds no open transaction and cannot end or delete the same guard twice.
    m_transGuard = nullptr;
    if (!guard) return status::S_OK_;
    const HRESULT hr = guard->end();
    delete guard;
    return hr;
}

ZDgTransCaption ZUilBase::openTransCaption() const {
    return m_transGuard ? m_transGuard->caption() : ZDgTransCaption();
}

// ---- menus -----------------------------------------------------------------------------

HRESULT ZUilBase::ShowPopMenu(int x, int y, const QString& menuName, int miniToolBar) {
    IZApplication* app = _GetApplication();
    QString name;
    // The application may put another menu in place of the requested one. An empty answer, or no
    // application, keeps menuName, and the mini toolbar is looked up under the same final name.
    if (app) app->getPopupNameOverride(kPopupOverrideRequest, &name);
    if (name.isEmpty()) name = menuName;
    // Shown before the menu is looked up and with its result ignored: a missing toolbar does not
    // stop the menu, and a missing menu does not take the toolbar back.
    if (miniToolBar != 0) ShowMiniToolBar(name);

    IZCommandBars* bars = nullptr;
    if (!app || FAILED(app->getCommandBars(&bars)) || !bars) return status::kFail;
    IUnknown* collection = nullptr;
    IZCommandBarPopups* popups = nullptr;
    IZCommandBarPopup* popup = nullptr;
    HRESULT hr = status::kFail;
    // Each step needs the one before it, and the chain stops at the first failure with the later
    // pointers still null. GetPopups must return exactly 0, while the other calls pass with any
    // success code.
    if (bars->GetPopups(&collection) == 0 && collection &&
        SUCCEEDED(queryInterface(collection, iids::IZCommandBarPopups, &popups)) &&
        SUCCEEDED(popups->Item(QVariant(name), &popup)) && popup) {
        QPointF screen;
        drawing::ShapeTreeControl* ctl = getShapeTreeControl();
        if (ctl && SUCCEEDED(ctl->viewToScreen(QPointF(x, y), &screen))) {
            // Set only once the menu and its screen point are known, so a failure before this
            // leaves the cursor as it was.
            SetCursor(cursorcode::kPopup);
            // Far out on the layer at a high zoom the screen point lies past
            // 32 bits: it is brought into the range, as every point is.
            hr = popup->ShowPopup(QVariant(layerunit::clamp(screen.x())), QVariant(layerunit::clamp(screen.y())));
        }
    }
    // Released in the reverse of the order they were obtained; pointers the chain never reached
    // are null and are passed over.
    releaseAndClear(popup);
    releaseAndClear(popups);
    releaseAndClear(collection);
    bars->Release();
    return hr;
}

HRESULT ZUilBase::ShowMiniToolBar(const QString& menuName) {
    IZApplication* app = _GetApplication();
    IZMiniToolBarService* service = nullptr;
    if (!app || FAILED(app->getMiniToolBarService(&service)) || !service) return status::S_FALSE_;
    // S_FALSE_ stands for no toolbar shown, be it that the service is off or knows none by this
    // name. It is not a failure code; once a toolbar is found, the result is that of its Show.
    HRESULT hr = status::S_FALSE_;
    if (service->IsEnabled()) {
        IZMiniToolBar* toolBar = nullptr;
        service->FindToolBar(menuName, &toolBar);
        if (toolBar) {
            hr = toolBar->Show(kMiniToolBarShow, 0, 0);
            toolBar->Release();
        }
    }
    service->Release();
    return hr;
}

// ---- guides, snapping, the host ---------------------------------------------------------

HRESULT ZUilBase::InitGuideLine() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Guides are optional, so each way out of this method is S_OK_. Whether there are guides to
    // use shows in m_guideLine being set, not in the result.
    if (!ctl) return status::S_OK_;
    if (!m_guideLine) {
        IVuxSnapGrid* grid = ctl->getSnapGrid();
        if (!grid) return status::S_OK_;
        grid->GetGuideLine(kGuideLineRequest, &m_guideLine);
        if (!m_guideLine) return status::S_OK_;
    }
    if (!m_guideLine->IsGuidesOn()) {
        // Dropped when the guides are switched off, so that no stale object is used. The next call
        // asks the grid again and picks the guides up once they are back on.
        releaseAndClear(m_guideLine);
        return status::S_OK_;
    }
    // The tolerance shrinks as the zoom grows, so that it covers about the same distance on
    // screen: 50 at 100 %, 25 at 200 %, and 33 at 150 % after the fraction is cut. _zoomPercent
    // never gives 0, so the division holds.
    m_guideLine->SetTolerance(int32_t(kGuideTolerance / (_zoomPercent() / 100.0)));
    IZApplication* app = _GetApplication();
    m_guideLine->Init(app ? app->getActiveDocument() : nullptr, QRect());
    m_guideState = 0;
    return status::S_OK_;
}

ISmartGuidesService* ZUilBase::getSmartGuidesService() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    return ctl ? ctl->getSmartGuidesService() : nullptr;
}

HRESULT ZUilBase::ResetSnapTool(int x, int y, const VuxShapeIdSet& excluded) {
    // Cleared before anything can fail, so an early return does not leave the positions of an
    // earlier drag in the tool.
    m_snapTool.Clear();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    IZOpWorkSpace* workspace = nullptr;
    HRESULT hr = ctl->getOpWorkSpace(QPointF(x, y), &workspace);
    if (FAILED(hr)) return hr;
    if (!workspace) return status::kFail;
    oldapi::VuxShapeRange* range = nullptr;
    // A workspace without a range is no failure: the tool then has no shape edges, but still gets
    // the grid and scale.
    if (SUCCEEDED(workspace->GetShapeRange(&range)) && range)
        m_snapTool.SetSnapShapes(range, &excluded, ctl->getContext());
    if (IVuxSnapGrid* grid = ctl->getSnapGrid()) m_snapTool.SetSnapGrid(grid);
    // The tool divides its snap distance by this scale, so 180 layer units become 90 at a zoom of
    // 200 %. It has to be set anew whenever the zoom has changed.
    m_snapTool.SetViewScale(GetViewScale());
    if (range) range->Release();
    workspace->Release();
    return status::S_OK_;
}

void ZUilBase::autoTest_UilTool_Record(int action) {
    IZApplication* app = _GetApplication();
    IZAutoTestRecorder* recorder = nullptr;
    if (!app || FAILED(app->getAutoTestRecorder(&recorder)) || !recorder) return;
    if (recorder->IsRecording()) {
        VuxUilToolRecord record;
        record.action = action;
        // The record is a local handed over by address, so the pointer is good only for the length
        // of this call.
        recorder->Record(&record, sizeof record);
    }
    recorder->Release();
}

// ---- ZLegacyUilBase -------------------------------------------------------------------

drawing::ShapeTreeControl* ZLegacyUilBase::getShapeTreeControl() { return m_shapeTreeCtrl; }

ZLegacyUilBase::~ZLegacyUilBase() = default;

HRESULT ZLegacyUilBase::InitShapeTreeCtrl(drawing::ShapeTreeControl* control) {
    m_shapeTreeCtrl = control;
    return status::S_OK_;
}

// ---- ZDefaultUilBase -------------------------------------------------------------------

drawing::ShapeTreeControl* ZDefaultUilBase::getShapeTreeControl() {
    // Looked up afresh on each call and not kept: the default layer gives the context, and the
    // host layer's provider gives the control for it. If either layer or the provider is missing
    // the answer is null, and the services built on the control fail or do nothing.
    if (!m_hostLayer || !m_defaultLayer) return nullptr;
    AbstractContext* context = m_defaultLayer->getContext();
    drawing::IShapeTreeProvider* provider =
        m_hostLayer->getProvider(drawing::IDrawingUilHostLayer::kShapeTreeProviderRequest);
    return provider ? provider->getShapeTreeControl(context) : nullptr;
}

ZDefaultUilBase::~ZDefaultUilBase() {
    m_hostLayer = nullptr;
    m_defaultLayer = nullptr;
}

HRESULT ZDefaultUilBase::InitHost(drawing::IDrawingUilHostLayer* hostLayer, AbstractLayerControl* layer) {
    m_hostLayer = hostLayer;
    m_defaultLayer = layer;
    return status::S_OK_;
}

GlobalFilterMgr* ZDefaultUilBase::getGlobalFilterMgr() const {
    return m_defaultLayer ? m_defaultLayer->getGlobalFilterMgr() : nullptr;
}

void ZDefaultUilBase::recordInsertEvent() {
    IZApplication* app = _GetApplication();
    IZAppEventSink* sink = nullptr;
    if (!app || FAILED(app->getEventSink(&sink)) || !sink) return;
    // The event carries the application as an untyped pointer in a list of one, so a receiver has
    // to read it back as void* and cast it. Without an application or a sink the insertion goes
    // unrecorded.
    sink->OnEvent(appevent::kObjectInserted, QVariantList{QVariant::fromValue(static_cast<void*>(app))});
    sink->Release();
}
