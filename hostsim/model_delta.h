#pragma once
#include <QVector>
#include <cstdint>

#include "model.h"

namespace hostsim {

// What one undo step changed, so that the step keeps copies of only the
// shapes it touched: each changed shape before and after, the shapes only one
// side has with their places, the order of the shapes both have (only when
// their relative order changed) and the model's small fields.
class ModelDelta {
public:
    // The step from before to after.
    static ModelDelta between(const Model& before, const Model& after);
    // Turns the after state into the before state (undo), or back (redo).
    // Neither lowers the model's id and name counters.
    void undo(Model& model) const { _apply(model, m_after, m_before, false); }
    void redo(Model& model) const { _apply(model, m_before, m_after, true); }
    // An estimate of the bytes it holds: heldBytes of each stored shape, 4 per
    // stored id or index.
    int64_t bytes() const;
    // sizeof(Shape) plus the characters of its texts, its children's ids and
    // its properties' keys and values (8 a value, or the characters of a text).
    static int64_t heldBytes(const Shape& s);

private:
    struct Placed {
        int index = 0;  // in that side's shapes
        Shape shape;
    };
    struct Changed {
        int index = -1;  // the same on both sides; -1: found by id
        Shape before, after;
    };
    struct Side {
        QVector<Placed> only;   // shapes the other side lacks, by ascending index
        QVector<int> order;     // ids of the common shapes in this side's order; empty: unchanged
        QVector<int> selection, subSelection;
        int nextId = 1, nextAutoName = 1;
    };
    void _apply(Model& model, const Side& from, const Side& to, bool forward) const;

    QVector<Changed> m_changed;
    Side m_before, m_after;
    // A side whose ids are not unique cannot be matched by id: then the step
    // keeps both sides' shapes whole.
    bool m_whole = false;
    QVector<Shape> m_wholeBefore, m_wholeAfter;
};

}  // namespace hostsim
