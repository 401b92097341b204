// The erasers of the ink tool: the whole-shape eraser deletes the ink shape
// under the pointer, the partial eraser cuts the stroke under it and keeps the
// pieces. Each erase step that changes something is one undo step.
#include <QLineF>
#include <algorithm>

#include "frame/dg_trans_caption.h"
#include "frame/dg_uil_trans_guard.h"
#include "host/hit_codes.h"
#include "host/hit_test.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/shape.h"
#include "host/visual.h"
#include "host/workspace.h"
#include "ink/draw_ink_filter.h"

namespace drawing {
namespace ink {

namespace {

// The eraserKind value that selects the partial eraser; every other value erases whole shapes.
constexpr int32_t kPartialEraser = 1;
// Only strokes whose brush has this tip value can be cut; others are carried over whole.
constexpr int32_t kCutTip = 1;
constexpr uint32_t kShiftHitsShapes2 = 0x1;
constexpr uint32_t kShiftAlsoBit = 0x4;
// Every bit but 0x10, which eraseInkPartly adds back from the shift state.
constexpr uint32_t kHitMaskBase = 0xFFFFFFEFu;
// In device pixels; converted for each erase, so the eraser's reach follows the visual's device
// transform.
constexpr double kEraserRadiusPx = 3.0;
// Both erasers act only on a hit with this code.
const uint32_t kShapeBody = hit::make(hit::kFamilyShape, hit::kBody);

template <class T>
zv_comptr<T> _query(IUnknown* object, const GUID& iid) {
    zv_comptr<T> out;
    // A null object or a refused interface gives an empty pointer, so callers test the result
    // instead of an HRESULT.
    if (object && SUCCEEDED(object->QueryInterface(iid, out.putVoid())) && !out) out.reset();
    return out;
}

// A trace with the points in [from, to) of another's, and the forces it has there.
struct Piece {
    QVector<QPointF> points;
    // May be shorter than points, or empty, when the source trace has fewer forces than points.
    QVector<int32_t> forces;
};

Piece _piece(const QVector<QPointF>& points, const QVector<int32_t>& forces, int from, int to) {
    Piece p;
    p.points = points.mid(from, to - from);
    // With 5 points and 3 forces, the range 1 to 5 takes four points but only the forces at 1 and
    // 2. A range that starts past the last force takes none.
    if (from < forces.size()) p.forces = forces.mid(from, std::min(to, int(forces.size())) - from);
    return p;
}

// The hit nearest to e; the first of equal distances.
int32_t _nearest(const QVector<QPointF>& points, const QVector<int32_t>& hits, const QPointF& e) {
    int32_t best = -1;
    double bestDistance = 0.0;
    for (int32_t i : hits) {
        // Indexes outside the points are skipped; if none is usable the result stays -1 and the
        // caller leaves the trace uncut.
        if (i < 0 || i >= points.size()) continue;
        const double d = QLineF(points[i], e).length();
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

Trace ZDrawInkFilter::makeTrace(const QString& prefix, int32_t counter, const QVector<QPointF>& points,
                                const QVector<int32_t>& forces) {
    Trace trace(prefix + QString::number(counter), points);
    if (!forces.isEmpty()) trace.setForceVec(forces);
    return trace;
}

void ZDrawInkFilter::eraseAt(int x, int y, VUX_ShiftState ss) {
    IZInkSettings* settings = _settings();
    if (!settings) return;
    // The kind is copied out so that the settings reference can be released before either eraser
    // runs.
    const int32_t kind = settings->eraserKind();
    settings->Release();
    if (kind == kPartialEraser)
        eraseInkPartly(x, y, ss);
    else
        eraseInkShape(x, y, ss);
}

bool ZDrawInkFilter::hitTestInk(VUX_ShiftState ss, int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit) {
    *shape = nullptr;
    *hit = VUX_HitTest();
    // The control's own handle test goes first. Only when it reports family 0 are the shapes
    // searched, with the shift bit choosing between the two searches; any other hit is converted
    // and its core shape looked up in the container.
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return false;
    const QPointF pt(x, y);
    zv_comptr<IZOpWorkSpace> workspace;
    if (FAILED(ctl->getOpWorkSpace(pt, workspace.put())) || !workspace) return false;
    VuxHitTest raw;
    ctl->hitTestHandle(pt, &raw);
    HRESULT hr = status::S_OK_;
    if (raw.family == 0) {
        hr = (ss & kShiftHitsShapes2) ? HitTestShapes2(x, y, workspace.get(), shape, hit, nullptr)
                                      : HitTestShapes(x, y, workspace.get(), shape, hit, false);
    } else {
        *hit = toHit(raw);
        auto container = _query<IVuxShapeContainer>(raw.object2, iids::IVuxShapeContainer);
        drawing::AbstractShape* core = getCoreShape(raw.object);
        if (!container || !core) return false;
        hr = container->GetVuxShape(core, shape);
        if (FAILED(hr) || !*shape) return false;
    }
    // The hook gets the addresses of both outputs and may change them, and its result decides the
    // return value. A true return therefore does not promise a shape; callers check the pointer
    // too.
    if (IZHitTestHook* post = ctl->getHitTestHook()) hr = post->OnHitTest(shape, hit);
    return SUCCEEDED(hr);
}

void ZDrawInkFilter::eraseInkShape(int x, int y, VUX_ShiftState ss) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return;
    QPointF p(x, y);
    LayerUilControl* uil = ctl->getUilControl();
    AbstractLayerControl* layer = uil ? uil->getLayerControl() : nullptr;
    AbstractContext* context = ctl->getContext();
    // The point is mapped back through the context's transform only when the layer has a context;
    // otherwise it is used as given.
    if (context && layer && layer->getContext()) p = context->contextTransform().inverted().map(p);

    oldapi::VuxShape* found = nullptr;
    VUX_HitTest hit;
    const bool hitSomething = hitTestInk(ss, int(p.x()), int(p.y()), &found, &hit);
    // Adopted before the result is looked at, since hitTestInk can return false with a shape
    // already filled in, for instance when the hook fails, and that reference must still be
    // released.
    zv_comptr<oldapi::VuxShape> shape = zv_comptr<oldapi::VuxShape>::adopt(found);
    if (!hitSomething || !shape) return;
    auto ex = _query<IVuxShapeEx>(shape.get(), iids::IVuxShapeEx);
    if (!ex || !ex->IsInk()) return;
    VUX_HitTest translated;
    if (FAILED(TranslateHitTestCode(toRaw(hit), ss, &translated)) || translated.code != kShapeBody) return;
    // Read before the deletion, while the shape can still be asked. Rounding outward makes the
    // repaint cover partly touched units: edges 10.2 and 19.7 become 10 and 20.
    QRectF bounds;
    ex->GetBoundingRect(bounds);
    const QRect kept = bounds.toAlignedRect();

    ZDgUILTransGuard guard(ctl->getTransactionTool(),
                           ZDgTransCaption::tr("vux_dguil", "Erase Ink", "DgUil_EraseInk"), VuxCommitTransMode(0));
    if (!guard.isOpen()) return;
    // Leaving here skips setCommit, so a failed deletion is not committed.
    if (FAILED(shape->Delete())) return;
    guard.setCommit();
    // Ended by hand rather than at scope exit, so that the repaint is requested after the step has
    // closed.
    guard.end();
    Invalidate(&kept);
}

void ZDrawInkFilter::eraseInkPartly(int x, int y, VUX_ShiftState ss) {
    drawing::ShapeTreeControl* ctl = getShapeTreeControl();
    if (!ctl) return;
    // Shift state 0x4 times 4 is 0x10, the one bit missing from the base, and gives 0xFFFFFFFF.
    // Other shift bits land on bits already set.
    const uint32_t mask = (uint32_t(ss) * kShiftAlsoBit) | kHitMaskBase;
    VuxHitTest hit;
    if (FAILED(ctl->hitTestService(QPointF(x, y), mask, &hit)) || !hit.object || !hit.object2) return;
    if (hit.code() != kShapeBody) return;
    drawing::AbstractShape* shape = getCoreShape(hit.object);
    if (!shape || !shape->isInk()) return;
    auto workspace = _query<IZOpWorkSpace>(hit.object2, iids::IZOpWorkSpace);
    if (!workspace) return;

    Ink ink;
    if (FAILED(shape->ink(ink))) return;
    const QVector<Trace> traces = ink.getTraceVec();
    const QMap<QString, Brush> brushes = ink.getBrushMap();
    if (traces.isEmpty() || brushes.isEmpty()) return;
    drawing::ShapeVisual* visual = shape->getVisual(ctl->getContext());
    if (!visual) return;
    // The intersection test works in the shape's own coordinates, so the pointer is mapped into
    // them first.
    const QPointF e = visual->mapToShape(QPointF(x, y));
    const double radius = transDevice2LogicDistance(visual->transform(transformkind::kToDevice), kEraserRadiusPx);
    const QSizeF size = visual->boundingRect().size();

    // The rewrite: every trace in its place, the cut one as its pieces; each
    // keeps the brush of the trace it came from.
    struct Stroke {
        Brush brush;
        Trace trace;
    };
    QVector<Stroke> strokes;
    bool cut = false;
    // Numbers the kept traces without gaps: when the second of three traces is cut into two usable
    // pieces, the result is br0 to br3.
    int32_t k = 0;
    const QString prefix = QStringLiteral("br");
    auto keep = [&](const Brush& brush, const QVector<QPointF>& points, const QVector<int32_t>& forces) {
        strokes.append({brush, makeTrace(prefix, k++, points, forces)});
    };
    for (const Trace& trace : traces) {
        const auto brush = brushes.constFind(trace.getBrushRef());
        // A trace whose brush is not in the map abandons the whole erase. No step is open yet, so
        // the ink is untouched.
        if (brush == brushes.constEnd()) return;
        const QVector<QPointF> points = trace.getPtVec();
        const QVector<int32_t> forces = trace.getForceVec();
        QVector<int32_t> hits;
        // Once a trace is cut the test is no longer run, so one call cuts at most one stroke, the
        // first in trace order that is hit.
        if (brush->getTip() == kCutTip && !cut && ink.testIntersects(e, size, radius, trace, &hits)) {
            const int32_t m = _nearest(points, hits, e);
            if (m >= 0) {
                cut = true;
                // The hit point itself is removed. Of 10 points hit at index 4, points 0 to 3 and
                // 5 to 9 remain; hit at index 1, the left side has a single point and is dropped.
                for (const Piece& piece : {_piece(points, forces, 0, m), _piece(points, forces, m + 1, points.size())})
                    if (piece.points.size() >= 2) keep(*brush, piece.points, piece.forces);
                continue;
            }
        }
        // Traces the cut does not touch stay as they are, only renamed: also
        // those of another tip and those of fewer than two points.
        keep(*brush, points, forces);
    }
    // Without a cut no step is opened, so passing over empty space adds nothing to undo.
    if (!cut) return;

    ZDgUILTransGuard guard(workspace->GetTransactionTool() ? workspace->GetTransactionTool() : ctl->getTransactionTool(),
                           ZDgTransCaption::tr("vux_dguil", "Update Ink Data", nullptr), VuxCommitTransMode(0));
    if (!guard.isOpen()) return;
    HRESULT hr = status::S_OK_;
    // Reached when the only trace leaves no piece of two points, such as three points cut in the
    // middle. The ink is removed, then the shape is converted and deleted, each step only after
    // the previous one succeeded.
    if (strokes.isEmpty()) {
        hr = shape->removeInk();
        zv_comptr<oldapi::VuxShape> host;
        auto ex = _query<IVuxShapeEx>(hit.object, iids::IVuxShapeEx);
        if (SUCCEEDED(hr)) hr = ex ? workspace->ConvertToShape(ex.get(), host.put()) : status::kNoInterface;
        if (SUCCEEDED(hr)) hr = host ? host->Delete() : status::kFail;
    } else {
        // The old traces go first, or they would remain beside their renamed copies and pieces.
        ink.clearTrace();
        for (const Stroke& stroke : strokes) {
            // Each trace gets its own brush entry under the name it refers to, so a brush once
            // shared by two traces is stored for each of them.
            ink.addBrush(stroke.trace.getBrushRef(), stroke.brush);
            ink.addTrace(stroke.trace);
        }
        hr = shape->setInk(ink);
    }
    // A refused write leaves the ink as it was: the step is not kept.
    guard.setCommit(SUCCEEDED(hr));
}

}  // namespace ink
}  // namespace drawing
