// Ranges, the operation workspace, its testers, the shape tree's hit tester,
// the root group, and the host's handle geometry and shape moves.
#include <algorithm>

#include "hostsim.h"

namespace hostsim {

namespace {

// Layer units per device pixel at a view scale (zoom / 100).
double unitsPerPixelAt(double scale) { return 15.0 / (scale > 0 ? scale : 1.0); }

// The ids of a range's shapes that are stand-in shapes, in range order.
QVector<int> idsOf(oldapi::VuxShapeRange* range) {
    QVector<int> ids;
    int32_t count = 0;
    // A null range or a failed count gives an empty list, which callers treat as nothing to test.
    if (!range || FAILED(range->get_Count(count))) return ids;
    // Item counts from 1, so the loop runs from 1 through count.
    for (int32_t i = 1; i <= count; ++i) {
        oldapi::VuxShape* s = nullptr;
        if (FAILED(range->Item(i, &s)) || !s) continue;
        if (const int id = Host::shapeIdOf(s)) ids.append(id);
        s->Release();
    }
    return ids;
}

}  // namespace

// ---- Host: geometry and moves ----------------------------------------------------------

QVector<int> Host::topLevelIds() const {
    // The ids come in the order of model.shapes, which is the z-order from bottom to top. Shapes
    // inside groups are left out and are reached through their group.
    QVector<int> ids;
    for (const Shape& s : model.shapes)
        if (s.parent == 0) ids.append(s.id);
    return ids;
}

void Host::moveShape(int id, QPointF d) {
    Shape* s = model.find(id);
    if (!s) return;
    // Frames do not follow their group by themselves, so the same d is applied down the tree: a
    // group moved by (30, 0) moves each child and grandchild by (30, 0) too.
    s->frame.translate(d);
    // The ids are copied so that the loop does not read through s while the recursive calls look
    // up and change other shapes.
    const QVector<int> kids = s->children;
    for (int k : kids) moveShape(k, d);
}

QRect Host::handleRect(const Shape& s, double scale) const {
    // At scale 1 a pixel is 15 layer units, at scale 2 it is 7.5, so a handle's margin in layer
    // units shrinks as the view zooms in and its size on screen stays the same.
    const double upp = unitsPerPixelAt(scale);
    const QTransform t = shapeToLayer(s);
    QPolygonF pts;
    for (const QPointF& p : shapeHandlePoints(s, upp)) pts << t.map(p);
    const double h = kHandleHalfPx * upp;
    // The margin is added after the handle points are mapped, along the layer's axes, and the
    // result is rounded outward: edges at 10.2 and 20.5 become 10 and 21, so no part of a handle
    // is cut off.
    return pts.boundingRect().adjusted(-h, -h, h, h).toAlignedRect();
}

VuxHitTest Host::handleHitAt(QPointF p, const QVector<int>& ids, double scale) const {
    // Topmost first: the ids in descending z-order.
    QVector<int> order = ids;
    // A higher index in the model lies further up, so of two selected shapes at indexes 2 and 5,
    // the one at 5 is tested first and wins where their handles overlap.
    std::sort(order.begin(), order.end(), [this](int a, int b) { return model.indexOf(a) > model.indexOf(b); });
    const double upp = unitsPerPixelAt(scale);
    const double h = kHandleHalfPx * upp;
    for (int id : order) {
        const Shape* s = model.find(id);
        if (!s) continue;
        bool invertible = false;
        // The point is taken into the shape's own coordinates, so the handles of a rotated shape
        // can be tested as plain squares.
        const QPointF local = shapeToLayer(*s).inverted(&invertible).map(p);
        // Without an inverse there is no local point to compare, so the shape cannot be hit.
        if (!invertible) continue;
        // Connector ends and adjustment handles win where they lie on another handle (handle_hit_test.cpp).
        for (const ExtraHandle& e : extraHandlePoints(*s)) {
            // A handle reaches h to each side of its point, and a distance of exactly h still
            // hits.
            if (qAbs(local.x() - e.point.x()) > h || qAbs(local.y() - e.point.y()) > h) continue;
            VuxHitTest out;
            out.family = uint16_t(hit::kFamilyShape);
            out.handle = e.handle;
            out.object = shapeRef(id)->unknown();
            out.object2 = const_cast<Workspace&>(workspaceObject).container();
            return out;
        }
        // The points' order matters twice: it picks the handle code, and where handles of a small
        // shape overlap, the lower index wins.
        const QVector<QPointF> pts = shapeHandlePoints(*s, upp);
        for (int i = 0; i < pts.size(); ++i) {
            if (qAbs(local.x() - pts[i].x()) > h || qAbs(local.y() - pts[i].y()) > h) continue;
            VuxHitTest out;
            out.family = uint16_t(hit::kFamilyShape);
            // Indexes 0 to 7 are the resize handles and later ones rotate: index 3 gives
            // kResizeFirst + 3, index 8 gives kRotate.
            out.handle = uint16_t(i < 8 ? hit::kResizeFirst + uint32_t(i) : hit::kRotate);
            out.object = shapeRef(id)->unknown();
            out.object2 = const_cast<Workspace&>(workspaceObject).container();
            return out;
        }
    }
    // HitTestHandles recognizes a miss by family 0 in this default result.
    return VuxHitTest();
}

// ---- ShapeRange --------------------------------------------------------------------

ShapeRange::ShapeRange(Host* host, const QVector<int>& ids) {
    for (int id : ids) {
        // Ids with no shape in the model are dropped, so the range can be shorter than the list it
        // was made from.
        if (!host->model.find(id)) continue;
        ShapeRef* r = host->shapeRef(id);
        // Each item holds a reference of the range's own, given back in the destructor.
        r->AddRef();
        m_items.push_back(r);
    }
}

ShapeRange::~ShapeRange() {
    for (ShapeRef* r : m_items) r->Release();
}

HRESULT ShapeRange::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Each interface needs the pointer to its own base, so the casts are not interchangeable; both
    // share one reference count.
    if (iid == iids::IUnknown || iid == iids::VuxShapeRange || iid == iids::PackedShapeRange)
        *out = static_cast<oldapi::VuxShapeRange*>(this);
    else if (iid == iids::IVuxShapeRangeEx)
        *out = static_cast<oldapi::IVuxShapeRangeEx*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t ShapeRange::AddRef() { return uint32_t(++m_ref); }

uint32_t ShapeRange::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

// The range stores no host and borrows its first item's. An empty range therefore has none, which
// Select and Nudge take as nothing to do and report as success.
Host* ShapeRange::_host() const { return m_items.empty() ? nullptr : m_items.front()->host(); }

QVector<int> ShapeRange::ids() const {
    QVector<int> ids;
    for (ShapeRef* r : m_items) ids.append(r->shapeId());
    return ids;
}

HRESULT ShapeRange::get_Count(int32_t& count) {
    // Items whose shape has since left the model are still counted; Item then fails for them.
    count = int32_t(m_items.size());
    return 0;
}

HRESULT ShapeRange::Item(int32_t index, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // Indexes start at 1: with three items, 1 to 3 are valid and 3 reads m_items[2].
    if (index < 1 || index > int32_t(m_items.size())) return status::kInvalidArg;
    ShapeRef* r = m_items[size_t(index - 1)];
    if (!r->shape()) return status::kFail;
    r->AddRef();
    *out = r;
    return 0;
}

HRESULT ShapeRange::Select(oldapi::VuxTriState replace) {
    Host* host = _host();
    if (!host) return 0;  // nothing to select
    bool first = true;
    for (ShapeRef* r : m_items) {
        if (!r->shape()) continue;
        // Only the first shape gets the caller's replace; the rest are added with kVuxFalse.
        // Passing replace each time would make every shape push out the one before it.
        const HRESULT hr = r->Select(first ? replace : oldapi::kVuxFalse);
        // A failure ends the call, and shapes selected before it stay selected.
        if (FAILED(hr)) return hr;
        first = false;
    }
    return 0;
}

int32_t ShapeRange::itemCount() { return int32_t(m_items.size()); }

drawing::AbstractShape* ShapeRange::itemAt(int32_t index) {
    // This index starts at 0, unlike Item's.
    if (index < 0 || index >= int32_t(m_items.size())) return nullptr;
    return m_items[size_t(index)]->drawingShape();
}

HRESULT ShapeRange::Nudge(int32_t dx, int32_t dy, bool fine) {
    Host* host = _host();
    if (!host) return 0;  // nothing to move
    // The fault is checked before the first move, so a forced failure leaves no shape half way.
    if (host->faults.shouldFail(QStringLiteral("Nudge"))) return status::kFail;
    // dx and dy count steps, not layer units: with a step of 10, a dx of -2 moves by -20.
    const double step = fine ? host->nudgeFineStep : host->nudgeStep;
    const QVector<int> mine = ids();
    QStringList names;
    for (int id : mine) {
        const Shape* s = host->model.find(id);
        if (!s) continue;
        // A shape that moves only with its group is still named in the log.
        names << s->name;
        // A shape inside a group of the range moves with the group.
        bool insideMoved = false;
        // The walk climbs through all ancestors, not just the parent. With a group and its
        // grandchild both in the range, moveShape on the group already carries the grandchild, and
        // moving it again would double its distance.
        for (int p = s->parent; p != 0 && !insideMoved;) {
            insideMoved = mine.contains(p);
            const Shape* g = host->model.find(p);
            p = g ? g->parent : 0;
        }
        if (!insideMoved) host->moveShape(id, QPointF(dx * step, dy * step));
    }
    host->log.add(QStringLiteral("nudge %1,%2 %3 %4")
                      .arg(dx).arg(dy).arg(fine ? QStringLiteral("fine") : QStringLiteral("normal"), names.join(QLatin1Char(' '))));
    return 0;
}

// ---- Selection and document ------------------------------------------------------------

HRESULT Selection::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZSelection) return status::kNoInterface;
    *out = static_cast<IZSelection*>(this);
    AddRef();
    return 0;
}

