/*
 * Answers the layer interface that the tools call, mostly by forwarding to services and settings
 * held by the host. Methods that return an HRESULT commonly check their arguments first, then ask
 * the host's fault table by method name, and only then act. Interfaces handed out through an out
 * parameter carry a reference for the caller, while plain pointer getters lend the host's own
 * objects and may return null when a service is switched off. Larger pieces of work are drawing
 * selection handles, keeping moved frames inside the workspace, and rebuilding shapes from carried
 * data in insertData. Several methods do nothing but log or record the call so that a test can
 * look at it afterwards.
 */
#include "layer.h"

#include <QDataStream>
#include <QHash>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "../src/host/layer_units.h"
#include "../src/host/ole_control.h"
#include "drag_services.h"
#include "host.h"
#include "model.h"
#include "picture_fill.h"
#include "recording_painter.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_props.h"
#include "shape_range.h"
#include "vertex_data.h"

namespace hostsim {

// The host is borrowed, not owned. Methods dereference it unchecked, so it must be non-null and
// outlive the layer.
Layer::Layer(Host* host) : m_host(host) {}

LayerUilControl* Layer::getUilControl() { return &m_host->uil; }

IZView* Layer::getView() { return &m_host->view; }

// The view object serves as the context too, so this and getView point at the same object.
AbstractContext* Layer::getContext() { return &m_host->view; }

GlobalFilterMgr* Layer::getGlobalFilterMgr() { return &m_host->filterMgr; }

IZTransactionTool* Layer::getTransactionTool() { return &m_host->transactions; }

HRESULT Layer::hitTest(double x, double y, int depth, VuxHitTest* out) {
    if (!out) return status::kPointer;
    // Asked after the null check, so a null out never reaches the fault table. On a fault out
    // keeps its old content, unlike hitTestService and hitTestHandle, which reset it first.
    if (m_host->faults.shouldFail(QStringLiteral("hitTest"))) return status::kFail;
    *out = m_host->hitTestAt(x, y);
    if (depth == 0 && out->object2) {  // depth 0: top level only, the group itself
        out->object = out->object2;
        out->object2 = nullptr;
    }
    return 0;
}

HRESULT Layer::prepareToolStart() {
    if (m_host->faults.shouldFail(QStringLiteral("prepareToolStart"))) return status::kFail;
    m_host->log.add(QStringLiteral("layer-prepare"));
    return 0;
}

IZDocument* Layer::getDocument() { return m_host->getActiveDocument(); }

// Null while the host has no layer notifier, so callers must check.
IZNotifier* Layer::getNotifier() { return m_host->hasLayerNotifier ? &m_host->layerNotifier : nullptr; }

HRESULT Layer::getLayerShape(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("getLayerShape"))) return status::kFail;
    // The reference added here belongs to the caller, who must release it. The same holds for the
    // workspace, the selection and the painter source below.
    m_host->shapeFactory.AddRef();
    *out = static_cast<IZShapeFactory*>(&m_host->shapeFactory);
    return 0;
}

HRESULT Layer::getOpWorkSpace(const QPointF&, IZOpWorkSpace** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("getOpWorkSpace"))) return status::kFail;
    // One workspace covers the whole layer.
    m_host->workspaceObject.AddRef();
    *out = &m_host->workspaceObject;
    return 0;
}

// The erasers' hit-test service: the mask of the last call is kept.
HRESULT Layer::hitTestService(const QPointF& pt, uint32_t mask, VuxHitTest* out) {
    if (!out) return status::kPointer;
    *out = VuxHitTest();
    // Recorded before the fault check, so the mask of a call that fails on purpose can still be
    // read back. A call with a null out records nothing.
    lastHitMask = mask;
    if (m_host->faults.shouldFail(QStringLiteral("hitTestService"))) return status::kFail;
    *out = m_host->bodyHitAt(pt.x(), pt.y());
    // Only a hit names the workspace as its second object; a miss leaves object2 as bodyHitAt
    // returned it. No reference is added here.
    if (out->object) out->object2 = static_cast<IZOpWorkSpace*>(&m_host->workspaceObject);
    return 0;
}

