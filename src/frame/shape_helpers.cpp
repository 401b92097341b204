/*
 * Gathers free functions for shape handlers: line and rectangle geometry in layer units, questions
 * about a shape range, nudging, the mapping between a SmartArt tree and its host, and the replay
 * of touch gestures as mouse events. Many range questions go through _anyItem, which fetches the
 * extended range interface and stops at the first item that answers true. Interface pointers that
 * come back with a reference are adopted into zv_comptr, so early returns release them. Null input
 * mostly ends in false, null, an identity transform or an error code. The gesture functions hold
 * no logic of their own and differ in the replay kind they pass to ZGestureSession.
 */
#include "frame/shape_helpers.h"

#include <QMimeData>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "frame/gesture_session.h"
#include "host/command.h"
#include "host/document_parts.h"
#include "host/layer.h"
#include "host/selection.h"
#include "host/layer_units.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/msg_handler.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/smartart_tree.h"
#include "host/visual.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
double _tanDegrees(double deg) { return std::tan(deg * kPi / 180.0); }

// Band boundaries every 15 degrees from -82.5 to 82.5, and the snap slopes
// between them, -75 to 75 degrees.
struct AngleTables {
    // Twelve boundaries enclose eleven bands: slopes[i] belongs between bounds[i] and bounds[i +
    // 1]. Slopes outside the first and last boundary have no entry, because constrainLineAngle
    // treats them as vertical.
    std::array<double, 12> bounds;
    std::array<double, 11> slopes;
    AngleTables() {
        for (size_t i = 0; i < bounds.size(); ++i) bounds[i] = _tanDegrees(-82.5 + 15.0 * double(i));
        for (size_t i = 0; i < slopes.size(); ++i) slopes[i] = _tanDegrees(-75.0 + 15.0 * double(i));
        // Index 5 is -75 + 15 * 5 = 0 degrees. An exact zero keeps a horizontal snap at a height
        // of 0, so constrainLineAngle does not reach its division by the slope.
        slopes[5] = 0.0;
    }
};

const AngleTables& _angleTables() {
    // The tables are built on the first call and shared by later ones; they are const and need no
    // reset.
    static const AngleTables tables;
    return tables;
}

// The pointer carries the reference that QueryInterface added, so the caller has to adopt or
// release it. Null stands for a missing range as well as for one without the interface.
oldapi::IVuxShapeRangeEx* _rangeEx(oldapi::VuxShapeRange* range) {
    void* p = nullptr;
    if (!range || FAILED(range->QueryInterface(iids::IVuxShapeRangeEx, &p))) return nullptr;
    return static_cast<oldapi::IVuxShapeRangeEx*>(p);
}

// True when an item of the range's item collection answers the predicate.
template <class Pred>
bool _anyItem(oldapi::VuxShapeRange* range, Pred pred) {
    zv_comptr<oldapi::IVuxShapeRangeEx> ex = zv_comptr<oldapi::IVuxShapeRangeEx>::adopt(_rangeEx(range));
    if (!ex) return false;
    const int32_t n = ex->itemCount();
    // This item collection counts from 0, while the range's own Item() counts from 1. Mixing the
    // two would skip a shape or run past the end.
    for (int32_t i = 0; i < n; ++i) {
        drawing::AbstractShape* item = ex->itemAt(i);
        if (item && pred(item)) return true;
    }
    return false;
}

// The index starts at 1 and the range must not be null. A failed lookup gives a null pointer,
// which loops use to pass over the shape.
zv_comptr<oldapi::VuxShape> _item(oldapi::VuxShapeRange* range, int32_t index) {
    oldapi::VuxShape* s = nullptr;
    if (FAILED(range->Item(index, &s))) return nullptr;
    return zv_comptr<oldapi::VuxShape>::adopt(s);
}

bool _shapeTypeIs(oldapi::VuxShape* shape, int32_t type) {
    int32_t t = 0;
    return shape && SUCCEEDED(shape->get_Type(t)) && t == type;
}

