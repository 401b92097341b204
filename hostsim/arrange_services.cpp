// What the shape-selection commands ask beyond shapes: a range's z-order,
// flip, grouping and merging, its core range's legacy-drawing flag, a shape's
// connection update and capabilities, the host's crop reset.
#include "hostsim.h"

#include "shape_props.h"

namespace hostsim {

namespace {

// The shape and everything inside it, in z-order (a group's shapes follow it).
QVector<int> blockOf(const Model& m, int id) {
    QVector<int> out;
    for (const Shape& s : m.shapes)
        if (s.id == id || m.isInside(s.id, id)) out.append(s.id);
    return out;
}

QVector<Shape> shapesOf(const Model& m, const QVector<int>& ids) {
    QVector<Shape> out;
    for (int id : ids)
        if (const Shape* s = m.find(id)) out.append(*s);
    return out;
}

// Gives the siblings under parent (0: the top level) a new order, each with
// everything inside it.
void reorderLevel(Model& m, int parent, const QVector<int>& order) {
    QVector<Shape> laid;
    if (parent != 0) {
        Shape* g = m.find(parent);
        if (!g) return;
        g->children = order;
        laid.append(*g);
    }
    for (int id : order) laid += shapesOf(m, blockOf(m, id));
    if (parent == 0) {
        m.shapes = laid;
        return;
    }
    // The group's shapes, wherever they lie, come back right after it.
    const QVector<int> block = blockOf(m, parent);
    QVector<Shape> rest;
    int at = 0;
    for (const Shape& s : m.shapes) {
        if (s.id == parent) at = rest.size();
        if (!block.contains(s.id)) rest.append(s);
    }
    for (int i = 0; i < laid.size(); ++i) rest.insert(at + i, laid[i]);
    m.shapes = rest;
}

QVector<int> siblingsOf(const Host& host, int parent) {
    if (parent == 0) return host.topLevelIds();
    const Shape* g = host.model.find(parent);
    return g ? g->children : QVector<int>();
}

QVector<int> zOrdered(QVector<int> order, const QVector<int>& moving, int32_t cmd) {
    const auto moves = [&](int id) { return moving.contains(id); };
    QVector<int> mine, others;
    for (int id : order) (moves(id) ? mine : others).append(id);
    switch (cmd) {
    case 0: return others + mine;
    case 1: return mine + others;
    case 2:
        for (int i = order.size() - 2; i >= 0; --i)
            if (moves(order[i]) && !moves(order[i + 1])) std::swap(order[i], order[i + 1]);
        return order;
    default:
        for (int i = 1; i < order.size(); ++i)
            if (moves(order[i]) && !moves(order[i - 1])) std::swap(order[i], order[i - 1]);
        return order;
    }
}

QString namesOf(const Model& m, const QVector<int>& ids) {
    QStringList names;
    for (int id : ids)
        if (const Shape* s = m.find(id)) names << s->name;
    return names.join(QLatin1Char(' '));
}

}  // namespace

HRESULT ShapeRange::ZOrder(int32_t cmd) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("ZOrder"))) return status::kFail;
    if (cmd < 0 || cmd > 3) return status::kInvalidArg;
    const QVector<int> mine = ids();
    QVector<int> parents;
    for (int id : mine)
        if (const Shape* s = host->model.find(id); s && !parents.contains(s->parent)) parents.append(s->parent);
    for (int parent : parents) reorderLevel(host->model, parent, zOrdered(siblingsOf(*host, parent), mine, cmd));
    host->log.add(QStringLiteral("zorder %1 %2").arg(cmd).arg(namesOf(host->model, mine)));
    return 0;
}

HRESULT ShapeRange::Flip(int32_t cmd) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("RangeFlip"))) return status::kFail;
    if (cmd != 0 && cmd != 1) return status::kInvalidArg;
    const QVector<int> mine = ids();
    for (int id : mine)
        if (Shape* s = host->model.find(id)) (cmd == 0 ? s->flipH : s->flipV) = !(cmd == 0 ? s->flipH : s->flipV);
    host->log.add(QStringLiteral("flip %1 %2").arg(cmd == 0 ? QStringLiteral("h") : QStringLiteral("v"), namesOf(host->model, mine)));
    return 0;
}

HRESULT ShapeRange::Group(oldapi::VuxShape** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("Group"))) return status::kFail;
    Shape g;
    g.type = shapetype::kGroup;
    const QVector<int> mine = ids();
    Shape* made = host->model.group(mine, g);
    if (!made) return status::kFail;
    const int id = made->id;
    host->log.add(QStringLiteral("group %1 %2").arg(made->name, namesOf(host->model, mine)));
    ShapeRef* r = host->shapeRef(id);
    r->AddRef();
    *out = r;
    return 0;
}

