// Undo steps as deltas: the shapes a step touched, not copies of the page.
#include "model_delta.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "../src/host/command.h"
#include "../src/host/layer_units.h"
#include "model.h"
#include "shape.h"

namespace hostsim {

namespace {

// Id -> index; false when an id is there twice.
bool indexById(const QVector<Shape>& shapes, QHash<int, int>* out) {
    out->reserve(shapes.size());
    for (int i = 0; i < shapes.size(); ++i) {
        // Stops at the first repeat and leaves the map half filled, so the map is usable only
        // after a true result.
        if (out->contains(shapes[i].id)) return false;
        out->insert(shapes[i].id, i);
    }
    return true;
}

}  // namespace

ModelDelta ModelDelta::between(const Model& before, const Model& after) {
    ModelDelta d;
    const auto scalars = [](Side& side, const Model& m) {
        side.selection = m.selection;
        side.subSelection = m.subSelection;
        side.nextId = m.nextId;
        side.nextAutoName = m.nextAutoName;
    };
    // Filled before any early return, so a step that changed only the selection or the counters is
    // still carried.
    scalars(d.m_before, before);
    scalars(d.m_after, after);
    const QVector<Shape>& b = before.shapes;
    const QVector<Shape>& a = after.shapes;
    // Storage still shared: not a shape was touched.
    if (b.constData() == a.constData() && b.size() == a.size()) return d;

    // The same shapes in the same order (a move, a format change): compared in
    // place, matched by index.
    bool aligned = b.size() == a.size();
    // Only ids are compared here; one differing id, as after an insertion or a reorder, sends the
    // step to the matching by id below.
    for (int i = 0; aligned && i < b.size(); ++i) aligned = b[i].id == a[i].id;
    if (aligned) {
        for (int i = 0; i < b.size(); ++i)
            if (!(b[i] == a[i])) d.m_changed.append({i, b[i], a[i]});
        return d;
    }

    QHash<int, int> inBefore, inAfter;
    // With ids such as 4, 4 a lookup could not tell which shape was meant, so both lists are
    // stored whole and nothing is put in m_changed, only or order.
    if (!indexById(b, &inBefore) || !indexById(a, &inAfter)) {
        d.m_whole = true;
        d.m_wholeBefore = b;
        d.m_wholeAfter = a;
        return d;
    }
    // The ids both sides have, each list in its own side's order; comparing them later shows a
    // reorder that insertions and removals alone would not cause.
    QVector<int> commonBefore, commonAfter;
    for (int i = 0; i < b.size(); ++i) {
        if (inAfter.contains(b[i].id))
            commonBefore.append(b[i].id);
        else
            d.m_before.only.append({i, b[i]});
    }
    for (int i = 0; i < a.size(); ++i) {
        const int j = inBefore.value(a[i].id, -1);
        if (j < 0) {
            d.m_after.only.append({i, a[i]});
            continue;
        }
        commonAfter.append(a[i].id);
        // The shape may sit at different places on the two sides, so index -1 makes _apply find it
        // by id.
        if (!(b[j] == a[i])) d.m_changed.append({-1, b[j], a[i]});
    }
    if (commonBefore != commonAfter) {
        d.m_before.order = commonBefore;
        d.m_after.order = commonAfter;
    }
    return d;
}

// The order of steps matters: shapes the target lacks go first, then the common ones are updated
// and reordered, and the target's own shapes come last because their indexes refer to the finished
// list. For before 1, 2, 3 and after 3, 1, 4, undo drops 4, reorders 3, 1 to 1, 3 and puts 2 back
// at index 1.
void ModelDelta::_apply(Model& model, const Side& from, const Side& to, bool forward) const {
    model.selection = to.selection;
    model.subSelection = to.subSelection;
    // The counters never go back: the shapes the model holds now need not be
    // the ones they were counted with (shapes come and go outside any step),
    // and the steps on either stack keep shapes that may come back.
    model.nextId = std::max(model.nextId, to.nextId);
    // With the model at 8 and the stored side at 5, the counter stays 8.
    model.nextAutoName = std::max(model.nextAutoName, to.nextAutoName);
    if (m_whole) {
        model.shapes = forward ? m_wholeAfter : m_wholeBefore;
        // The lists put back may hold ids at or past the counter, which must stay above them.
        model.keepCountersPastIds();
        return;
    }
    QVector<Shape>& shapes = model.shapes.edit();
    if (!from.only.isEmpty()) {
        QSet<int> gone;
        for (const Placed& p : from.only) gone.insert(p.shape.id);
        shapes.erase(std::remove_if(shapes.begin(), shapes.end(),
                                    [&](const Shape& s) { return gone.contains(s.id); }),
                     shapes.end());
    }
    for (const Changed& c : m_changed) {
        const Shape& target = forward ? c.after : c.before;
        // The stored index is trusted only if the same id is still there; otherwise the shape is
        // looked up, and one no longer in the model is skipped.
        if (c.index >= 0 && c.index < shapes.size() && shapes[c.index].id == target.id)
            shapes[c.index] = target;
        else if (Shape* s = model.find(target.id))
            *s = target;
    }
    // The stored order lists common shapes only, so it is applied before to.only is merged in, and
    // skipped when the number of shapes differs.
    if (!to.order.isEmpty() && to.order.size() == shapes.size()) {
        QHash<int, int> at;
        indexById(shapes, &at);
        QVector<Shape> ordered;
        ordered.reserve(shapes.size());
        for (int id : to.order) ordered.append(std::move(shapes[at.value(id)]));
        shapes = std::move(ordered);
    }
    if (!to.only.isEmpty()) {
        QVector<Shape> merged;
        merged.reserve(shapes.size() + to.only.size());
        int next = 0;
        // Relies on ascending indexes: common shapes are taken until the merged list reaches
        // p.index, then the stored shape goes in. If the common ones run out early, it is appended
        // at the end.
        for (const Placed& p : to.only) {
            while (merged.size() < p.index && next < shapes.size()) merged.append(std::move(shapes[next++]));
            merged.append(p.shape);
        }
        while (next < shapes.size()) merged.append(std::move(shapes[next++]));
        shapes = std::move(merged);
    }
    model.keepCountersPastIds();
}

int64_t ModelDelta::heldBytes(const Shape& s) {
    int64_t n = int64_t(sizeof(Shape)) + 2 * s.name.size() + s.text.heldBytes() + 4 * s.children.size();
    for (auto it = s.props.constBegin(); it != s.props.constEnd(); ++it) {
        n += int64_t(sizeof(QString) + sizeof(QVariant)) + 2 * it.key().size();
        // A text value of 10 characters counts 20 bytes, while a number or any other type counts a
        // flat 8.
        n += it.value().type() == QVariant::String ? 2 * it.value().toString().size() : 8;
    }
    return n;
}

int64_t ModelDelta::bytes() const {
    int64_t n = int64_t(sizeof(ModelDelta));
    // Both lists are empty unless m_whole is set, and then m_changed and the only lists are empty,
    // so adding up all of them counts no shape twice.
    for (const QVector<Shape>* whole : {&m_wholeBefore, &m_wholeAfter})
        for (const Shape& s : *whole) n += heldBytes(s);
    for (const Changed& c : m_changed) n += heldBytes(c.before) + heldBytes(c.after);
    for (const Side* side : {&m_before, &m_after}) {
        for (const Placed& p : side->only) n += 4 + heldBytes(p.shape);
        n += 4 * (side->order.size() + side->selection.size() + side->subSelection.size());
    }
    return n;
}

}  // namespace hostsim
