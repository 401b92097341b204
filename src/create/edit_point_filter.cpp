/*
 * Edits the vertices, segments and control handles of the selected freeform. Mouse events go
 * through the gesture session, which calls back for press, move and release: a press hit-tests the
 * path and sets m_dragMode (0 vertex, 1 segment, 2 handle, -1 none), moves draw a preview, and the
 * release applies the drag and writes it. m_path is a local copy, reloaded from the shape at each
 * paint, so an edit lasts once commitPath has written it. Indices into it shift when points are
 * inserted or removed. leavePointEditing removes the filter, and with it possibly the object.
 */
#include "create/edit_point_filter.h"

#include <QBrush>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <cmath>

#include "frame/dg_uil_trans_guard.h"
#include "frame/fmt_painter_share_info.h"
#include "frame/shape_helpers.h"
#include "frame/tool_start_commands.h"
#include "host/auto_test_recorder.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/filter_mgr.h"
#include "host/hit_codes.h"
#include "host/layer_uil_control.h"
#include "host/painter.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/status.h"
#include "host/visual.h"
#include "host/freeform.h"
#include "host/layer_units.h"

namespace {

// Pixel sizes: the vertex, control-handle and segment hit sizes, the markers
// and the dirty-rectangle margin.
constexpr double kVertexHitPx = 9, kHandleHitPx = 11, kSegmentHitPx = 3, kMarkerPx = 7, kDirtyPx = 13;
// The sampling step along a segment when a press on it is recorded.
constexpr double kSampleStepPx = 5;
// Written into each recorded path hit and compared at playback; a record with another kind is
// passed on as not handled.
constexpr int32_t kPathHitKind = 2;
// A position along a segment, 0 to 1, is recorded as a whole number of billionths: halfway is
// 500000000. The full range fits an int32_t.
constexpr double kPositionScale = 1000000000.0;
constexpr int64_t kMaxSegmentSamples = 65536;

// Drops the reference and nulls the pointer, so a second call does nothing. Null is accepted.
template <class T>
void releaseAndClear(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// Width 0 is Qt's cosmetic pen, one pixel wide at any zoom. The outlines need that because they
// are drawn under the shape's transform, which would scale a pen of real width.
QPen cosmeticPen(const QColor& colour) {
    QPen pen(QBrush(colour), 0, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    return pen;
}

// side is the whole edge, not half of it: side 9 around (100, 100) runs from 95.5 to 104.5 on both
// axes.
QRectF squareAround(const QPointF& c, double side) { return QRectF(c.x() - side / 2, c.y() - side / 2, side, side); }

// The point a third of the way from a to b, nearer to a: (0, 0) and (90, 30) give (30, 10). The
// previews use it to show handles on straight segments, which store none.
QPointF third(const QPointF& a, const QPointF& b) { return (2 * a + b) / 3; }

// Model points are whole units within the layer range: rounded as QPoint
// mapping rounds, and brought into the range when they fall outside it.
int toUnit(double v) { return layerunit::contains(v) ? qRound(v) : layerunit::round(v); }
QPoint toUnits(const QPointF& p) { return QPoint(toUnit(p.x()), toUnit(p.y())); }
// p + d and 2·v − c, computed wide and brought into the range.
QPoint offsetBy(const QPoint& p, int64_t dx, int64_t dy) { return layerunit::clampPoint(p.x() + dx, p.y() + dy); }
// A control at (130, 90) about a vertex at (100, 100) lands on (70, 110): the same distance on the
// opposite side.
QPoint mirrored(const QPoint& v, const QPoint& c) {
    return layerunit::clampPoint(2 * int64_t(v.x()) - c.x(), 2 * int64_t(v.y()) - c.y());
}

}  // namespace

// The workspace is the whole point editing's: every paint paints it, between the gestures too.
ZEditPointFilter::ZEditPointFilter() { m_session.keepWorkspaceAcrossGestures(true); }

ZEditPointFilter::~ZEditPointFilter() = default;

// The session is asked first, so the nested drawer's interface is answered by it and not by this
// object.
HRESULT ZEditPointFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    if (m_session.answersDrawer(iid, out)) return status::S_OK_;
    return ZFilterUil::_InternalQueryInterface(iid, out);
}

// ---- the shape and its coordinate spaces ------------------------------------------------------

HRESULT ZEditPointFilter::getEditedShape(oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZSelection* selection = nullptr;
    if (!ctl || FAILED(ctl->getSelection(&selection)) || !selection) return status::kFail;
    oldapi::VuxTriState child = oldapi::kVuxFalse;
    oldapi::VuxShapeRange* range = nullptr;
    // A selection of child shapes is asked for first; when there is one, its range is taken in
    // place of the outer one.
    HRESULT hr = selection->get_HasChildShapeRange(child);
    if (SUCCEEDED(hr) && child != oldapi::kVuxFalse)
        hr = selection->get_ChildShapeRange(&range);
    else
        hr = selection->get_ShapeRange(&range);
    selection->Release();
    if (FAILED(hr) || !range) return FAILED(hr) ? hr : status::kFail;
    // The first shape of the range is the edited one, however many are selected. The caller
    // receives a reference and must release it. Success with a null shape is turned into a failure
    // below, so callers can rely on the status alone.
    hr = range->Item(1, out);
    range->Release();
    if (SUCCEEDED(hr) && !*out) hr = status::kFail;
    return hr;
}

// Uses the shape kept by Initialize when there is one, and otherwise looks up the selection and
// releases that reference again. The result can be null and callers have to test it.
drawing::ShapeVisual* ZEditPointFilter::_visual() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return nullptr;
    if (m_shape) return m_shape->getVisual(ctl->getContext());
    oldapi::VuxShape* shape = nullptr;
    if (FAILED(getEditedShape(&shape))) return nullptr;
    drawing::ShapeVisual* visual = getShapeVisual(shape, ctl->getContext());
    shape->Release();
    return visual;
}

// Without a visual this is the identity, so layer and local coordinates coincide and the mapping
// functions still return a value.
QTransform ZEditPointFilter::_toLayer() {
    drawing::ShapeVisual* visual = _visual();
    return visual ? visual->transform(drawing::transformkind::kToLayer) : QTransform();
}

// QTransform::inverted gives the identity for a matrix that has no inverse, so in that case the
// point comes back unmapped, apart from being brought into the layer range.
QPoint ZEditPointFilter::layerToLocal(const QPoint& pt) { return toUnits(_toLayer().inverted().map(QPointF(pt))); }

// Maps a vertical line of that many device pixels back to local units and measures it, which keeps
// hit sizes constant on screen at any zoom. At two pixels to a local unit, 9 pixels come back as
// 4.5. Without a visual the pixel count itself is returned.
double ZEditPointFilter::lengthInLocal(double pixels) {
    drawing::ShapeVisual* visual = _visual();
    if (!visual) return pixels;
    const QTransform back = visual->transform(drawing::transformkind::kToDevice).inverted();
    return back.map(QLineF(0, 0, 0, pixels)).length();
}

// Reads the painter's current transform, so it has to be called after the shape's transform is set
// on the painter; earlier it would give sizes for the wrong coordinates.
double ZEditPointFilter::lengthInPainter(zpt::PainterExt* painter, double pixels) {
    return painter->transform().inverted().map(QLineF(0, 0, 0, pixels)).length();
}

// ---- the path model ----------------------------------------------------------------------------

HRESULT ZEditPointFilter::readModel() { return _readModel(true); }

// With leaveWhenEmpty, a shape without points ends point editing; commitPath passes false to
// restore the model without ending the mode. When no edited shape is found the model is emptied,
// while other failures before the copy leave the old points in place.
HRESULT ZEditPointFilter::_readModel(bool leaveWhenEmpty) {
    oldapi::VuxShape* shape = nullptr;
    if (FAILED(getEditedShape(&shape))) {
        m_pointCount = 0;
        m_path.points.clear();
        m_path.codes.clear();
        m_path.kinds.clear();
        return status::kFail;
    }
    IUnknown* object = nullptr;
    HRESULT hr = shape->get_VertexData(&object);
    shape->Release();
    IZVertexData* data = nullptr;
    if (hr == 0 && object) hr = object->QueryInterface(iids::IZVertexData, reinterpret_cast<void**>(&data));
    releaseAndClear(object);
    if (hr != 0 || !data) return hr != 0 ? hr : status::kFail;
    int32_t count = 0;
    hr = data->GetPointCount(count);
    if (FAILED(hr) || count <= 0) {
        data->Release();
        if (leaveWhenEmpty) leavePointEditing();
        return hr;
    }
    // A different count means the stored indices no longer name the same points, so both are
    // dropped. An edit that updates m_pointCount itself, as AddPoint and commitPath do, therefore
    // keeps its indices through the next paint.
    if (count != m_pointCount) m_curIndex = m_activeVertex = -1;
    m_pointCount = count;
    // GetVertices fills count entries in each of the three buffers, so they must have that size
    // before the call.
    m_path.points.resize(count);
    m_path.codes.resize(count);
    m_path.kinds.resize(count);
    hr = data->GetVertices(m_path.points.data(), m_path.codes.data(), m_path.kinds.data(), count);
    data->Release();
    for (QPoint& pt : m_path.points) pt = layerunit::clamp(pt);
    return hr;
}

// ---- hit testing -------------------------------------------------------------------------------

bool ZEditPointFilter::_inSquare(const QPoint& centre, double side, const QPointF& pt) const {
    return squareAround(centre, side).contains(pt);
}

// Vertices are tested before handles, and handles before segments: a vertex also lies on its
// segments, so testing those first would hide it. With no workspace at the point the call returns
// early and writes neither code nor index, which is why callers preset both.
bool ZEditPointFilter::hitTestPoint(int x, int y, uint32_t* code, int* index, int* side) {
    if (side) *side = 0;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    IZOpWorkSpace* workspace = nullptr;
    if (!ctl || FAILED(ctl->getOpWorkSpace(QPointF(x, y), &workspace)) || !workspace) return false;
    // What matters is whether a workspace lies under the point; the reference itself is not needed
    // further.
    workspace->Release();
    uint32_t found = kHitNone;
    int at = -1, handleSide = 0;
    const QPointF local(layerToLocal(QPoint(x, y)));
    bool hit = true;
    // The low word tells the element that was hit: 0x13 for a vertex, 0x12 for a control handle,
    // 0x14 for a segment.
    if (hitVertex(local, &at))
        found = (found & 0xFFFF0000u) | 0x13;
    else if (hitControlHandle(local, &at, &handleSide))
        found = (found & 0xFFFF0000u) | 0x12;
    else if (hitSegment(local, &at))
        found = (found & 0xFFFF0000u) | 0x14;
    else
        hit = false;
    if (code) *code = found;
    if (hit && index) *index = at;
    if (hit && side) *side = handleSide;
    return hit;
}

