// The move tool's state, event dispatch, entry on a press, the selection a
// press and a release without drag make, and the end of a move. The drag is
// in shape_move_drag.cpp, moving and duplicating in shape_move_apply.cpp.
#include "tools/shape_move.h"

#include <algorithm>

#include "frame/gesture_driver.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/layer_units.h"
#include "host/hit_codes.h"
#include "host/layer_uil_control.h"
#include "host/notifier.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "tools/shape_move_tool.h"

namespace {

// The document's notification that shapes are being moved (1) or no longer (0).
constexpr int32_t kMovingNotify = 85;
// Mouse enter, mouse leave and scroll repeat are acted on in OnNotify and then reported as not
// handled, so they still reach other listeners.
constexpr int kNotifyMouseEnter = 774;
constexpr int kNotifyMouseLeave = 775;
constexpr int kNotifyScrollRepeat = 792;
// Notifications that would start another mode in the middle of a drag.
constexpr int kSwallowedNotifies[] = {810, 812, 813, 814, 816};
// What EndMove reports as the shift state of its ways out.
constexpr VUX_ShiftState kEndShiftState = shift::kTouchReplay;
// A press on this handle of a selection without child shapes starts no move.
constexpr uint32_t kNoMoveHandle = 0x20;
// The range property that allows copying with Ctrl.
constexpr int32_t kCtrlCopyProperty = 9;
// A visual of this kind is reselected alone when its already selected shape is pressed; see
// UpdateSelection. A shape without a visual gives kind 0 and does not match.
constexpr int32_t kVisualKindAlone = 1;

// Gives an empty pointer for a null object or an interface the object lacks, so callers test the
// result. The returned pointer owns the reference QueryInterface took.
template <class T>
zv_comptr<T> query(IUnknown* object, const GUID& iid) {
    zv_comptr<T> out;
    if (object) object->QueryInterface(iid, out.putVoid());
    return out;
}

int32_t shapeId(oldapi::VuxShape* shape) {
    int32_t id = 0;
    if (shape) shape->get_ID(id);
    return id;
}

// Compares IDs, so two interface pointers to the same shape match. A null argument or a failed
// count reads as "not in the range".
bool rangeHolds(oldapi::VuxShapeRange* range, oldapi::VuxShape* shape) {
    int32_t count = 0;
    if (!range || !shape || FAILED(range->get_Count(count))) return false;
    const int32_t id = shapeId(shape);
    // Ranges count from 1: a count of 3 means items 1, 2 and 3.
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> item;
        if (SUCCEEDED(range->Item(i, item.put())) && item && shapeId(item.get()) == id) return true;
    }
    return false;
}

int32_t countOf(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (range) range->get_Count(count);
    return count;
}

// Tri-state values other than kVuxFalse, a mixed one included, count as true.
bool isTrue(oldapi::VuxTriState v) { return v != oldapi::kVuxFalse; }

// The outermost group holding the shape; the shape itself at top level, or
// where its groups nest past the bound. With a reference.
zv_comptr<oldapi::VuxShape> outermostGroup(oldapi::VuxShape* shape) {
    zv_comptr<oldapi::VuxShape> top;
    if (FAILED(getOutermostGroup(shape, top.put())) || !top) return zv_comptr<oldapi::VuxShape>(shape);
    return top;
}

// The pointer is cleared before Release, so code that Release runs finds null in the member and
// cannot release it a second time.
template <class T>
void releaseAndClear(T*& p) {
    if (T* q = p) {
        p = nullptr;
        q->Release();
    }
}

}  // namespace

// Goes with gesturePlace: the tool decides where a drag point lands, which is why gestureDrag
// reads the session's current point and ignores its argument.
ZShapeMove::ZShapeMove() { m_session.placesPointsItself(true); }

// Frees what the tool owns directly instead of through EndMove, so destruction posts no
// notification and leaves the local-tool state of the control alone.
ZShapeMove::~ZShapeMove() {
    _releaseHeld();
    _deleteRecords(moveRecords);
}

// The base answers first. The session's rubber drawer is tried just when the base reports
// kNoInterface; other results of the base, failures included, go back unchanged.
HRESULT ZShapeMove::_InternalQueryInterface(const GUID& iid, void** out) {
    const HRESULT hr = ZMouseLocalUil::_InternalQueryInterface(iid, out);
    if (hr != status::kNoInterface || !m_session.answersDrawer(iid, out)) return hr;
    return status::S_OK_;
}