// Disconnects a connector whose connected shapes all stay where they are.
HRESULT _disconnectLeftBehind(oldapi::VuxShape* shape, const QSet<int32_t>& moving) {
    oldapi::VuxTriState isConnector = oldapi::kVuxFalse;
    if (FAILED(shape->get_Connector(isConnector)) || isConnector != oldapi::kVuxTrue) return 0;
    oldapi::VuxConnectorFormat* raw = nullptr;
    if (FAILED(shape->get_ConnectorFormat(&raw)) || !raw) return 0;
    zv_comptr<oldapi::VuxConnectorFormat> cf = zv_comptr<oldapi::VuxConnectorFormat>::adopt(raw);
    oldapi::VuxTriState begin = oldapi::kVuxFalse, end = oldapi::kVuxFalse;
    cf->get_BeginConnected(begin);
    cf->get_EndConnected(end);
    // With neither end connected there is nothing to undo, and the connector moves freely with the
    // rest.
    if (begin != oldapi::kVuxTrue && end != oldapi::kVuxTrue) return 0;
    zv_comptr<oldapi::VuxShape> beginShape, endShape;
    if (begin == oldapi::kVuxTrue) cf->get_BeginConnectedShape(beginShape.put());
    if (end == oldapi::kVuxTrue) cf->get_EndConnectedShape(endShape.put());
    // An end without a shape, or one whose id can't be read, moves with nothing.
    const auto movesWith = [&moving](oldapi::VuxShape* s) {
        int32_t id = 0;
        return s && SUCCEEDED(s->get_ID(id)) && moving.contains(id);
    };
    // One moving end is enough to keep both connections. With moving ids 7 and 9, a connector
    // joined to 9 and 12 stays joined; one joined to 12 and 15 is released at both ends.
    if (movesWith(beginShape.get()) || movesWith(endShape.get())) return 0;
    cf->BeginDisconnect();
    return cf->EndDisconnect();
}

drawing::smartart::SmartArtShapeTree* _smartArtTree(drawing::ShapeTreeControl* control) {
    return dg_utils::isSmartartShapeTreeControl(control) ? control->getSmartArtShapeTree() : nullptr;
}

}  // namespace

// ---- geometry -------------------------------------------------------------------

QPoint constrainLineAngle(const QPoint& start, const QPoint& end) {
    // A vertical line already sits on a snap angle, and leaving here keeps the slope below from
    // dividing by zero. Equal points return here too.
    if (end.x() == start.x()) return end;
    const AngleTables& t = _angleTables();
    // Wide: two far points of the layer are more than an int apart.
    const int64_t dx = int64_t(end.x()) - start.x();
    const int64_t dy = int64_t(end.y()) - start.y();
    const double slope = double(dy) / double(dx);
    // On a boundary the slope falls into the band below it.
    const size_t i = size_t(std::lower_bound(t.bounds.begin(), t.bounds.end(), slope) - t.bounds.begin());
    // Steeper than 82.5 degrees either way, the line becomes vertical: the x of the start and the
    // y of the mouse.
    if (i == 0 || i == t.bounds.size()) return QPoint(start.x(), end.y());
    const double snap = t.slopes[i - 1];
    double newDy = std::trunc(double(dx) * snap + 0.5);
    // From (0,0) to (100,30) the slope 0.3 falls into the 15 degree band with snap slope 0.268.
    // The new height is 27, which is within 30, so the result is (100,27).
    double newDx = double(dx);
    // Shorten along the axis that would otherwise grow past the mouse.
    if (std::abs(double(dy)) < std::abs(newDy)) {
        newDy = double(dy);
        newDx = std::trunc(double(dy) / snap + 0.5);
    }
    // The sums are made in double and clamped afterwards, so a start near the edge of the range
    // can't overflow an int.
    return QPoint(layerunit::clamp(double(start.x()) + newDx), layerunit::clamp(double(start.y()) + newDy));
}

void ensureRectNotEmpty(QRect& rect) {
    // Only an extent of exactly zero is widened; a negative one passes through as it is.
    if (rect.width() == 0) rect.setWidth(1);
    if (rect.height() == 0) rect.setHeight(1);
}