// A closed path stores its first vertex again as its last point, and a hit there is reported as
// the last index. With 7 points, a hit on point 0 gives 6, the index at which the arriving segment
// ends.
bool ZEditPointFilter::hitVertex(const QPointF& local, int* index) {
    // Edits change m_path in place, so follow comes before each query of the hit index.
    m_hitIndex.follow(m_path);
    const int i = m_hitIndex.vertexAt(local, lengthInLocal(kVertexHitPx));
    if (i < 0) return false;
    const PathModel& path = m_path;
    if (index) *index = (i == 0 && path.isClosed()) ? path.size() - 1 : i;
    return true;
}

// Handles are shown for the active vertex alone, so no others are tested. Side 2 is the handle on
// the segment arriving at it, side 1 the one on the segment leaving it, which is looked up through
// the next vertex.
bool ZEditPointFilter::hitControlHandle(const QPointF& local, int* index, int* side) {
    if (m_activeVertex == -1) return false;
    const double d = lengthInLocal(kHandleHitPx);
    QPoint handle;
    int used = -1;
    if (m_path.controlHandlePos(m_activeVertex, 2, &handle, &used) && _inSquare(handle, d, local)) {
        if (index) *index = used;
        if (side) *side = 2;
        return true;
    }
    // nextVertex answers the point count when no vertex follows, so that value has to be ruled out
    // before it is used as an index.
    const int next = m_path.nextVertex(m_activeVertex);
    if (next != m_path.points.size() && m_path.controlHandlePos(next, 1, &handle, &used) && _inSquare(handle, d, local)) {
        if (index) *index = used;
        if (side) *side = 1;
        return true;
    }
    return false;
}

// Segments are named by the index of the point they end at. On a path of plain lines, segment 2
// runs from point 1 to point 2.
bool ZEditPointFilter::hitSegment(const QPointF& local, int* end) {
    m_hitIndex.follow(m_path);
    const int e = m_hitIndex.segmentAt(local, lengthInLocal(kSegmentHitPx));
    if (e < 0) return false;
    if (end) *end = e;
    return true;
}

bool ZEditPointFilter::isOnPathElement(int x, int y) {
    uint32_t code = 0;
    int index = -1, side = 0;
    hitTestPoint(x, y, &code, &index, &side);
    const uint32_t low = code & 0xFFFF;
    return low == 0x12 || low == 0x13 || low == 0x14;
}

bool ZEditPointFilter::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) {
    uint32_t code = 0;
    int index = -1, side = 0;
    return hitTestPoint(int(pt.x()), int(pt.y()), &code, &index, &side);
}

HRESULT ZEditPointFilter::LetChildrenSetCursor(uint32_t, VUX_ShiftState) {
    // A point can be deleted only while three vertices would remain distinct.
    m_hitIndex.follow(m_path);
    // An open path needs 3 entries and a closed one 4 for the cursor to be left to others; below
    // that the cursor is set here. DeletePoint applies the same limits before it removes a vertex.
    const int entries = m_hitIndex.vertexCount();
    if (entries >= 3 && (!m_path.isClosed() || entries > 3)) return status::kNotHandled;
    SetCursor(cursorcode::kControlHandle);
    return status::S_OK_;
}

// Answers for the edited shape while one of its vertices is active, and with an empty rectangle
// otherwise. Handles can stick out of the shape's bounds, so their squares are joined to the area;
// without them a moved handle could leave traces behind.
QRectF ZEditPointFilter::calcUilDirtyRect(AbstractModel* model) {
    // The cast brings both sides to the same AbstractModel subobject, so the comparison is between
    // like pointers.
    if (!m_shape || model != dynamic_cast<AbstractModel*>(m_shape) || m_activeVertex == -1) return QRectF();
    drawing::ShapeVisual* visual = _visual();
    if (!visual) return QRectF();
    const double d = lengthInLocal(kDirtyPx);
    QRectF rect = visual->boundingRect().adjusted(-d / 2, -d / 2, d / 2, d / 2);
    QPoint handle;
    if (m_path.controlHandlePos(m_activeVertex, 2, &handle, nullptr)) rect |= squareAround(handle, d);
    const int next = m_path.nextVertex(m_activeVertex);
    if (next != m_path.points.size() && m_path.controlHandlePos(next, 1, &handle, nullptr)) rect |= squareAround(handle, d);
    return rect;
}

// ---- painting ----------------------------------------------------------------------------------

void ZEditPointFilter::_drawControlHandle(zpt::PainterExt* painter, const QPointF& handle, const QPointF& vertex,
                                          double side) {
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing, true);
    painter->setPen(cosmeticPen(Qt::blue));
    // The line goes first, so the filled square drawn next covers its end.
    painter->drawLine(QLineF(handle, vertex));
    painter->setBrush(QBrush(Qt::white));
    painter->setPen(cosmeticPen(Qt::black));
    painter->drawRect(squareAround(handle, side));
    painter->restore();
}

// A solid white line below a dashed black one can be seen on light and dark backgrounds alike.
void ZEditPointFilter::_drawRubberPath(zpt::PainterExt* painter, const QPainterPath& path) {
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing, true);
    QPen pen = cosmeticPen(Qt::white);
    painter->setPen(pen);
    painter->drawPath(path);
    pen.setColor(Qt::black);
    pen.setDashPattern({4, 4});
    painter->setPen(pen);
    painter->drawPath(path);
    painter->restore();
}

// The model is read from the shape again at each paint, so changes made to the shape elsewhere
// reach the points on show. The outline is drawn first, then the handles, then the vertex markers,
// which thus stay on top. The final kNotHandled leaves the paint open to others.
HRESULT ZEditPointFilter::OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct*) {
    if (m_left) return status::kNotHandled;
    const HRESULT hr = readModel();
    if (hr != 0) return hr;
    if (!painter) return status::kPointer;
    if (IZOpWorkSpace* workspace = m_session.workspace()) workspace->Paint(painter);
    drawing::ShapeVisual* visual = _visual();
    if (!visual) return status::kNotHandled;
    // Combined with the transform already on the painter; from here on coordinates are the shape's
    // local ones, and pixel sizes have to go through lengthInPainter.
    painter->setTransform(visual->transform(drawing::transformkind::kToLayer), true);

    painter->save();
    painter->setRenderHints(QPainter::Antialiasing, false);
    painter->setPen(cosmeticPen(Qt::red));
    for (const QPainterPath& path : visual->geometryPaths()) painter->drawPath(path);
    painter->restore();

    const int n = m_path.points.size();
    // While a drag has its rubber band out, the preview draws handles at their moving places, so
    // the resting ones are left out.
    if (m_activeVertex >= 0 && m_activeVertex < n && !(isDragging() && m_rubberStarted)) {
        painter->save();
        painter->setRenderHints(QPainter::Antialiasing, true);
        const double d = lengthInPainter(painter, kMarkerPx);
        // Point 0 of a closed path has no arriving segment in the arrays. Its duplicate at n - 1
        // ends that segment, so the arriving handle is looked up from there.
        const int i = (m_activeVertex == 0 && m_path.isClosed()) ? n - 1 : m_activeVertex;
        QPoint incoming;
        if (m_path.controlHandlePos(i, 2, &incoming, nullptr)) _drawControlHandle(painter, incoming, m_path.points[i], d);
        const int j = m_path.nextVertex(m_activeVertex);
        QPoint handle;
        if (j != n && m_path.controlHandlePos(j, 1, &handle, nullptr))
            _drawControlHandle(painter, handle, m_path.points[m_activeVertex], d);
        painter->restore();
    }

    const double d = lengthInPainter(painter, kMarkerPx);
    painter->save();
    painter->setPen(cosmeticPen(Qt::white));
    painter->setBrush(QBrush(Qt::black));
    painter->setRenderHints(QPainter::Antialiasing, false);
    // Control points get no marker. On a closed path the first and last point coincide, so their
    // two markers fall on one another.
    for (int i = 0; i < n; ++i)
        if (m_path.kinds[i] != kKindControl) painter->drawRect(squareAround(m_path.points[i], d));
    painter->restore();
    return status::kNotHandled;
}

// ---- the rubber band of a drag -------------------------------------------------------------------

HRESULT ZEditPointFilter::gesturePaint(zpt::PainterExt* painter) {
    if (!painter) return status::kPointer;
    painter->save();
    // The overlay is painted before the shape's transform goes onto the painter, since it is not
    // in the shape's local coordinates.
    if (drawing::ShapeTreeControl* ctl = getShapeTreeControl()) ctl->paintOverlay(painter, 0);
    painter->setTransform(_toLayer(), true);
    const QPointF m = _toLayer().inverted().map(QPointF(m_session.pointer()));
    const double d = lengthInPainter(painter, kMarkerPx);
    // The first two previews index the model with m_curIndex, so it is checked here; the handle
    // preview goes by m_activeVertex and checks that itself.
    if (m_curIndex >= 0 && m_curIndex < m_path.points.size()) {
        if (m_dragMode == 0) _drawVertexPreview(painter, m, d);
        if (m_dragMode == 1) _drawSegmentPreview(painter, m, d);
    }
    if (m_dragMode == 2) _drawHandlePreview(painter, m, d);
    painter->restore();
    return status::S_OK_;
}

// Draws the two segments that meet at the vertex as the release would leave them, without touching
// m_path. The vertex goes to m and the controls beside it shift by the same delta: from (100, 100)
// to (130, 90), a control at (80, 100) is drawn at (110, 90).
void ZEditPointFilter::_drawVertexPreview(zpt::PainterExt* painter, const QPointF& m, double d) {
    const int n = m_path.points.size(), i = m_curIndex;
    const QPointF delta = m - QPointF(m_path.points[i]);
    // A press on an auto vertex leaves m_activeVertex at -1, so its drag is drawn without handles.
    const bool handles = m_activeVertex != -1;
    QPainterPath path;
    // Negative at the start of an open path; the drawing then begins at the pointer and has just
    // the leaving segment.
    const int a = m_path.prevVertex(i);
    if (a >= 0) {
        // A cubic ending at i starts at i - 3 and has its controls at i - 2 and i - 1. An index
        // below 3 has no room for them and is drawn as a line.
        if ((m_path.codes[i] & 7) == kCodeLine || i < 3) {
            path.moveTo(m_path.points[a]);
            path.lineTo(m);
            if (handles) _drawControlHandle(painter, third(m, m_path.points[a]), m, d);
        } else {
            const QPointF moved = QPointF(m_path.points[i - 1]) + delta;
            path.moveTo(m_path.points[i - 3]);
            path.cubicTo(m_path.points[i - 2], moved, m);
            if (handles) _drawControlHandle(painter, moved, m, d);
        }
    } else {
        path.moveTo(m);
    }
    const int b = m_path.nextVertex(i);
    if (b != n) {
        // The limit is 2 here, not 3: the curve starts at the pointer, where the path already
        // stands, so just the controls at b - 2 and b - 1 are read from the arrays.
        if ((m_path.codes[b] & 7) == kCodeLine || b < 2) {
            path.lineTo(m_path.points[b]);
            if (handles) _drawControlHandle(painter, third(m, m_path.points[b]), m, d);
        } else {
            const QPointF moved = QPointF(m_path.points[b - 2]) + delta;
            path.cubicTo(moved, m_path.points[b - 1], m_path.points[b]);
            if (handles) _drawControlHandle(painter, moved, m, d);
        }
    }
    _drawRubberPath(painter, path);
}

