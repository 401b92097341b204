/*
 * Runs a modal pick on pictures: a click reads one pixel of a rendered sample and writes a
 * colour-change effect to the picture's blip, and Shift-click removes that effect. Mouse and touch
 * events go through m_session, which calls back the gesture methods. A press does the pick and
 * only marks the tool finished; the release then takes it off the layer and selects the shape
 * under the pointer. Once m_exited is set, the event handlers do nothing but ask for the removal
 * again or decline. The sample is kept between picks and tied to one shape ID.
 */
#include "tools/set_transparent_color.h"

#include <QRectF>
#include <algorithm>

#include "frame/dg_trans_caption.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/hit_codes.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/layer_units.h"
#include "host/painter.h"
#include "host/picture.h"
#include "host/selection.h"
#include "host/visual.h"
#include "tools/color_change_effect.h"

namespace {

// The shape-tree control's modal-tool mode of the tool (the free rotation's too).
constexpr int32_t kToolMode = 2;
constexpr int kPickCursor = 42, kNoPickCursor = 43;
constexpr int kRecordedAction = 8;
constexpr uint32_t kPictureChanged = 0xE0000042;
constexpr VUX_MouseEvent kHostQuery1 = 0xFFFF0108u, kHostQuery2 = 0xFFFF0109u;
constexpr VUX_ShiftState kCursorState = 8;

ZDgTransCaption formatObjectCaption() {
    return ZDgTransCaption::tr("vux_dguil", "DgUil_VUX_Cmd_FormatObject", "Format Object");
}

}  // namespace

ZSetTransparentColor::ZSetTransparentColor() = default;

ZSetTransparentColor::~ZSetTransparentColor() = default;

HRESULT ZSetTransparentColor::Initialize(int32_t stayOn) {
    if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) ctl->enterToolMode(kToolMode);
    m_stayOn = stayOn;
    return status::S_OK_;
}

HRESULT ZSetTransparentColor::_retryRemoval() {
    // Nothing of the tool is touched after the removal: it may be gone.
    if (LayerUilControl* uil = GetUilControl()) uil->RemoveFilterUil(this);
    return status::kNotHandled;
}

HRESULT ZSetTransparentColor::ExitUIL() {
    if (m_exited) return _retryRemoval();
    // Set before the removal, so that an event or a focus loss arriving during it goes to
    // _retryRemoval instead of running the whole exit a second time.
    m_exited = true;
    // The removal may drop the last outside reference, and the lines below still use the tool's
    // members, so it holds itself until the mode is left.
    AddRef();
    if (LayerUilControl* uil = GetUilControl()) uil->RemoveFilterUil(this);
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hitRec;
    // The cursor is worked out afresh for whatever lies under the pointer, because the pick cursor
    // would otherwise stay until the next move.
    HitTest(curPoint().x(), curPoint().y(), shape.put(), &hitRec, false);
    SetMouseCursor(GetResizeHandle(hitRec.code, shape.get()), kCursorState, shape.get());
    if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) ctl->leaveToolMode();
    Release();
    return status::kNotHandled;
}

// Claims every point in the visible part of the view, whether or not a picture lies there, so that
// clicks beside a picture reach the tool too. Without a view or a visible rectangle it claims
// nothing.
bool ZSetTransparentColor::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZView* view = ctl ? ctl->getView() : nullptr;
    QRect client;
    if (!view || FAILED(view->getVisibleRect(&client))) return false;
    return client.contains(layerunit::round(pt));
}

void ZSetTransparentColor::OnFocusLeave() { ExitUIL(); }

HRESULT ZSetTransparentColor::OnPaint(zpt::PainterExt*, tagVUX_PaintStruct*) {
    if (m_exited) return status::kNotHandled;
    if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) ctl->paintSelection();
    return status::S_OK_;
}

// ---- mouse ---------------------------------------------------------------------------------

HRESULT ZSetTransparentColor::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (m_exited) return _retryRemoval();
    return m_session.route(ev, ss, x, y);
}

