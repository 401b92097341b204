/*
 * Runs cropping as a filter on the layer: Initialize puts the one selected picture into crop mode,
 * and ExitUIL takes it out again and asks the layer to drop the tool. Mouse events go to
 * m_session, which calls back the gesture methods; m_cropStatus then decides what a key, command
 * or drop may do. A drag keeps only its press point, current point, modifiers and handle. The drop
 * computes the crop from these and writes it as frame bounds plus the picture's source fractions.
 * The aspect and shape commands change the picture at once, each under its own transaction guard.
 */
#include "tools/crop_picture_base.h"

#include <QLineF>
#include <cmath>

#include "frame/dg_trans_caption.h"
#include "frame/dg_trans_guard.h"
#include "frame/shape_helpers.h"
#include "frame/tool_start_commands.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/hit_codes.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/selection.h"
#include "host/snap.h"
#include "host/visual.h"
#include "host/workspace.h"

namespace {

// The layer's filter flag of cropping.
constexpr uint32_t kCropFilterFlag = 2;
constexpr uint32_t kCopyCursorCommand = cmdid::kHostCropCursor;
// Besides the tool starts and the host's own, the commands that end cropping and still run.
constexpr uint32_t kEndingCommands[] = {cmdid::kInsertWordArt, cmdid::kSetTransparentColor, cmdid::kFormatPainter};
// Stands in when the command brings no value or one that does not convert to an integer.
constexpr int32_t kDefaultCropShape = 4;
constexpr int32_t kRepeatCropShape = 2;
// A grid offset no larger than this counts as no offset, so it cannot beat a guide merely by being
// smaller.
constexpr double kSnapEpsilon = 1e-12;

// Every comparison must hold, so a NaN or a negative size is refused along with values beyond the
// range.
bool inLayerRange(const QRectF& f) {
    const double m = layerunit::kMax;
    return std::fabs(f.left()) <= m && std::fabs(f.top()) <= m && f.width() >= 0 && f.width() <= m &&
           f.height() >= 0 && f.height() <= m;
}

// The codes run clockwise from the top left: 10 top left, 11 top, 12 top right, 13 right, 14
// bottom right, 15 bottom, 16 bottom left, 17 left. Corners are therefore the even ones.
bool isCropHandle(int32_t h) { return h >= 10 && h <= 17; }
bool isCorner(int32_t h) { return h == 10 || h == 12 || h == 14 || h == 16; }

// Rounds after mapping, so drag distances taken between two mapped points are whole units.
QPoint mapInt(const QTransform& t, const QPoint& p) { return layerunit::round(t.map(QPointF(p))); }

}  // namespace

// The drag's points are those of its moves: the press, the drag start, the
// drag end and the release leave them.
ZCropPictureBase::ZCropPictureBase() { m_session.placesPointsItself(true); }

// ExitUIL leaves the filter flag set; it is cleared here, when the object itself goes.
ZCropPictureBase::~ZCropPictureBase() {
    if (LayerUilControl* uil = GetUilControl()) uil->SetFilterUilFlag(kCropFilterFlag, false);
}

// The session gets the first chance to answer; interfaces it does not know fall through to the
// base class.
HRESULT ZCropPictureBase::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZFilterUil::_InternalQueryInterface(iid, out);
}

// ---- the picture ---------------------------------------------------------------------------

HRESULT ZCropPictureBase::GetVuxShape(oldapi::VuxShape** out, IZOpWorkSpace* workspace) {
    // Takes the shape from the workspace's range if one is given, otherwise from the selection.
    // *out is nulled first, so the early failures below leave no stale pointer behind.
    if (!out) return status::kPointer;
    *out = nullptr;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (workspace) {
        workspace->GetShapeRange(range.put());
    } else {
        drawing::ShapeTreeControl* ctl = getShapeTreeControl();
        zv_comptr<IZSelection> selection;
        if (!ctl || FAILED(ctl->getSelection(selection.put())) || !selection) return status::kFail;
        oldapi::VuxTriState child = oldapi::kVuxFalse;
        // Any state other than false counts, so the child range is preferred as soon as the
        // selection reports one.
        if (SUCCEEDED(selection->get_HasChildShapeRange(child)) && child != oldapi::kVuxFalse)
            selection->get_ChildShapeRange(range.put());
        else
            selection->get_ShapeRange(range.put());
    }
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count)) || count < 1) return status::kFail;
    // Items count from 1. With several shapes the first is used, whereas Initialize insists on
    // exactly one.
    return range->Item(1, out);
}