// Shows the segment split by a new vertex at the pointer. On a curve the new handles lie a sixth
// of the chord to either side, parallel to it: for a segment from (0, 0) to (600, 0) and a pointer
// at (300, 90) they are at (200, 90) and (400, 90). On a line they lie a third of the way to each
// end.
void ZEditPointFilter::_drawSegmentPreview(zpt::PainterExt* painter, const QPointF& m, double d) {
    const int e = m_curIndex;
    if (e < 1) return;
    QPainterPath path;
    QPointF h1, h2;
    if ((m_path.codes[e] & 7) == kCodeLine || e < 3) {
        path.moveTo(m_path.points[e - 1]);
        path.lineTo(m);
        path.lineTo(m_path.points[e]);
        h1 = third(m, m_path.points[e - 1]);
        h2 = third(m, m_path.points[e]);
    } else {
        const QPointF step = QPointF(m_path.points[e] - m_path.points[e - 3]) / 6;
        h1 = m - step;
        h2 = m + step;
        path.moveTo(m_path.points[e - 3]);
        path.cubicTo(m_path.points[e - 2], h1, m);
        path.cubicTo(h2, m_path.points[e - 1], m_path.points[e]);
    }
    _drawRubberPath(painter, path);
    _drawControlHandle(painter, h1, m, d);
    _drawControlHandle(painter, h2, m, d);
}

// Performs the real edit on m_path, draws the result and puts the model back. Points, codes,
// kinds, active vertex and point count are what a handle drag changes; if it came to change more,
// that would have to be saved too, or each repaint would alter the model. No return may come
// between the edit and the restoring lines.
void ZEditPointFilter::_drawHandlePreview(zpt::PainterExt* painter, const QPointF& m, double d) {
    if (m_activeVertex < 0 || m_activeVertex >= m_path.points.size()) return;
    // Drawn from the model as the release would leave it.
    const QVector<QPoint> points = m_path.points;
    const QVector<uint8_t> codes = m_path.codes, kinds = m_path.kinds;
    const int active = m_activeVertex, count = m_pointCount;
    _applyDrag(toUnits(m));
    // Read after the edit, which may have inserted two or four points and moved the active vertex
    // on.
    const int v = m_activeVertex, n = m_path.points.size();
    QPainterPath path;
    const int before = (v == 0 && m_path.isClosed()) ? n - 1 : v;
    const int a = m_path.prevVertex(before), b = m_path.nextVertex(v);
    if (a >= 0) path.addPath(m_path.segmentPath(before));
    if (b != n) path.addPath(m_path.segmentPath(b));
    _drawRubberPath(painter, path);
    // Inserted points shift the indices behind them, so comparing old and new position by position
    // tells nothing then; each control is treated as moved.
    const bool changed = points.size() != m_path.points.size();
    for (int i = 0; i < n; ++i) {
        if (m_path.kinds[i] != kKindControl) continue;
        const bool moved = changed || i >= points.size() || points[i] != m_path.points[i];
        if (!moved) continue;
        // A control belongs to the vertex beside it: the next point if that is a vertex, else the
        // one before. With vertices at 0 and 3 and controls at 1 and 2, control 1 goes with 0 and
        // control 2 with 3.
        const int owner = (i + 1 < n && m_path.kinds[i + 1] != kKindControl) ? i + 1 : i - 1;
        if (owner >= 0 && owner < n) _drawControlHandle(painter, m_path.points[i], m_path.points[owner], d);
    }
    m_path.points = points;
    m_path.codes = codes;
    m_path.kinds = kinds;
    m_activeVertex = active;
    m_pointCount = count;
}

// ---- entry and exit ----------------------------------------------------------------------------

HRESULT ZEditPointFilter::Initialize() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::S_OK_;
    // leavePointEditing undoes this with resetToolMode.
    ctl->setToolMode(1);
    IZSelection* selection = nullptr;
    if (SUCCEEDED(ctl->getSelection(&selection)) && selection) {
        FreshSeletState(selection);
        selection->Release();
    }
    oldapi::VuxShape* shape = nullptr;
    if (SUCCEEDED(getEditedShape(&shape))) {
        IVuxShapeEx* ex = nullptr;
        // Stays empty when the shape does not answer IVuxShapeEx, and the workspace is then asked
        // for at the origin.
        QRect rect;
        if (SUCCEEDED(shape->QueryInterface(iids::IVuxShapeEx, reinterpret_cast<void**>(&ex))) && ex) {
            QRectF bounds;
            ex->GetBoundingRect(bounds);
            // A turned shape at the range's end reaches past it.
            rect = layerunit::rect(bounds);
            ex->Release();
        }
        // A workspace held from before is let go first, so the session ends up with the one at
        // this shape.
        m_session.holdWorkspace(nullptr);
        m_session.handOverWorkspace(rect.topLeft());
        // From here on _visual works with this shape without asking the selection, while readModel
        // still goes through the selection.
        m_shape = getCoreShape(shape);
        shape->Release();
        // Presses may come before the first paint reads the model.
        readModel();
    }
    Invalidate(nullptr);
    return status::S_OK_;
}

// Tells the layer when the state really changes, and just while m_coopEntered is set, so repeated
// calls with the same value are harmless.
void ZEditPointFilter::_blockCoop(bool on) {
    const int32_t flag = on ? 1 : 0;
    if (m_coopEntered && flag != m_coopBlocked) {
        m_coopBlocked = flag;
        if (LayerUilControl* uil = GetUilControl()) uil->FilterUilBlockCoop(this, flag);
    }
}

// Lifts a block still in force before m_coopEntered is cleared. Once that is zero _blockCoop does
// nothing, and the block would stay.
void ZEditPointFilter::LeaveCoopFilterUil() {
    if (m_coopEntered && m_coopBlocked) {
        m_coopBlocked = 0;
        if (LayerUilControl* uil = GetUilControl()) uil->FilterUilBlockCoop(this, 0);
    }
    m_coopEntered = 0;
}

// The event handlers come here when m_left is already set: the filter was told to go but still
// receives events, so its removal is asked for again.
HRESULT ZEditPointFilter::_retryRemoval() {
    // Nothing of the filter is touched after the removal: it may be gone.
    if (LayerUilControl* uil = GetUilControl()) uil->RemoveFilterUil(this);
    return status::kNotHandled;
}

// Undoes the tool mode, the mouse capture, the gesture, the block and the rubber band before the
// removal, because the object may be gone after it. Callers return without touching members,
// unless they hold a reference of their own, as _press does. Called again after m_left is set, it
// merely repeats the removal.
HRESULT ZEditPointFilter::leavePointEditing() {
    if (m_left) return _retryRemoval();
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (ctl) ctl->resetToolMode();
    m_session.releaseMouse();
    m_session.cancel();
    _blockCoop(false);
    m_session.endPaint();
    Invalidate(nullptr);
    GlobalFilterMgr* mgr = ctl ? ctl->getGlobalFilterMgr() : nullptr;
    IFilterShareInfo* painterInfo = mgr ? mgr->getShareInfo(FmtPainterShareInfo::kType) : nullptr;
    // An active FmtPainterShareInfo keeps the cursor as it is; resetting it would take away that
    // tool's cursor.
    if (!painterInfo || !painterInfo->isActive()) ResetMouseCursor(shift::kTouchReplay, m_session.pointer().x(), m_session.pointer().y());
    LayerUilControl* uil = GetUilControl();
    // m_left is still false on this return, so a later call goes through the whole exit again.
    if (!uil) return status::kFail;
    m_left = true;
    // The layer holds the last reference: this object goes with the removal.
    return uil->RemoveFilterUil(this);
}

void ZEditPointFilter::_ensureWorkspace(int x, int y) {
    if (!m_session.workspace()) m_session.handOverWorkspace(QPoint(x, y));
}

// ---- mouse -------------------------------------------------------------------------------------

HRESULT ZEditPointFilter::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (m_left) return _retryRemoval();
    // The session sorts the event into the gesture calls below, which lead to _press, OnMouseMove
    // and OnLButtonUp.
    return m_session.route(ev, ss, x, y);
}

// Both buttons are taken, so the right one can drag as well; its menu waits for the release.
HRESULT ZEditPointFilter::gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    if (ev != mouse::kLButtonDown && ev != mouse::kRButtonDown) return status::kNotHandled;
    return _press(ev, ss, pt.x(), pt.y());
}

HRESULT ZEditPointFilter::gestureQuery(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::kNotHandled; }

HRESULT ZEditPointFilter::gestureBegin(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::kNotHandled; }

// Drags and plain moves share OnMouseMove, which tells them apart by m_dragMode and isDragging.
HRESULT ZEditPointFilter::gestureDrag(VUX_ShiftState ss, const QPoint& pt) { return OnMouseMove(ss, pt.x(), pt.y()); }

HRESULT ZEditPointFilter::gestureHover(VUX_ShiftState ss, const QPoint& pt) { return OnMouseMove(ss, pt.x(), pt.y()); }

GestureDrop ZEditPointFilter::gestureDrop(VUX_MouseEvent, VUX_ShiftState, const QPoint&, bool) {
    // The drag is applied at the release, where the step is settled.
    return GestureDrop::unchanged(status::kNotHandled);
}

HRESULT ZEditPointFilter::gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) {
    if (ev == mouse::kLButtonUp) {
        OnLButtonUp(ss, pt.x(), pt.y());
        return status::S_OK_;
    }
    if (ev != mouse::kRButtonUp) return status::kNotHandled;
    // Read before OnLButtonUp, which ends the drag. A right release after a visible drag shows no
    // menu, and one without movement does.
    const bool rubber = isDragging() && m_rubberStarted;
    OnLButtonUp(ss, pt.x(), pt.y());
    return rubber ? status::S_OK_ : _showMenu(pt.x(), pt.y());
}

HRESULT ZEditPointFilter::gestureOther(VUX_MouseEvent, VUX_ShiftState, const QPoint&) { return status::kNotHandled; }