HRESULT ZSetTransparentColor::gesturePress(VUX_MouseEvent, VUX_ShiftState ss, const QPoint& pt) {
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hitRec;
    HitTest(pt.x(), pt.y(), shape.put(), &hitRec, false);
    autoTest_UilTool_Record(kRecordedAction);
    // A press that hits no shape picks nothing but still goes on to end a one-pick tool. A shape
    // that cannot be recoloured ends the tool at once, even one that stays on.
    if (hit::family(hitRec.code) == hit::kFamilyShape) {
        zv_comptr<IVuxShapeEx> ex;
        if (!shape || FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex || ex->CanRecolor() == 0)
            return ExitUIL();
        ApplyTransparentColor(shape.get(), ss, pt.x(), pt.y());
    }
    // The tool only notes here that it is done. It has to remain on the layer to receive the
    // button-up, where gestureRelease acts on the mark, and until then gestureOther reports it to
    // the host.
    if (!m_stayOn) {
        SetCursor(0);
        m_finished = 1;
    }
    return status::S_OK_;
}

HRESULT ZSetTransparentColor::gestureRelease(VUX_MouseEvent, VUX_ShiftState, const QPoint& pt) {
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hitRec;
    // Done before ExitUIL, so the shape to select is the one found while the tool is still in
    // place.
    HitTest(pt.x(), pt.y(), shape.put(), &hitRec, false);
    // A tool that stays on normally has 0 here and keeps running; the mark is cleared once it has
    // been acted on.
    if (m_finished != 1) return status::S_OK_;
    m_finished = 0;
    // The tool leaves the layer here: it holds itself until the selection is made.
    AddRef();
    ExitUIL();
    int32_t id = 0;
    // An ID of 0 or a failed query leaves the selection as it was.
    if (shape && SUCCEEDED(shape->get_ID(id)) && id != 0) shape->Select(oldapi::kVuxTrue);
    Release();
    return status::S_OK_;
}

HRESULT ZSetTransparentColor::gestureHover(VUX_ShiftState, const QPoint& pt) {
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hitRec;
    HitTest(pt.x(), pt.y(), shape.put(), &hitRec, false);
    // Between the pick and the button-up the cursor that the press set is left alone.
    if (m_finished == 1) return status::S_OK_;
    zv_comptr<IVuxShapeEx> ex;
    const bool pickable = hitRec.code == hit::make(hit::kFamilyShape, 0) && shape &&
                          SUCCEEDED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex &&
                          ex->CanRecolor() == 1;
    SetCursor(pickable ? kPickCursor : kNoPickCursor);
    return status::S_OK_;
}

// A drag picks nothing: its moves show the cursor as any move does.
HRESULT ZSetTransparentColor::gestureDrag(VUX_ShiftState ss, const QPoint& pt) { return gestureHover(ss, pt); }

// The tool asks for no drag of its own.
HRESULT ZSetTransparentColor::gestureQuery(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::S_OK_; }

HRESULT ZSetTransparentColor::gestureOther(VUX_MouseEvent ev, VUX_ShiftState, const QPoint&) {
    // The host asks whether the pick has ended the tool.
    if (ev == kHostQuery1 || ev == kHostQuery2) return m_finished == 1 ? status::S_OK_ : status::kNotHandled;
    return status::S_OK_;
}

HRESULT ZSetTransparentColor::OnTouchGesture(const tagVUX_TouchGesture& g) {
    if (m_exited) return _retryRemoval();
    return m_session.routeTouch(this, TouchReplay::PickTap, g, false);
}

// ---- the pick ----------------------------------------------------------------------------------

bool ZSetTransparentColor::_makeSample(oldapi::VuxShape* shape, IVuxShapeEx*, const QRect& rect) {
    drawing::AbstractShape* core = getCoreShape(shape);
    drawing::Fill* fill = core ? core->mutablePicture() : nullptr;
    drawing::Blip* blip = fill ? fill->mutableBlip() : nullptr;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    AbstractContext* ctx = ctl ? ctl->getContext() : nullptr;
    if (!blip || !blip->hasImage() || !ctx) return false;
    // The picture's size is measured in device pixels and each side is limited on its own, so the
    // proportions may change: 2000 by 300 becomes 640 by 300. The pick allows for that by scaling
    // x and y separately.
    const QPointF a = ctx->layerToDevice(QPointF(rect.topLeft())), b = ctx->layerToDevice(QPointF(rect.bottomRight()));
    // At least one pixel, so that every pick has a pixel to read.
    const int w = std::clamp(int(b.x() - a.x()), 1, kSampleMaxWidth);
    const int h = std::clamp(int(b.y() - a.y()), 1, kSampleMaxHeight);
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // Onto a transparent image, plain source-over gives what a source copy would.
        std::unique_ptr<zpt::PainterExt> painter = zpt::createImagePainter(&image);
        if (!painter) return false;
        if (FAILED(blip->render(painter.get(), QRectF(0, 0, w, h), fill->sourceRectangle(), QImageEffects(), true,
                                false, false, false)))
            return false;
    }
    // The members change only after a successful render. A failure leaves the former sample
    // together with the ID of the shape it belongs to.
    m_sample = image;
    m_sampleWidth = w;
    m_sampleHeight = h;
    shape->get_ID(m_sampleShape);
    return true;
}