// Collects what the crop arithmetic needs. The frame sits at 0,0 in the shape's own coordinates,
// while shapeRect keeps its place on the layer. True does not promise a usable picture: without a
// helper the picture rectangle stays empty, which callers have to check.
bool ZCropPictureBase::_geometry(oldapi::VuxShape* shape, Geometry* out) {
    zv_comptr<IVuxShapeEx> ex;
    if (!shape || FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return false;
    drawing::AbstractShape* core = getCoreShape(shape);
    drawing::Fill* fill = core ? core->mutablePicture() : nullptr;
    drawing::DrawingFunctionHelperBase* helper = drawing::DrawingFunctionHelperInstance();
    if (!fill) return false;
    // A crop from a rectangle or placement the host could not give would be
    // a wrong crop: none is better.
    QRect r;
    if (FAILED(ex->GetShapeRect(r)) || FAILED(ex->GetTransform(out->transform))) return false;
    out->shapeRect = QRectF(r);
    out->frame = QRectF(0, 0, r.width(), r.height());
    out->source = fill->sourceRectangle();
    const QSize image = helper ? helper->imageSize(fill->mutableBlip()) : QSize();
    out->picture = helper ? helper->pictureBounds(image, out->source, out->frame) : QRectF();
    return true;
}

QRectF ZCropPictureBase::getShowPicBound(oldapi::VuxShape* shape) {
    Geometry g;
    return _geometry(shape, &g) ? g.picture : QRectF();
}

bool ZCropPictureBase::_sourceFrom(const QRectF& f, const QRectF& p, drawing::RelativeRectangle* out) {
    // An empty picture rectangle has no fractions to give.
    if (!(std::fabs(p.width()) > 0.0) || !(std::fabs(p.height()) > 0.0)) return false;
    // Each value is the share of the picture cut from that side. With a picture from 0 to 100 and
    // a frame from 10 to 60, left is 0.1 and right is 0.4. A frame reaching past the picture gives
    // a negative share: a left edge at -10 yields -0.1.
    out->left = (f.left() - p.left()) / p.width();
    out->top = (f.top() - p.top()) / p.height();
    out->right = (p.right() - f.right()) / p.width();
    out->bottom = (p.bottom() - f.bottom()) / p.height();
    // Dividing by a tiny width or height can overflow, so the results are tested as well as the
    // divisors.
    return std::isfinite(out->left) && std::isfinite(out->top) && std::isfinite(out->right) &&
           std::isfinite(out->bottom);
}

bool ZCropPictureBase::_canCrop(oldapi::VuxShape* shape) {
    drawing::AbstractShape* core = getCoreShape(shape);
    if (!core) return false;
    // Both tests must hold for a refusal here; one alone still leaves the answer to
    // GetPictureCrop.
    if (core->isSpecialObject(1) && core->isSpecialObject(2)) return false;
    zv_comptr<IVuxShapeEx> ex;
    if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return false;
    int32_t can = 0;
    // A failed query counts as no.
    return SUCCEEDED(ex->GetPictureCrop(can)) && can != 0;
}

// ---- lifetime -----------------------------------------------------------------------------------

HRESULT ZCropPictureBase::Initialize() {
    // All checks come before the first change, so a failure leaves crop mode, visual and layer
    // flag as they were.
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IZSelection> selection;
    if (!ctl || FAILED(ctl->getSelection(selection.put())) || !selection) return status::kFail;
    zv_comptr<oldapi::VuxShapeRange> range;
    oldapi::VuxTriState child = oldapi::kVuxFalse;
    if (SUCCEEDED(selection->get_HasChildShapeRange(child)) && child != oldapi::kVuxFalse)
        selection->get_ChildShapeRange(range.put());
    else
        selection->get_ShapeRange(range.put());
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count)) || count != 1) return status::kFail;
    zv_comptr<oldapi::VuxShape> shape;
    zv_comptr<IVuxShapeEx> ex;
    if (FAILED(range->Item(1, shape.put())) || !shape) return status::kFail;
    if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return status::kFail;
    drawing::AbstractShape* core = getCoreShape(shape.get());
    drawing::ShapeVisual* visual = core ? core->getVisual(ctl->getContext()) : nullptr;
    if (!core || !core->isPicture() || !core->mutablePicture() || !visual) return status::kFail;

    // Kept as a plain pointer until ExitUIL nulls it. It must be set before SetCropStatus, which
    // passes the drag state on to it.
    m_visual = visual;
    ctl->beginCropMode();
    ctl->setCropMode(true);
    FreshSeletState(selection.get());
    m_dragKind = kNoDrag;
    SetCropStatus(kIdle);
    m_dragHandle = -1;
    Invalidate(nullptr);
    m_visual->setPicCropState(true);
    if (core->isSpecialObject(1)) m_panCursor = 1;
    InitGuideLine();
    if (LayerUilControl* uil = GetUilControl()) uil->SetFilterUilFlag(kCropFilterFlag, true);
    return status::S_OK_;
}

HRESULT ZCropPictureBase::ExitUIL() {
    // A repeated exit only tries the removal again, since the teardown below must run once.
    if (m_exited) {
        retryRemoval();
        return status::S_OK_;
    }
    // Set ahead of the teardown, so a handler entered while it runs takes the m_exited branch
    // instead of starting new work.
    m_exited = true;
    m_session.endPaint();
    m_session.cancel();
    // Both marks are taken off the visual before the pointer is dropped; afterwards SetCropStatus
    // can no longer reach it.
    if (m_visual) {
        m_visual->setPicCropState(false);
        m_visual->setPicCropDragging(false);
        m_visual = nullptr;
    }
    Invalidate(nullptr);
    if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) {
        ctl->endCropMode();
        ctl->setCropMode(false);
    }
    LayerUilControl* uil = GetUilControl();
    // The layer's stack held the last reference: nothing of the tool is touched after this.
    return uil ? uil->RemoveFilterUil(this) : status::kFail;
}