// Picks the host's menu by the last hit: 9 on a segment, 10 on a vertex or handle, 11 for those
// when the shape has auto vertices, 0 on the shape's body. For other hits no menu is shown and the
// call still succeeds.
HRESULT ZEditPointFilter::_showMenu(int x, int y) {
    int index = -1;
    if (m_lastHitCode == kHitSegment)
        index = 9;
    else if (m_lastHitCode == kHitHandle || m_lastHitCode == kHitVertex)
        index = (m_shape && m_shape->isAutoVertex()) ? 11 : 10;
    else if (m_lastHitCode == hit::make(hit::kFamilyShape, hit::kBody))
        index = 0;
    if (index < 0) return status::S_OK_;
    // Makes OnKeyboard take the next Esc as the one that closed the menu and not as a wish to
    // leave point editing.
    m_menuShown = 1;
    QString name;
    if (IZApplication* app = _GetApplication()) app->getHostMenuName(index, &name);
    if (!name.isEmpty()) ShowPopMenu(x, y, name, 1);
    return status::S_OK_;
}

// Hit-tests the press, has the host translate the hit, then branches. Without Ctrl it goes on to
// _pressOnPath, which may start a drag. With Ctrl, a vertex is deleted, a segment gets a new
// point, and a hit on the shape with a low byte of 0 ends point editing and hands the click to the
// layer.
HRESULT ZEditPointFilter::_press(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    // A second press while the rubber band is out, such as the other button's, is swallowed so
    // that the running drag keeps its state.
    if ((ss & shift::kNoSelect) || (isDragging() && m_rubberStarted)) return status::S_OK_;
    m_rubberStarted = 0;
    uint32_t raw = kHitNone;
    int index = -1, side = 0;
    hitTestPoint(x, y, &raw, &index, &side);
    const uint32_t low = raw & 0xFFFF;
    const bool onPath = low >= hit::kControlHandle && low <= hit::kSegment;
    // A press that merely asks for a hit test is answered as taken when it lies on the path, and
    // changes nothing.
    if ((ss & shift::kHitTestOnly) && onPath) return status::S_OK_;
    VuxHitTest rawHit;
    rawHit.handle = uint16_t(raw & 0xFFFF);
    rawHit.family = uint16_t(raw >> 16);
    VUX_HitTest translated;
    if (FAILED(TranslateHitTestCode(rawHit, ss, &translated)) && onPath) {
        // A press on the path whose hit the host cannot give would pass on
        // as a press on the freeform's frame: point editing ends and keeps it.
        leavePointEditing();
        return status::S_OK_;
    }
    _recordPress(translated.code, index, side);
    // Kept for later steps: _pressOnPath and _showMenu go by the code, and OpenPath by the code
    // and the side.
    m_lastHitCode = translated.code;
    m_lastHitSide = side;
    if (!(ss & shift::kCtrl)) return _pressOnPath(ev, ss, x, y);

    _ensureWorkspace(x, y);
    const QPointF local(layerToLocal(QPoint(x, y)));
    if (m_lastHitCode == kHitVertex) {
        int at = -1;
        // DeletePoint and AddPoint work on m_curIndex, so the element is looked up once more to
        // set it.
        if (hitVertex(local, &at)) m_curIndex = at;
        DeletePoint();
    } else if (m_lastHitCode == kHitSegment) {
        int at = -1;
        if (hitSegment(local, &at)) m_curIndex = at;
        AddPoint();
    } else if (hit::family(m_lastHitCode) == hit::kFamilyShape && (m_lastHitCode & 0xFF) == 0) {
        // The click goes on to the layer as if point editing had not been there.
        AddRef();
        // The reference taken just before keeps this object alive through its own removal, so the
        // layer can still be reached and given the click; the Release afterwards may then destroy
        // it.
        leavePointEditing();
        LayerUilControl* uil = GetUilControl();
        if (uil) uil->OnMouse(ev, ss, x, y);
        Release();
        return status::S_OK_;
    }
    // The pointer is at the press as after a move there.
    m_session.followPointer(QPoint(x, y));
    // Passed without Ctrl, so that the hit and the cursor are renewed as for a plain pointer over
    // the changed path.
    OnMouseMove(0, x, y);
    return status::S_OK_;
}

// Stores a press on the path while the test recorder is running, so that OnAutoTestNotify can find
// the same spot again. A handle is stored with its side and a segment with the position along it;
// for a vertex the index is enough.
void ZEditPointFilter::_recordPress(uint32_t code, int index, int side) {
    const uint32_t low = code & 0xFFFF;
    if (hit::family(code) != hit::kFamilyShape || low < hit::kControlHandle || low > hit::kSegment) return;
    IZApplication* app = _GetApplication();
    IZAutoTestRecorder* recorder = nullptr;
    if (!app || FAILED(app->getAutoTestRecorder(&recorder)) || !recorder) return;
    if (recorder->IsRecording()) {
        VuxPathHitRecord record;
        record.handle = uint16_t(low);
        record.family = uint16_t(code >> 16);
        oldapi::VuxShape* shape = nullptr;
        if (SUCCEEDED(getEditedShape(&shape))) {
            IUnknown* object = nullptr;
            if (SUCCEEDED(shape->QueryInterface(iids::IVuxDrawingObject, reinterpret_cast<void**>(&object))) &&
                object) {
                // The recorder identifies the shape by the interface's address.
                record.object = reinterpret_cast<uintptr_t>(object);
                // Released at once: the recorded address serves as an identity and keeps nothing
                // alive.
                object->Release();
            }
            shape->Release();
        }
        record.control = reinterpret_cast<uintptr_t>(getShapeTreeControl());
        record.index = index;
        record.kind = kPathHitKind;
        if (low == hit::kControlHandle)
            record.parameter = side;
        else if (low == hit::kSegment)
            record.parameter = segmentPosition(index, curPoint());
        recorder->Record(&record, sizeof record);
    }
    recorder->Release();
}

