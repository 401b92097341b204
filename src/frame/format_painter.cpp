/*
 * Applies the painter's format to shapes the user clicks or encloses with a band, as long as the
 * shared record is active. OnMouse sorts out the events that are not the painter's and routes the
 * others through the gesture driver, which calls back the gesture methods here. A press on a shape
 * paints at once; a press on empty space opens a band, whose shapes are painted in gestureDrop and
 * whose clean-up is in gestureDropped. Each painting is one undo step. ExitFilter clears the
 * record, and from then on the input handlers decline, since they ask the record first.
 */
#include "frame/format_painter.h"

#include <QPen>
#include <algorithm>
#include <iterator>

#include "frame/dg_trans_caption.h"
#include "frame/library_services.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/feature_state.h"
#include "host/layer_uil_control.h"
#include "host/notifier.h"
#include "host/painter.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/visual.h"

namespace {

constexpr char kContext[] = "vux_dguil";
constexpr int kPressRecordAction = 6;
constexpr VUX_ShiftState kResetCursorShift = 0x8;
constexpr int32_t kCoopEditing = 2;
constexpr uint32_t kObjectHitFamily = 7;
// Delete is the host's while such a selection is up.
constexpr uint32_t kHostDeleteSelectionKind = 0x0004;
// Answered to the drag query: the painter tracks the band itself.
constexpr HRESULT kOwnDrag = 2;

// The groups whose commands end the painter and still go on to their handlers.
constexpr GUID kEndingGroups[] = {cmdgroup::kShape, cmdgroup::kMenuList, cmdgroup::kGroup3, cmdgroup::kHost5};

ZDgTransCaption pasteFormatCaption() { return ZDgTransCaption::tr(kContext, "Paste Format", "DgUil_FormatPainter"); }

// Turns a call that succeeds without giving a shape into a failure, so callers need to test only
// hr. The loops here count items from 1.
zv_comptr<oldapi::VuxShape> itemOf(oldapi::VuxShapeRange* range, int32_t index, HRESULT* hr) {
    zv_comptr<oldapi::VuxShape> shape;
    *hr = range->Item(index, shape.put());
    if (SUCCEEDED(*hr) && !shape) *hr = status::kFail;
    return shape;
}

// Compares IDs, not pointers, since one shape may be reached through different objects. A null
// shape or an unreadable ID counts as different.
bool sameShape(oldapi::VuxShape* a, oldapi::VuxShape* b) {
    int32_t ia = 0, ib = 0;
    return a && b && SUCCEEDED(a->get_ID(ia)) && SUCCEEDED(b->get_ID(ib)) && ia == ib;
}

// Stays a null rectangle when the shape is missing or has no handle interface; uniting with it
// adds nothing to a repaint area.
QRect handleRectOf(oldapi::VuxShape* shape, double scale) {
    QRect r;
    zv_comptr<IVuxShapeEx> ex;
    if (shape && SUCCEEDED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex) ex->GetHandleRect(scale, r);
    return r;
}

}  // namespace

ZFormatPainter::ZFormatPainter() = default;

ZFormatPainter::~ZFormatPainter() {
    // The record was given this pointer, so it has to be withdrawn before the object goes.
    if (m_registered && m_record) m_record->unregisterFilter(this);
}

HRESULT ZFormatPainter::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZMsgHandler<IZSharedMsgHandler>::_InternalQueryInterface(iid, out);
}

// ---- the record ------------------------------------------------------------------------

FmtPainterShareInfo* ZFormatPainter::getFmtPainterShareInfo() {
    // Found on first use and then kept; a lookup that fails is tried again at the next call.
    if (!m_record) {
        drawing::ShapeTreeControl* ctl = getShapeTreeControl();
        GlobalFilterMgr* mgr = ctl ? ctl->getGlobalFilterMgr() : nullptr;
        IFilterShareInfo* info = mgr ? mgr->getShareInfo(FmtPainterShareInfo::kType) : nullptr;
        void* found = nullptr;
        if (info && SUCCEEDED(info->QueryInterface(FmtPainterShareInfo::kIid, &found)))
            m_record = static_cast<FmtPainterShareInfo*>(found);
    }
    // Registration waits until the record is armed and then happens once; Reset clears the flag so
    // that the next arming registers again.
    if (m_record && !m_registered && m_record->isActive()) {
        m_record->registerFilter(this);
        m_registered = true;
    }
    return m_record;
}