HRESULT Selection::get_ShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("get_ShapeRange"))) return status::kFail;
    *out = new ShapeRange(m_host, m_host->model.selection);
    return 0;
}

HRESULT Selection::get_ChildShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // No chosen children is a failure, not an empty range; get_HasChildShapeRange lets a caller
    // tell beforehand.
    if (m_host->model.subSelection.isEmpty() || m_host->faults.shouldFail(QStringLiteral("get_ChildShapeRange")))
        return status::kFail;
    *out = new ShapeRange(m_host, m_host->model.subSelection);
    return 0;
}

HRESULT Selection::get_HasChildShapeRange(oldapi::VuxTriState& v) {
    v = m_host->model.subSelection.isEmpty() ? oldapi::kVuxFalse : oldapi::kVuxTrue;
    return 0;
}

HRESULT Document::GetSelection(IZSelection** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("GetSelection"))) return status::kFail;
    // The caller gets the host's own selection object, not a snapshot, so later selection changes
    // show through it.
    m_host->selection.AddRef();
    *out = &m_host->selection;
    return 0;
}

// ---- testers ---------------------------------------------------------------------------

HRESULT HandleTester::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZHandleTester) return status::kNoInterface;
    *out = static_cast<IZHandleTester*>(this);
    AddRef();
    return 0;
}

