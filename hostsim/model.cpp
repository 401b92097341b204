// The stand-in's document model: shapes in z-order and the selection.
#include "hostsim.h"

#include <algorithm>

namespace hostsim {

bool Shape::operator==(const Shape& o) const {
    return id == o.id && name == o.name && type == o.type && frame == o.frame && rot == o.rot &&
           flipH == o.flipH && flipV == o.flipV && text == o.text && props == o.props &&
           children == o.children && parent == o.parent && beginShape == o.beginShape &&
           beginSite == o.beginSite && endShape == o.endShape && endSite == o.endSite;
}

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
    for (Shape& s : shapes)
        if (s.name == name) return &s;
    return nullptr;
}

int Model::indexOf(int id) const {
    const int n = shapes.size();
    auto at = [&](int i) { return i >= 0 && i < n && shapes[i].id == id; };
    auto it = idIndex.positions.constFind(id);
    const bool known = it != idIndex.positions.cend();
    if (known && at(*it)) return *it;
    if (known || idIndex.data != shapes.constData() || idIndex.count != n) {
        // The shapes changed since the index was built: build it again (the
        // first of equal ids wins, as a search from the bottom finds it).
        QHash<int, int> positions;
        positions.reserve(n);
        for (int i = 0; i < n; ++i)
            if (!positions.contains(shapes[i].id)) positions.insert(shapes[i].id, i);
        idIndex.positions = positions;
        idIndex.data = shapes.constData();
        idIndex.count = n;
        it = idIndex.positions.constFind(id);
        return it != idIndex.positions.cend() ? *it : -1;
    }
    // Same storage and count, but edited in place (or not there at all): search.
    for (int i = 0; i < n; ++i) {
        if (shapes[i].id != id) continue;
        idIndex.positions.insert(id, i);
        return i;
    }
    return -1;
}

Shape& Model::add(Shape s) {
    // A given id is kept when free; otherwise the next free one is taken.
    if (s.id <= 0 || find(s.id)) s.id = nextId;
    nextId = std::max(nextId, s.id + 1);
    if (s.name.isEmpty()) s.name = QStringLiteral("s%1").arg(nextAutoName++);
    if (s.parent) {
        if (Shape* g = find(s.parent)) {
            if (!g->children.contains(s.id)) g->children.append(s.id);
        } else {
            s.parent = 0;
        }
    }
    shapes.append(s);
    return shapes.last();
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
    for (Shape& c : shapes) {
        if (c.beginShape == id) c.beginShape = c.beginSite = 0;
        if (c.endShape == id) c.endShape = c.endSite = 0;
    }
    return true;
}

}  // namespace hostsim