bool ZFormatPainter::_isActive() {
    FmtPainterShareInfo* record = getFmtPainterShareInfo();
    return record && record->isActive();
}

// ---- host objects ---------------------------------------------------------------------------

IZOpWorkSpace* ZFormatPainter::_workspaceAt(int x, int y) { return m_session.workspaceAt(QPoint(x, y)); }

// The range comes back with a reference, which callers adopt. Every failure gives null, and a
// range delivered along with a failure is released here.
oldapi::VuxShapeRange* ZFormatPainter::_selectedRange() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IZSelection> selection;
    if (!ctl || FAILED(ctl->getSelection(selection.put())) || !selection) return nullptr;
    oldapi::VuxShapeRange* range = nullptr;
    if (FAILED(selection->get_ShapeRange(&range)) && range) {
        range->Release();
        range = nullptr;
    }
    return range;
}

// ---- mouse ---------------------------------------------------------------------------------

HRESULT ZFormatPainter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (!_isActive()) return status::kNotHandled;
    // An armed painter answers a mere hit test with success and leaves the gesture untouched.
    if (ss & shift::kHitTestOnly) return status::S_OK_;
    IZDocument* doc = getLayerDocument(getShapeTreeControl());
    if (doc && doc->getCoopEditMode() == kCoopEditing) return status::kNotHandled;
    // A workspace whose shapes cannot be read is none of the painter's; but
    // the band's events and a press's release are its own whatever the host
    // answers, or the band would go on running past its release.
    const bool ownEvent = m_session.dragging() || ev == mouse::kLButtonUp || ev == mouse::kDragEnd;
    // The workspace comes with a reference, given back as soon as its range has been tried. A
    // point without a workspace still goes on, because a press there ends the painter.
    if (IZOpWorkSpace* workspace = ownEvent ? nullptr : _workspaceAt(x, y)) {
        zv_comptr<oldapi::VuxShapeRange> range;
        const HRESULT hr = workspace->GetShapeRange(range.put());
        workspace->Release();
        if (FAILED(hr)) return status::kNotHandled;
    }
    switch (ev) {
    case mouse::kMove:
    case mouse::kLButtonDown:
    case mouse::kLDoubleClick:
    case mouse::kLButtonUp:
    case mouse::kDragEnd:
    case mouse::kDragQuery:
    case mouse::kClickAfterTap:
    case mouse::kRButtonDown:
    case mouse::kRButtonUp:
    case mouse::kRDragQuery:
        return m_session.route(ev, ss, x, y);
    default:
        return status::kNotHandled;
    }
}

// Only the left button paints; other presses are answered as handled and do nothing.
HRESULT ZFormatPainter::gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    if (ev != mouse::kLButtonDown) return status::S_OK_;
    autoTest_UilTool_Record(kPressRecordAction);
    return OnLButtonDown(ss, pt.x(), pt.y());
}

// A double click counts as one more press, so with a locked painter it paints again.
HRESULT ZFormatPainter::gestureOther(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    if (ev != mouse::kLDoubleClick) return status::S_OK_;
    autoTest_UilTool_Record(kPressRecordAction);
    return OnLButtonDown(ss, pt.x(), pt.y());
}

HRESULT ZFormatPainter::gestureQuery(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&) {
    return ev == mouse::kDragQuery ? kOwnDrag : status::S_OK_;
}

HRESULT ZFormatPainter::gestureDrag(VUX_ShiftState ss, const QPoint& pt) { return OnMouseMove(ss, pt.x(), pt.y()); }

HRESULT ZFormatPainter::gestureHover(VUX_ShiftState ss, const QPoint& pt) { return OnMouseMove(ss, pt.x(), pt.y()); }