// Used by the handlers once m_exited is set: the late event prompts another removal and is then
// passed on as not handled.
HRESULT ZCropPictureBase::retryRemoval() {
    // Nothing of the tool is touched after the removal: it may be gone.
    if (LayerUilControl* uil = GetUilControl()) uil->RemoveFilterUil(this);
    return status::kNotHandled;
}

// Two ranges matter here: the visual counts as dragging from kDragStarting, but the layer is
// already blocked from kPressed on. The block test compares numbers, so the status constants must
// keep their order.
void ZCropPictureBase::SetCropStatus(int32_t state) {
    m_cropStatus = state;
    if (m_visual) m_visual->setPicCropDragging(state == kDragStarting || state == kDragging);
    const int32_t block = (state >= kPressed && state <= kDragging) ? 1 : 0;
    // The layer hears only of changes, and only between EnterCoopFilterUil and LeaveCoopFilterUil.
    if (m_coopEntered && block != m_coopBlocked) {
        m_coopBlocked = block;
        if (LayerUilControl* uil = GetUilControl()) uil->FilterUilBlockCoop(this, block);
    }
}

// Entering blocks nothing by itself; during a press, the block follows with the next
// SetCropStatus.
void ZCropPictureBase::EnterCoopFilterUil() { m_coopEntered = 1; }

// Lifts a block still in force before clearing m_coopEntered, because SetCropStatus sends nothing
// after that and the block would stay.
void ZCropPictureBase::LeaveCoopFilterUil() {
    if (m_coopEntered && m_coopBlocked) {
        m_coopBlocked = 0;
        if (LayerUilControl* uil = GetUilControl()) uil->FilterUilBlockCoop(this, 0);
    }
    m_coopEntered = 0;
}

// Records what the drag will act on. The kind picks frame or picture when the crop is applied, and
// the handle picks the edge; handle 0 moves the whole rectangle.
void ZCropPictureBase::_pressAt(int32_t kind, uint32_t code, VUX_ShiftState ss, int x, int y) {
    m_dragKind = kind;
    m_dragHandle = int32_t(hit::handle(code));
    m_session.begin(mouse::kLButtonDown, ss, QPoint(x, y));
    SetCropStatus(kPressed);
}

// ---- events ----------------------------------------------------------------------------------------

HRESULT ZCropPictureBase::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (m_exited) return retryRemoval();
    // One press sequence at a time: the driver swallows the other button's events during a press.
    return m_session.route(ev, ss, x, y);
}

HRESULT ZCropPictureBase::gesturePress(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    // The press is reported as handled but starts nothing: the status does not reach kPressed, so
    // OnStartDrag ignores a drag that follows.
    if (ss & shift::kNoSelect) return status::S_OK_;
    return OnLButtonDown(ss, pt.x(), pt.y());
}

HRESULT ZCropPictureBase::gestureBegin(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    return OnStartDrag(ss, pt.x(), pt.y());
}

// Drags and hovers both end in OnMouseMove with the same arguments, so that method must tell them
// apart by the tool's state.
HRESULT ZCropPictureBase::gestureDrag(VUX_ShiftState ss, const QPoint& pt) { return OnMouseMove(ss, pt.x(), pt.y()); }

HRESULT ZCropPictureBase::gestureHover(VUX_ShiftState ss, const QPoint& pt) { return OnMouseMove(ss, pt.x(), pt.y()); }

GestureDrop ZCropPictureBase::gestureDrop(VUX_MouseEvent, VUX_ShiftState ss, const QPoint&, bool) {
    return _dropCrop(ss);
}

HRESULT ZCropPictureBase::gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    const HRESULT hr = OnLButtonUp(ss, pt.x(), pt.y());
    // Another button's release runs the same code but is reported as not handled, so it can travel
    // on.
    return ev == mouse::kLButtonUp ? hr : status::kNotHandled;
}

HRESULT ZCropPictureBase::gestureOther(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::kNotHandled; }

HRESULT ZCropPictureBase::OnStartDrag(VUX_ShiftState, int x, int y) {
    // Without a press recorded by _pressAt there is no handle or kind to drag with.
    if (m_cropStatus != kPressed) return status::S_OK_;
    SetCropStatus(kDragStarting);
    m_session.beginPaint();
    _PrepareSmartGuideLineService(x, y);
    return status::S_OK_;
}