int32_t ZEditPointFilter::segmentPosition(int end, const QPoint& layerPt) {
    const QPointF local(layerToLocal(layerPt));
    const QPainterPath path = m_path.segmentPath(end);
    if (path.isEmpty()) return -1;
    const double length = path.length();
    // Compared before the conversion, because casting a double beyond the range of int64_t is
    // undefined.
    const int64_t n = length < 9.0e18 ? int64_t(length) : INT64_MAX;
    // A step below one local unit would never move along the segment; on a
    // segment far longer than the view, samples at most every 1/65536 of it
    // keep a press from stalling.
    const int64_t step = std::max<int64_t>({1, qRound64(lengthInLocal(kSampleStepPx)), n / kMaxSegmentSamples});
    auto distance = [&](double t) {
        const QPointF d = path.pointAtPercent(t) - local;
        return d.x() * d.x() + d.y() * d.y();
    };
    double best = 0, bestDistance = distance(0);
    for (int64_t k = 1; k * step < n; ++k) {
        const double t = double(k * step) / double(n);
        const double d = distance(t);
        if (d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return int32_t(best * kPositionScale);
}

// The reverse of _recordPress: w carries the address of a record and l that of the point to fill,
// in layer coordinates. The path may differ from the one recorded, so the index is checked against
// the present model before use.
HRESULT ZEditPointFilter::OnAutoTestNotify(int code, uint64_t w, int64_t l) {
    if (code != autotest::kHitPointRequest) return status::kNotHandled;
    const auto* record = reinterpret_cast<const VuxPathHitRecord*>(w);
    auto* point = reinterpret_cast<QPoint*>(l);
    if (!record || !point) return status::kFail;
    if (record->kind != kPathHitKind) return status::kNotHandled;
    const int index = record->index;
    if (!m_path.validIndex(index) || m_path.kinds[index] == kKindControl) return status::kFail;
    const QTransform toLayer = _toLayer();
    switch (record->handle) {
    case hit::kSegment: {
        // Undoes the scaling of the recording: 250000000 becomes 0.25. The -1 stored for an empty
        // path comes out negative and is refused below.
        const double t = record->parameter / kPositionScale;
        const QPainterPath path = m_path.segmentPath(index);
        if (index <= 0 || t < 0 || t > 1 || path.isEmpty()) return status::kFail;
        *point = toUnits(toLayer.map(path.pointAtPercent(t)));
        return status::S_OK_;
    }
    case hit::kControlHandle: {
        QPoint handle;
        if (!m_path.controlHandlePos(index, record->parameter, &handle, nullptr)) return status::kFail;
        *point = toUnits(toLayer.map(QPointF(handle)));
        return status::S_OK_;
    }
    case hit::kVertex:
        *point = toUnits(toLayer.map(QPointF(m_path.points[index])));
        return status::S_OK_;
    default:
        return status::kFail;
    }
}

// Makes no hit test of its own and relies on m_lastHitCode from an earlier press or move.
HRESULT ZEditPointFilter::OnLButtonDown(VUX_ShiftState ss, int x, int y) {
    return _pressOnPath(mouse::kLButtonDown, ss, x, y);
}

// Starts the drag that m_lastHitCode calls for and sets the index it works on. With another hit
// code, point editing ends and the press is passed on.
HRESULT ZEditPointFilter::_pressOnPath(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    _ensureWorkspace(x, y);
    const QPointF local(layerToLocal(QPoint(x, y)));
    LayerUilControl* uil = GetUilControl();
    // The press opens the gesture: its point is the start.
    auto beginDrag = [&](int mode) {
        m_dragMode = mode;
        m_session.begin(ev, ss, QPoint(x, y));
        // Lifted again by OnLButtonUp, _cancelDrag or leavePointEditing, whichever ends the drag.
        _blockCoop(true);
        m_session.capture(ZGestureSession::kMouseCapture, x, y);
        m_session.enterCaptureState(uil);
    };
    switch (m_lastHitCode) {
    case kHitVertex: {
        m_activeVertex = -1;
        beginDrag(0);
        int at = -1;
        if (hitVertex(local, &at)) m_curIndex = at;
        // An auto vertex shows no handles.
        if (m_path.validIndex(m_curIndex)) m_activeVertex = m_path.kinds[m_curIndex] == kKindAuto ? -1 : m_curIndex;
        Invalidate(nullptr);
        SetCursor(6);
        return status::S_OK_;
    }
    case kHitSegment: {
        // A segment drag shows no handles of an old vertex; at the release AddPoint makes the new
        // vertex the active one.
        m_activeVertex = -1;
        beginDrag(1);
        int at = -1;
        if (hitSegment(local, &at)) m_curIndex = at;
        Invalidate(nullptr);
        return status::S_OK_;
    }
    case kHitHandle: {
        // Finds out which of the active vertex's two handles was pressed. m_handleSegment gets the
        // end index of its segment, and m_handleSide 2 for the arriving or 1 for the leaving
        // segment. m_curIndex is set to the vertex, since _applyHandleDrag needs it to find the
        // opposite control.
        const int n = m_path.points.size();
        const int v = (m_activeVertex == 0 && m_path.isClosed()) ? n - 1 : m_activeVertex;
        const double d = lengthInLocal(kHandleHitPx);
        QPoint handle;
        int used = -1, found = -1, foundSide = 0;
        if (m_path.controlHandlePos(v, 2, &handle, &used) && _inSquare(handle, d, local)) {
            found = v;
            foundSide = 2;
        } else {
            const int next = m_path.nextVertex(m_activeVertex);
            if (next != n && m_path.controlHandlePos(next, 1, &handle, &used) && _inSquare(handle, d, local)) {
                found = used;
                foundSide = 1;
            }
        }
        m_curIndex = m_activeVertex;
        m_handleSegment = found;
        m_handleSide = foundSide;
        m_dragControl = -1;
        // A curve stores its controls at found - 2, beside its start, and found - 1, beside its
        // end. For a segment ending at 6, side 1 drags point 4 and side 2 point 5. On a line
        // m_dragControl stays -1, which sends the drag to _applyStraightHandleDrag.
        if (m_path.validIndex(found) && (m_path.codes[found] & 7) == kCodeCubic)
            m_dragControl = foundSide == 1 ? found - 2 : found - 1;
        beginDrag(2);
        Invalidate(nullptr);
        SetCursor(6);
        return status::S_OK_;
    }
    default:
        leavePointEditing();
        return status::kNotHandled;
    }
}

// Either carries on a drag or updates the hit and cursor. A drag starts to show once the pointer
// has left its start point, so a mere click edits nothing; holding Ctrl counts as movement.
HRESULT ZEditPointFilter::OnMouseMove(VUX_ShiftState ss, int x, int y) {
    if (m_dragMode != -1 && isDragging() && (m_session.pointer() != startPoint() || (ss & shift::kCtrl))) {
        SetCursor(6);
        if (!m_rubberStarted) {
            m_rubberStarted = 1;
            // Done once for each drag; OnLButtonUp or _cancelDrag closes it with endPaint.
            m_session.beginPaint();
            Invalidate(nullptr);
        }
        doRubber();
        return status::S_OK_;
    }
    uint32_t raw = kHitNone;
    int index = -1;
    if (!hitTestPoint(x, y, &raw, &index, &m_lastHitSide)) {
        // The miss is stored too, so that a later Shift or Ctrl key does not set the cursor for an
        // element the pointer has left.
        m_lastHitCode = raw;
        return status::kNotHandled;
    }
    VuxHitTest rawHit;
    rawHit.handle = uint16_t(raw & 0xFFFF);
    rawHit.family = uint16_t(raw >> 16);
    VUX_HitTest translated;
    TranslateHitTestCode(rawHit, ss, &translated);
    m_lastHitCode = translated.code;
    SetMouseCursor(translated.code, ss, nullptr);
    return status::S_OK_;
}

// Applies the drag if there was one, and ends the gesture either way. A pointer brought back to
// its start point without Ctrl writes nothing, even after the rubber band was shown.
HRESULT ZEditPointFilter::OnLButtonUp(VUX_ShiftState ss, int x, int y) {
    if (m_dragMode != -1 && isDragging()) {
        // The layer leaves its capture state before the drag is written.
        m_session.leaveCaptureState();
        if (m_rubberStarted) {
            if (m_session.pointer() != startPoint() || (ss & shift::kCtrl)) {
                const int mode = m_dragMode;
                _applyDrag(layerToLocal(m_session.pointer()));
                // Mode 1 ran AddPoint, which has already committed; committing here as well would
                // write the path twice.
                if (mode != 1) commitPath(m_path.points, m_path.codes, m_path.kinds);
                m_dragMode = -1;
                m_handleSide = 0;
                m_dragControl = m_handleSegment = -1;
                SetCursor(cursorcode::kControlHandle);
            }
            m_session.endPaint();
        }
    }
    _blockCoop(false);
    // Comes last, because the write above still uses the session's pointer and step.
    m_session.conclude();
    return status::S_OK_;
}

void ZEditPointFilter::_cancelDrag() {
    // Cleared first, so gesturePaint draws no preview from here on. The model needs no restoring:
    // the previews either leave m_path alone or put it back themselves.
    m_dragMode = -1;
    _blockCoop(false);
    m_session.endPaint();
    doRubber();
    m_curIndex = m_activeVertex = -1;
    m_session.cancel();
    ResetMouseCursor(shift::kTouchReplay, m_session.pointer().x(), m_session.pointer().y());
}

// ---- applying a drag ---------------------------------------------------------------------------

void ZEditPointFilter::_applyDrag(const QPoint& m) {
    // m is in local coordinates. Modes 0 and 2 change just the model and leave the writing to the
    // caller, which lets the handle preview use this too. Mode 1 ignores m: AddPoint takes the
    // session's pointer and commits by itself.
    const int n = m_path.points.size();
    if (m_dragMode == 0) {
        const int i = m_curIndex;
        if (!m_path.validIndex(i)) return;
        const int64_t dx = int64_t(m.x()) - m_path.points[i].x(), dy = int64_t(m.y()) - m_path.points[i].y();
        auto carry = [&](int at) { m_path.points[at] = offsetBy(m_path.points[at], dx, dy); };
        // On a closed path the first and last point are one vertex, so both go to m, or the
        // outline would come apart. The controls beside it are at the two ends of the arrays, 1
        // and n - 2.
        if (m_path.isClosed() && (i == 0 || i == n - 1)) {
            m_path.points[0] = m_path.points[n - 1] = m;
            if (m_path.kinds[1] == kKindControl) carry(1);
            if (m_path.kinds[n - 2] == kKindControl) carry(n - 2);
        } else {
            m_path.points[i] = m;
            // The controls next to the vertex move by the same amount, so the curve keeps its
            // direction there. On a straight side the neighbour is a vertex and stays.
            if (i + 1 < n && m_path.kinds[i + 1] == kKindControl) carry(i + 1);
            if (i - 1 >= 1 && m_path.kinds[i - 1] == kKindControl) carry(i - 1);
        }
    } else if (m_dragMode == 1) {
        AddPoint();
    } else if (m_dragMode == 2) {
        if (m_dragControl != -1)
            _applyHandleDrag(m);
        else
            _applyStraightHandleDrag(m);
    }
}

// Moves the dragged control and, unless the vertex is a corner, the one opposite. A smooth vertex
// mirrors it to the same distance; a straight one turns it into line and lets it keep its own
// distance.
void ZEditPointFilter::_applyHandleDrag(const QPoint& m) {
    const int n = m_path.points.size(), v = m_curIndex, c = m_dragControl;
    if (!m_path.validIndex(v) || !m_path.validIndex(c)) return;
    m_path.points[c] = m;
    const uint8_t kind = m_path.kinds[v];
    if (kind == kKindCorner) return;
    int o = -1;
    // At the shared vertex of a closed path the two controls are at 1 and n - 2. Elsewhere they
    // stand on either side of v, and the opposite one is across from c: v = 3 and c = 4 give 2.
    if (m_path.isClosed() && (v == 0 || v == n - 1))
        o = c == 1 ? n - 2 : 1;
    else if (c > v)
        o = v >= 1 ? v - 1 : -1;
    else if (c < v)
        o = v < n - 1 ? v + 1 : -1;
    // If the segment on the other side is a line, a vertex stands there instead of a control and
    // must not be moved.
    if (!m_path.validIndex(o) || m_path.kinds[o] != kKindControl) return;
    if (kind == kKindStraight)
        m_path.points[o] = alignOppositeControl(m_path.points[c], m_path.points[v], m_path.points[o]);
    else if (kind == kKindSmooth)
        m_path.points[o] = mirrored(m_path.points[v], m_path.points[c]);
}

// Turns a line into a curve when the handle shown on it is dragged. The dragged control goes to m,
// the other one a third of the way in from the far end: with the vertex at (0, 0) and the far end
// at (300, 0) it is put at (200, 0). Side 2 means the line arrives at the active vertex, side 1
// that it leaves it.
void ZEditPointFilter::_applyStraightHandleDrag(const QPoint& m) {
    const int e = m_handleSegment, s = m_handleSide;
    if (!m_path.validIndex(e) || e < 1 || !m_path.validIndex(m_activeVertex)) return;
    const int n0 = m_path.points.size();
    const QPoint vPt = m_path.points[m_activeVertex];
    const QPoint p = s == 1 ? m_path.points[e] : m_path.points[e - 1];
    const bool closedEnd = m_path.isClosed() && m_activeVertex == n0 - 1;
    // The two products are equal when the pointer lies on the line through both ends. Such a
    // control would bend nothing, so the segment stays a line.
    if (int64_t(vPt.y() - m.y()) * (p.x() - m.x()) == int64_t(p.y() - m.y()) * (vPt.x() - m.x())) return;
    const QPoint u(qRound((2 * int64_t(p.x()) + vPt.x()) * 0.3333333),
                   qRound((2 * int64_t(p.y()) + vPt.y()) * 0.3333333));
    const QPoint first = s == 2 ? u : m, second = s == 2 ? m : u;
    m_path.codes[e] = uint8_t((m_path.codes[e] & 0xF0) | kCodeCubic);
    // Both go in at e, the later one first: the second insertion pushes it on, which leaves first,
    // second, end point.
    m_path.points.insert(e, second);
    m_path.points.insert(e, first);
    m_path.codes.insert(e, 2, kCodeCubic);
    m_path.kinds.insert(e, 2, kKindControl);
    // The active vertex moves on by two when the insertion lies before it: as the end of the
    // segment, or as the last point of a closed path whose first segment was changed.
    if (s == 2 || closedEnd) m_activeVertex += 2;

    const int v = m_activeVertex;
    const uint8_t kind = m_path.kinds[v];
    // On a straight or smooth vertex one handle cannot move alone, so the segment on the other
    // side follows, and is made a curve if it is a line.
    if (kind == kKindStraight || kind == kKindSmooth) {
        const int n = m_path.points.size();
        // The segment on V's other side: the incoming one for s = 1, else the outgoing one.
        int end = -1;
        if (s == 1)
            end = (!m_path.isClosed() && v == 0) ? -1 : ((m_path.isClosed() && v == 0) ? n - 1 : v);
        else
            end = (!m_path.isClosed() && v == n - 1) ? -1 : m_path.nextVertex(v);
        if (m_path.validIndex(end) && end >= 1) {
            auto follow = [&](const QPoint& control) {
                return kind == kKindSmooth ? mirrored(m_path.points[v], m) : alignOppositeControl(m, m_path.points[v], control);
            };
            if ((m_path.codes[end] & 7) == kCodeCubic && end >= 3) {
                // The control beside the vertex is the second one of an arriving segment and the
                // first one of a leaving segment.
                const int near = s == 1 ? end - 1 : end - 2;
                m_path.points[near] = follow(m_path.points[near]);
            } else {
                const QPointF a = m_path.points[end - 1], b = m_path.points[end];
                // Controls at the thirds leave a line looking straight: (0, 0) to (90, 0) gets
                // (30, 0) and (60, 0). The one beside the vertex is then aligned with the dragged
                // handle.
                QPoint c1 = toUnits((2 * a + b) / 3), c2 = toUnits((a + 2 * b) / 3);
                if (s == 1)
                    c2 = follow(c2);
                else
                    c1 = follow(c1);
                m_path.codes[end] = uint8_t(m_path.codes[end] | kCodeCubic);
                m_path.points.insert(end, c2);
                m_path.points.insert(end, c1);
                m_path.codes.insert(end, 2, kCodeCubic);
                m_path.kinds.insert(end, 2, kKindControl);
                if (s == 1 || closedEnd) m_activeVertex += 2;
            }
        }
    }
    // Kept in step with the arrays; otherwise the next _readModel would see a changed count and
    // drop the indices.
    m_pointCount = m_path.points.size();
}

// Places the opposite control on the line from a through v, beyond v, at the distance b had. With
// v (0, 0), a (30, 40) and b (0, -100), d1 is 50 and r is 2, so the result is (-60, -80), still
// 100 away.
QPoint ZEditPointFilter::alignOppositeControl(const QPoint& a, const QPoint& v, const QPoint& b) {
    auto dist = [](const QPoint& p, const QPoint& q) {
        const int64_t dx = int64_t(p.x()) - q.x(), dy = int64_t(p.y()) - q.y();
        return int64_t(std::sqrt(float(dx * dx + dy * dy)));
    };
    const int64_t d1 = dist(v, a);
    // A control lying on the vertex gives no direction to align with, and the ratio would divide
    // by zero, so b stays.
    if (d1 <= 0) return b;
    const double r = double(dist(v, b)) / double(d1);
    // Truncated toward zero, as a cast would, within the range.
    return QPoint(layerunit::clamp(v.x() - (double(a.x()) - v.x()) * r),
                  layerunit::clamp(v.y() - (double(a.y()) - v.y()) * r));
}

// ---- writing back ------------------------------------------------------------------------------

HRESULT ZEditPointFilter::commitPath(const QVector<QPoint>& points, const QVector<uint8_t>& codes,
                                     const QVector<uint8_t>& kinds) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    drawing::ShapeVisual* visual = _visual();
    const int count = points.size();
    if (!ctl || !visual || !m_shape || count == 0 || codes.size() != count || kinds.size() != count)
        return status::kFail;
    // A cubic run must have its two following points.
    QPainterPath path;
    // Checks the codes and builds the path whose bounds are needed below; a bad code ends the call
    // before a write. A curve uses points i to i + 2, so i is moved on by two and the close flag
    // is then read from the curve's end point.
    for (int i = 0; i < count; ++i) {
        switch (codes[i] & 7) {
        case kCodeStart:
            path.moveTo(points[i]);
            break;
        case kCodeLine:
            path.lineTo(points[i]);
            break;
        case kCodeCubic:
            if (i + 2 >= count) return status::kFail;
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
            i += 2;
            break;
        default:
            return status::kFail;
        }
        if (codes[i] & kCodeClose) path.closeSubpath();
    }
    drawing::Geometry2D* geometry = m_shape->geometry2D();
    if (!geometry) return status::kFail;
    const QRectF bounds = path.boundingRect();
    // The centre is mapped and the frame built unturned around it, since turning a frame about its
    // centre leaves the centre in place but not the corners. Bounds of 200 by 100 whose centre
    // maps to (500, 400) give a frame starting at (400, 350).
    const QPointF c = visual->transform(drawing::transformkind::kToLayer).map(bounds.center());
    const QRectF frame(c.x() - bounds.width() / 2, c.y() - bounds.height() / 2, bounds.width(), bounds.height());
    // A path that would take the frame out of the layer range is not written;
    // the model goes back to what the shape holds.
    if (!layerunit::contains(frame.topLeft()) || !layerunit::contains(frame.width()) ||
        !layerunit::contains(frame.height())) {
        _readModel(false);
        return status::kFail;
    }
    // Filled inside the callback, so the caller can be given the status of the very write that
    // failed.
    HRESULT written = status::S_OK_;
    // A refused write leaves no step: the writes before it are taken back.
    const HRESULT hr = m_session.writeAtOnce([&]() -> GestureDrop {
        written = m_session.openStep(
            ZDgTransCaption::tr("vux_dguil", "Change Freeform Point", "DgUil_ChangePoint"), VuxCommitTrans_Normal);
        if (FAILED(written)) return GestureDrop::failed(written);
        // Set before the shape changes, so that a paint reading the new path finds the count it
        // expects and keeps the indices.
        m_pointCount = count;
        // The geometry takes its points relative to the path's top left corner. In bounds starting
        // at (1000, 800), the point (1200, 900) is written as (200, 100).
        const QPointF corner(qRound(bounds.left()), qRound(bounds.top()));
        QVector<QPointF> moved(count);
        for (int i = 0; i < count; ++i) moved[i] = QPointF(points[i]) - corner;
        written = geometry->updateVertexInfo(bounds.size(), {moved}, {codes}, {kinds});
        if (FAILED(written)) return GestureDrop::failed(written);
        drawing::FrameAdjustRequest request{4, frame, 0.0};
        ctl->adjustFrame(request);
        written = visual->setBounds(frame);
        if (SUCCEEDED(written)) written = visual->setShapeRect(calcObjlayerRect2CurShapeRect(visual, frame), 1);
        return FAILED(written) ? GestureDrop::failed(written) : GestureDrop::changedBy();
    });
    if (FAILED(written)) return written;
    Invalidate(nullptr);
    return FAILED(hr) ? hr : status::S_OK_;
}

// ---- point and segment operations ----------------------------------------------------------------

HRESULT ZEditPointFilter::AddPoint() {
    const int n = m_path.points.size();
    // A segment is named by its end, and the last segment of a closed path ends at the duplicate
    // of point 0.
    if (m_path.isClosed() && m_curIndex == 0) m_curIndex = n - 1;
    const int i = m_curIndex;
    if (!m_path.validIndex(i)) return status::kFail;
    // The new vertex goes where the pointer is, not onto the segment, so a segment drag, a Ctrl
    // click and the menu command can all end here.
    const QPoint p = layerToLocal(m_session.pointer());
    const uint8_t k = (m_shape && m_shape->isAutoVertex()) ? kKindAuto : kKindCorner;
    if (!m_path.insertVertex(i, p, k)) return status::kFail;
    m_pointCount = m_path.points.size();
    // Has to come before m_curIndex is cleared, since the connection sites are shifted from that
    // vertex on.
    adjustConnections(true);
    m_activeVertex = m_curIndex;
    m_curIndex = -1;
    return commitPath(m_path.points, m_path.codes, m_path.kinds);
}

HRESULT ZEditPointFilter::DeletePoint() {
    const int v = m_curIndex;
    if (!m_path.validIndex(v)) return status::kFail;
    const int entries = m_path.vertexCount();
    // An open path can go down to 2 entries and a closed one to 3. At that limit the call still
    // succeeds, but merely makes the vertex the active one.
    if (entries < 3 || (entries == 3 && m_path.isClosed())) {
        m_activeVertex = m_curIndex;
        m_curIndex = -1;
        return status::S_OK_;
    }
    if (!m_path.deleteVertex(v)) return status::kFail;
    m_pointCount = m_path.points.size();
    m_dragMode = -1;
    // m_curIndex still holds the deleted vertex's index here, which is where the shift of the
    // connection sites begins.
    adjustConnections(false);
    m_curIndex = m_activeVertex = -1;
    return commitPath(m_path.points, m_path.codes, m_path.kinds);
}

// An open path is left alone and counts as success. The cut is made in m_path itself or delivered
// in rotated; the rotated form is committed without being stored, and m_path takes it over when
// the model is next read.
HRESULT ZEditPointFilter::DeleteSegment() {
    if (!m_path.isClosed()) return status::S_OK_;
    const int e = m_curIndex;
    if (!m_path.validIndex(e)) return status::kFail;
    PathModel rotated;
    HRESULT hr = status::S_OK_;
    switch (m_path.deleteSegment(e, &rotated)) {
    case PathModel::Cut::InPlace: hr = commitPath(m_path.points, m_path.codes, m_path.kinds); break;
    case PathModel::Cut::Rotated: hr = commitPath(rotated.points, rotated.codes, rotated.kinds); break;
    case PathModel::Cut::Failed: return status::kFail;
    }
    Invalidate(nullptr);
    return FAILED(hr) ? hr : status::S_OK_;
}

HRESULT ZEditPointFilter::OpenPath() {
    const int n = m_path.points.size();
    if (!m_path.validIndex(m_curIndex) || !m_path.isClosed()) return status::kFail;
    // Chooses the vertex to open at. On a segment hit it is the segment's start, with 0 replaced
    // by its duplicate n - 1; on a leaving handle (side 1) it is the next vertex; otherwise it is
    // the current one.
    int o = m_curIndex;
    if (m_lastHitCode == kHitSegment) {
        o = m_path.prevVertex(m_curIndex);
        if (o == 0) o = n - 1;
    } else if (m_lastHitCode == kHitHandle && m_lastHitSide == 1) {
        o = m_path.nextVertex(m_curIndex);
    }
    if (!m_path.validIndex(o)) return status::kFail;
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return status::kFail;
    // Encloses the write made by commitPath. A return before setCommit leaves the guard
    // uncommitted.
    ZDgUILTransGuard guard(ctl->getTransactionTool(),
                           ZDgTransCaption::tr("vux_dguil", "Open Path", "DgUil_VUX_Cmd_OpenPath"),
                           VuxCommitTrans_Normal);
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    const QPoint gap(165, 165);
    // Opening where the arrays already begin and end needs no reordering: the last point loses its
    // flags above the segment code and moves off the first.
    if (o == n - 1 || o == 0) {
        m_path.points.last() = offsetBy(m_path.points.last(), gap.x(), gap.y());
        m_path.codes.last() = uint8_t(m_path.codes.last() & 7);
        m_path.kinds.last() = kKindCorner;
    } else {
        // Turns the order so that o comes first and last. Point 0 is left out because n - 1 is the
        // same vertex: points 0 to 4 with o = 2 become 2, 3, 4, 1, 2. The old last point keeps
        // just its segment code, so no close flag remains in the middle.
        QVector<QPoint> points;
        QVector<uint8_t> codes, kinds;
        points.append(m_path.points[o]);
        codes.append(kCodeStart);
        kinds.append(kKindCorner);
        for (int i = o + 1; i < n; ++i) {
            points.append(m_path.points[i]);
            codes.append(i == n - 1 ? uint8_t(m_path.codes[i] & 7) : m_path.codes[i]);
            kinds.append(m_path.kinds[i]);
        }
        for (int i = 1; i <= o; ++i) {
            points.append(m_path.points[i]);
            codes.append(m_path.codes[i]);
            kinds.append(m_path.kinds[i]);
        }
        points.last() += gap;
        kinds.last() = kKindCorner;
        m_path.points = points;
        m_path.codes = codes;
        m_path.kinds = kinds;
    }
    const HRESULT hr = commitPath(m_path.points, m_path.codes, m_path.kinds);
    // The count is the same as before, so _readModel would not notice that the order has changed;
    // the indices have to be dropped here.
    m_curIndex = m_activeVertex = -1;
    Invalidate(nullptr);
    if (FAILED(hr)) return hr;
    guard.setCommit();
    const HRESULT ended = guard.end();
    return FAILED(ended) ? ended : status::S_OK_;
}

HRESULT ZEditPointFilter::ClosePath() {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl || m_path.points.isEmpty()) return status::kFail;
    ZDgUILTransGuard guard(ctl->getTransactionTool(),
                           ZDgTransCaption::tr("vux_dguil", "Close Path", "DgUil_VUX_Cmd_ClosePath"),
                           VuxCommitTrans_Normal);
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    // Adds a copy of point 0 at the end, reached by a line that carries the close flag. This is
    // the duplicate that the handling of closed paths elsewhere counts on.
    m_path.insertPoint(m_path.points.size(), m_path.points[0], uint8_t(kCodeClose | kCodeLine), kKindCorner);
    // The first vertex now has its duplicate at the end, and a closed path's shared vertex is
    // addressed by the last index.
    if (m_curIndex == 0) m_curIndex = m_activeVertex = m_path.points.size() - 1;
    const HRESULT hr = commitPath(m_path.points, m_path.codes, m_path.kinds);
    Invalidate(nullptr);
    if (FAILED(hr)) return hr;
    guard.setCommit();
    const HRESULT ended = guard.end();
    return FAILED(ended) ? ended : status::S_OK_;
}