QRect rectFromTwoPoints(const QPoint& a, const QPoint& b) {
    // The 64-bit copies keep the differences from overflowing when the points lie far apart. The
    // order of the points doesn't matter: (10,40) and (30,5) give a corner at (10,5) and a size of
    // 20 by 35.
    const int64_t ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    return layerunit::rect(std::min(ax, bx), std::min(ay, by), std::abs(ax - bx), std::abs(ay - by));
}

int pointDistance(const QPoint& a, const QPoint& b) {
    return layerunit::clampOffset(pointDistanceF(QPointF(a), QPointF(b)));
}

double pointDistanceF(const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

int getRotatedResizeHandle(int handle, drawing::ShapeVisual* visual) {
    if (!visual || handle < 10 || handle > 17) return handle;
    int ring[8] = {10, 11, 12, 13, 14, 15, 16, 17};
    drawing::adjustResizeHandle(ring, visual->isFlipH(), visual->isFlipV());
    double angle = std::fmod(visual->rotation(), 360.0);
    // fmod keeps the sign of its input, so -90 degrees is turned into 270 before the steps are
    // counted.
    if (angle < 0) angle += 360.0;
    // Each step is 45 degrees and a new one begins 23 degrees past the last: 22 gives 0 steps, 23
    // gives 1. At 90 degrees there are 2 steps, which turn handle 10 into 12 on a shape without
    // flips. At 359 degrees the count is 8, which wraps to 0 below.
    int steps = int((angle + 22.0) / 45.0);
    if (drawing::dgXor(visual->isFlipH(), visual->isFlipV())) steps = -steps;
    // A remainder keeps its sign in C++, so the 8 is added before the second one: -2 becomes 6 and
    // the ring index can't go negative.
    steps = ((steps % 8) + 8) % 8;
    return ring[(handle - 10 + steps) % 8];
}

drawing::ShapeVisual* getShapeVisual(IUnknown* shape, AbstractContext* ctx) {
    drawing::AbstractShape* core = getCoreShape(shape);
    return core ? core->getVisual(ctx) : nullptr;
}

HRESULT unionShapeHandleRects(double scale, oldapi::VuxShapeRange* range, QRect& out) {
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count))) return 0;
    bool first = true;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape = _item(range, i);
        if (!shape) continue;
        zv_comptr<IVuxShapeEx> ex;
        if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) continue;
        QRect r;
        if (FAILED(ex->GetHandleRect(scale, r))) continue;
        // The first rectangle replaces whatever the caller passed in, and later ones are united
        // with it. If no shape yields a rectangle, out keeps its old value and the result is still
        // 0, so a caller must set it beforehand.
        out = first ? r : out.united(r);
        first = false;
    }
    return 0;
}

QRectF calcClipBounds2Layer(oldapi::VuxShapeRange* range, AbstractContext* ctx, unsigned kind) {
    QRectF result;
    // The walk is used here for its visits and not for its answer. Each item's clip bounds are
    // mapped by that visual's own transform before they are united, and items without a visual in
    // this context add nothing.
    _anyItem(range, [&](drawing::AbstractShape* item) {
        if (drawing::ShapeVisual* v = item->getVisual(ctx))
            result |= v->transform(drawing::transformkind::kToLayer).mapRect(v->clipBounds(kind));
        return false;  // every item
    });
    return result;
}

// ---- nudge ----------------------------------------------------------------------

HRESULT Nudge(oldapi::VuxShapeRange* range, NudgeDirection direction, bool fine) {
    if (!range) return status::kInvalidArg;
    int32_t count = 0;
    HRESULT hr = range->get_Count(count);
    if (FAILED(hr)) return hr;

    // The ids of the whole range have to be known before a connector is looked at; otherwise one
    // that comes early would seem to leave behind a shape that is listed later.
    QSet<int32_t> ids;
    std::vector<zv_comptr<oldapi::VuxShape>> shapes;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> s = _item(range, i);
        if (!s) continue;
        int32_t id = 0;
        if (SUCCEEDED(s->get_ID(id))) ids.insert(id);
        shapes.push_back(s);
    }
    for (const auto& s : shapes) hr = _disconnectLeftBehind(s.get(), ids);

    // A lone shape that holds a chart moves by the fine step whatever the caller asked for; with
    // more shapes the caller's choice stands.
    if (count == 1 && !shapes.empty()) {
        drawing::AbstractShape* core = getCoreShape(shapes.front().get());
        if (core && core->hasChart()) fine = true;
    }
    shapes.clear();

    struct Step { int dx, dy; };
    // The table is indexed by the direction's value, so its rows must keep the order of the enum:
    // y down by 1, y up by 1, x down by 1, x up by 1. The range check below keeps other values
    // from reading outside it.
    static constexpr Step kSteps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    if (direction < NudgeUp || direction > NudgeRight) return hr;
    zv_comptr<oldapi::IVuxShapeRangeEx> ex = zv_comptr<oldapi::IVuxShapeRangeEx>::adopt(_rangeEx(range));
    if (!ex) return status::kNoInterface;
    const Step& step = kSteps[direction];
    return ex->Nudge(step.dx, step.dy, fine);
}