HRESULT Layer::hitTestHandle(const QPointF& pt, VuxHitTest* out) {
    if (!out) return status::kPointer;
    *out = VuxHitTest();
    if (m_host->faults.shouldFail(QStringLiteral("hitTestHandle"))) return status::kFail;
    // A test's own hit function is asked first. If it returns true, what it wrote to out stands;
    // if false, the result below overwrites it.
    if (m_host->handleHitTest && m_host->handleHitTest(pt.x(), pt.y(), out)) return 0;
    // The handles shown: those of the sub-selection when there is one.
    const Model& m = m_host->model;
    *out = m_host->handleHitAt(pt, m.subSelection.isEmpty() ? m.selection : m.subSelection, m_host->view.zoom());
    return 0;
}

drawing::IShapeHitTester* Layer::getHitTester() { return &m_host->hitTester; }

IZHitTestHook* Layer::getHitTestHook() { return m_host->hitTestHook; }

HRESULT Layer::getSelection(IZSelection** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("getSelection"))) return status::kFail;
    m_host->selection.AddRef();
    *out = &m_host->selection;
    return 0;
}

HRESULT Layer::clearSelection() {
    // A fault leaves both lists as they were, so the selection and the sub-selection are cleared
    // together or not at all.
    if (m_host->faults.shouldFail(QStringLiteral("clearSelection"))) return status::kFail;
    m_host->model.selection.clear();
    m_host->model.subSelection.clear();
    return 0;
}

IVuxSnapGrid* Layer::getSnapGrid() { return &m_host->snapGrid; }

ISmartGuidesService* Layer::getSmartGuidesService() { return m_host->smartGuides; }

IZApplication* Layer::getApplication() { return m_host; }

// insertData compares its container with this group's address to recognise the top level.
drawing::GroupShape* Layer::getRootGroup() { return &m_host->rootGroup; }

// The handles of the render (hostsim/README.md), drawn through the painter in
// layer units so that they keep their device size.
void drawHandles(zpt::PainterExt* painter, const Shape& s) {
    // A painter scale of zero or less would make the division below meaningless, so 1/15 stands in
    // for it. That gives upp = 15 layer units per device pixel, and a square handle 2 * 3.5 * 15 =
    // 105 units wide, which is 7 pixels.
    const double scale = painter->scale() > 0 ? painter->scale() : 1.0 / 15.0;
    const double upp = 1.0 / scale;
    const QTransform t = shapeToLayer(s);
    const QVector<QPointF> pts = shapeHandlePoints(s, upp);
    QPen pen(QColor(0x20, 0x60, 0xC0), 1);
    // A cosmetic pen stays one device pixel wide whatever the painter's transform; otherwise its
    // width would be taken in layer units.
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(QBrush(Qt::white));
    const double half = 3.5 * upp;
    // Points 0 to 7 are the square handles and point 8 is the round one, so shapeHandlePoints must
    // return at least nine. Only the centres go through the shape's transform, so the squares stay
    // upright on a rotated shape.
    for (int i = 0; i < 8; ++i) {
        const QPointF d = t.map(pts[i]);
        painter->drawRect(QRectF(d.x() - half, d.y() - half, 2 * half, 2 * half));
    }
    // The round handle hangs on a line from point 1. Its radius of 4.5 * upp makes it 9 pixels
    // across.
    const QPointF top = t.map(pts[1]), rot = t.map(pts[8]);
    painter->drawLine(QLineF(top, rot));
    painter->setBrush(QBrush(QColor(0x60, 0xC0, 0x60)));
    const double r = 4.5 * upp;
    painter->drawEllipse(QRectF(rot.x() - r, rot.y() - r, 2 * r, 2 * r));
}

namespace {

// Shared by both handle methods. It resolves each item of the range to a model shape and draws
// that shape's handles; the caller keeps ownership of the range.
HRESULT drawRangeHandles(Host* host, zpt::PainterExt* painter, oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    HRESULT hr = range->get_Count(count);
    if (FAILED(hr)) return hr;
    // drawHandles changes the pen and brush, so the painter's state is saved around the whole
    // loop. The early return above comes before the save, which keeps save and restore paired.
    painter->save();
    // Items of a range are numbered from 1, so the last index is count itself.
    for (int32_t i = 1; i <= count; ++i) {
        oldapi::VuxShape* item = nullptr;
        // An item that cannot be fetched is skipped, so the other shapes still get their handles.
        if (FAILED(range->Item(i, &item)) || !item) continue;
        if (const Shape* s = host->model.find(Host::shapeIdOf(item))) drawHandles(painter, *s);
        // Item handed over a reference, which is given back even when the model no longer knows
        // the shape.
        item->Release();
    }
    painter->restore();
    return 0;
}

}  // namespace