HRESULT ZFormatPainter::gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    return ev == mouse::kLButtonUp ? OnLButtonUp(ss, pt.x(), pt.y()) : status::S_OK_;
}

HRESULT ZFormatPainter::OnLButtonDown(VUX_ShiftState ss, int x, int y) {
    zv_comptr<IZOpWorkSpace> workspace = zv_comptr<IZOpWorkSpace>::adopt(_workspaceAt(x, y));
    // A press outside every workspace ends the painter, locked or not.
    if (!workspace) {
        ResetMouseCursor(ss, x, y);
        ExitFilter();
        return status::S_OK_;
    }

    zv_comptr<oldapi::VuxShape> shape;
    GetShapeAt(x, y, shape.put());
    if (!shape || IsInvalidFmtShapeAndExitFilter(shape.get()) != 0) {
        // Empty space: a band starts.
        m_session.begin(mouse::kLButtonDown, ss, QPoint(x, y), workspace.detach());
        m_session.capture(ZGestureSession::kMouseCapture, x, y);
        m_session.setDragging(true);
        m_session.beginPaint();
        m_session.enterCaptureState(GetUilControl());
        // While this state is on, OnKeyboard, OnWideChar and OnCommand swallow their input, so
        // nothing else runs under the band.
        if (FmtPainterShareInfo* record = getFmtPainterShareInfo()) record->setCaptureState(true);
        m_emptyPress = true;
        return status::S_OK_;
    }
    // OnLButtonUp reads this: after a press on a shape a locked painter stays armed, after one on
    // empty space it does not.
    m_emptyPress = false;
    // A shape the workspace refuses uses up the press without being painted; an ignored one,
    // below, is declined instead.
    if (FAILED(workspace->CheckShape(shape.get()))) return status::S_OK_;
    if (IsIgnoreHitShape(shape.get()) != 0) return status::kNotHandled;

    zv_comptr<oldapi::VuxShapeRange> selected = zv_comptr<oldapi::VuxShapeRange>::adopt(_selectedRange());
    // A press on a selected shape paints the whole selection. With shapes 11, 12 and 13 selected,
    // a press on 12 paints all three, while a press on 20 paints and selects 20 alone.
    bool inSelection = false;
    int32_t count = 0;
    if (selected && SUCCEEDED(selected->get_Count(count))) {
        for (int32_t i = 1; i <= count && !inSelection; ++i) {
            HRESULT hr = status::S_OK_;
            zv_comptr<oldapi::VuxShape> item = itemOf(selected.get(), i, &hr);
            inSelection = sameShape(item.get(), shape.get());
        }
    }
    const HRESULT hr = inSelection ? _paintRange(selected.get()) : _paintShape(shape.get(), workspace.get());
    if (FAILED(hr)) return hr;
    _notifyPainted();

    FmtPainterShareInfo* record = getFmtPainterShareInfo();
    if (!record || !record->isLocked()) {
        // An unlocked painter is spent after one painting. The record stays active until the
        // release calls ExitFilter, and m_done keeps moves in between from setting the painter
        // cursor again.
        m_done = true;
        ResetMouseCursor(ss, x, y);
    }
    return status::S_OK_;
}

HRESULT ZFormatPainter::_paintRange(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    // Read before the step opens, so a range that cannot be counted opens no transaction.
    HRESULT hr = range->get_Count(count);
    if (FAILED(hr)) return hr;
    // Nothing is painted that could not be undone.
    return m_session.writeAtOnce([&]() -> GestureDrop {
        const HRESULT opened = m_session.openStep(pasteFormatCaption(), VuxCommitTrans_Normal);
        if (FAILED(opened)) return GestureDrop::failed(opened);
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<oldapi::VuxShape> item = itemOf(range, i, &hr);
            if (SUCCEEDED(hr)) hr = item->Apply();
            // Every shape goes back.
            if (FAILED(hr)) return GestureDrop::failed(hr);
        }
        return GestureDrop::changedBy();
    });
}