// ---- predicates and queries -------------------------------------------------------

bool IsDiagramElement(oldapi::VuxShapeRange* range) {
    return _anyItem(range, [](drawing::AbstractShape* s) { return s->isDiagramElement(); });
}

bool hasDiagramShape(oldapi::VuxShapeRange* range) {
    return _anyItem(range, [](drawing::AbstractShape* s) {
        drawing::GroupShape* g = s->toGroupShape();
        return (g && g->hasSmartArtChildShape()) || s->hasSmartArt();
    });
}

bool hasWebExtHostShape(oldapi::VuxShapeRange* range) {
    return _anyItem(range, [](drawing::AbstractShape* s) { return s->isWebExtHostShape(); });
}

bool isDiagramNodeShape(oldapi::VuxShape* shape) {
    oldapi::VuxTriState v = oldapi::kVuxFalse;
    // Any answer other than kVuxFalse counts as having a node, not just kVuxTrue.
    return shape && SUCCEEDED(shape->get_HasDiagramNode(v)) && v != oldapi::kVuxFalse;
}

bool checkVisualStateUpParents(drawing::ShapeTreeControl* control, oldapi::VuxShape* shape) {
    if (!control || !shape) return false;
    AbstractContext* ctx = control->getContext();
    // The walk starts at the shape itself and climbs through its parents, so a child also answers
    // true when a group around it has the state. A level without a visual in this context is
    // passed over.
    for (drawing::AbstractShape* s = getCoreShape(shape); s; s = s->parent()) {
        drawing::ShapeVisual* v = s->getVisual(ctx);
        if (v && v->checkState()) return true;
    }
    return false;
}

bool isMouseMovingByTouch(IZView* view) {
    LayerUilControl* uil = view ? view->getLayerUilControl() : nullptr;
    if (!uil) return false;
    // The control's own touch flag counts only while it has the capture or a local tool is
    // running. Failing that, the layers in the chain are asked.
    if ((uil->IsInCaptureState() || uil->IsInLocalUil()) && uil->IsMouseMovingByTouch()) return true;
    AbstractLayerControl* layer = uil->getLayerControl();
    // The chain starts after the control's own layer, which is not asked itself.
    for (AbstractLayerControl* l = layer ? layer->nextLayer() : nullptr; l; l = l->nextLayer())
        if (l->isMouseMovingByTouch()) return true;
    return false;
}

bool isFormatPainterSkipType(oldapi::VuxShape* shape) {
    if (!shape) return false;
    // The object-model type is tried first; a shape whose type differs or can't be read may still
    // be known as a chart by its core.
    if (_shapeTypeIs(shape, oldapi::shapetype::kChart)) return true;
    drawing::AbstractShape* core = getCoreShape(shape);
    return core && core->isChartShape();
}

bool isFormatPainterSkipState(oldapi::VuxShape* shape) {
    drawing::AbstractShape* core = getCoreShape(shape);
    // Being a format target outweighs protection: a protected shape is skipped only when it isn't
    // a target as well.
    return core && !core->queryState(drawing::shapestate::kFormatTarget) &&
           core->queryState(drawing::shapestate::kProtected);
}

bool isShapeType103(oldapi::VuxShape* shape) { return _shapeTypeIs(shape, 103); }