HRESULT Layer::drawShapeHandle(zpt::PainterExt* painter, IZSelection* selection) {
    if (!painter || !selection) return status::kInvalidArg;
    oldapi::VuxShapeRange* range = nullptr;
    HRESULT hr = selection->get_ShapeRange(&range);
    // A call that succeeds but yields no range is turned into kFail, so the caller never sees
    // success with nothing drawn for that reason.
    if (FAILED(hr) || !range) return FAILED(hr) ? hr : status::kFail;
    hr = drawRangeHandles(m_host, painter, range);
    // Released before returning whatever the drawing answered, so a failed get_Count does not leak
    // the range.
    range->Release();
    return hr;
}

HRESULT Layer::drawChildShapeHandle(zpt::PainterExt* painter, IZSelection* selection) {
    if (!painter || !selection) return status::kInvalidArg;
    oldapi::VuxShapeRange* range = nullptr;
    // The same path as drawShapeHandle, but over the child shapes chosen inside a group.
    HRESULT hr = selection->get_ChildShapeRange(&range);
    if (FAILED(hr) || !range) return FAILED(hr) ? hr : status::kFail;
    hr = drawRangeHandles(m_host, painter, range);
    range->Release();
    return hr;
}

HRESULT Layer::adjustFrame(drawing::FrameAdjustRequest& request) {
    // Stored before the frame is changed, so the list shows what the caller asked for and not the
    // adjusted result.
    frameAdjustRequests.append(request);
    if (!keepInWorkspace || request.kind != 1) return 0;
    const QRectF area = m_host->workspace();
    QRectF& r = request.rect;
    // moveRight and its siblings shift the frame without resizing it. Left and top are tested
    // last, so they win when the frame is too large. With a workspace from 0 to 100 and a frame
    // from 90 to 210, the first step gives -20 to 100 and the second 0 to 120.
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.top() < area.top()) r.moveTop(area.top());
    return 0;
}

IZOperationDelegate* Layer::getOperationDelegate() { return m_host->resize.operationDelegate; }

HRESULT Layer::getPainterSource(IZPainterSource** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("getPainterSource"))) return status::kFail;
    m_host->painterSource.AddRef();
    *out = &m_host->painterSource;
    return 0;
}

HRESULT Layer::setAutoScrollRepeat(bool on) {
    autoScrollRepeat = on;
    return 0;
}

IZRubberService* Layer::getRubberService() { return hasRubberService ? &m_host->rubber : nullptr; }

HRESULT Layer::viewToScreen(const QPointF& pt, QPointF* out) {
    if (!out) return status::kPointer;
    *out = m_host->view.layerToScreen(pt);
    return 0;
}

