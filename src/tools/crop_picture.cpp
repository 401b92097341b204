/*
 * Lets the user crop a picture in place: it tells what lies under the pointer, turns that into a
 * cursor or a drag, and paints the cropped-away part dimmed with the handles on top. A press goes
 * through HitTest and starts a drag of either the crop frame or the picture behind it; moves
 * advance m_cropStatus, and the release sets it back to idle. Hit tests and painting work in the
 * shape's own coordinates and share one handle layout, so what is drawn is what can be grabbed. A
 * press made while the picture's placement cannot be read ends cropping.
 */
#include "tools/crop_picture.h"

#include <QVector>
#include <cmath>

#include "frame/pixel_align.h"
#include "frame/shape_helpers.h"
#include "gallery/create_shape_impl.h"
#include "host/auto_test_recorder.h"
#include "gallery/popup_shapes.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/hit_codes.h"
#include "host/layer.h"
#include "host/painter.h"
#include "host/selection.h"
#include "host/text_frame.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "tools/picture_image_effects.h"

namespace {

constexpr int kBodyCursor = 41;
// Cursors of the picture's resize handles, by handle 10..17.
constexpr int kResizeCursors[8] = {-8, -7, -6, -9, -8, -7, -6, -9};
// Cursors of the crop handles 10..17.
constexpr int kCropCursors[8] = {33, 34, 35, 37, 40, 39, 38, 36};
// Corners run clockwise from the top left and edges clockwise from the top. Corner c becomes
// handle 10 + 2c and edge e handle 11 + 2e, so handles 10 to 17 go once around the frame.
constexpr int kCornerSides[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
constexpr int kEdgeSides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
// The preset geometry whose outside is subtracted on the integer grid.
constexpr int32_t kGridSubtractedGeometry = 28;
constexpr uint32_t kRenderHints = 0x104;
constexpr int32_t kKeyedImageFormat = 5;

// The bars of one handle: two for a corner, one for an edge. Their rectangles count from the
// frame's top left.
struct HandleBars {
    int index = 0;  // handle 10 + index
    QVector<QRect> bars;
};

// A bar of size (w, h) at the side (sx, sy) of a frame of half sizes (hw, hh).
QRect placeBar(int hw, int hh, int sx, int sy, int w, int h) {
    // The bar stays inside the frame. For half sizes 100 and 50, side (1, 0) and a 4 by 20 bar, x
    // is 200 - 4 = 196 and y is 50 - 10 = 40: against the right edge, centred in height.
    int x = hw * sx + hw, y = hh * sy + hh;
    if (sx > 0) x -= w;
    if (sy > 0) y -= h;
    if (sx == 0) x -= w / 2;
    if (sy == 0) y -= h / 2;
    return QRect(x, y, w, h);
}

// The crop handles a frame shows: with too little room for the edge handles
// only one diagonal pair of corners remains, the pair chosen so that the
// user sees the same two corners however the shape is turned or mirrored.
QVector<HandleBars> cropHandleLayout(int w, int h, double angle, bool flipH, bool flipV, int len, int thick,
                                     double arm) {
    bool corners[4] = {true, true, true, true};
    // Two corner arms must fit along each side: with an arm of 14, a side of 27 is cramped and one
    // of 28 is not.
    const bool cramped = 2.0 * arm > w || 2.0 * arm > h;
    if (cramped) {
        const bool vertical = (angle >= 45 && angle < 135) || (angle >= 225 && angle < 315);
        const bool mixed = flipH != flipV;
        // Unturned and unflipped, the top left and bottom right corners stay. At 90 degrees the
        // other pair stays, which the turn brings to those same two places on screen. One flip
        // swaps the pairs again; two flips cancel out.
        if (vertical != mixed)
            corners[0] = corners[2] = false;
        else
            corners[1] = corners[3] = false;
    }
    const int hw = w / 2, hh = h / 2;
    QVector<HandleBars> out;
    for (int c = 0; c < 4; ++c) {
        if (!corners[c]) continue;
        const int sx = kCornerSides[c][0], sy = kCornerSides[c][1];
        // The two bars share the corner and form an L, one along each side.
        out.append({2 * c, {placeBar(hw, hh, sx, sy, len, thick), placeBar(hw, hh, sx, sy, thick, len)}});
    }
    if (cramped) return out;
    for (int e = 0; e < 4; ++e) {
        const bool horizontal = e == 0 || e == 2;
        // An edge handle needs more than three arms of room: with an arm of 14, a side of 42 gets
        // none and one of 43 does.
        if (horizontal && 3.0 * arm >= w) continue;
        if (!horizontal && 3.0 * arm >= h) continue;
        const int sx = kEdgeSides[e][0], sy = kEdgeSides[e][1];
        out.append({2 * e + 1, {horizontal ? placeBar(hw, hh, sx, sy, len, thick) : placeBar(hw, hh, sx, sy, thick, len)}});
    }
    return out;
}

double normalisedAngle(double angle) {
    // fmod keeps the sign, so -90 stays -90 and needs the full turn added to become 270; 450
    // becomes 90.
    angle = std::fmod(angle, 360.0);
    return angle < 0 ? angle + 360.0 : angle;
}

// A shape's placement as the hit tests and painting need it: a frame starting at the origin, and
// the transform that carries it to where the pointer is measured.
struct ShapePose {
    float angle = 0.0f;
    oldapi::VuxTriState flipH = oldapi::kVuxFalse, flipV = oldapi::kVuxFalse;
    QRect rect;
    QTransform transform;
};

// False as soon as one value cannot be read; some fields may already be filled by then, so the
// result must not be used.
bool poseOf(oldapi::VuxShape* shape, ShapePose* out) {
    zv_comptr<IVuxShapeEx> ex;
    if (!shape || FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return false;
    QRect r;
    if (FAILED(shape->get_Rotation(out->angle)) || FAILED(shape->get_HorizontalFlip(out->flipH)) ||
        FAILED(shape->get_VerticalFlip(out->flipV)) || FAILED(ex->GetShapeRect(r)) ||
        FAILED(ex->GetTransform(out->transform)))
        return false;
    // Just the size is taken, because the transform already carries the position.
    out->rect = QRect(0, 0, r.width(), r.height());
    return true;
}

}  // namespace

ZCropPicture::ZCropPicture() = default;

ZCropPicture::~ZCropPicture() {
    // Both are raw references created on demand in Get, and null when the gallery was not asked
    // for.
    if (m_galleryItems) m_galleryItems->Release();
    if (m_gallery) m_gallery->Release();
}

// ---- hit testing ---------------------------------------------------------------------------------

bool ZCropPicture::_HitTestCropHandle(const QPoint& pt, const QRect& frame, double angle, oldapi::VuxTriState flipH,
                                      oldapi::VuxTriState flipV, double scale, int* index) {
    // Written as a negation so that a scale that is not a number is refused too.
    if (!(scale > 0.0)) return false;
    const double d = drawing::dpiScaled(1.0);
    // These sizes must stay in step with _DrawCropHandles, which draws arms of 14 and bars 3
    // thick. Here they are multiplied by 15, the factor _HitTestResizeHandles also divides by: 14
    // * 15 = 210 and 3 * 15 = 45.
    const double arm = 210.0 / scale * d + 0.5;
    const int len = int(arm), thick = int(45.0 / scale * d + 0.5);
    // Widens each bar on all sides. At scale 1 without dpi scaling, a bar 45 thick can be grabbed
    // over 45 + 2 * 50 = 145 units.
    const int slop = int(d * 50.0 / scale);
    const QPoint local = pt - frame.topLeft();
    for (const HandleBars& handle :
         cropHandleLayout(frame.width(), frame.height(), normalisedAngle(angle), flipH == oldapi::kVuxTrue,
                          flipV == oldapi::kVuxTrue, len, thick, arm)) {
        for (const QRect& bar : handle.bars) {
            const QRectF grown = QRectF(bar).adjusted(-slop, -slop, slop, slop);
            // The borders count as hits. Where widened bars overlap, the first handle of the
            // layout wins, so corners go before edges.
            if (std::fabs(local.x() - grown.center().x()) <= grown.width() / 2 &&
                std::fabs(local.y() - grown.center().y()) <= grown.height() / 2) {
                if (index) *index = handle.index;
                return true;
            }
        }
    }
    return false;
}

// Hands the result through and remembers a failure. A miss and an unreadable placement look the
// same to the caller of a hit test; this flag lets OnLButtonDown tell them apart.
bool ZCropPicture::_noteRead(bool read) {
    if (!read) m_placementUnread = true;
    return read;
}

// On failure the rectangle is empty, which contains no point, so callers see a miss while the flag
// records the cause.
QRectF ZCropPicture::_picBound(oldapi::VuxShape* shape) {
    Geometry g;
    if (_geometry(shape, &g)) return g.picture;
    m_placementUnread = true;
    return QRectF();
}

// On success the caller owns the reference returned in shape. On failure the hit record has been
// reset and shape is left as it was.
HRESULT ZCropPicture::HitTestCropHandles(int x, int y, IZOpWorkSpace* workspace, oldapi::VuxShape** shape,
                                         VUX_HitTest* hit) {
    if (hit) *hit = VUX_HitTest();
    zv_comptr<oldapi::VuxShape> picture;
    if (FAILED(GetVuxShape(picture.put(), workspace)) || !picture) return status::kFail;
    ShapePose pose;
    if (!_noteRead(poseOf(picture.get(), &pose))) return status::kFail;
    // The pointer is taken back into the frame's coordinates, so the layout needs no turning; the
    // angle and flips merely choose which corners are shown.
    const QPoint local = pose.transform.inverted().map(QPoint(x, y));
    int index = 0;
    if (!_HitTestCropHandle(local, pose.rect, pose.angle, pose.flipH, pose.flipV, GetViewScale(), &index))
        return status::kFail;
    if (hit) {
        hit->code = hit::make(hit::kFamilyShape, uint32_t(index + 10));
        hit->object = picture.get();
    }
    if (shape) *shape = picture.detach();
    return status::S_OK_;
}

// Tests the handles of the whole picture, including what is cropped away, not those of the crop
// frame.
HRESULT ZCropPicture::_HitTestResizeHandles(int x, int y, oldapi::VuxShape* shape, VUX_HitTest* hit) {
    ShapePose pose;
    if (!_noteRead(poseOf(shape, &pose))) return status::kFail;
    const QPointF local = pose.transform.inverted().map(QPointF(x, y));
    const double s = GetViewScale();
    const int32_t code = drawing::HitTestDrawHelper::hitTestResizeHandle(
        _picBound(shape), local, QTransform::fromScale(s / 15.0, s / 15.0), 0, drawing::HitTestExtraArgs());
    if (code == 0) return status::kFail;
    // The handle numbers are the same as the crop handles', so the family alone tells them apart.
    // Both objects stay null, which HitControlHandleTypeUil requires.
    if (hit) *hit = VUX_HitTest{hit::make(kFamilyPicture, uint32_t(code) & 0xFFFFu), nullptr, nullptr};
    return status::S_OK_;
}

bool ZCropPicture::_HitTestCropPath(int x, int y, oldapi::VuxShape* shape) {
    ShapePose pose;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::AbstractShape* core = getCoreShape(shape);
    drawing::ShapeVisual* visual = core && ctl ? core->getVisual(ctl->getContext()) : nullptr;
    if (!visual || !_noteRead(poseOf(shape, &pose))) return false;
    const QPointF local = pose.transform.inverted().map(QPointF(x, y));
    QPainterPath outline;
    // Flagged paths are united, so that a point covered by two of them counts as inside and does
    // not fall into a hole between them.
    for (const drawing::PathItem& item : visual->getPaths(QRectF(pose.rect)))
        if (item.flag) outline = outline.united(item.path);
    return outline.contains(local);
}

bool ZCropPicture::_HitTestOriginPic(int x, int y, oldapi::VuxShape* shape) {
    ShapePose pose;
    if (!_noteRead(poseOf(shape, &pose))) return false;
    // Also true over the cropped-away parts, which is what lets the picture be dragged by them.
    return _picBound(shape).contains(pose.transform.inverted().map(QPointF(x, y)));
}

// Asks in order of precedence: crop handles, resize handles, the layer's own hit test, and last
// the body of the crop outline or picture. A reference returned in shape belongs to the caller.
// Null out-parameters are allowed and replaced by locals.
HRESULT ZCropPicture::HitTest(int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit, bool) {
    VUX_HitTest local;
    oldapi::VuxShape* localShape = nullptr;
    if (!hit) hit = &local;
    if (!shape) shape = &localShape;
    *hit = VUX_HitTest();
    *shape = nullptr;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZOpWorkSpace* ws = nullptr;
    if (ctl) ctl->getOpWorkSpace(QPointF(x, y), &ws);
    // A point over no workspace is a successful answer with code 1, not a failure.
    if (!ws) {
        hit->code = 1;
        return status::S_OK_;
    }
    // Takes over the reference that getOpWorkSpace returned, so it is released on every return
    // below.
    auto workspace = zv_comptr<IZOpWorkSpace>::adopt(ws);
    zv_comptr<oldapi::VuxShape> picture;
    if (FAILED(GetVuxShape(picture.put(), nullptr)) || !picture) return status::kFail;
    drawing::AbstractShape* core = getCoreShape(picture.get());
    if (!core || !core->isPicture()) return status::kFail;

    HRESULT hr = HitTestCropHandles(x, y, nullptr, shape, hit);
    if (FAILED(hr)) hr = _HitTestResizeHandles(x, y, picture.get(), hit);
    if (SUCCEEDED(hr)) {
        m_handleHit = 1;
    } else {
        m_handleHit = 0;
        VuxHitTest raw;
        ctl->hitTest(x, y, -1, &raw);
        // Whatever the layer finds goes before the picture's body, so the body answers just where
        // the layer has nothing.
        if (raw.family != 0) {
            *hit = VUX_HitTest{raw.code(), raw.object, raw.object2};
            hr = status::S_OK_;
            if (raw.object) raw.object->QueryInterface(iids::VuxShape, reinterpret_cast<void**>(shape));
        } else if (_HitTestCropPath(x, y, picture.get()) || _HitTestOriginPic(x, y, picture.get())) {
            // Handle 0 of the picture family stands for its body.
            hit->code = hit::make(kFamilyPicture, 0);
            hr = status::S_OK_;
        } else {
            hr = status::kFail;
        }
    }
    // The hook may change the shape and the hit record, but the result code is already decided.
    if (IZHitTestHook* hook = ctl->getHitTestHook()) hook->OnHitTest(shape, hit);
    // Set when the caller asked for no shape; released after the hook, which still sees it.
    if (localShape) localShape->Release();
    return hr;
}

bool ZCropPicture::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) {
    // While a press or drag is under way the tool claims the point without a hit test.
    if (m_cropStatus != kIdle) return true;
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hitRec;
    // The result can be ignored because HitTest resets the record first, so a failure leaves no
    // family that is accepted below.
    HitTest(int(std::lround(pt.x())), int(std::lround(pt.y())), shape.put(), &hitRec, false);
    const uint32_t family = hit::family(hitRec.code);
    if (family == hit::kFamilyShape) return shape && _canCrop(shape.get());
    return family == kFamilyPicture && !hitRec.object && !hitRec.object2;
}

// ---- cursors -------------------------------------------------------------------------------------------

uint32_t ZCropPicture::GetCropHandle(uint32_t code, double angle, bool flipH, bool flipV) {
    // Turns a handle of the unturned shape into the one at the same place on screen, for choosing
    // a cursor. Codes outside handles 10 to 17 pass through unchanged.
    if (hit::family(code) != hit::kFamilyShape || hit::handle(code) < 10 || hit::handle(code) > 17) return code;
    int table[8] = {10, 11, 12, 13, 14, 15, 16, 17};
    if (flipH) {
        // Left and right trade places: 10 with 12, 17 with 13, 16 with 14; the top and bottom
        // handles stay.
        const int mirrored[8] = {12, 11, 10, 17, 16, 15, 14, 13};
        std::copy(mirrored, mirrored + 8, table);
    }
    if (flipV) {
        // Top and bottom trade places on whatever the horizontal flip left. That flip does not
        // move 11 and 15, so they can be set outright.
        std::swap(table[0], table[6]);
        std::swap(table[2], table[4]);
        table[1] = 15;
        table[5] = 11;
    }
    // Rounds to the nearest quarter turn: 100 degrees gives 145 / 90 = 1, and 330 gives 375 / 90 =
    // 4, which wraps to 0. Each quarter moves two handles on, so at 90 degrees handle 10 takes the
    // cursor of 12.
    const int q = (int(normalisedAngle(angle) + 45.0) / 90) % 4;
    return hit::make(hit::kFamilyShape, uint32_t(table[(int(hit::handle(code)) - 10 + 2 * q) % 8]));
}

int ZCropPicture::cropCursor(uint32_t code) {
    const uint32_t h = hit::handle(code);
    return (hit::family(code) == hit::kFamilyShape && h >= 10 && h <= 17) ? kCropCursors[h - 10] : 1;
}

HRESULT ZCropPicture::_setHoverCursor(int x, int y) {
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hitRec;
    HitTest(x, y, shape.put(), &hitRec, false);
    const uint32_t family = hit::family(hitRec.code), handle = hit::handle(hitRec.code);
    if (family == hit::kFamilyShape) {
        ShapePose pose;
        // If the placement cannot be read while hovering, the cursor falls back to 1 and cropping
        // goes on; ending it is left to the press.
        if (handle >= 10 && handle <= 17 && poseOf(shape.get(), &pose))
            SetCursor(cropCursor(GetCropHandle(hitRec.code, pose.angle, pose.flipH == oldapi::kVuxTrue,
                                               pose.flipV == oldapi::kVuxTrue)));
        else
            SetCursor(1);
        return status::S_OK_;
    }
    if (family == kFamilyPicture) {
        if (handle >= 10 && handle <= 17) {
            zv_comptr<oldapi::VuxShape> picture;
            GetVuxShape(picture.put(), nullptr);
            // GetResizeHandle is given a code of the shape family, so the picture's handle is
            // repacked before it is turned.
            const uint32_t turned = GetResizeHandle(hit::make(hit::kFamilyShape, handle), picture.get());
            SetCursor(kResizeCursors[(hit::handle(turned) - 10) % 8]);
        } else {
            SetCursor(m_panCursor);
        }
        return status::S_OK_;
    }
    // Text frame hits other than handle 7 are left to the host, cursor included.
    if (family == hit::kFamilyTextFrame && handle != 7) return status::kNotHandled;
    SetCursor(kBodyCursor);
    return status::S_OK_;
}

// ---- buttons ---------------------------------------------------------------------------------------------

HRESULT ZCropPicture::OnLButtonDown(VUX_ShiftState ss, int x, int y) {
    zv_comptr<oldapi::VuxShape> shape;
    VUX_HitTest hitRec;
    // Cleared just before the hit test, so that failed reads from earlier hovering do not end this
    // press.
    m_placementUnread = false;
    HitTest(x, y, shape.put(), &hitRec, false);
    if (m_placementUnread) {
        // Without the picture's placement the press would fall to another
        // handle, or pass on as a resize: cropping ends and keeps the press.
        ExitUIL();
        return status::S_OK_;
    }
    const uint32_t family = hit::family(hitRec.code), handle = hit::handle(hitRec.code);
    _recordHit(hitRec);
    ResetSnapTool(x, y, VuxShapeIdSet());
    // A crop handle starts the drag at once; a press elsewhere on a shape must also pass _canCrop
    // below.
    if (family == hit::kFamilyShape && handle >= 10 && handle <= 17) {
        _pressAt(kFrameDrag, hitRec.code, ss, x, y);
        return status::S_OK_;
    }
    // Both ways start the same frame drag; the hit code passed on tells a handle from the body.
    if (family == hit::kFamilyShape && shape && _canCrop(shape.get())) {
        _pressAt(kFrameDrag, hitRec.code, ss, x, y);
        return status::S_OK_;
    }
    if (family == kFamilyPicture) {
        _pressAt(kPictureDrag, hitRec.code, ss, x, y);
        return status::S_OK_;
    }
    // Nothing to drag: cropping ends and the click reaches the host.
    ExitUIL();
    return status::kNotHandled;
}

HRESULT ZCropPicture::OnMouseMove(VUX_ShiftState ss, int x, int y) {
    // Only a move places the crop's point: the release crops as the last move showed.
    m_session.track(ss, QPoint(x, y));
    m_moved = 1;
    // Read after the session has tracked the move. The first move after kDragStarting switches to
    // kDragging and falls through, so that this same move already shows the rubber.
    switch (m_cropStatus) {
    case kPressed:
        return status::S_OK_;
    case kDragStarting:
        SetCropStatus(kDragging);
        [[fallthrough]];
    case kDragging:
        doRubber();
        SetScrollRepeat(IsScrolling(x, y) != 0);
        return status::S_OK_;
    default:
        return _setHoverCursor(x, y);
    }
}

HRESULT ZCropPicture::OnLButtonUp(VUX_ShiftState, int, int) {
    SetScrollRepeat(false);
    // The press ends here: the drop has settled a drag's step, and the gesture gives back what it holds.
    m_session.cancel();
    m_dragKind = kNoDrag;
    // Back at idle, OnPaint shows the handles again and moves go to the hover cursor.
    SetCropStatus(kIdle);
    SetCursor(kBodyCursor);
    return status::S_OK_;
}

void ZCropPicture::_recordHit(const VUX_HitTest& hitRec) {
    const uint32_t family = hit::family(hitRec.code);
    if (family != hit::kFamilyShape && family != kFamilyPicture) return;
    IZApplication* app = _GetApplication();
    zv_comptr<IZAutoTestRecorder> recorder;
    // Nothing is recorded unless a recorder exists and is running, so a normal press ends here.
    if (!app || FAILED(app->getAutoTestRecorder(recorder.put())) || !recorder || !recorder->IsRecording()) return;
    VuxHitRecord record;
    record.code = hitRec.code;
    record.object = hitRec.object;
    record.object2 = hitRec.object2;
    recorder->Record(&record, sizeof record);
}

// Answers a test's question where to press to get a given hit code. The two integers carry
// pointers, the request in w and the point in l; the point is read as a starting place for body
// hits and overwritten with the answer.
HRESULT ZCropPicture::OnAutoTestNotify(int code, uint64_t w, int64_t l) {
    if (code != autotest::kHitPointRequest) return status::kNotHandled;
    const auto* request = reinterpret_cast<const VuxAutoTestHitRequest*>(w);
    auto* point = reinterpret_cast<QPoint*>(l);
    if (!request || !point) return status::kFail;
    if (request->flag != 1) return status::kNotHandled;
    const uint32_t family = hit::family(request->hitCode), handle = hit::handle(request->hitCode);
    if (family != hit::kFamilyShape && family != kFamilyPicture) return status::kFail;
    zv_comptr<oldapi::VuxShape> shape;
    Geometry g;
    if (FAILED(GetVuxShape(shape.put(), nullptr)) || !_geometry(shape.get(), &g)) return status::kFail;
    if (handle >= 10 && handle <= 17) {
        QPointF at;
        // The same handle number lies on the crop frame for the shape family and on the whole
        // picture for the picture family.
        const QRectF rect = family == hit::kFamilyShape ? g.frame : g.picture;
        // The point is found in the shape's own coordinates, hence the identity; g.transform
        // carries it out below.
        if (FAILED(drawing::HitTestDrawHelper::handlePointByHitTestCode(rect, handle, QTransform(), &at)))
            return status::kFail;
        *point = layerunit::round(g.transform.map(at));
        return status::S_OK_;
    }
    if (handle != 0) return status::kFail;
    const QPointF local = g.transform.inverted().map(QPointF(*point));
    if (family == hit::kFamilyShape) {
        *point = layerunit::round(g.transform.map(autotest::getNearestPointAtFrame(g.frame, local, 75)));
        return status::S_OK_;
    }
    // The point given already lies on the frame or the picture, so it is left as it is and S_FALSE
    // says so.
    if (g.frame.contains(local) || g.picture.contains(local)) return status::S_FALSE_;
    *point = layerunit::round(g.transform.map(g.frame.center()));
    return status::S_OK_;
}

void ZCropPicture::OnFocusLeave() { ExitUIL(); }

void ZCropPicture::OnSelectionChange() { ExitUIL(); }

HRESULT ZCropPicture::Get(const GUID& group, uint32_t id, void* reserved, void* item) {
    // Once cropping has been left, no command is answered, not even by the base class.
    if (m_exited) return status::kNotHandled;
    // The low 16 bits of the id name the command and the high 16 its kind; anything but the shape
    // gallery goes to the base class.
    if ((id & 0xFFFFu) != cmdid::kCropToShape || (id >> 16) != cmdkind::kGallery)
        return ZCropPictureBase::Get(group, id, reserved, item);
    // Made at the first request and kept until the destructor.
    if (!m_gallery) {
        if (FAILED(createPopupShapeImpl(&m_gallery)) || !m_gallery) return status::kFail;
        if (FAILED(createPopupShapesImpl(&m_galleryItems)) || !m_galleryItems) return status::kFail;
        m_galleryItems->Add(m_gallery);
    }
    // Needed because the block above is skipped once m_gallery exists, even if the holder could
    // not be made then.
    if (!m_galleryItems) return status::kFail;
    if (item) {
        // The caller gets a reference of its own; the member keeps the one the destructor
        // releases.
        m_galleryItems->AddRef();
        *static_cast<IZPopupShapes**>(item) = m_galleryItems;
    }
    return status::S_OK_;
}

// ---- painting -------------------------------------------------------------------------------------------------

int32_t ZCropPicture::_GetShapeType(drawing::ShapeVisual* visual) {
    // A negative type on the visual means it has none of its own, and the shape's type is used; -1
    // when neither can be asked.
    if (!visual) return -1;
    const int32_t own = visual->geometryType();
    if (own >= 0) return own;
    return visual->shape() ? visual->shape()->geometryType() : -1;
}

// Paints when exactly one shape is selected and it has a picture. Each return answers kNotHandled,
// whether or not anything was painted.
HRESULT ZCropPicture::OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct*) {
    if (m_exited) return status::kNotHandled;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    zv_comptr<IZSelection> selection;
    if (!painter || !ctl || FAILED(ctl->getSelection(selection.put())) || !selection) return status::kNotHandled;
    zv_comptr<oldapi::VuxShapeRange> range;
    oldapi::VuxTriState child = oldapi::kVuxFalse;
    // With a shape selected inside a group, the child range holds that shape while the outer range
    // would give the group.
    if (SUCCEEDED(selection->get_HasChildShapeRange(child)) && child != oldapi::kVuxFalse)
        selection->get_ChildShapeRange(range.put());
    else
        selection->get_ShapeRange(range.put());
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count)) || count != 1) return status::kNotHandled;
    zv_comptr<oldapi::VuxShape> shape;
    if (FAILED(range->Item(1, shape.put())) || !shape) return status::kNotHandled;
    drawing::AbstractShape* core = getCoreShape(shape.get());
    drawing::ShapeVisual* visual = core ? core->getVisual(ctl->getContext()) : nullptr;
    drawing::DrawingFunctionHelperBase* helper = drawing::DrawingFunctionHelperInstance();
    drawing::Fill* fill = core ? core->mutablePicture() : nullptr;
    if (!visual || !helper || !fill) return status::kNotHandled;
    QPainterPath outline;
    QRectF frame;
    if (FAILED(helper->cropPathAndRect(visual, &outline, &frame))) return status::kNotHandled;
    // The whole picture's box is worked back from the visible frame and the source rectangle that
    // cuts the image.
    const QRectF p = helper->pictureBounds(helper->imageSize(fill->mutableBlip()), fill->sourceRectangle(), frame);
    DrawPic(painter, shape.get(), p, outline);
    // Handles are hidden during a drag.
    if (m_cropStatus != kDragStarting && m_cropStatus != kDragging) {
        DrawResizeHanles(painter, shape.get(), p, outline);
        DrawCropHandles(painter, shape.get(), GetViewScale());
    }
    return status::kNotHandled;
}