HRESULT ZFormatPainter::_paintShape(oldapi::VuxShape* shape, IZOpWorkSpace* workspace) {
    const double scale = GetViewScale();
    // Taken before painting, because the new format may change the handle rectangle; the repaint
    // below covers the old and the new one.
    const QRect before = handleRectOf(shape, scale);
    // Fetched before the shape is selected, as afterwards the old selection, whose handles need
    // repainting, could no longer be asked for.
    zv_comptr<oldapi::VuxShapeRange> previous = zv_comptr<oldapi::VuxShapeRange>::adopt(_selectedRange());
    // A refused commit takes the format back too.
    const HRESULT hr = m_session.writeAtOnce([&]() -> GestureDrop {
        const HRESULT opened = m_session.openStep(pasteFormatCaption(), VuxCommitTrans_Normal);
        if (FAILED(opened)) return GestureDrop::failed(opened);
        HRESULT written = shape->Apply();
        // Selecting belongs to the step: when it fails the drop fails, and the format just applied
        // goes back as well.
        if (SUCCEEDED(written))
            written = workspace ? workspace->SelectShape(shape, oldapi::kVuxTrue) : shape->Select(oldapi::kVuxTrue);
        return SUCCEEDED(written) ? GestureDrop::changedBy() : GestureDrop::failed(written);
    });
    if (FAILED(hr)) return hr;
    InvalidateRangeHandle(previous.get());
    const QRect area = before.united(handleRectOf(shape, scale));
    Invalidate(&area);
    return status::S_OK_;
}

void ZFormatPainter::_notifyPainted() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZEventNotifier* notifier = ctl ? ctl->getEventNotifier() : nullptr;
    if (!notifier) return;
    VuxEventCallbackRecord record;
    // The inner cast settles which base's IUnknown stands for this object as the source.
    record.source = static_cast<IUnknown*>(static_cast<IZSharedMsgHandler*>(this));
    notifier->notifyEvent(eventcode::kFormatPainted, record);
}