namespace {

// The fields are read in the order they were written, so a change here needs the same change in
// the writer. On false the shape may be half filled and must be dropped.
bool readShape(QDataStream& in, Shape& s) {
    in >> s.id >> s.name >> s.type >> s.frame >> s.rot >> s.flipH >> s.flipV >> s.text >> s.props >> s.children >>
        s.parent >> s.beginShape >> s.beginSite >> s.endShape >> s.endSite;
    // A vertex takes 24 bytes on the stream: two doubles for the point and two 32-bit integers. A
    // count of 3 therefore needs 72 bytes still to come. The test runs before the resize, so a
    // wild count cannot cause a huge allocation.
    qint32 vertexCount = 0;
    in >> vertexCount;
    // Carried data are checked: a count beyond what the stream holds is refused.
    if (in.status() != QDataStream::Ok || vertexCount < 0 || vertexCount > in.device()->bytesAvailable() / 24)
        return false;
    s.vertices.resize(vertexCount);
    for (Vertex& v : s.vertices) {
        // Read through fixed-width locals, so the stream layout does not depend on the types of
        // the Vertex fields.
        qint32 code = 0, kind = 0;
        in >> v.pt >> code >> kind;
        v.code = code;
        v.kind = kind;
    }
    return in.status() == QDataStream::Ok;
}

// The shapes carried: the top-level ones in order, and every shape by id.
struct Carried {
    // After a successful readCarried, each id in here has an entry in shapes.
    QVector<int> tops;
    QHash<int, Shape> shapes;
};

// The layout is the list of top-level ids, a 32-bit count, then that many shapes. On false, out
// may already hold some of the shapes.
bool readCarried(const QByteArray& bytes, Carried& out) {
    QDataStream in(bytes);
    QVector<int> tops;
    int32_t count = 0;
    in >> tops >> count;
    // Only a negative count is refused here. One that is too large ends at the first readShape
    // that runs out of data.
    if (in.status() != QDataStream::Ok || count < 0) return false;
    for (int32_t i = 0; i < count; ++i) {
        Shape s;
        if (!readShape(in, s)) return false;
        // If an id occurs twice, the later shape replaces the earlier one.
        out.shapes.insert(s.id, s);
    }
    // A top-level id without a shape of its own is dropped. If none remain, the data count as
    // unusable.
    for (int id : tops)
        if (out.shapes.contains(id)) out.tops.append(id);
    return !out.tops.isEmpty();
}

// Adds a copy of a carried shape and of what it holds; the copies get new ids
// and automatic names.
int addCopy(Model& m, const Carried& carried, int id, int parent, QPointF offset, QHash<int, int>& newIds) {
    // A separate copy, so clearing its fields leaves the carried record intact; the member list is
    // read from that record again below.
    Shape copy = carried.shapes.value(id);
    copy.id = 0;
    copy.name.clear();
    // The carried member ids mean nothing in this model. Each member is instead added with this
    // copy's new id as its parent.
    copy.children.clear();
    copy.parent = parent;
    // Members are shifted by the same offset as their group, so their frames are taken to be in
    // the same coordinates as the group's.
    copy.frame.translate(offset);
    const int newId = m.add(copy).id;
    // Must come before the loop over the members: the recursion ends on a looping member list only
    // because the id is already known here.
    newIds.insert(id, newId);
    // A member named twice, or a member list that leads back up, is copied once.
    for (int child : carried.shapes.value(id).children)
        if (carried.shapes.contains(child) && !newIds.contains(child)) addCopy(m, carried, child, newId, offset, newIds);
    return newId;
}

// The one type that createShape accepts.
constexpr int kInkType = 233;

}  // namespace

int32_t Layer::getDragOutMode() { return m_host->drag.dragOutMode; }

IZDragHost* Layer::getDragHost() { return m_host->dragHost.enabled ? &m_host->dragHost : nullptr; }

bool Layer::isOutsideDragArea(const QPoint& pt) {
    // A null drag area means that none was set, and the view's visible area is used. A point
    // exactly on the edge still counts as inside.
    const QRectF area = m_host->drag.dragArea.isNull() ? m_host->view.visibleLayerRect() : m_host->drag.dragArea;
    return !area.contains(QPointF(pt));
}

HRESULT Layer::unselectShape(drawing::AbstractShape* shape) {
    if (!shape) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("unselectShape"))) return status::kFail;
    Model& m = m_host->model;
    const int id = shape->id();
    if (m.selection.removeAll(id) > 0) {
        // The child shapes chosen inside it go with it.
        m.subSelection.removeIf([&](int c) { return m.isInside(c, id); });
        return 0;
    }
    // Reached only when the shape was not in the main selection. A shape that is in neither list
    // gives S_FALSE, which is still a success code, so FAILED does not catch it.
    return m.subSelection.removeAll(id) > 0 ? 0 : status::S_FALSE_;
}

int32_t Layer::getCanvasSelectedShapeCount(drawing::AbstractShape* canvas) {
    if (!canvas) return 0;
    const Model& m = m_host->model;
    // Counts from the sub-selection only; a shape in the main selection adds nothing.
    return int32_t(std::count_if(m.subSelection.begin(), m.subSelection.end(),
                                 [&](int c) { return m.isInside(c, canvas->id()); }));
}

