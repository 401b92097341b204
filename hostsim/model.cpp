// The stand-in's document model: shapes in z-order and the selection.
#include "model.h"

#include <algorithm>

#include "../src/host/layer_units.h"
#include "shape.h"

namespace hostsim {

bool Model::operator==(const Model& o) const {
    return shapes == o.shapes && selection == o.selection && subSelection == o.subSelection &&
           nextId == o.nextId && nextAutoName == o.nextAutoName;
}

Shape* Model::find(int id) {
    int i = indexOf(id);
    return i < 0 ? nullptr : &shapes[i];
}

const Shape* Model::find(int id) const {
    int i = indexOf(id);
    return i < 0 ? nullptr : &shapes[i];
}

Shape* Model::findByName(const QString& name) {
    for (int i = 0; i < shapes.size(); ++i)
        if (shapes.at(i).name == name) return &shapes[i];
    return nullptr;
}

int Model::IdIndex::position(int id) const {
    if (isDense) return id >= 0 && id < int(dense.size()) ? dense[size_t(id)] : -1;
    return sparse.value(id, -1);
}

namespace {

// Ids up to this many per shape are kept in a table by id.
constexpr int kDenseIdsPerShape = 4;

std::shared_ptr<const Model::IdIndex> buildIdIndex(const QVector<Shape>& shapes) {
    auto index = std::make_shared<Model::IdIndex>();
    const int n = shapes.size();
    int lowest = 0, highest = -1;
    for (const Shape& s : shapes) {
        lowest = std::min(lowest, s.id);
        highest = std::max(highest, s.id);
    }
    index->isDense = lowest >= 0 && highest <= kDenseIdsPerShape * n + 1024;
    // The first of equal ids wins, as a search from the bottom finds it.
    if (index->isDense) {
        index->dense.assign(size_t(highest + 1), -1);
        for (int i = n - 1; i >= 0; --i) index->dense[size_t(shapes[i].id)] = i;
    } else {
        index->sparse.reserve(n);
        for (int i = n - 1; i >= 0; --i) index->sparse.insert(shapes[i].id, i);
    }
    index->data = shapes.constData();
    index->count = n;
    return index;
}

}  // namespace

int Model::indexOf(int id) const {
    const int n = shapes.size();
    const Shape* data = shapes.constData();
    if (const IdIndex* index = idIndex.get()) {
        const int pos = index->position(id);
        if (pos >= 0) {
            if (pos < n && data[pos].id == id) return pos;
        } else if (index->data == data && index->count == n) {
            // Not among the shapes the index was built for: not there, unless
            // an id was edited in place (the index is then built again).
            bool there = false;
            for (int i = 0; i < n && !there; ++i) there = data[i].id == id;
            if (!there) return -1;
        }
    }
    // The shapes changed since the index was built.
    idIndex = buildIdIndex(shapes);
    return idIndex->position(id);
}

namespace {

// The next id at or past the counter that no shape has.
int freeId(const Model& m) {
    int id = std::max(1, m.nextId);
    if (id > m.highestId()) return id;
    while (m.find(id)) ++id;
    return id;
}

}  // namespace

Shape& Model::add(Shape s) {
    // A given id is kept when free; otherwise the next free one is taken.
    if (s.id <= 0 || find(s.id)) s.id = freeId(*this);
    nextId = std::max(nextId, s.id + 1);
    if (s.name.isEmpty()) s.name = QStringLiteral("s%1").arg(nextAutoName++);
    if (s.parent) {
        if (Shape* g = find(s.parent)) {
            if (!g->children.contains(s.id)) g->children.append(s.id);
        } else {
            s.parent = 0;
        }
    }
    const bool topKnown = idTop.known && idTop.stamp == shapes.stamp();
    shapes.append(s);
    if (topKnown) idTop = {shapes.stamp(), std::max(idTop.id, s.id), true};
    return shapes.last();
}

int Model::highestId() const {
    if (!idTop.known || idTop.stamp != shapes.stamp()) {
        int top = 0;
        for (const Shape& s : shapes) top = std::max(top, s.id);
        idTop = {shapes.stamp(), top, true};
    }
    return idTop.id;
}

bool Model::remove(int id) {
    int i = indexOf(id);
    if (i < 0) return false;
    const QVector<int> kids = shapes[i].children;
    const int parentId = shapes[i].parent;
    shapes.removeAt(i);
    for (int k : kids) remove(k);
    if (Shape* g = find(parentId)) g->children.removeAll(id);
    selection.removeAll(id);
    subSelection.removeAll(id);
    // Connectors lose their connection to a shape that is gone.
    for (Shape& c : shapes.edit()) {
        if (c.beginShape == id) c.beginShape = c.beginSite = 0;
        if (c.endShape == id) c.endShape = c.endSite = 0;
    }
    return true;
}

bool Model::isInside(int id, int ancestor) const {
    // No chain is longer than the shapes there are.
    int steps = shapes.size();
    for (const Shape* s = find(id); s && s->parent != 0 && steps-- > 0; s = find(s->parent))
        if (s->parent == ancestor) return true;
    return false;
}

int Model::shapeInCycle() const {
    // Edges from a group to its members: its member list and its members'
    // parent fields. A walk from each shape not yet finished; a shape met
    // again while still on the walk's path closes a cycle.
    QHash<int, QVector<int>> members;
    for (const Shape& s : shapes) {
        if (!s.children.isEmpty()) members[s.id] += s.children;
        if (s.parent != 0) members[s.parent].append(s.id);
    }
    enum : char { kOnPath = 1, kDone = 2 };
    QHash<int, char> state;
    struct Frame { int id; int next; };
    for (const Shape& root : shapes) {
        if (state.value(root.id)) continue;
        std::vector<Frame> path{{root.id, 0}};
        state.insert(root.id, kOnPath);
        while (!path.empty()) {
            Frame& f = path.back();
            const QVector<int> kids = members.value(f.id);
            if (f.next >= kids.size()) {
                state.insert(f.id, kDone);
                path.pop_back();
                continue;
            }
            const int kid = kids[f.next++];
            const char seen = state.value(kid);
            if (seen == kOnPath) return kid;
            if (seen == kDone) continue;
            state.insert(kid, kOnPath);
            path.push_back({kid, 0});
        }
    }
    return 0;
}

void Model::keepCountersPastIds() {
    for (const Shape& s : shapes)
        if (s.id < INT32_MAX) nextId = std::max(nextId, s.id + 1);
}

Shape* Model::group(const QVector<int>& members, Shape g) {
    if (members.size() < 2) return nullptr;
    // Taken while the members are still there to be counted as in use.
    if (g.id <= 0 || find(g.id)) g.id = freeId(*this);
    int topmost = -1;
    for (int id : members) {
        const Shape* s = find(id);
        if (!s || s->parent || members.count(id) > 1) return nullptr;
        topmost = std::max(topmost, indexOf(id));
    }
    // The members keep their order among themselves, right above the group.
    QVector<Shape> moved;
    double left = 0, top = 0, right = 0, bottom = 0;
    int at = topmost + 1;
    for (int i = topmost; i >= 0; --i) {
        if (!members.contains(shapes[i].id)) continue;
        const QRectF f = shapes[i].frame.normalized();
        const bool first = moved.isEmpty();
        left = first ? f.left() : std::min(left, f.left());
        top = first ? f.top() : std::min(top, f.top());
        right = first ? f.right() : std::max(right, f.right());
        bottom = first ? f.bottom() : std::max(bottom, f.bottom());
        moved.prepend(shapes[i]);
        shapes.removeAt(i);
        --at;
    }
    const QRectF bounds(QPointF(left, top), QPointF(right, bottom));
    nextId = std::max(nextId, g.id + 1);
    if (g.name.isEmpty()) g.name = QStringLiteral("s%1").arg(nextAutoName++);
    g.type = shapetype::kGroup;
    g.frame = bounds;
    g.parent = 0;
    g.children.clear();
    for (Shape& m : moved) {
        m.parent = g.id;
        g.children.append(m.id);
    }
    shapes.insert(at, g);
    for (int i = 0; i < moved.size(); ++i) shapes.insert(at + 1 + i, moved[i]);
    for (int id : members) {
        selection.removeAll(id);
        subSelection.removeAll(id);
    }
    return &shapes[at];
}

}  // namespace hostsim