// ---- dispatch ----------------------------------------------------------------------

HRESULT ZShapeMove::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // A pure hit test must not advance the gesture, so it stops before the session sees the event.
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    return m_session.route(ev, ss, x, y);
}

// OnMouse hands events to the session, which calls back into these gesture methods; they forward
// to the virtual On... methods. A derived tool can therefore change a reaction without touching
// the driver's wiring.
HRESULT ZShapeMove::gesturePress(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    return OnLRButtonDown(ss, pt.x(), pt.y());
}

HRESULT ZShapeMove::gestureQuery(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    return OnMouseDragQuery(ss, pt.x(), pt.y());
}

HRESULT ZShapeMove::gestureBegin(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    return OnMouseStartDrag(ss, pt.x(), pt.y());
}

// The driver has made the place the move answered the current point.
HRESULT ZShapeMove::gestureDrag(VUX_ShiftState ss, const QPoint&) {
    return OnMouseMove(ss, m_session.cur().x(), m_session.cur().y());
}

// Hovering shares OnMouseMove with dragging but passes the pointer's own point, as no drag has
// placed one.
HRESULT ZShapeMove::gestureHover(VUX_ShiftState ss, const QPoint& pt) { return OnMouseMove(ss, pt.x(), pt.y()); }

HRESULT ZShapeMove::gestureOther(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    // The low 16 bits alone name the event here, so bits set above them do not prevent the match.
    if ((ev & 0xFFFFu) == mouse::kClickAfterTap) return OnMouseClick(ss, pt.x(), pt.y());
    return status::S_OK_;
}

// The press has already been dealt with in OnEnterUil, which updates the selection and takes the
// capture.
HRESULT ZShapeMove::OnLRButtonDown(VUX_ShiftState, int, int) { return status::S_OK_; }

// Keys are answered with S_OK whether or not they do something, so none is reported as unhandled.
// Ctrl reacts while going down and up; Escape, Enter and Space act when let go.
HRESULT ZShapeMove::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (!isDragging()) return status::S_OK_;
    if (ev == keyev::kKeyDown && key == vk::kControl) {
        // Changes the cursor and nothing else. Whether the drop copies is settled by _copyWanted
        // from the shift state at the drop.
        SetCursor(cursorcode::kCopy);
    } else if (ev == keyev::kKeyUp) {
        switch (key) {
        case vk::kControl:
            SetCursor(cursorcode::kMove);
            break;
        case vk::kEscape: {
            // The guides the smart-guides service drew are inverted: drawn
            // again they are gone.
            zpt::PainterExt* painter = nullptr;
            ISmartGuidesService* guides = getSmartGuidesService();
            if (guides && SUCCEEDED(GetGpHandle(&painter, false))) {
                guides->Paint(painter);
                ReleaseGpHandle(painter, false);
            }
            // The guides are redrawn before this because EndMove clears the guides service's
            // cache. The gesture is still open here, so EndMove cancels it and the shapes stay
            // put.
            EndMove(kEndShiftState, true);
            break;
        }
        case vk::kReturn:
        case vk::kSpace:
            // Put down as a release would; the move ends once its step is.
            m_session.dropBy(ZGestureDriver::kKeyDrop, ss, m_session.cur());
            break;
        default:
            break;
        }
    }
    return status::S_OK_;
}

HRESULT ZShapeMove::OnWideChar(uint32_t) { return status::S_OK_; }

HRESULT ZShapeMove::OnCommand(const GUID&, uint32_t, OLECMDEXECOPT, IDataPump*) { return status::S_OK_; }

HRESULT ZShapeMove::OnNotify(int code, uint64_t w, int64_t l) {
    switch (code) {
    case kNotifyMouseEnter:
        OnNotifyMouseEnter();
        return status::kNotHandled;
    case kNotifyMouseLeave:
        OnNotifyMouseLeave();
        return status::kNotHandled;
    case kNotifyScrollRepeat:
        // The view scrolled under a resting pointer: its device point is new in layer units.
        m_session.rebaseOnScroll(int64_t(w), l);
        return status::kNotHandled;
    default:
        // Swallowed codes end here with S_OK: 812 is in the list and goes no further, while 811 is
        // not and is passed on.
        if (std::find(std::begin(kSwallowedNotifies), std::end(kSwallowedNotifies), code) !=
            std::end(kSwallowedNotifies))
            return status::S_OK_;
        return status::kNotHandled;
    }
}