HRESULT HandleTester::HitTestHandles(oldapi::VuxShapeRange* range, int x, int y, float scale, oldapi::VuxShape** shape,
                                     int, int, VUX_HitTest* out) {
    if (!out) return status::kPointer;
    *out = VUX_HitTest();
    if (shape) *shape = nullptr;
    // Only shapes of the given range are tested, so a null range ends as a miss.
    const VuxHitTest raw = m_host->handleHitAt(QPointF(x, y), idsOf(range), double(scale));
    if (raw.family == 0) return status::kFail;
    out->code = raw.code();
    out->object = raw.object;
    out->object2 = raw.object2;
    if (shape) {
        ShapeRef* r = m_host->shapeRef(Host::shapeIdOf(raw.object));
        // The shape handed out carries a reference for the caller to release; no AddRef is made
        // here for object and object2.
        r->AddRef();
        *shape = r;
    }
    return 0;
}

HRESULT TextFrameTester::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZTextFrameTester) return status::kNoInterface;
    *out = static_cast<IZTextFrameTester*>(this);
    AddRef();
    return 0;
}

HRESULT TextFrameTester::HitTest(int x, int y, float, VUX_HitTest* out, oldapi::VuxShape** shape) {
    if (!out) return status::kPointer;
    *out = VUX_HitTest();
    if (shape) *shape = nullptr;
    const QVector<Shape>& shapes = m_host->model.shapes;
    // Runs from the top of the z-order down, so the topmost text frame under the point answers.
    for (int i = shapes.size() - 1; i >= 0; --i) {
        const Shape& s = shapes[i];
        // A text box, or any shape that holds text, has a text frame over its frame.
        if (s.type != shapetype::kTextbox && s.text.isEmpty()) continue;
        if (!shapeContains(s, QPointF(x, y))) continue;
        ShapeRef* r = m_host->shapeRef(s.id);
        out->code = hit::make(hit::kFamilyTextFrame, 0);
        out->object = r->unknown();
        if (shape) {
            r->AddRef();
            *shape = r;
        }
        return 0;
    }
    return status::kFail;
}