HRESULT getSingleShapeKind(oldapi::VuxShapeRange* range, int32_t& kind) {
    // The preset value is what a caller gets for an empty range, for several shapes, for a shape
    // without a core and on failure.
    kind = 2;
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count))) return status::kFail;
    if (count == 1) {
        zv_comptr<oldapi::VuxShape> s = _item(range, 1);
        if (drawing::AbstractShape* core = getCoreShape(s.get())) kind = core->getShapeKind();
    }
    return 0;
}

// ---- SmartArt host mapping ---------------------------------------------------------

namespace dg_utils {
bool isSmartartShapeTreeControl(drawing::ShapeTreeControl* control) {
    constexpr int kSmartArtShapeTreeLayer = 5;
    return control && control->layerType() == kSmartArtShapeTreeLayer;
}
}  // namespace dg_utils

void addSmartArtLayerIdToSet(drawing::ShapeTreeControl* control, VuxShapeIdSet& ids) {
    drawing::smartart::SmartArtShapeTree* tree = _smartArtTree(control);
    drawing::smartart::SmartArtLayer* layer = tree ? tree->getSmartArtLayer() : nullptr;
    // An inactive layer adds nothing, so the set may come back as it was passed in.
    if (layer && layer->isActive()) ids.insert(layer->id());
}

QTransform getSmartArtHostTransform(drawing::ShapeTreeControl* control) {
    drawing::smartart::SmartArtShapeTree* tree = _smartArtTree(control);
    drawing::smartart::HostShapeTree* host = tree ? tree->getHostShapeTree() : nullptr;
    drawing::ShapeVisual* visual = host ? host->getVisual(control->getContext()) : nullptr;
    QTransform t;
    // A transform that the tree failed to provide is dropped for a fresh identity, so callers
    // don't see one that is half filled. tree needs no test of its own, since a visual can't be
    // found without it.
    if (!visual || !tree->getHostTransform(visual, t)) return QTransform();
    return t;
}

drawing::ShapeTreeControl* getSmartArtHostShapeTreeControl(drawing::ShapeTreeControl* control) {
    drawing::smartart::SmartArtShapeTree* tree = _smartArtTree(control);
    drawing::smartart::HostShapeTree* host = tree ? tree->getHostShapeTree() : nullptr;
    return host ? host->getShapeTreeControl(control->getContext()) : nullptr;
}

QPoint mapPointBySmartArtHostTransform(drawing::ShapeTreeControl* control, const QPoint& pt) {
    const QTransform t = getSmartArtHostTransform(control);
    // An identity returns the very point that came in. For other transforms the mapping rounds the
    // result to whole units.
    return t.type() != QTransform::TxNone ? t.map(pt) : pt;
}

QRectF mapRectBySmartArtHostTransform(drawing::ShapeTreeControl* control, const QRectF& rect) {
    const QTransform t = getSmartArtHostTransform(control);
    return t.type() != QTransform::TxNone ? t.mapRect(rect) : rect;
}

// ---- touch gestures as mouse events ---------------------------------------------------

HRESULT dispatchTouchGestureAsMouse(IZMsgHandler* handler, const tagVUX_TouchGesture& g) {
    return ZGestureSession::replayTouch(handler, TouchReplay::Creation, g, false);
}

namespace dg_Uilhelper {

bool hasLockedCanvas(oldapi::VuxShapeRange* range) {
    return _anyItem(range, [](drawing::AbstractShape* s) { return s->hasLockedCanvas(); });
}

bool isCommentShape(oldapi::VuxShape* shape) {
    drawing::AbstractShape* core = getCoreShape(shape);
    return core && core->IsCommentShape();
}

HRESULT GetLeafShapeRange(IZApplication* app, oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    IZDocument* doc = app ? app->getActiveDocument() : nullptr;
    if (!doc) return status::kFail;
    zv_comptr<IZSelection> sel;
    if (FAILED(doc->GetSelection(sel.put())) || !sel) return status::kFail;
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    sel->get_HasChildShapeRange(hasChildren);
    // When shapes inside a group are selected, those children are handed out and not the group
    // that holds them. The range comes with a reference that the caller must release.
    if (hasChildren != oldapi::kVuxFalse)
        sel->get_ChildShapeRange(out);
    else
        sel->get_ShapeRange(out);
    // The results of the two getters are not looked at; whether a range arrived decides between
    // success and failure.
    return *out ? 0 : status::kFail;
}

IZDataSync* getSmartArtChildTxFrameDataSync(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    // Only ranges of one or two shapes are searched; three or more give null without a look at
    // them. The first shape that has a sync object wins, and a shape without a core ends the
    // search.
    if (!range || FAILED(range->get_Count(count)) || count < 1 || count > 2) return nullptr;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> s = _item(range, i);
        drawing::AbstractShape* core = getCoreShape(s.get());
        if (!core) return nullptr;
        if (IZDataSync* sync = core->getSmartArtChildTxFrameDataSync()) return sync;
    }
    return nullptr;
}