// Tries the layer's own hit test first and falls back on the general HitTest, then replaces a
// group member by its group. The caller owns the shape returned; on failure it gets null, which
// OnLButtonDown takes as empty space.
HRESULT ZFormatPainter::GetShapeAt(int x, int y, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;

    zv_comptr<oldapi::VuxShape> shape;
    VuxHitTest raw;
    ctl->hitTest(double(x), double(y), -1, &raw);
    zv_comptr<IZOpWorkSpace> workspace = zv_comptr<IZOpWorkSpace>::adopt(_workspaceAt(x, y));
    // Only an object hit can be converted, and only by the workspace it lies in; otherwise shape
    // stays null and the fallback runs.
    if (raw.family == kObjectHitFamily && raw.object && workspace) {
        zv_comptr<IVuxShapeEx> ex;
        if (SUCCEEDED(raw.object->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex)
            workspace->ConvertToShape(ex.get(), shape.put());
    }
    if (!shape) {
        VUX_HitTest hit;
        HitTest(x, y, shape.put(), &hit, true);
        if (!shape) return status::kFail;
    }

    // A member paints as its outermost group.
    zv_comptr<oldapi::VuxShape> outermost;
    const HRESULT nesting = getOutermostGroup(shape.get(), outermost.put());
    if (FAILED(nesting)) return nesting;
    // A rectangle in a group inside another group gives the outer group. The member itself is kept
    // only when that group's visual says its children can be addressed.
    if (outermost) {
        drawing::ShapeVisual* visual = getShapeVisual(outermost.get(), ctl->getContext());
        if (!visual || !visual->isChildAddressable()) shape = outermost;
    }
    *out = shape.detach();
    return status::S_OK_;
}

// Answers 0 for every shape. A nonzero answer would make the press on that shape start a band.
HRESULT ZFormatPainter::IsInvalidFmtShapeAndExitFilter(oldapi::VuxShape*) { return 0; }

// One matching test is enough to ignore the shape. Without a core shape only the SmartArt test
// drops out; the other three still count.
HRESULT ZFormatPainter::IsIgnoreHitShape(oldapi::VuxShape* shape) {
    drawing::AbstractShape* core = getCoreShape(shape);
    const bool ignored = isFormatPainterSkipType(shape) || isFormatPainterSkipState(shape) ||
                         (core && core->hasSmartArt()) || isShapeType103(shape);
    return ignored ? 1 : 0;
}

HRESULT ZFormatPainter::OnMouseMove(VUX_ShiftState, int x, int y) {
    if (m_done) return status::kNotHandled;
    if (m_session.dragging()) {
        // Asked again at each move, so scrolling stops once the pointer is back where IsScrolling
        // says no.
        SetScrollRepeat(IsScrolling(x, y) != 0);
        if (m_session.workspace()) doRubber();
        return status::S_OK_;
    }
    SetCursor(cursorcode::kFormatPainter);
    return status::S_OK_;
}

GestureDrop ZFormatPainter::gestureDrop(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt, bool dragged) {
    // m_band stays empty here, so gestureDropped hands the settled status through and leaves the
    // painter as it is.
    if (!dragged) return GestureDrop::unchanged(status::kNotHandled);
    m_session.endPaint();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    // Cleared before painting, so the selection afterwards is made up of the shapes the band
    // selects.
    if (ctl) ctl->clearSelection();

    HRESULT hr = status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    int32_t count = 0;
    if (IZOpWorkSpace* workspace = m_session.workspace()) hr = workspace->GetShapeRange(range.put());
    if (SUCCEEDED(hr) && !range) hr = status::kFail;
    if (SUCCEEDED(hr)) hr = range->get_Count(count);
    // Without a readable range there is nothing to paint. The painter ends here, before m_band is
    // made, so gestureDropped has no clean-up left to do.
    if (FAILED(hr)) {
        ExitFilter();
        return GestureDrop::failed(hr);
    }

    // Carries what gestureDropped needs across the settling of the step: the scale, the handle
    // area before painting and the status of selecting. The old area has to be measured now, while
    // the shapes still have their former format.
    m_band = std::make_unique<BandDrop>();
    m_band->scale = GetViewScale();
    unionShapeHandleRects(m_band->scale, range.get(), m_band->before);
    return _paintBand(rectFromTwoPoints(m_session.start(), pt), range.get(), count, &m_band->select);
}

HRESULT ZFormatPainter::gestureDropped(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) {
    // Moved out, so each drop is cleaned up once and the next one starts without leftovers.
    const std::unique_ptr<BandDrop> band = std::move(m_band);
    if (!band) return settled;
    HRESULT hr = settled;
    // The selection's status matters only once the step itself has settled well; an earlier
    // failure is kept.
    if (SUCCEEDED(hr)) hr = band->select;
    // The step is committed before the handles are invalidated, so that they are drawn as painted.
    if (SUCCEEDED(hr)) {
        QRect after;
        zv_comptr<oldapi::VuxShapeRange> selected = zv_comptr<oldapi::VuxShapeRange>::adopt(_selectedRange());
        unionShapeHandleRects(band->scale, selected.get(), after);
        const QRect area = band->before.united(after);
        if (!area.isEmpty()) Invalidate(&area);
    }
    // Every way out gives the capture back.
    m_session.conclude();
    // Reached after a failed step too. ExitFilter clears the record, so a band ends even a locked
    // painter.
    SetScrollRepeat(false);
    ResetMouseCursor(ss, pt.x(), pt.y());
    ExitFilter();
    return hr;
}

// Paints and selects each shape that lies wholly inside the band, all in one step. An item that
// cannot be fetched fails the whole drop, whereas one that refuses the format is passed over.
GestureDrop ZFormatPainter::_paintBand(const QRect& band, oldapi::VuxShapeRange* range, int32_t count,
                                       HRESULT* select) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* context = ctl ? ctl->getContext() : nullptr;
    IZOpWorkSpace* workspace = m_session.workspace();
    // Nothing is painted that could not be undone.
    const HRESULT opened = m_session.openStep(pasteFormatCaption(), VuxCommitTrans_Normal);
    if (FAILED(opened)) return GestureDrop::failed(opened);
    bool painted = false;
    for (int32_t i = 1; i <= count; ++i) {
        HRESULT hr = status::S_OK_;
        zv_comptr<oldapi::VuxShape> item = itemOf(range, i, &hr);
        if (FAILED(hr)) return GestureDrop::failed(hr);  // nothing stays painted
        QRect bounds;
        getShapeViewBounds(bounds, item.get(), context);
        // Overlapping is not enough, but touching the edge from inside is. For a band from 0 to
        // 100 across, a shape from 10 to 100 can be painted and one from 50 to 120 is skipped;
        // null bounds are never inside.
        if (!band.contains(bounds, false)) continue;
        // A shape that refuses keeps its format and the band goes on; a band
        // that painted nothing makes no step.
        if (SUCCEEDED(item->Apply())) painted = true;
        *select = workspace ? workspace->SelectShape(item.get(), oldapi::kVuxFalse) : item->Select(oldapi::kVuxFalse);
    }
    // With painted false the drop reports no change, though it did not fail.
    return {status::S_OK_, painted, false};
}