// ---- Workspace ---------------------------------------------------------------------------

HRESULT Workspace::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::IZOpWorkSpace)
        *out = static_cast<IZOpWorkSpace*>(this);
    else if (iid == iids::IVuxShapeContainer)
        *out = static_cast<IVuxShapeContainer*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

HRESULT Workspace::GetShapeRange(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The range holds top-level shapes only; a group stands for its members.
    if (m_host->faults.shouldFail(QStringLiteral("GetShapeRange"))) return status::kFail;
    *out = new ShapeRange(m_host, m_host->topLevelIds());
    return 0;
}

HRESULT Workspace::ConvertToShape(IVuxShapeEx* object, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!object) return status::kInvalidArg;
    if (m_host->faults.shouldFail(QStringLiteral("ConvertToShape"))) return status::kFail;
    const int id = Host::shapeIdOf(object);
    if (id == 0 || !m_host->model.find(id)) return status::kFail;
    ShapeRef* r = m_host->shapeRef(id);
    r->AddRef();
    *out = r;
    return 0;
}

HRESULT Workspace::GetHandleTester(IZHandleTester** out) {
    if (!out) return status::kPointer;
    // The tester is a member of the host, so the pointer is valid only while the host lives,
    // whatever its count.
    m_host->handleTester.AddRef();
    *out = &m_host->handleTester;
    return 0;
}

HRESULT Workspace::GetTextFrameTester(IZTextFrameTester** out) {
    if (!out) return status::kPointer;
    m_host->textFrameTester.AddRef();
    *out = &m_host->textFrameTester;
    return 0;
}

HRESULT Workspace::GetWorkSpaceRect(QRect& out) {
    out = drawing::QRectF2Rect(m_host->workspace());
    return 0;
}

HRESULT Workspace::GetVuxShape(drawing::AbstractShape* shape, oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (!shape || !m_host->model.find(shape->id())) return status::kFail;
    ShapeRef* r = m_host->shapeRef(shape->id());
    // An id alone does not prove ownership, since another host can have a shape with the same id;
    // comparing the drawing objects does.
    if (r->drawingShape() != shape) return status::kInvalidArg;  // not one of this host's shapes
    r->AddRef();
    *out = r;
    return 0;
}

drawing::ShapeTreeControl* Workspace::GetShapeTreeControl() { return &m_host->layer; }

// ---- hit tester and root group ---------------------------------------------------------

HRESULT HitTester::HitTest(double x, double y, bool, VuxHitTest* out) {
    if (!out) return status::kPointer;
    *out = m_host->bodyHitAt(x, y);
    // A miss also returns success here, unlike in HandleTester, so callers must look at the result
    // itself.
    return 0;
}

int32_t RootGroup::childCount() const { return m_host->topLevelIds().size(); }

drawing::AbstractShape* RootGroup::childAt(int32_t index) const {
    // The list is rebuilt on each call, so an index holds only until top-level shapes are added,
    // removed or reordered.
    const QVector<int> ids = m_host->topLevelIds();
    if (index < 0 || index >= ids.size()) return nullptr;
    return m_host->shapeRef(ids[index])->drawingShape();
}

bool RootGroup::hasSmartArtChildShape() const {
    for (int32_t i = 0; i < childCount(); ++i) {
        drawing::AbstractShape* c = childAt(i);
        if (c->hasSmartArt()) return true;
        // Groups are searched by their own method, so the search goes on into nested groups and
        // stops at the first find.
        if (drawing::GroupShape* g = c->toGroupShape())
            if (g->hasSmartArtChildShape()) return true;
    }
    return false;
}

}  // namespace hostsim