HRESULT ShapeRange::Ungroup(oldapi::VuxShapeRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("Ungroup"))) return status::kFail;
    Model& m = host->model;
    QVector<int> freed;
    QStringList names;
    for (int id : ids()) {
        Shape* g = m.find(id);
        if (!g || g->type != shapetype::kGroup) continue;
        names << g->name;
        const QVector<int> children = g->children;
        const int parent = g->parent;
        for (int c : children)
            if (Shape* child = m.find(c)) child->parent = parent;
        if (Shape* p = m.find(parent)) {
            const int at = std::max(0, p->children.indexOf(id));
            p->children.removeAll(id);
            for (int i = 0; i < children.size(); ++i) p->children.insert(at + i, children[i]);
        }
        m.shapes.remove(m.indexOf(id));
        m.selection.removeAll(id);
        m.subSelection.removeAll(id);
        freed += children;
    }
    if (names.isEmpty()) return status::kFail;
    m.selection = freed;
    m.subSelection.clear();
    host->log.add(QStringLiteral("ungroup %1").arg(names.join(QLatin1Char(' '))));
    *out = new ShapeRange(host, freed);
    return 0;
}

HRESULT ShapeRange::MergeShapes(int32_t kind, int32_t) {
    Host* host = _host();
    if (!host || host->faults.shouldFail(QStringLiteral("MergeShapes"))) return status::kFail;
    if (kind < 0 || kind > 4) return status::kInvalidArg;
    Model& m = host->model;
    const QVector<int> mine = ids();
    if (mine.size() < 2) return status::kFail;
    QRectF united;
    int topmost = -1;
    for (int id : mine) {
        const Shape* s = m.find(id);
        if (!s || s->parent != 0) return status::kFail;
        united = united.united(s->frame);
        topmost = std::max(topmost, m.indexOf(id));
    }
    // The new shape takes the place of the topmost one.
    int above = 0;
    for (int i = topmost + 1; i < m.shapes.size() && above == 0; ++i)
        if (m.shapes[i].parent == 0) above = m.shapes[i].id;
    const QString names = namesOf(m, mine);
    for (int id : mine) m.remove(id);
    Shape merged;
    merged.type = shapetype::kFreeform;
    merged.frame = united;
    const QSizeF size = united.size();
    merged.vertices = {{QPointF(0, 0), 0, 1}, {QPointF(size.width(), 0), 1, 1},
                       {QPointF(size.width(), size.height()), 1, 1}, {QPointF(0, size.height()), 1, 1},
                       {QPointF(0, 0), 1, 1}};
    const int id = m.add(merged).id;
    if (above != 0) {
        const Shape made = m.shapes.takeLast();
        m.shapes.insert(m.indexOf(above), made);
    }
    m.selection = {id};
    m.subSelection.clear();
    host->log.add(QStringLiteral("merge %1 %2 -> %3").arg(kind).arg(names, m.find(id)->name));
    return 0;
}

IZTransactionTool* Document::getTransactionTool() { return &m_host->transactions; }

int32_t ShapeRange::legacyDrawing() {
    Host* host = _host();
    if (!host) return 0;
    for (int id : ids())
        if (const Shape* s = host->model.find(id); s && intProp(*s, "legacy") != 0) return 1;
    return 0;
}

HRESULT ShapeEx::UpdateConnections() {
    const Shape* s = m_owner->shape();
    Host* host = m_owner->host();
    if (!s || host->faults.shouldFail(QStringLiteral("UpdateConnections"))) return status::kFail;
    host->log.add(QStringLiteral("connections %1").arg(s->name));
    return 0;
}

int32_t ShapeEx::GetCapability(int32_t which) {
    const Shape* s = m_owner->shape();
    return s ? intProp(*s, QStringLiteral("cap%1").arg(which).toLatin1().constData()) : 0;
}

}  // namespace hostsim

HRESULT ResetShapeCrop(drawing::AbstractShape* shape) {
    auto* drawing = dynamic_cast<hostsim::DrawingShape*>(shape);
    hostsim::Shape* s = drawing ? drawing->ref()->shape() : nullptr;
    if (!s) return status::kFail;
    hostsim::Host* host = drawing->ref()->host();
    if (host->faults.shouldFail(QStringLiteral("ResetShapeCrop"))) return status::kFail;
    for (const char* key : {"srcl", "srct", "srcr", "srcb"}) s->props.remove(QLatin1String(key));
    host->log.add(QStringLiteral("reset-crop %1").arg(s->name));
    return 0;
}