// p and outline are taken by value because a drag replaces them with the geometry under way.
HRESULT ZCropPicture::DrawPic(zpt::PainterExt* painter, oldapi::VuxShape* shape, QRectF p, QPainterPath outline) {
    if (!painter || !shape) return status::kInvalidArg;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::AbstractShape* core = getCoreShape(shape);
    drawing::ShapeVisual* visual = core && ctl ? core->getVisual(ctl->getContext()) : nullptr;
    drawing::Fill* fill = core ? core->mutablePicture() : nullptr;
    if (!visual || !fill) return status::kFail;
    const bool dragging = m_cropStatus == kDragStarting || m_cropStatus == kDragging;
    Geometry g;
    if (!_geometry(shape, &g)) return status::kFail;
    if (dragging) {
        p = g.picture;
        QRectF f = g.frame;
        // A picture drag moves the box behind a fixed outline. A frame drag leaves the box and
        // rebuilds the outline from the adjusted frame, so the dimmed area follows the pointer.
        if (m_dragKind != kFrameDrag) {
            AdjustCropPathOrPicBounding(p, g.transform, painter);
        } else {
            AdjustCropPathOrPicBounding(f, g.transform, painter);
            outline = QPainterPath();
            for (const drawing::PathItem& item : visual->getPaths(f))
                if (item.flag) outline = outline.united(item.path);
        }
        _DrawFrame(painter, f);
    }
    QPainterPath whole;
    whole.addRect(p);
    // What is left of the picture after the outline is cut out is the part cropping hides.
    const QPainterPath outside = _GetShapeType(visual) == kGridSubtractedGeometry ? subtractPathOnGrid(whole, outline)
                                                                                  : whole.subtracted(outline);
    painter->save();
    // The picture's own frame: the stand-alone frame of the geometry above, into the view.
    painter->setTransform(g.transform * painter->transform(), false);
    painter->setRenderHints(0x1, true);
    // At rest, picture and dimming are clipped to the hidden part, leaving the shape's normal
    // drawing visible inside. During a drag the picture is drawn whole, since the area inside the
    // outline changes too.
    if (!dragging) painter->setClipPath(outside, Qt::IntersectClip);
    if (m_visual) {
        drawing::Blip* blip = fill->mutableBlip();
        const drawing::BlipProperty props = drawing::initBlipProp(visual, blip, p, g.source, true, QTransform());
        const bool keyed = blip && !blip->hasValidSvg() && blip->imageFormat(1) == kKeyedImageFormat;
        const QImageEffects fx = toImageEffects(props, keyed);
        // This inner save keeps the picture's opacity and hints from reaching the dimming drawn
        // afterwards.
        painter->save();
        if (fx.hasAlpha() && zpt::supportsAllFillEffects(painter)) painter->setOpacity(fx.alpha() / 255.0);
        painter->setRenderHints(kRenderHints, true);
        if (blip) blip->render(painter, p, drawing::RelativeRectangle(), fx, false, true, false, false);
        painter->restore();
    }
    // An alpha of 179 out of 255 covers the hidden part at about 70 %.
    const QColor dim(17, 19, 23, 179);
    if (dragging) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(dim);
        painter->drawPath(outside);
    } else {
        // Fills the whole box, but the clip set above limits it to the hidden part.
        painter->fillRect(p, dim);
    }
    painter->restore();
    return status::S_OK_;
}