HRESULT onPanGesture(IZMsgHandler* handler, const tagVUX_TouchGesture& g, bool dragging) {
    return ZGestureSession::replayTouch(handler, TouchReplay::Pan, g, dragging);
}

HRESULT onTapGesture(IZMsgHandler* handler, const tagVUX_TouchGesture& g) {
    return ZGestureSession::replayTouch(handler, TouchReplay::Tap, g, false);
}

AbstractLayerControl* drawingLayerAtCurrentPosition(AbstractLayerControl* bound) {
    IZDocument* doc = bound ? bound->getDocument() : nullptr;
    IZDocumentParts* parts = doc ? doc->getPartContainer() : nullptr;
    IZDocumentPart* part = parts ? parts->getPart(docpart::kDrawing) : nullptr;
    return part ? part->layerControlAtCurrentPosition() : nullptr;
}

}  // namespace dg_Uilhelper

IZDocument* getLayerDocument(AbstractLayerControl* layer) {
    if (!layer) return nullptr;
    // The layer's own document comes first. The application's active document is a fallback, and
    // it can be reached only through a shape tree control.
    if (IZDocument* doc = layer->getDocument()) return doc;
    auto* tree = dynamic_cast<drawing::ShapeTreeControl*>(layer);
    IZApplication* app = tree ? tree->getApplication() : nullptr;
    return app ? app->getActiveDocument() : nullptr;
}

HRESULT getOutermostGroup(oldapi::VuxShape* shape, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!shape) return status::kInvalidArg;
    zv_comptr<oldapi::VuxShape> outermost;
    oldapi::VuxShape* cur = shape;
    for (int depth = 0;; ++depth) {
        zv_comptr<oldapi::VuxShape> parent;
        // Reaching a shape without a parent group is the normal end of the climb. A shape that is
        // in no group therefore gives S_OK with a null result, which callers must tell apart from
        // a failure.
        if (FAILED(cur->get_ParentGroup(parent.put())) || !parent) break;
        // The limit stops a parent chain that loops back on itself. Exactly kMaxGroupDepth groups
        // are accepted, and one more gives a failure with out still null.
        if (depth >= kMaxGroupDepth) return status::kFail;
        // cur is a borrowed pointer. The move may release the group it points to, so it is set
        // again at once from the new owner.
        outermost = std::move(parent);
        cur = outermost.get();
    }
    *out = outermost.detach();
    return status::S_OK_;
}

HRESULT getListTransferData(IVuxShapeList* list, IZSelection* selection, std::unique_ptr<QMimeData>* out) {
    out->reset();
    zv_comptr<oldapi::VuxShapeRange> range;
    HRESULT hr = list->GetRange(range.put());
    if (FAILED(hr) || !range) return FAILED(hr) ? hr : status::kFail;
    zv_comptr<oldapi::IVuxShapeRangeEx> rangeEx;
    hr = range->QueryInterface(iids::IVuxShapeRangeEx, rangeEx.putVoid());
    if (FAILED(hr) || !rangeEx) return FAILED(hr) ? hr : status::kNoInterface;
    QMimeData* raw = nullptr;
    hr = rangeEx->getTransferData(selection, &raw);
    // The data is given to its owner before the result is checked, so an object that arrives along
    // with an error is still freed. out itself must not be null.
    out->reset(raw);
    if (FAILED(hr) || !raw) return FAILED(hr) ? hr : status::kFail;
    return hr;
}