// Ends a drag, whether by mouse or by key. The status becomes kApplied even if nothing could be
// written; the returned value tells the session whether the picture changed.
GestureDrop ZCropPictureBase::_dropCrop(VUX_ShiftState ss) {
    if (m_cropStatus != kDragStarting && m_cropStatus != kDragging) return GestureDrop::unchanged();
    const GestureDrop applied = _ApplyChange(ss);
    SetCropStatus(kApplied);
    m_session.endPaint();
    Invalidate(nullptr);
    if (ISmartGuidesService* guides = getSmartGuidesService()) guides->ClearCache();
    return applied;
}

HRESULT ZCropPictureBase::gesturePaint(zpt::PainterExt*) {
    // Alt is read again on each call, so pressing or releasing it during a drag takes effect
    // without a mouse move.
    m_snapTool.SetOverridingSetting((m_session.modifiers() & shift::kAlt) != 0);
    // However often m_moved was set since the last call, one invalidation follows.
    if (m_moved) {
        m_moved = 0;
        Invalidate(nullptr);
    }
    return status::kNotHandled;
}

HRESULT ZCropPictureBase::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (m_exited) return retryRemoval();
    // In a running drag every key is consumed, so none can end the tool or reach the document
    // halfway through.
    if (m_cropStatus == kDragging) {
        switch (key) {
        case vk::kReturn:
        case vk::kSpace:
            // Only the key's press drops; its release is swallowed too. The drop uses the
            // session's last point and modifiers, not the ones of this event.
            if (ev == keyev::kKeyDown) m_session.dropBy(ZGestureDriver::kKeyDrop, m_session.modifiers(), m_session.cur());
            return status::S_OK_;
        case vk::kShift:
        case vk::kControl:
            // Shift keeps the aspect and Ctrl resizes about the centre, so the shown frame changes
            // at once and needs repainting.
            m_session.trackModifiers(ss);
            Invalidate(nullptr);
            return status::S_OK_;
        case vk::kMenu:
            m_session.trackModifiers(ss);
            return status::S_OK_;
        default:
            return status::S_OK_;  // Esc included: a drag is not cancelled by a key
        }
    }
    switch (key) {
    case vk::kBack:
    case vk::kTab:
    case vk::kDelete:
        // The tool ends but the key goes on, so its usual action still happens. ExitUIL may
        // release the tool, hence nothing but a constant is returned after it. Escape below is
        // consumed instead.
        ExitUIL();
        return status::kNotHandled;
    case vk::kEscape:
        ExitUIL();
        return status::S_OK_;
    case vk::kControl:
        return m_handleHit ? status::S_OK_ : status::kNotHandled;
    default:
        return status::kNotHandled;
    }
}

HRESULT ZCropPictureBase::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT, IDataPump* pump) {
    if (m_exited) return retryRemoval();
    // Commands are swallowed during a drag, though not during a press that has not yet become one.
    if (m_cropStatus == kDragStarting || m_cropStatus == kDragging) return status::S_OK_;
    // The low word names the command; the high word carries the query kind that Get tests.
    const uint32_t command = id & 0xFFFFu;
    if (command == cmdid::kCropPicture) {
        ExitUIL();
        return status::S_OK_;
    }
    if (command == cmdid::kCropToAspect) {
        _SetPicCropScaleOpt(group, pump);
        return status::S_OK_;
    }
    if (command == cmdid::kCropToShape) {
        _SetPicCropShape(group, pump);
        return status::S_OK_;
    }
    if (command == kCopyCursorCommand) {
        VUX_HitTest hitRec;
        zv_comptr<oldapi::VuxShape> shape;
        // The hit test needs the tool still in place, so it and the cursor come before ExitUIL.
        HitTest(m_session.cur().x(), m_session.cur().y(), shape.put(), &hitRec, false);
        SetCursor(hit::family(hitRec.code) == hit::kFamilyShape ? 3 : 0);
        ExitUIL();
        return status::kNotHandled;
    }
    bool ending = isToolStartCommand(command);
    for (uint32_t id : kEndingCommands) ending = ending || command == id;
    for (uint32_t id : cmdid::kHostEndsCropping) ending = ending || command == id;
    // Cropping ends first, then the command is reported as not handled so that it still runs.
    if (ending) ExitUIL();
    return status::kNotHandled;
}

HRESULT ZCropPictureBase::Get(const GUID&, uint32_t id, void*, void* item) {
    if (m_exited) return status::kNotHandled;
    // Answers just the toggle query of the crop command, with 1 while the tool is running.
    if ((id & 0xFFFFu) != cmdid::kCropPicture || (id >> 16) != cmdkind::kToggle) return status::kNotHandled;
    if (item) *static_cast<int32_t*>(item) = 1;
    return status::S_OK_;
}

HRESULT ZCropPictureBase::OnTouchGesture(const tagVUX_TouchGesture& g) {
    if (m_exited) return retryRemoval();
    return m_session.routeTouch(this, TouchReplay::Crop, g);
}