// The first move of a touch drag starts it unasked; a tap ends as a click.
HRESULT ZShapeMove::OnTouchGesture(const tagVUX_TouchGesture& g) {
    return m_session.routeTouch(this, TouchReplay::MoveTool, g);
}

// Stops the painting and no more; held shapes, records and pending selection flags are cleared by
// EndMove.
void ZShapeMove::OnLeaveUIL() { m_session.endPaint(); }

void ZShapeMove::OnModelRemoved(AbstractModel*) {
    // A removal reported while busy is set leaves the move running; otherwise the open gesture is
    // cancelled.
    if (!busy) EndMove(kEndShiftState, false);
}

// ---- entry ------------------------------------------------------------------------

HRESULT ZShapeMove::OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // Clamped first, because the same x and y go on to the workspace lookup, the session's press
    // point and the capture.
    layerunit::clampInPlace(x, y);
    if (ss & shift::kNoSelect) return status::kNotHandled;
    SetCursor((ss & shift::kCtrl) ? cursorcode::kCopy : cursorcode::kMove);
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    dragOutMode = uint32_t(ctl->getDragOutMode());
    m_session.entering(ss, QPoint(x, y));

    // Owned locally until the session takes it over through detach() below, so the early returns
    // in between release it.
    auto ws = zv_comptr<IZOpWorkSpace>::adopt(m_session.workspaceAt(QPoint(x, y)));
    if (!ws) return status::kFail;
    // Posted once the tool can start, so that EndMove always ends it.
    if (ev == mouse::kLButtonDown) _postMovingNotify(1);

    // If the hit object cannot be converted, shape stays empty: the tool still starts, but the
    // selection is not updated and hitShape and topShape stay null.
    zv_comptr<oldapi::VuxShape> shape;
    if (zv_comptr<IVuxShapeEx> object = query<IVuxShapeEx>(hit.object, iids::IVuxShapeEx))
        ws->ConvertToShape(object.get(), shape.put());
    if (shape) {
        zv_comptr<IVuxShapeEx> ex = query<IVuxShapeEx>(shape.get(), iids::IVuxShapeEx);
        drawing::AbstractShape* core = getCoreShape(shape.get());
        // A part that does not stand alone, or a diagram element, is replaced by its parent group
        // so that the group is what gets dragged. Without a parent the shape itself is kept.
        // SmartArt is selected but not dragged by this tool.
        if ((ex && ex->IsStandalone() == 0) || (core && core->isDiagramElement())) {
            zv_comptr<oldapi::VuxShape> parent;
            if (SUCCEEDED(shape->get_ParentGroup(parent.put())) && parent) shape = parent;
        } else if (core && core->hasSmartArt()) {
            _select(shape.get(), true);
            return _declinePress();
        }
    }

    {
        // This looks at the selection as it was before the press, since UpdateSelection runs
        // later.
        zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
        zv_comptr<oldapi::VuxShapeRange> range;
        oldapi::VuxTriState hasChild = oldapi::kVuxFalse;
        if (selection) {
            selection->get_HasChildShapeRange(hasChild);
            selection->get_ShapeRange(range.put());
        }
        if (!isTrue(hasChild) && countOf(range.get()) > 0) {
            // Starts at 0, so a range without the extended interface counts as not allowing
            // copies, and a Ctrl press on it is declined.
            int32_t copyAllowed = 0;
            if (zv_comptr<oldapi::IVuxShapeRangeEx> ex =
                    query<oldapi::IVuxShapeRangeEx>(range.get(), iids::IVuxShapeRangeEx))
                ex->getProperty(kCtrlCopyProperty, copyAllowed);
            if (((ss & shift::kCtrl) && copyAllowed == 0) || hit::handle(hit.code) == kNoMoveHandle)
                return _declinePress();
        }
    }

    ZGestureDriver::enterLocalTool(GetUilControl(), this);
    // Has to precede UpdateSelection, which selects through the session's workspace and reports
    // the new selection to it.
    m_session.begin(ev, ss, QPoint(x, y), ws.detach());
    m_session.capture(ZGestureSession::kMouseCapture, x, y);
    // Gives back the references of an earlier press before the members are overwritten below;
    // otherwise they would leak.
    _releaseHeld();
    if (shape) {
        oldapi::VuxTriState child = oldapi::kVuxFalse;
        shape->get_Child(child);
        // For a rectangle in group B inside group A, the hit shape is the rectangle and top is A.
        // For a top-level shape both are the same shape, each with its own reference.
        zv_comptr<oldapi::VuxShape> top = isTrue(child) ? outermostGroup(shape.get()) : shape;
        hitSnapRect = ZSnapTool::CalcShapeSnapRect(shape.get(), ctl->getContext());
        const bool extend = (ss & (shift::kShift | shift::kCtrl)) != 0;
        UpdateSelection(shape.get(), top.get(), ev == mouse::kLButtonDown, ev == mouse::kRButtonDown, isTrue(child),
                        extend);
        // The references pass to the members and are given back by _releaseHeld at the next entry,
        // in EndMove or on destruction.
        hitShape = shape.detach();
        topShape = top.detach();
    }

    if (!ctl->isLocalUilTracked())
        if (LayerUilControl* uil = GetUilControl()) uil->OnLocalUilEntered();
    InitGuideLine();
    activeRecords = &moveRecords;
    return status::S_OK_;
}