bool Layer::isLocalUilTracked() { return m_host->drag.localUilTracked; }

// The copies keep their arrangement; the top-left of their frames' union
// lands at the point moved by DragServices::insertShift, the position the
// insert used, which comes back in pt. Connections to shapes that were not
// copied are dropped.
HRESULT Layer::insertData(const QMimeData* data, drawing::GroupShape* container, QPoint& pt,
                          oldapi::VuxShapeRange** inserted) {
    if (!inserted) return status::kPointer;
    *inserted = nullptr;
    if (!data) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("insertData"))) return status::kFail;
    Carried carried;
    if (!readCarried(data->data(QString::fromLatin1(kShapesMimeType)), carried)) return status::kInvalidArg;
    int parent = 0;
    // No container, or the root group, means top level, which the model writes as parent 0. Any
    // other container must be a group in the model, and this is settled before the first shape is
    // added.
    if (container && container != &m_host->rootGroup) {
        const Shape* g = m_host->model.find(container->id());
        if (!g || g->type != shapetype::kGroup) return status::kInvalidArg;
        parent = g->id;
    }
    QRectF bounds;
    // Only the top-level frames count, without rotation or members. The union starts from a null
    // rectangle, which takes on the first frame instead of stretching to the origin.
    for (int id : carried.tops) bounds |= carried.shapes.value(id).frame;
    // Changed only after the checks have passed, so a refused call leaves pt alone. With pt (100,
    // 50), a shift of (10, 10) and bounds starting at (30, 20), the offset is (80, 40) and the
    // copies start at (110, 60).
    pt += m_host->drag.insertShift;
    const QPointF offset = QPointF(pt) - bounds.topLeft();

    Model& m = m_host->model;
    QHash<int, int> newIds;
    QVector<int> tops;
    for (int id : carried.tops) tops.append(addCopy(m, carried, id, parent, offset, newIds));
    // Connections are rewritten in a second pass, because a connector may be copied before the
    // shape it is attached to. If carried shape 5 became 21, a beginShape of 5 turns into 21,
    // while an endShape of 9 that was not carried turns into 0 and its site is cleared.
    for (int newId : newIds) {
        Shape* c = m.find(newId);
        c->beginShape = newIds.value(c->beginShape, 0);
        c->endShape = newIds.value(c->endShape, 0);
        if (c->beginShape == 0) c->beginSite = 0;
        if (c->endShape == 0) c->endSite = 0;
    }
    *inserted = new ShapeRange(m_host, tops);
    return 0;
}

int32_t Layer::queryInputMode(VUX_MouseEvent, VUX_ShiftState, const QPointF&) { return inputMode; }

HRESULT Layer::paintSelection() {
    ++selectionPaints;
    return 0;
}

// Only the command id counts; the group, the option and the data pump are ignored.
HRESULT Layer::execCommand(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*) {
    if (m_host->faults.shouldFail(QStringLiteral("execCommand"))) return status::kFail;
    m_host->log.add(QStringLiteral("layer-exec %1").arg(id));
    return 0;
}

HRESULT Layer::prepareControlInsert(int32_t option, IZView* view) {
    if (!view) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("prepareControlInsert"))) return status::kFail;
    m_host->log.add(QStringLiteral("prepare-control %1").arg(option));
    return 0;
}

// The stand-in keeps nothing over the layer: the painter is handed back as it came.
HRESULT Layer::paintOverlay(zpt::PainterExt* painter, int32_t flag) {
    if (!painter) return status::kPointer;
    painter->save();
    painter->restore();
    m_host->log.add(QStringLiteral("overlay paint %1").arg(flag));
    return 0;
}

IZEventNotifier* Layer::getEventNotifier() { return m_host->hasEventNotifier ? &m_host->eventNotifier : nullptr; }