QRectF ZCropPictureBase::calcUilDirtyRect(AbstractModel* model) {
    auto* core = dynamic_cast<drawing::AbstractShape*>(model);
    if (!core || !core->isPicture()) return QRectF();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::ShapeVisual* visual = core->getVisual(ctl ? ctl->getContext() : nullptr);
    drawing::Fill* fill = core->mutablePicture();
    drawing::DrawingFunctionHelperBase* helper = drawing::DrawingFunctionHelperInstance();
    if (!visual || !fill || !helper) return QRectF();
    const QRectF bounds = visual->boundingRect();
    QRectF paths;
    for (const drawing::PathItem& item : visual->getPaths(bounds))
        if (item.flag) paths = paths.united(item.path.boundingRect());
    const QRectF p = helper->pictureBounds(helper->imageSize(fill->mutableBlip()), fill->sourceRectangle(), paths);
    // Joins the shape grown by 90 with the uncropped picture grown by 75, because both are shown
    // while cropping. A shape from 0 to 1000 with a picture from -200 to 1200 gives -275 to 1275;
    // the shape's bounds alone would leave the outer parts unpainted.
    return bounds.adjusted(-90, -90, 90, 90).united(p.adjusted(-75, -75, 75, 75));
}

// ---- drag arithmetic ---------------------------------------------------------------------------------

uint32_t ZCropPictureBase::AdjustCropPathOrPicBounding(QRectF& rect, const QTransform& m, zpt::PainterExt* painter) {
    // Applies the current drag to a rectangle in the shape's own coordinates and returns which
    // axes flipped. An empty rectangle is left alone.
    if (!rect.isValid()) return 0;
    const QRectF before = rect;
    // Puts the dragged edge on the press point first, so that adding the drag distance brings it
    // to the cursor. With a left edge at 0, a press at 3 and the cursor at 13, the edge goes to 3
    // and then to 13.
    _AdjustRectToPointDown(rect, m);
    double dx = 0, dy = 0;
    _CalcOffsetForSnapToGridAndSmartGuideLine(rect, m, &dx, &dy, painter);
    if (m_dragHandle == 0) {
        rect.translate(dx, dy);
        return 0;
    }
    if (!isCropHandle(m_dragHandle)) {
        // A handle that is neither 0 nor a crop handle changes nothing.
        rect = before;
        return 0;
    }
    const QRectF start = rect;
    return _CalcResizeRect(start, dx, dy, &rect);
}

void ZCropPictureBase::_AdjustRectToPointDown(QRectF& r, const QTransform& m) {
    // The press is in layer coordinates; the inverse transform brings it into the shape's own,
    // where left and top stay left and top even if the shape is turned.
    const QPointF d = mapInt(m.inverted(), m_session.start());
    switch (m_dragHandle) {
    case 10: r.setTopLeft(d); break;
    case 11: r.setTop(d.y()); break;
    case 12: r.setTopRight(d); break;
    case 13: r.setRight(d.x()); break;
    case 14: r.setBottomRight(d); break;
    case 15: r.setBottom(d.y()); break;
    case 16: r.setBottomLeft(d); break;
    case 17: r.setLeft(d.x()); break;
    default: break;
    }
}

// Resizes by a distance, holding the opposite edge or corner, or the centre with Ctrl. Example:
// 100 by 50, handle 14, dx 20, dy 0 with Shift gives 120 by 50 at first; the aspect of 0.5 asks
// for height 60, so the result is 120 by 60.
uint32_t ZCropPictureBase::_CalcResizeRect(const QRectF& o, double dx, double dy, QRectF* out) const {
    const VUX_ShiftState ss = m_session.modifiers();
    const bool centred = (ss & shift::kCtrl) != 0;
    // Both sides move when the centre is held, so a cursor distance of 10 must add 20 to the size.
    if (centred) dx *= 2, dy *= 2;
    const int32_t h = m_dragHandle;
    // Left and top handles enlarge the frame when moved towards negative values, hence the
    // reversed sign.
    const double dw = (h == 10 || h == 16 || h == 17) ? -dx : ((h == 12 || h == 13 || h == 14) ? dx : 0.0);
    const double dh = (h == 10 || h == 11 || h == 12) ? -dy : ((h == 14 || h == 15 || h == 16) ? dy : 0.0);
    QRectF n = o;
    n.setWidth(o.width() + dw);
    n.setHeight(o.height() + dh);
    // True once the edge has passed its opposite: width 100 with dw -130 would become -30.
    const bool flipX = -o.width() > dw, flipY = -o.height() > dh;
    const bool keepAspect = (ss & shift::kShift) && isCorner(h);
    // A frame without area has no aspect to keep.
    if (keepAspect && o.width() != 0.0 && o.height() != 0.0) {
        const double r = o.height() / o.width();
        const double a = std::fabs(n.width()) * r, b = std::fabs(n.height()) / r;
        // The side that has grown more in proportion sets the other. Magnitudes are compared and
        // the sign is put back, so a flipped frame stays flipped.
        if (a > std::fabs(n.height()))
            n.setHeight(flipY ? -a : a);
        else if (std::fabs(n.height()) > a)
            n.setWidth(flipX ? -b : b);
    }
    if (centred) {
        n.moveCenter(o.center());
    } else {
        // Changing the size kept the top left corner; this moves the frame back so that the part
        // opposite the handle stays put.
        switch (h) {
        case 10: n.moveBottomRight(o.bottomRight()); break;
        case 11: n.moveBottom(o.bottom()); break;
        case 12: n.moveBottomLeft(o.bottomLeft()); break;
        case 13: n.moveLeft(o.left()); break;
        case 14: n.moveTopLeft(o.topLeft()); break;
        case 15: n.moveTop(o.top()); break;
        case 16: n.moveTopRight(o.topRight()); break;
        case 17: n.moveRight(o.right()); break;
        default: break;
        }
    }
    // Normalizing removes negative sizes and with them the sign of a flip, which is why the flags
    // are returned separately.
    if (out) *out = n.normalized();
    return (flipY ? kFlippedY : 0u) | (flipX ? kFlippedX : 0u);
}