// The registry hands the press to the tool before it asks it, so a tool
// that does not start gives the mouse back at once.
HRESULT ZShapeMove::_declinePress() {
    // Besides leaving the tool, this posts the moving notification with 0, which answers the 1 a
    // left press has already posted.
    EndMove(kEndShiftState, false);
    return status::S_OK_;
}

// ---- selection --------------------------------------------------------------------

IZSelection* ZShapeMove::_selection() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Stays null without a control, so callers adopt the result and then test it.
    IZSelection* selection = nullptr;
    if (ctl) ctl->getSelection(&selection);
    return selection;
}

// With replace the shape becomes the whole selection, without it the shape is added. The workspace
// does the selecting if the session has one, else the shape itself.
void ZShapeMove::_select(oldapi::VuxShape* shape, bool replace) {
    if (!shape) return;
    const oldapi::VuxTriState how = replace ? oldapi::kVuxTrue : oldapi::kVuxFalse;
    if (IZOpWorkSpace* workspace = m_session.workspace())
        workspace->SelectShape(shape, how);
    else
        shape->Select(how);
    // Read again after the select call, so that the state is refreshed from the new selection.
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    FreshSeletState(selection.get());
}

// An unselected shape is selected at once, because a drag moves what is selected. Changes that
// would shrink a selection the drag may still need are noted in pendingChildSelect or
// pendingUnselect and carried out by gestureDrop if the release comes without a drag.
HRESULT ZShapeMove::UpdateSelection(oldapi::VuxShape* hit, oldapi::VuxShape* top, bool leftPress, bool rightPress,
                                    bool childHit, bool extend) {
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection || !hit || !top) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    selection->get_ShapeRange(range.put());
    oldapi::VuxTriState hasChildValue = oldapi::kVuxFalse;
    selection->get_HasChildShapeRange(hasChildValue);
    const bool hasChild = isTrue(hasChildValue);
    zv_comptr<oldapi::VuxShapeRange> childRange;
    if (hasChild) selection->get_ChildShapeRange(childRange.put());
    const bool topSelected = rangeHolds(range.get(), top);
    const int32_t count = countOf(range.get());

    bool childPath = false;
    if (topSelected && childHit) {
        // With a group selected, a plain press on one of its shapes could start a drag of the
        // group or be a click on the shape. The selection is left as it is: a drag moves the
        // group, a click selects the shape at the release.
        if (leftPress && !hasChild && !extend) {
            pendingChildSelect = 1;
            return status::S_OK_;
        }
        // A right press works on the child level just when child shapes are already selected;
        // otherwise it is treated as a press on the group.
        childPath = !rightPress || hasChild;
    }
    const drawing::AbstractShape* topCore = getCoreShape(top);
    // A right press selects like a left one unless the top shape handles right presses itself.
    const bool asLeftPress = leftPress || (rightPress && !(topCore && topCore->hasOwnRightPress()));
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    auto visualKind = [&](oldapi::VuxShape* shape) {
        drawing::ShapeVisual* visual = getShapeVisual(shape, ctx);
        return visual ? visual->kind() : 0;
    };

    // Works among the children of the one selected group. With child A selected, Ctrl on child B
    // adds B at once, while Ctrl on A sets pendingUnselect to 2 and A is dropped at a release
    // without drag.
    if (childPath && count == 1 && asLeftPress) {
        if (!rangeHolds(childRange.get(), hit))
            _select(hit, !extend);
        else if (extend)
            pendingUnselect = 2;
        else if (countOf(childRange.get()) == 1 && visualKind(hit) == kVisualKindAlone)
            _select(hit, true);
    } else if (!topSelected) {
        _select(top, !extend);
    } else {
        // With several shapes selected the kind is taken as 0, so a plain press on one of them
        // does not reduce the selection to it and the whole set can be dragged.
        const int32_t kind = count == 1 ? visualKind(hit) : 0;
        int32_t type = 0;
        top->get_Type(type);
        const bool canvasShapes = type == oldapi::shapetype::kCanvas && ctl && topCore &&
                                  ctl->getCanvasSelectedShapeCount(const_cast<drawing::AbstractShape*>(topCore)) > 0;
        if (!extend) {
            // Selecting top again replaces selected child shapes, or shapes selected inside a
            // canvas, by the group or canvas itself.
            if ((leftPress && (hasChild || canvasShapes)) || kind == kVisualKindAlone) _select(top, true);
        } else if (hasChild) {
            _select(top, true);
        } else {
            // Deferred, since a Shift or Ctrl press on a selected shape may also start a drag that
            // includes it.
            pendingUnselect = 1;
        }
    }
    if (IZOpWorkSpace* workspace = m_session.workspace()) workspace->OnSelectionUpdated();
    doRubber();
    return status::S_OK_;
}