HRESULT Layer::getOverlayDrawingRect(QRect& out) {
    // Cleared first, so the caller gets an empty rectangle on either failure below.
    out = QRect();
    if (!m_host->hasOverlayPainter) return status::kNotImpl;
    if (m_host->faults.shouldFail(QStringLiteral("getOverlayDrawingRect"))) return status::kFail;
    // Rounds outwards to whole units, so a partly covered edge is included: 0.4 to 10.2 becomes 0
    // to 11.
    out = m_host->view.visibleLayerRect().toAlignedRect();
    return 0;
}

HRESULT Layer::createShape(int32_t type, drawing::AbstractShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Checked before the fault and the transaction, so a wrong type gives kInvalidArg in either
    // state.
    if (type != kInkType) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("createShape"))) return status::kFail;
    // Only inside a transaction: ending it without commit takes the shape away.
    if (!m_host->transactions.IsInTrans()) return status::kUnexpected;
    Shape s;
    s.type = type;
    s.props.insert(QStringLiteral("kind"), QStringLiteral("ink"));
    *out = m_host->shapeRef(m_host->model.add(s).id)->drawingShape();
    return 0;
}

bool Layer::canDeleteSelection(bool) { return m_host->keys.deleteAllowed; }

bool Layer::handlePageKey(bool down, bool ctrl) {
    // Gives, for example, "page-key down ctrl". No page is turned here; the return value is the
    // answer set on the host.
    m_host->log.add(QStringLiteral("page-key %1%2").arg(down ? QStringLiteral("down") : QStringLiteral("up"),
                                                       ctrl ? QStringLiteral(" ctrl") : QString()));
    return m_host->keys.pageKeyTaken;
}

int32_t Layer::getBusyState() { return m_host->keys.busy; }

bool Layer::getCursorPos(QPoint& devicePos) {
    // devicePos is left untouched when there is no position.
    if (!m_host->keys.hasCursorPos) return false;
    devicePos = m_host->keys.cursorPos;
    return true;
}

HRESULT Layer::getTopLevelShapes(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = new ShapeRange(m_host, m_host->topLevelIds());
    return 0;
}

HRESULT Layer::mapOverlayPoints(QPointF* points, int32_t count) {
    if (!points || count < 0) return status::kInvalidArg;
    if (!m_host->hasOverlayPainter) return status::kNotImpl;
    // The points are converted in place, so the layer coordinates are lost to the caller. A count
    // of 0 succeeds, and on a refusal the array is unchanged.
    for (int32_t i = 0; i < count; ++i) points[i] = m_host->view.layerToDevice(points[i]);
    return 0;
}

HRESULT Layer::beginCropMode() {
    // Beginning and ending only log. The cropMode field follows setCropMode alone.
    m_host->log.add(QStringLiteral("crop-mode begin"));
    return 0;
}

HRESULT Layer::endCropMode() {
    m_host->log.add(QStringLiteral("crop-mode end"));
    return 0;
}

HRESULT Layer::setCropMode(bool on) {
    cropMode = on;
    m_host->log.add(QStringLiteral("crop-mode %1").arg(on ? QStringLiteral("on") : QStringLiteral("off")));
    return 0;
}

HRESULT Layer::enterToolMode(int32_t mode) {
    // Kept until leaveToolMode sets it back to 0. A second call replaces the mode, as nothing is
    // stacked.
    toolMode = mode;
    m_host->log.add(QStringLiteral("tool-mode %1").arg(mode));
    return 0;
}

HRESULT Layer::leaveToolMode() {
    toolMode = 0;
    m_host->log.add(QStringLiteral("tool-mode end"));
    return 0;
}

bool Layer::claimsPoint(const QPointF&, VUX_HitTest* out) {
    // out may be null. Without a claim it receives an empty record, so no stale hit is left in it.
    if (out) *out = pointClaimed ? claimRecord : VUX_HitTest();
    return pointClaimed;
}

bool Layer::hasMouseCapture() { return m_host->view.viewportCaptured; }

HRESULT Layer::setToolMode(int32_t mode) {
    // The log line is the same as enterToolMode's, but the toolMode field is not changed; a test
    // that needs to tell them apart must look at the field.
    m_host->log.add(QStringLiteral("tool-mode %1").arg(mode));
    return 0;
}

HRESULT Layer::resetToolMode() {
    m_host->log.add(QStringLiteral("tool-mode reset"));
    return 0;
}

}  // namespace hostsim