void ZCropPictureBase::_CalcOffsetForSnapToGridAndSmartGuideLine(const QRectF& r, const QTransform& m, double* dx,
                                                                 double* dy, zpt::PainterExt* painter) {
    const QTransform inv = m.inverted();
    // Start and current point are turned into the shape's coordinates, so the raw distance follows
    // the shape's own axes.
    const QPoint dl = mapInt(inv, m_session.start()), cl = mapInt(inv, m_session.cur());
    const double rx = double(cl.x()) - dl.x(), ry = double(cl.y()) - dl.y();
    double gx = 0, gy = 0;
    if (m_snapTool.IsSnapToGridEnabled()) {
        if (m_dragHandle == 0) {
            // A moved rectangle is snapped as a whole, at the place it would have on the layer; a
            // crop handle snaps just the cursor point.
            const QRect moved = drawing::QRectF2Rect(m.mapRect(r.translated(rx, ry)));
            QRect snapped = moved;
            m_snapTool.AdjustRect(snapped, nullptr, 0);
            // Subtracting two mapped points cancels the transform's shift and leaves a pure
            // distance in the shape's coordinates.
            const QPointF v = inv.map(QPointF(snapped.topLeft())) - inv.map(QPointF(moved.topLeft()));
            gx = v.x(), gy = v.y();
        } else if (isCropHandle(m_dragHandle)) {
            QPoint p = m_session.cur();
            m_snapTool.AdjustPoint(p, nullptr, nullptr, 1);
            const QPointF v = inv.map(QPointF(p)) - QPointF(cl);
            gx = v.x(), gy = v.y();
        }
    }
    double sx = 0, sy = 0;
    uint32_t guided = 0;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (ISmartGuidesService* guides = ctl ? ctl->getSmartGuidesService() : nullptr) {
        if (m_dragHandle == 0 && guides->HasSmartGuide()) {
            const QPoint raw = m_session.cur() - m_session.start();
            QRectF q = QRectF(drawing::QRectF2Rect(m.mapRect(r))).translated(raw);
            const QPointF before = q.topLeft();
            guided = guides->AdjustToShape(q, &m_snapTool, painter);
            sx = q.left() - before.x(), sy = q.top() - before.y();
        } else if (isCropHandle(m_dragHandle)) {
            QRectF resized;
            _CalcResizeRect(r, rx, ry, &resized);
            ZResizeInfoStruct info(m.mapRect(resized), m.mapRect(r));
            QPointF p(cl);
            guided = guides->AdjustPoint(p, info, nullptr);
            const QPoint rounded = p.toPoint();
            sx = double(rounded.x()) - cl.x(), sy = double(rounded.y()) - cl.y();
        }
        const QPointF v = inv.map(QPointF(sx, sy)) - inv.map(QPointF(0, 0));
        sx = v.x(), sy = v.y();
    }
    // Each axis decides for itself. Without a guide the grid offset counts; with one, the smaller
    // real offset wins: guide 4 and grid -3 give -3, while guide 4 and grid 0 give 4.
    const auto choose = [](bool byGuide, double guide, double grid) {
        if (!byGuide) return grid;
        return (std::fabs(grid) < std::fabs(guide) && std::fabs(grid) > kSnapEpsilon) ? grid : guide;
    };
    *dx = choose(guided & snapflag::kX, sx, gx) + rx;
    *dy = choose(guided & snapflag::kY, sy, gy) + ry;
    if (guided && painter) {
        // guided is nonzero only if ctl supplied the service, so ctl is not null here.
        if (ISmartGuidesService* guides = ctl->getSmartGuidesService()) guides->Paint(painter);
    }
}