HRESULT ZEditPointFilter::SetPointType(int32_t value) {
    // The same numbers Get answers with: 0 auto, 1 smooth, 2 straight, 3 corner.
    constexpr uint8_t kKindOfValue[] = {kKindAuto, kKindSmooth, kKindStraight, kKindCorner};
    uint8_t kind = (value >= 0 && value < 4) ? kKindOfValue[value] : kKindControl;
    const int v = m_curIndex, n = m_path.points.size();
    if (!m_path.validIndex(v)) return status::kFail;
    // The ends of an open path have one segment each and thus no opposite handle to align, so
    // whatever was asked for becomes a corner.
    if (!m_path.isClosed() && (v == 0 || v == n - 1)) kind = kKindCorner;
    if (m_path.kinds[v] == kind) return status::S_OK_;
    m_path.kinds[v] = kind;
    if (kind == kKindAuto) {
        m_activeVertex = -1;
    } else {
        m_activeVertex = m_curIndex;
        if (kind != kKindControl) _applyVertexKind(kind);
    }
    // Cleared after _applyVertexKind, which works on m_curIndex and sets m_activeVertex from it
    // once points have been inserted.
    m_curIndex = -1;
    return commitPath(m_path.points, m_path.codes, m_path.kinds);
}

namespace {

const QPoint kAbsent(-1, -1);

// Like third, but in whole units with the fraction dropped: (0, 0) and (100, 50) give (33, 16).
// The sum is formed in 64 bits so that doubling cannot overflow.
QPoint thirdOf(const QPoint& p, const QPoint& q) {
    return QPoint(int((2 * int64_t(p.x()) + q.x()) / 3), int((2 * int64_t(p.y()) + q.y()) / 3));
}

// Enough for comparing two lengths, and exact, since no root is taken.
int64_t squaredDistance(const QPoint& a, const QPoint& b) {
    const int64_t dx = int64_t(a.x()) - b.x(), dy = int64_t(a.y()) - b.y();
    return dx * dx + dy * dy;
}

// Controls c0 (near a), c1 (near v) of the incoming and c2 (near v), c3 (near b)
// of the outgoing segment, fitted for the kind; absent controls are (-1, -1).
void fitControls(const QPoint& a, const QPoint& v, const QPoint& b, QPoint c[4], uint8_t kind) {
    // A segment counts as straight when both its controls are absent. If both segments are
    // straight the four controls are made up; if one is, its two are. Two curves are changed for a
    // straight or smooth vertex, and left alone for a corner.
    const bool inStraight = c[0] == kAbsent && c[1] == kAbsent;
    const bool outStraight = c[2] == kAbsent && c[3] == kAbsent;
    const bool corner = kind == ZEditPointFilter::kKindCorner;
    if (inStraight && outStraight) {
        if (corner) {
            c[0] = thirdOf(a, v);
            c[1] = thirdOf(v, a);
            c[2] = thirdOf(v, b);
            c[3] = thirdOf(b, v);
        } else {
            // The chain runs vertex, two controls, vertex and so on: seven points for a, v and b,
            // with v at 3 and the controls at 1, 2, 4 and 5. A shorter chain leaves the controls
            // as they came.
            const QVector<QPointF> chain = zpt::convert2Beziers({QPointF(a), QPointF(v), QPointF(b)});
            if (chain.size() < 7) return;
            c[0] = toUnits(chain[1]);
            c[1] = toUnits(chain[2]);
            c[2] = toUnits(chain[4]);
            c[3] = toUnits(chain[5]);
        }
    } else if (outStraight) {
        // At a corner the new control lies a third along its own segment. For the other kinds it
        // mirrors the existing control across v, so the two handles are in line from the start.
        c[2] = corner ? thirdOf(v, b) : mirrored(v, c[1]);
        c[3] = thirdOf(b, v);
    } else if (inStraight) {
        c[0] = thirdOf(a, v);
        c[1] = corner ? thirdOf(v, a) : mirrored(v, c[2]);
    } else if (kind == ZEditPointFilter::kKindStraight) {
        // A zero cross product means that the two controls and the vertex are already on one line.
        const bool collinear = int64_t(v.y() - c[1].y()) * (c[2].x() - c[1].x()) ==
                               int64_t(c[2].y() - c[1].y()) * (v.x() - c[1].x());
        if (collinear) return;
        // The control nearer to v is turned into the line of the farther one and keeps its own
        // distance; the farther one does not move.
        if (squaredDistance(c[1], v) <= squaredDistance(c[2], v))
            c[1] = ZEditPointFilter::alignOppositeControl(c[2], v, c[1]);
        else
            c[2] = ZEditPointFilter::alignOppositeControl(c[1], v, c[2]);
    } else if (kind == ZEditPointFilter::kKindSmooth) {
        const int64_t d1 = squaredDistance(c[1], v), d2 = squaredDistance(c[2], v);
        const bool collinear = int64_t(v.y() - c[1].y()) * (c[2].x() - c[1].x()) ==
                               int64_t(c[2].y() - c[1].y()) * (v.x() - c[1].x());
        if (collinear && d1 == d2) return;
        // Here the farther control gives way, unlike in the straight case: with distances 50 and
        // 80, c[2] becomes the mirror of c[1] and ends up 50 from v.
        if (d2 < d1) c[1] = mirrored(v, c[2]);
        if (d1 < d2) c[2] = mirrored(v, c[1]);
    }
}

}  // namespace