// With pendingUnselect at 0 the selection stays as it is and just its state is refreshed.
HRESULT ZShapeMove::TryUnSelectShape() {
    zv_comptr<IZSelection> selection = zv_comptr<IZSelection>::adopt(_selection());
    if (!selection) return status::kHandledStop;
    if (pendingUnselect == 1) {
        zv_comptr<oldapi::VuxShapeRange> range;
        selection->get_ShapeRange(range.put());
        UnselectShape(selection.get(), range.get(), topShape);
    } else if (pendingUnselect == 2) {
        zv_comptr<oldapi::VuxShapeRange> childRange;
        selection->get_ChildShapeRange(childRange.put());
        // Removing the last selected child would leave nothing selected within the group, so the
        // group is selected instead. With two children selected, one is removed and the other
        // stays.
        if (countOf(childRange.get()) <= 1)
            _select(topShape, true);
        else
            UnselectShape(selection.get(), childRange.get(), hitShape);
    }
    FreshSeletState(selection.get());
    return status::S_OK_;
}

// The control does the unselecting; the selection and range arguments are not used. Handles and
// rubber are refreshed even if it fails, and its result is returned.
HRESULT ZShapeMove::UnselectShape(IZSelection*, oldapi::VuxShapeRange*, oldapi::VuxShape* shape) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl || !shape) return status::kFail;
    const HRESULT hr = ctl->unselectShape(getCoreShape(shape));
    InvalidateShapeHandle(shape);
    doRubber();
    return hr;
}

// ---- release and end -------------------------------------------------------------------

GestureDrop ZShapeMove::gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) {
    if (ev == ZGestureDriver::kKeyDrop) return ApplyMove(_copyWanted(ss));
    // activeRecords picks the list that lands, and true makes Move use the positions stored in the
    // records instead of the current offset.
    if (ev == ZGestureDriver::kDataDrop) return Move(*activeRecords, true);
    if (dragged) {
        UpdateWorkspace(pt.x(), pt.y());
        // The Alt key as held at the release, not at the last move, sets the snap override, so it
        // is set before ApplyMove runs.
        m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
        return ApplyMove(_copyWanted(ss));
    }
    if (pendingChildSelect) {
        const drawing::AbstractShape* top = getCoreShape(topShape);
        // In co-editing mode 2 a locked top shape keeps its children from being selected by the
        // click.
        if (!(_coopEditMode() == 2 && top && top->isLocked())) _select(hitShape, true);
    } else {
        TryUnSelectShape();
    }
    // Selection changes open no undo step, so there is nothing for the driver to commit.
    return GestureDrop::unchanged();
}