void ZCropPictureBase::_PrepareSmartGuideLineService(int x, int y) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    ISmartGuidesService* guides = ctl ? ctl->getSmartGuidesService() : nullptr;
    if (!guides) return;
    IZOpWorkSpace* workspace = nullptr;
    ctl->getOpWorkSpace(QPointF(x, y), &workspace);
    // Takes over the reference received from getOpWorkSpace, so it is released on leaving.
    auto held = zv_comptr<IZOpWorkSpace>::adopt(workspace);
    VuxShapeIdSet ids;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (workspace && SUCCEEDED(workspace->GetShapeRange(range.put())) && range) {
        int32_t count = 0;
        range->get_Count(count);
        // Items count from 1. Those whose ID cannot be read are skipped, and the service is reset
        // even with an empty set.
        for (int32_t i = 1; i <= count; ++i) {
            zv_comptr<oldapi::VuxShape> s;
            int32_t id = 0;
            if (SUCCEEDED(range->Item(i, s.put())) && s && SUCCEEDED(s->get_ID(id))) ids.insert(id);
        }
    }
    guides->ResetService(ctl, ids, false);
}

// ---- writing the crop -------------------------------------------------------------------------------------

GestureDrop ZCropPictureBase::_ApplyChange(VUX_ShiftState ss) {
    m_snapTool.SetOverridingSetting((ss & shift::kAlt) != 0);
    zv_comptr<oldapi::VuxShape> shape;
    if (FAILED(GetVuxShape(shape.put(), nullptr)) || !shape) return GestureDrop::unchanged();
    drawing::AbstractShape* core = getCoreShape(shape.get());
    drawing::Fill* fill = core ? core->mutablePicture() : nullptr;
    Geometry g;
    if (!fill || !m_visual || !_geometry(shape.get(), &g)) return GestureDrop::unchanged();
    // The transform already holds the shape's position, but frame and picture start at 0,0; o
    // brings them onto the layer for setBounds.
    const QPointF o = g.shapeRect.topLeft();
    QRectF f = g.frame, p = g.picture;
    if (p.isEmpty()) return GestureDrop::unchanged();  // nothing to cut fractions of
    // No undo step, no change.
    if (FAILED(m_session.openStep(ZDgTransCaption::tr("vux_dguil", "DgUil_VUX_Cmd_CropPicture", "Crop"),
                                  VuxCommitTrans_Normal)))
        return GestureDrop::unchanged();
    if (m_dragKind == kFrameDrag) {
        AdjustCropPathOrPicBounding(f, g.transform, nullptr);
        // A turned shape pivots on its centre, so a resized frame must be centred where it is
        // seen. Take 100 by 50 at 0,0, turned 90 degrees, with its right edge dragged to 80: the
        // centre shows at 50,15 but the plain rectangle has 40,25, so it moves by 10,-10. Unturned
        // and unflipped, the two centres agree.
        const QPointF mid = (g.transform.map(f.topLeft()) + g.transform.map(f.bottomRight())) / 2.0;
        f.translate(o);
        const double ex = double(int64_t(mid.x() - f.center().x())), ey = double(int64_t(mid.y() - f.center().y()));
        f.translate(ex, ey);
        // The picture gets the same shift as the frame; otherwise the source fractions below would
        // change with the position.
        p.translate(ex + o.x(), ey + o.y());
        // A frame dragged past the layer's range is not the user's: nothing changes.
        if (!inLayerRange(f) || FAILED(m_visual->setBounds(f))) return GestureDrop::unchanged();
    } else if (m_dragKind == kPictureDrag) {
        // The frame stays where it is, and both rectangles are still in the shape's coordinates,
        // so their fractions need no shift.
        AdjustCropPathOrPicBounding(p, g.transform, nullptr);
    }
    drawing::RelativeRectangle s;
    if (!_sourceFrom(f, p, &s)) return GestureDrop::unchanged();
    if (FAILED(fill->setSourceRectangle(s))) return GestureDrop::unchanged();
    return GestureDrop::changedBy();
}

// Reshapes about the centre, with ratio as width over height. Ratio 1 takes the shorter side: 100
// by 40 becomes 40 by 40. Above 1 the width is kept, so 400 by 100 at ratio 2 becomes 400 by 200.
// Below 1 the height is kept: 300 by 200 at 0.5 becomes 100 by 200.
void ZCropPictureBase::_AdjustBoundsByScaleOpt(double ratio, QRectF& r) {
    if (!(ratio > 0.0) || !std::isfinite(ratio)) return;
    const QPointF c = r.center();
    if (qFuzzyCompare(ratio, 1.0)) {
        const double side = qMin(r.width(), r.height());
        r.setSize(QSizeF(side, side));
    } else if (ratio > 1.0) {
        r.setHeight(r.width() / ratio);
    } else {
        r.setWidth(r.height() * ratio);
    }
    // Setting a size holds the top left corner, so the centre has to be restored.
    r.moveCenter(c);
}