HRESULT ZFormatPainter::OnLButtonUp(VUX_ShiftState ss, int x, int y) {
    FmtPainterShareInfo* record = getFmtPainterShareInfo();
    // The one case where the painter stays armed after a release: it is locked and the press was
    // on a shape.
    if (!m_emptyPress && record && record->isLocked()) return status::S_OK_;
    ResetMouseCursor(ss, x, y);
    ExitFilter();
    return status::S_OK_;
}

void ZFormatPainter::ExitFilter() {
    // The session is closed before the record is looked up, so a band ends even when no record can
    // be found.
    m_session.endPaint();
    // The band's capture, capture state and workspace go back with it.
    m_session.cancel();
    SetScrollRepeat(false);
    m_done = false;
    m_emptyPress = false;
    FmtPainterShareInfo* record = getFmtPainterShareInfo();
    if (!record) return;
    // Disarms the painter; the capture state is switched off separately so that later keys and
    // commands are no longer swallowed.
    record->clear();
    record->setCaptureState(false);
}

HRESULT ZFormatPainter::gesturePaint(zpt::PainterExt* painter) {
    if (!painter) return status::kPointer;
    // A band without extent draws nothing, as right after the press.
    if (startPoint() == curPoint()) return status::S_FALSE_;
    // Drawn before the band, so the dashed frame lies on top of it.
    if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) ctl->paintOverlay(painter, 0);
    const QPainterPath savedClip = painter->clipPath();
    QRect area;
    IZOpWorkSpace* workspace = m_session.workspace();
    const bool clipped = workspace && SUCCEEDED(workspace->GetWorkSpaceRect(area));
    // Keeps the frame inside the workspace when the drag runs past its edge; without a readable
    // rectangle the clip stays as it was.
    if (clipped) painter->setClipRect(QRectF(area), Qt::ReplaceClip);
    const QPen saved = painter->pen();
    QPen dashed(Qt::DashLine);
    // Width 0 is Qt's cosmetic pen: one pixel wide at any zoom.
    dashed.setWidth(0);
    painter->setPen(dashed);
    painter->drawRect(QRectF(rectFromTwoPoints(startPoint(), curPoint())));
    painter->setPen(saved);
    // The painter serves the other drawers of the band too.
    if (clipped) painter->setClipPath(savedClip, Qt::ReplaceClip);
    return status::S_OK_;
}

// ---- keyboard, characters, commands, touch -----------------------------------------------------