HRESULT ZSetTransparentColor::ApplyTransparentColor(oldapi::VuxShape* shape, VUX_ShiftState ss, int, int) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!shape || !ctl) return status::kInvalidArg;
    ctl->leaveToolMode();
    zv_comptr<IVuxShapeEx> ex;
    if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return status::kFail;
    drawing::AbstractShape* core = getCoreShape(shape);
    drawing::Fill* fill = core ? core->mutablePicture() : nullptr;
    drawing::Blip* blip = fill ? fill->mutableBlip() : nullptr;
    drawing::Effects* effects = blip ? blip->effects() : nullptr;
    // Checked before anything is repainted or written, so a shape without a picture blip fails
    // with no step opened.
    if (!effects) return status::kFail;
    int32_t id = 0;
    shape->get_ID(id);
    if (id != 0) {
        zv_comptr<IZSelection> selection;
        zv_comptr<oldapi::VuxShapeRange> range;
        // Each selected shape's area is invalidated before the picture changes. The range counts
        // from 1. A missing selection or range is no error and just skips this.
        if (SUCCEEDED(ctl->getSelection(selection.put())) && selection &&
            SUCCEEDED(selection->get_ShapeRange(range.put())) && range) {
            int32_t count = 0;
            range->get_Count(count);
            for (int32_t i = 1; i <= count; ++i) {
                zv_comptr<oldapi::VuxShape> s;
                if (SUCCEEDED(range->Item(i, s.put())) && s) InvalidateShapeArea(s.get());
            }
        }
    }
    bool written = false;
    if (!(ss & shift::kShift)) {
        QTransform toLayer;
        QRect rect;
        // The click is in layer coordinates while the sample follows the unturned picture, so the
        // point is mapped back through the inverse of this transform. That way the right pixel is
        // found on a rotated or flipped picture as well.
        ex->GetTransform(toLayer);
        ex->GetShapeRect(rect);
        // The shape's own frame: the box its transform maps.
        const QPointF local = toLayer.inverted().map(QPointF(curPoint()));
        const double w = rect.width(), h = rect.height();
        // The negated test also catches a zero size, which would divide by zero below. A click
        // outside the frame writes nothing and marks the tool finished, so the release ends it
        // even if it was to stay on.
        if (!(w > 0 && h > 0) || local.x() < 0 || local.y() < 0 || local.x() > w || local.y() > h) {
            m_finished = 1;
            return status::S_OK_;
        }
        // Rendering is costly, so further picks on the same shape read the sample already made;
        // another shape's ID forces a new one.
        if ((m_sample.isNull() || m_sampleShape != id) && !_makeSample(shape, ex.get(), rect)) return status::kFail;
        // With a sample 640 wide and a frame 6400 wide, local x 3200 reads column 320. Local x
        // 6400, the right edge itself, gives 640 and is clamped to 639.
        const int px = std::clamp(int(m_sampleWidth * local.x() / w), 0, m_sample.width() - 1);
        const int py = std::clamp(int(m_sampleHeight * local.y() / h), 0, m_sample.height() - 1);
        const QRgb pixel = m_sample.pixel(px, py);
        drawing::Color from = drawing::Color::fromRgb(drawing::ColorHelper::RGBApremultiply(pixel), false);
        // Copied before the alpha transform is added, so that each colour carries exactly one: the
        // pixel's own alpha in from (128 gives about 0.5) and 0 in to.
        drawing::Color to = from;
        from.addTransform(drawing::Color::kAlpha, qAlpha(pixel) / 255.0);
        to.addTransform(drawing::Color::kAlpha, 0.0);
        // The step is opened first, so the effect change falls inside it. written turns true only
        // after every call has succeeded, and that flag decides the result below.
        m_session.writeAtOnce([&]() -> GestureDrop {
            if (FAILED(m_session.openStep(formatObjectCaption(), VuxCommitTrans_Normal)))
                return GestureDrop::failed(status::kFail);
            if (FAILED(effects->replaceFirst(
                    drawing::ColorChangeEffect(from, to, drawing::ColorChangeEffect::kPickedFlag))))
                return GestureDrop::failed(status::kFail);
            core->notifyChange(kPictureChanged, 0);
            written = true;
            return GestureDrop::changedBy();
        });
    } else {
        m_session.writeAtOnce([&]() -> GestureDrop {
            if (FAILED(m_session.openStep(formatObjectCaption(), VuxCommitTrans_Normal)))
                return GestureDrop::failed(status::kFail);
            // A negative index means that there is no such effect, which is not a failure.
            const int32_t at = effects->findFirst(drawing::ColorChangeEffect::kType);
            if (at >= 0 && FAILED(effects->removeAt(at))) return GestureDrop::failed(status::kFail);
            written = true;
            // The Shift-click's step stands also when there was no transparent colour to take away.
            GestureDrop removed = GestureDrop::changedBy();
            removed.stands = true;
            return removed;
        });
    }
    // A refused write is the pick's failure; the area is redrawn once the step is ended.
    if (!written) return status::kFail;
    InvalidateShapeArea(shape);
    return status::S_OK_;
}