void ZCropPictureBase::_SetPicCropScaleOpt(const GUID& group, IDataPump* pump) {
    QVariant value(0);
    if (pump) pump->GetData(&group, pumpkey::value(cmdid::kCropToAspect), 0, &value);
    const uint32_t word = value.toUInt();
    // Width is in the low 16 bits and height in the high 16: 0x00090010 means 16 to 9. Without a
    // pump the value stays 0 and the command ends below.
    const uint32_t w = word & 0xFFFFu, h = word >> 16;
    // A zero side has no ratio: nothing to crop to.
    if (w == 0 || h == 0) return;
    zv_comptr<oldapi::VuxShape> shape;
    if (FAILED(GetVuxShape(shape.put(), nullptr)) || !shape) return;
    drawing::AbstractShape* core = getCoreShape(shape.get());
    drawing::Fill* fill = core ? core->mutablePicture() : nullptr;
    drawing::DrawingFunctionHelperBase* helper = drawing::DrawingFunctionHelperInstance();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::ShapeVisual* visual = core && ctl ? core->getVisual(ctl->getContext()) : nullptr;
    if (!fill || !helper || !visual) return;
    const QRectF bounds = visual->boundingRect();
    const drawing::RelativeRectangle s = fill->sourceRectangle();
    QRectF u;
    if (FAILED(helper->GetCurShapeOrignRect(bounds, s, &u)) || u.isNull()) return;
    // Computed from the same bounds and source as u, before either is written, so the new
    // fractions refer to the picture as it is now placed.
    const QRectF p = helper->pictureBounds(helper->imageSize(fill->mutableBlip()), s, bounds);
    _AdjustBoundsByScaleOpt(double(w) / double(h), u);
    drawing::RelativeRectangle next;
    if (!_sourceFrom(u, p, &next) || !inLayerRange(u)) return;
    // Opened after all values have been checked, so a refused ratio does not open an undo step.
    ZDgTransGuard guard(ctl, ZDgTransCaption::tr("vux_dguil", "DgUil_VUX_Cmd_CropPicture", "Crop"));
    if (!guard.isOpen()) return;
    // Leaving here skips setCommit, so the bounds are not committed without their matching source
    // rectangle.
    if (FAILED(visual->setBounds(u)) || FAILED(fill->setSourceRectangle(next))) return;
    guard.setCommit();
    Invalidate(nullptr);
}

void ZCropPictureBase::_SetPicCropShape(const GUID& group, IDataPump* pump) {
    QVariant value(kDefaultCropShape);
    if (pump) pump->GetData(&group, pumpkey::value(cmdid::kCropToShape), 0, &value);
    bool ok = false;
    int32_t type = value.toInt(&ok);
    if (!ok) type = kDefaultCropShape;
    zv_comptr<oldapi::VuxShape> shape;
    if (FAILED(GetVuxShape(shape.put(), nullptr)) || !shape) return;
    drawing::AbstractShape* core = getCoreShape(shape.get());
    if (!core) return;
    ZDgTransGuard guard(getShapeTreeControl(), ZDgTransCaption::tr("vux_dguil", "DgUil_VUX_Cmd_CropPicture", "Crop"));
    // No undo step, no change.
    if (!guard.isOpen()) return;
    if (FAILED(core->setGeometryType(type))) return;
    guard.setCommit();
    Invalidate(nullptr);
    // Recorded only after the change has succeeded, so a refused shape does not become the action
    // to repeat.
    setRepeatInformation(pump, type);
}

void ZCropPictureBase::setRepeatInformation(IDataPump*, int32_t type) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZApplication* app = ctl ? ctl->getApplication() : nullptr;
    IZRepeatRecorder* recorder = app ? app->getRepeatRecorder() : nullptr;
    if (!recorder) return;
    // The application is stored as a bare pointer, so the record does not keep it alive.
    recorder->record(kRepeatCropShape, {QVariant::fromValue<void*>(app), QVariant(type)});
}

// ---- grid subtraction ------------------------------------------------------------------------------------------

QPainterPath subtractPathOnGrid(const QPainterPath& a, const QPainterPath& b) {
    // Subtracts b from a after rounding both to a grid laid over the bounds of a. Edges that
    // nearly coincide then fall on the same grid points instead of leaving thin slivers.
    const QRectF bounds = a.boundingRect();
    // Empty bounds have no scale onto the grid.
    if (!(bounds.width() > 0.0) || !(bounds.height() > 0.0)) return QPainterPath();
    constexpr double kBox = 10000.0;
    // Moves the bounds to 0,0 and stretches each axis separately to 10000 steps. For a path 200
    // wide that is 50 steps per unit, so points shift by at most 0.01.
    const QTransform m = QTransform::fromTranslate(-bounds.left(), -bounds.top()) *
                         QTransform::fromScale(kBox / bounds.width(), kBox / bounds.height());
    const auto onGrid = [&m](const QPainterPath& path) {
        QPainterPath out;
        // Scaling happens before curves are flattened into polygons, so the flattening is done at
        // the grid's size. The result therefore consists of straight segments.
        for (const QPolygonF& poly : path.toSubpathPolygons(m)) {
            QPolygonF rounded;
            rounded.reserve(poly.size());
            for (const QPointF& pt : poly) rounded << QPointF(std::round(pt.x()), std::round(pt.y()));
            out.addPolygon(rounded);
            out.closeSubpath();
        }
        return out;
    };
    // Maps the difference back to the coordinates of a; parts of b outside those bounds remove
    // nothing.
    return m.inverted().map(onGrid(a).subtracted(onGrid(b)));
}