HRESULT ZFormatPainter::OnKeyboard(VUX_KeyEvent, uint32_t key, VUX_ShiftState ss) {
    FmtPainterShareInfo* record = getFmtPainterShareInfo();
    if (!record || !record->isActive()) return status::kNotHandled;
    if (key == vk::kDelete) {
        drawing::ShapeTreeControl* ctl = getShapeTreeControl();
        zv_comptr<IZSelection> selection;
        // The kind sits in the upper 16 bits: 0x00040001 shifted gives 4, and the painter declines
        // the key and stays armed.
        if (ctl && SUCCEEDED(ctl->getSelection(selection.put())) && selection &&
            (selection->getSelectionKind() >> 16) == kHostDeleteSelectionKind)
            return status::kNotHandled;
    }
    // These keys end the painter, locked or not, and drop an open band unpainted.
    if (key == vk::kDelete || key == vk::kEscape || key == vk::kBack) {
        ResetMouseCursor(ss, curPoint().x(), curPoint().y());
        ExitFilter();
    }
    // Read after the exit above, which has switched the capture state off. The ending keys are
    // therefore reported as not handled even under a band, while other keys are swallowed there.
    return record->hasEnterCaptureState() ? status::S_OK_ : status::kNotHandled;
}

HRESULT ZFormatPainter::OnWideChar(uint32_t) {
    FmtPainterShareInfo* record = getFmtPainterShareInfo();
    if (!record || !record->isActive()) return status::kNotHandled;
    return record->hasEnterCaptureState() ? status::S_OK_ : status::kNotHandled;
}

HRESULT ZFormatPainter::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump*) {
    FmtPainterShareInfo* record = getFmtPainterShareInfo();
    if (!record || !record->isActive()) return status::kNotHandled;
    // Under a band each command is swallowed, the painter's own included.
    if (record->hasEnterCaptureState()) return status::S_OK_;
    m_session.endPaint();
    // Tested before the command's own id, so the arming command sent with this option locks the
    // painter, where without it the same command would switch it off.
    if ((opt & cmdopt::kKeepArmed) && _vux_QueryFeatureState(featureid::kLockFormatPainter)) {
        record->setLocked(true);
        return status::S_OK_;
    }
    // The arming command given again switches the painter off and goes no further; otherwise its
    // handler could arm it anew.
    if (id == record->cmdID()) {
        record->clear();
        return status::S_OK_;
    }
    // Commands of other groups leave the painter armed. Either way the command is declined, so its
    // own handler still runs.
    if (std::find(std::begin(kEndingGroups), std::end(kEndingGroups), group) != std::end(kEndingGroups))
        record->clear();
    return status::kNotHandled;
}

// Answers only the listed ids, with 1 written as a 32-bit integer. A null out is allowed and just
// tells that the id is answered.
HRESULT ZFormatPainter::answerCheckedQuery(uint32_t id, void* out) {
    if (std::find(std::begin(kCheckedQueries), std::end(kCheckedQueries), id) == std::end(kCheckedQueries))
        return status::kNotHandled;
    if (out) *static_cast<int32_t*>(out) = 1;
    return status::S_OK_;
}

// The group is not looked at; the id alone decides while the painter is active.
HRESULT ZFormatPainter::Get(const GUID&, uint32_t id, void*, void* out) {
    return _isActive() ? answerCheckedQuery(id, out) : status::kNotHandled;
}

HRESULT ZFormatPainter::OnTouchGesture(const tagVUX_TouchGesture& gesture) {
    if (!_isActive()) return status::kNotHandled;
    return m_session.routeTouch(this, TouchReplay::PainterTap, gesture);
}

// An armed painter claims the whole workspace rectangle, whatever lies under the pointer.
bool ZFormatPainter::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) {
    return _isActive() && IsInWorkSpaceRect(pt);
}

HRESULT ZFormatPainter::Reset() {
    // Disarmed under a band: nothing of it stays behind.
    if (m_session.isOpen()) {
        m_session.endPaint();
        m_session.cancel();
        SetScrollRepeat(false);
        // A record left in capture state would swallow every later command.
        if (m_record) m_record->setCaptureState(false);
    }
    m_emptyPress = false;
    // A painter disarmed between press and release waits for no release.
    m_done = false;
    // Withdrawn only when it was registered, so a second Reset neither unregisters twice nor
    // touches the cursor.
    if (m_registered) {
        if (m_record) m_record->unregisterFilter(this);
        m_registered = false;
        ResetMouseCursor(kResetCursorShift, curPoint().x(), curPoint().y());
    }
    return status::S_OK_;
}