HRESULT ZShapeMove::gestureDropped(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&, HRESULT settled) {
    // Copies are announced here and not in the drop itself, because only now is it known whether
    // the step was committed. The flag is cleared either way, so a failed duplicate is not
    // announced by a later drop.
    if (duplicatePending) {
        duplicatePending = false;
        if (m_session.committed()) _tellDuplicated();
    }
    switch (ev) {
    case ZGestureDriver::kDataDrop:
        // The move goes on with the tool's own records.
        activeRecords = &moveRecords;
        // Failures are passed on; different success codes are all reported as S_OK.
        return FAILED(settled) ? settled : status::S_OK_;
    case ZGestureDriver::kKeyDrop:
        EndMove(kEndShiftState, true);
        return status::S_OK_;
    default:
        // Every release ends the move, and is passed on.
        EndMove(kEndShiftState, false);
        SetScrollRepeat(false);
        return status::kNotHandled;
    }
}

// Every way out: a gesture not finished by a release or Enter is cancelled.
HRESULT ZShapeMove::EndMove(VUX_ShiftState, bool fromKeyboard) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    // Comes before the held shapes and records are freed, so a callback made during the cancel
    // still finds them.
    m_session.cancel();
    // OnEnterUil does not reset the pending flags. One left set would make the next click carry
    // out a selection change that belongs to this press.
    rubberVisible = pendingChildSelect = 0;
    _postMovingNotify(0);
    pendingUnselect = droppedOnSelf = 0;
    _releaseHeld();
    m_snapTool.Clear();
    _deleteRecords(moveRecords);
    m_movingIds.clear();
    m_attached.clear();
    ResetMouseCursor(kEndShiftState, m_session.cur().x(), m_session.cur().y());
    if (LayerUilControl* uil = GetUilControl()) {
        // The control gets 1 after Escape, Enter or Space and 0 after a release, a declined press
        // or a model change.
        uil->LeaveLocalUil(fromKeyboard ? 1 : 0);
        uil->OnLocalUilLeft();
    }
    m_session.endPaint();
    doRubber();
    if (ISmartGuidesService* guides = getSmartGuidesService()) guides->ClearCache();
    return status::S_OK_;
}

HRESULT ZShapeMove::Leave() {
    EndMove(kEndShiftState, false);
    return status::S_OK_;
}

// ---- helpers -----------------------------------------------------------------------------

int32_t ZShapeMove::_coopEditMode() {
    IZDocument* doc = getLayerDocument(getShapeTreeControl());
    // Without a document the mode is 0, so the lock check in gestureDrop does not apply.
    return doc ? doc->getCoopEditMode() : 0;
}

void ZShapeMove::_postMovingNotify(int64_t value) {
    IZDocument* doc = getLayerDocument(getShapeTreeControl());
    if (IZNotifier* notifier = doc ? doc->getNotifier() : nullptr)
        notifier->postNotify(vuxNotify(kMovingNotify, notifier, value));
}

void ZShapeMove::_releaseHeld() {
    releaseAndClear(topShape);
    releaseAndClear(hitShape);
}

// Swapping empties the member before the destructors run, so nothing reached from them sees a
// half-deleted list. The vector object itself remains, which keeps activeRecords valid when it
// points to it.
void ZShapeMove::_deleteRecords(std::vector<ShapeMoveTool*>& records) {
    std::vector<ShapeMoveTool*> doomed;
    doomed.swap(records);
    for (ShapeMoveTool* r : doomed) delete r;
}

// Both conditions are needed: a locked shape whose lock bits lack kMove can still be moved. A null
// shape counts as movable.
bool ZShapeMove::canMove(oldapi::VuxShape* shape) {
    if (!shape) return true;
    const drawing::AbstractShape* core = getCoreShape(shape);
    return !(core && core->isLocked() && (core->locks() & drawing::shapelock::kMove));
}

bool ZShapeMove::isXqFlagShape(oldapi::VuxShape* shape) {
    const drawing::AbstractShape* core = shape ? getCoreShape(shape) : nullptr;
    return core && core->isXQFlagShape();
}

// The first missing piece ends with kFail and nothing registered. The registered target is a
// member, so it exists just as long as the tool does.
HRESULT ZShapeMove::InitUilCtrl(LayerUilControl* control) {
    if (!control) return status::kFail;
    IUnknown* manager = control->getDropTargetManager(true);
    if (!manager) return status::kFail;
    zv_comptr<IZDropTargetManager> targets = query<IZDropTargetManager>(manager, iids::IZDropTargetManager);
    if (!targets) return status::kFail;
    return targets->registerDropTarget(&m_dropTarget);
}