// Gives the vertex at m_curIndex controls that suit its kind, turning adjoining lines into curves.
// Each such change inserts two points, so m_curIndex has to move on with those that go in before
// the vertex. The active vertex and the point count are set from the result at the end.
void ZEditPointFilter::_applyVertexKind(uint8_t kind) {
    const int v = m_curIndex, n = m_path.points.size();
    // Makes the straight segment ending at end cubic with the controls given.
    auto makeCubic = [&](int end, const QPoint& nearStart, const QPoint& nearEnd) {
        // The cubic code is or-ed in, so that flags such as kCodeClose stay on the end point.
        m_path.codes[end] = uint8_t(m_path.codes[end] | kCodeCubic);
        // The control near the end goes in first; the next insertion at the same index pushes it
        // on, giving nearStart, nearEnd, end.
        m_path.insertPoint(end, nearEnd, kCodeCubic, kKindControl);
        m_path.insertPoint(end, nearStart, kCodeCubic, kKindControl);
    };
    auto isCubicEnd = [&](int end) { return (m_path.codes[end] & 7) != kCodeLine && end >= 3; };
    if (m_path.isClosed() && (v == 0 || v == n - 1)) {
        const int last = n - 1, bIndex = m_path.nextVertex(0), aIndex = m_path.prevVertex(last);
        if (aIndex < 0 || bIndex >= n) return;
        // The shared vertex of a closed path lies between the last segment and the first.
        // fitControls gets the first one in the role of the incoming segment, so its controls are
        // passed, and later written back, in reverse order: c[0] is bIndex - 1 and c[1] is bIndex
        // - 2.
        const QPoint vPt = m_path.points[last], a = m_path.points[aIndex], b = m_path.points[bIndex];
        const bool firstCubic = isCubicEnd(bIndex), lastCubic = isCubicEnd(last);
        QPoint c[4] = {firstCubic ? m_path.points[bIndex - 1] : kAbsent, firstCubic ? m_path.points[bIndex - 2] : kAbsent,
                       lastCubic ? m_path.points[last - 1] : kAbsent, lastCubic ? m_path.points[last - 2] : kAbsent};
        fitControls(b, vPt, a, c, kind);
        // The last segment first, so the first one's indices still hold.
        if (lastCubic) {
            m_path.points[last - 1] = c[2];
            m_path.points[last - 2] = c[3];
        } else {
            makeCubic(last, c[3], c[2]);
            m_curIndex += 2;
        }
        if (firstCubic) {
            m_path.points[bIndex - 1] = c[0];
            m_path.points[bIndex - 2] = c[1];
        } else {
            makeCubic(bIndex, c[1], c[0]);
            m_curIndex += 2;
        }
        m_path.kinds[0] = kind;
        m_path.kinds.last() = kind;
    } else if (!m_path.isClosed() && v == 0) {
        // The first point of an open path has just a leaving segment. A line gets its controls at
        // the thirds and keeps its look; they go in behind the vertex, so m_curIndex stays.
        const int b = m_path.nextVertex(v);
        if (b < n && !isCubicEnd(b)) makeCubic(b, thirdOf(m_path.points[v], m_path.points[b]), thirdOf(m_path.points[b], m_path.points[v]));
    } else if (!m_path.isClosed() && v == n - 1) {
        const int a = m_path.prevVertex(v);
        if (a >= 0 && !isCubicEnd(v)) {
            makeCubic(v, thirdOf(m_path.points[a], m_path.points[v]), thirdOf(m_path.points[v], m_path.points[a]));
            m_curIndex += 2;
        }
    } else {
        const int a = m_path.prevVertex(v), b = m_path.nextVertex(v);
        if (a < 0 || b >= n) return;
        const bool inCubic = isCubicEnd(v), outCubic = isCubicEnd(b);
        QPoint c[4] = {inCubic ? m_path.points[v - 2] : kAbsent, inCubic ? m_path.points[v - 1] : kAbsent,
                       outCubic ? m_path.points[b - 2] : kAbsent, outCubic ? m_path.points[b - 1] : kAbsent};
        fitControls(m_path.points[a], m_path.points[v], m_path.points[b], c, kind);
        // The leaving segment lies behind v in the arrays and is dealt with first; inserting into
        // the arriving one would shift b.
        if (outCubic) {
            m_path.points[b - 2] = c[2];
            m_path.points[b - 1] = c[3];
        } else {
            makeCubic(b, c[2], c[3]);
        }
        if (inCubic) {
            m_path.points[v - 2] = c[0];
            m_path.points[v - 1] = c[1];
        } else {
            makeCubic(v, c[0], c[1]);
            m_curIndex += 2;
        }
    }
    m_activeVertex = m_curIndex;
    m_pointCount = m_path.points.size();
}