// Climbs from a grouped shape through its parents and invalidates the outermost one's rectangle,
// handles included, at the present view scale. If a parent cannot be had, the shape reached so far
// is used. The count of 256 ends the climb should the parent chain never do so.
void ZSetTransparentColor::InvalidateShapeArea(oldapi::VuxShape* shape) {
    zv_comptr<oldapi::VuxShape> top(shape);
    oldapi::VuxTriState child = oldapi::kVuxFalse;
    // The area of a grouped picture is its top-level group's.
    for (int guard = 0; top && SUCCEEDED(top->get_Child(child)) && child == oldapi::kVuxTrue && guard < 256; ++guard) {
        zv_comptr<oldapi::VuxShape> parent;
        if (FAILED(top->get_ParentGroup(parent.put())) || !parent) break;
        top = std::move(parent);
    }
    zv_comptr<IVuxShapeEx> ex;
    if (!top || FAILED(top->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return;
    QRect area;
    if (SUCCEEDED(ex->GetHandleRect(GetViewScale(), area))) Invalidate(&area);
}

// ---- keys and commands --------------------------------------------------------------------------------

HRESULT ZSetTransparentColor::OnKeyboard(VUX_KeyEvent, uint32_t key, VUX_ShiftState) {
    if (m_exited) return _retryRemoval();
    switch (key) {
    case vk::kBack:
    case vk::kTab:
    case vk::kDelete:
        return ExitUIL();
    case vk::kReturn:
    case vk::kEscape:
        ExitUIL();
        return status::S_OK_;
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown:
        return status::kNotHandled;
    default:
        return status::S_OK_;
    }
}

// The tool's own command, sent again, either keeps it armed for more picks or switches it off. Any
// other command ends the tool and is reported as not handled, so that it can still be carried out.
// Only the low 16 bits of the ID are compared.
HRESULT ZSetTransparentColor::OnCommand(const GUID&, uint32_t id, OLECMDEXECOPT opt, IDataPump*) {
    if (m_exited) return _retryRemoval();
    if ((id & 0xFFFFu) == cmdid::kSetTransparentColor) {
        if (opt == cmdopt::kKeepArmed)
            m_stayOn = 1;
        else
            ExitUIL();
        return status::S_OK_;
    }
    return ExitUIL();
}

// The high half of the ID is the kind of query and the low half the command. While the tool is
// active its own command is answered with 1; item may be null when only the status is wanted.
HRESULT ZSetTransparentColor::Get(const GUID&, uint32_t id, void*, void* item) {
    if (m_exited) return status::kNotHandled;
    const uint32_t kind = id >> 16;
    if ((id & 0xFFFFu) != cmdid::kSetTransparentColor || (kind != cmdkind::kExec && kind != 0x213))
        return status::kNotHandled;
    if (item) *static_cast<int32_t*>(item) = 1;
    return status::S_OK_;
}