void ZCropPicture::DrawResizeHanles(zpt::PainterExt* painter, oldapi::VuxShape* shape, const QRectF& p,
                                    const QPainterPath& outline) {
    ShapePose pose;
    if (!painter || !poseOf(shape, &pose)) return;
    painter->save();
    painter->setTransform(pose.transform * painter->transform(), false);
    painter->setRenderHints(0x1, true);
    QPen pen(QColor(255, 255, 255, 128), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    // A cosmetic pen keeps the outline one device pixel wide whatever the zoom and the shape's
    // transform.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(outline);
    drawing::HitTestDrawHelper::drawResizeHandle(painter, p, 0);
    painter->restore();
}

HRESULT ZCropPicture::DrawCropHandles(zpt::PainterExt* painter, oldapi::VuxShape* shape, double) {
    zv_comptr<IVuxShapeEx> ex;
    ShapePose pose;
    if (!painter || !poseOf(shape, &pose) || FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())))
        return status::S_OK_;
    // Must be paired with _RestoreTransForm below; nothing between the two returns early.
    _DoTransForm(painter, ex.get());
    _DrawCropHandles(painter, pose.rect, pose.angle, pose.flipH, pose.flipV);
    _RestoreTransForm(painter);
    return status::S_OK_;
}

void ZCropPicture::_DrawCropHandles(zpt::PainterExt* painter, const QRect& frame, float angle,
                                    oldapi::VuxTriState flipH, oldapi::VuxTriState flipV) {
    const QTransform toDevice = painter->transform();
    // The length of one screen pixel in the painter's units, scaled for dpi, so the handles keep
    // their size on screen at any zoom.
    const double u = drawing::dpiScaled(zpt::deviceToLogicDistance(toDevice, 1.0));
    const double arm = 14.0 * u;
    const int len = int(arm), thick = int(3.0 * u);
    QColor fill(Qt::black);
    fill.setAlphaF(0.8);
    QPen pen(QColor(255, 255, 255, 153), u, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    for (const HandleBars& handle : cropHandleLayout(frame.width(), frame.height(), normalisedAngle(angle),
                                                     flipH == oldapi::kVuxTrue, flipV == oldapi::kVuxTrue, len,
                                                     thick, arm)) {
        QPainterPath path;
        for (const QRect& bar : handle.bars) {
            QPainterPath one;
            one.addRect(QRectF(bar).translated(frame.topLeft()));
            // The bars are united first, because the translucent fill would be darker where the
            // two arms of a corner overlap and the stroke would cross the L.
            path = path.united(one);
        }
        // Aligned to the pixels after uniting, so that fill and stroke use the same edges.
        path = zpt::alignToPixel(path, toDevice);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawPath(path);
        zpt::strokeAligned(painter, path, pen, zpt::kPenInset);
    }
}

void ZCropPicture::_DrawFrame(zpt::PainterExt* painter, const QRectF& frame) {
    zv_comptr<oldapi::VuxShape> shape;
    ShapePose pose;
    // Fetches the shape and its placement itself; if either is missing, the frame is left out
    // while DrawPic carries on.
    if (FAILED(GetVuxShape(shape.put(), nullptr)) || !poseOf(shape.get(), &pose)) return;
    painter->save();
    painter->setTransform(pose.transform * painter->transform(), false);
    QPen pen(QColor(47, 48, 51, 127), 0, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Multiplies with the pen's alpha of 127, so the line ends up at about a quarter of full
    // strength.
    painter->setOpacity(0.5);
    painter->drawRect(frame);
    painter->restore();
}