HRESULT ZEditPointFilter::ChangeSegmentType() {
    const int e = m_curIndex;
    if (e < 0 || e >= m_path.codes.size()) return status::kFail;
    // No segment ends at an open path's first point.
    if ((m_path.codes[e] & 7) == kCodeStart) return status::S_OK_;
    if ((m_path.codes[e] & 3) == 3) {
        if (e < 3) return status::kFail;
        m_path.codes[e] = kCodeLine;
        m_path.removeRange(e - 2, e);
    } else {
        const int s = m_path.prevVertex(e);
        if (s < 0) return status::kFail;
        // The neighbouring vertices, where they exist, go into the polyline too, so that the new
        // curve fits the run of the path on both sides.
        const int r = m_path.prevVertex(s), f = m_path.nextVertex(e);
        QVector<QPointF> polyline;
        if (r >= 0) polyline.append(m_path.points[r]);
        polyline.append(m_path.points[s]);
        polyline.append(m_path.points[e]);
        if (f != m_path.points.size()) polyline.append(m_path.points[f]);
        // The number of segments ahead of this one in the polyline; each takes three points of the
        // chain. With a vertex before s, z is 1 and the controls are bez[4] and bez[5]; without
        // one they are bez[1] and bez[2].
        const int z = r >= 0 ? 1 : 0;
        const QVector<QPointF> bez = zpt::convert2Beziers(polyline);
        if (bez.size() <= 3 * z + 2) return status::kFail;
        m_path.codes[e] = kCodeCubic;
        m_path.insertPoint(e, toUnits(bez[3 * z + 2]), kCodeCubic, kKindControl);
        m_path.insertPoint(e, toUnits(bez[3 * z + 1]), kCodeCubic, kKindControl);
        // The segment's end moved on by two: a second toggle finds it.
        m_curIndex = e + 2;
    }
    m_pointCount = m_path.points.size();
    return commitPath(m_path.points, m_path.codes, m_path.kinds);
}

// Connections name a vertex by its ordinal, so a vertex added or removed shifts the sites from
// there on. After an insertion at ordinal 2, sites 2 and 3 become 3 and 4, and site 1 stays.
HRESULT ZEditPointFilter::adjustConnections(bool insert) {
    if (!m_shape) return status::kFail;
    const int32_t count = m_shape->connectionCount();
    if (count < 0) return status::kFail;
    const int ordinal = m_path.vertexOrdinal(m_curIndex);
    const int32_t id = m_shape->id(), step = insert ? 1 : -1;
    for (int32_t i = 0; i < count; ++i) {
        drawing::ConnectionEntry entry;
        if (FAILED(m_shape->getConnection(i, entry))) continue;
        bool changed = false;
        // Both ends are tested, since one connection can have its two ends on this same shape.
        if (entry.firstShape == id && ordinal <= entry.firstSite) entry.firstSite += step, changed = true;
        if (entry.secondShape == id && ordinal <= entry.secondSite) entry.secondSite += step, changed = true;
        // The shifted sites are written back just for a shape with auto vertices.
        if (changed && m_shape->isAutoVertex()) m_shape->setConnection(i, entry);
    }
    return status::S_OK_;
}

// ---- keys, commands and queries --------------------------------------------------------------------

HRESULT ZEditPointFilter::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (m_left) return _retryRemoval();
    if (m_menuShown) {
        // Cleared by whichever key comes first, so a later Esc cancels the drag or leaves point
        // editing as usual.
        m_menuShown = 0;
        // The Esc that closed the menu.
        if (key == vk::kEscape) return status::S_OK_;
    }
    const bool pending = m_dragMode != -1 && isDragging();
    switch (key) {
    case vk::kBack:
    case vk::kDelete:
        // During a drag the key is swallowed. Otherwise point editing ends and the key is passed
        // on.
        if (pending) return status::S_OK_;
        leavePointEditing();
        return status::kNotHandled;
    case vk::kReturn:
        // Put down at the pointer as a release there would.
        m_session.followPointer(curPoint());
        OnLButtonUp(ss, curPoint().x(), curPoint().y());
        return status::S_OK_;
    case vk::kShift:
    case vk::kControl:
        // These keys change what a press would do, so the cursor is renewed from the last hit
        // without waiting for a move. A running drag keeps its own cursor.
        if (!pending) {
            VuxHitTest raw;
            raw.handle = uint16_t(m_lastHitCode & 0xFFFF);
            raw.family = uint16_t(m_lastHitCode >> 16);
            VUX_HitTest translated;
            TranslateHitTestCode(raw, ss, &translated);
            SetMouseCursor(translated.code, ss, nullptr);
        }
        return status::S_OK_;
    case vk::kEscape:
        // Acts on the key going down alone; if its release acted too, one Esc could cancel a drag
        // and then leave point editing as well.
        if (ev == keyev::kKeyDown) {
            if (pending)
                _cancelDrag();
            else
                leavePointEditing();
        }
        return status::S_OK_;
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown:
        return status::kNotHandled;
    case vk::kApps:
        if ((ss & (shift::kShift | shift::kCtrl)) == 0) {
            m_menuShown = 1;
            return status::kNotHandled;
        }
        return status::S_OK_;
    // This is F10. Shift+F10 is the usual keyboard way to a context menu, so it is treated like
    // the Apps key.
    case vk::kF1 + 9:
        if (ss == shift::kShift) {
            m_menuShown = 1;
            return status::kNotHandled;
        }
        return status::S_OK_;
    default:
        return status::S_OK_;
    }
}

namespace {

constexpr uint32_t kEditPoints = cmdid::kEditPoints, kExitEditPoints = cmdid::kExitEditPoints,
                   kPointTypeValue = 0x206A06E;
constexpr uint32_t kOtherGroupLeave = cmdid::kHostLeavesPointEditing;

}  // namespace

HRESULT ZEditPointFilter::OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT, IDataPump* pump) {
    if (m_left) return _retryRemoval();
    // Commands are swallowed during a drag, as they would change the path that the drag's indices
    // refer to.
    if (isDragging()) return status::S_OK_;
    if (group != cmdgroup::kShape) {
        if (id == kOtherGroupLeave) leavePointEditing();
        return status::kNotHandled;
    }
    // Point editing gives way to another tool and lets the host run it.
    if (isToolStartCommand(id)) {
        leavePointEditing();
        return status::kNotHandled;
    }
    // The point and segment commands work on m_curIndex, as the press before the menu left it;
    // OpenPath also looks at the last hit.
    switch (id) {
    case kEditPoints:
    case kExitEditPoints:
        return leavePointEditing();
    case cmdid::kOpenPath: return OpenPath();
    case cmdid::kClosePath: return ClosePath();
    case cmdid::kAddPoint: return AddPoint();
    case cmdid::kDeleteSegment: return DeleteSegment();
    case cmdid::kSegmentType: return ChangeSegmentType();
    case cmdid::kDeletePoint: return DeletePoint();
    case cmdid::kPointType: {
        if (!pump) return status::kNotHandled;
        QVariant value;
        // If the pump leaves value unset, toInt gives 0, which SetPointType takes as auto.
        pump->GetData(&cmdgroup::kShape, kPointTypeValue, 0, &value);
        return SetPointType(value.toInt());
    }
    default:
        return status::kNotHandled;
    }
}

HRESULT ZEditPointFilter::OnTouchGesture(const tagVUX_TouchGesture& g) {
    if (m_left) return _retryRemoval();
    // A pan's or a tap's start, and a long press (a right click), are taken only on the path.
    return m_session.routeTouch(this, TouchReplay::PathPress, g, [this](int x, int y) { return isOnPathElement(x, y); });
}

HRESULT ZEditPointFilter::OnNotify(int code, uint64_t, int64_t) {
    if (m_left) return _retryRemoval();
    // Notification 0x303 ends point editing; each code is passed on whether or not it did.
    if (code == 0x303) leavePointEditing();
    return status::kNotHandled;
}

HRESULT ZEditPointFilter::Get(const GUID&, uint32_t id, void*, void* item) {
    if (m_left) return status::kNotHandled;
    int32_t* out = static_cast<int32_t*>(item);
    // out may be null: the status then still tells that the command is handled.
    auto answer = [&](int32_t v) {
        if (out) *out = v;
        return status::S_OK_;
    };
    switch (id) {
    // The numbers match those SetPointType takes, so a value read here can be handed back there.
    // Without a current point the call succeeds and leaves the item unwritten.
    case 0x0206A06E: {
        if (!m_path.validIndex(m_curIndex)) return status::S_OK_;
        switch (m_path.kinds[m_curIndex]) {
        case kKindCorner:
            return answer(3);
        case kKindStraight:
            return answer(2);
        case kKindSmooth:
            return answer(1);
        case kKindAuto:
            return (m_shape && m_shape->isAutoVertex()) ? answer(0) : status::kNotHandled;
        default:
            return status::kNotHandled;
        }
    }
    case 0x0206A06B:
        if (m_curIndex < 0 || m_curIndex >= m_path.codes.size()) return status::S_OK_;
        // 0 stands for a line and 1 for another segment code, judged at the current point.
        return answer((m_path.codes[m_curIndex] & 7) == kCodeLine ? 0 : 1);
    case 0x0203A06E:
    case 0x0203A03D:
    case 0x0203A069:
    case 0x0203A06B:
    case 0x0203A06C:
    case 0x0204A03D:
        return answer(1);
    case 0x0203A06D:
        if (m_lastHitCode != kHitVertex) return status::kNotHandled;
        if (m_pointCount > 3 || (m_pointCount == 3 && !m_path.isClosed())) return answer(1);
        return status::kNotHandled;
    case 0x0203A06A:
        return answer(m_lastHitCode == kHitSegment && m_path.isClosed() ? 1 : 0);
    case 0x0202A067:
    case 0x0203A067:
        // This pair and the next are opposites: a closed path answers 1 here and 0 there, an open
        // one the reverse.
        return answer(m_path.isClosed() ? 1 : 0);
    case 0x0202A068:
    case 0x0203A068:
        return answer(m_path.isClosed() ? 0 : 1);
    default:
        return status::kNotHandled;
    }
}
