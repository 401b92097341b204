#pragma once
#include <QHash>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

#include "id_selection.h"
#include "shape.h"
#include "shape_vector.h"

namespace hostsim {

// The document's shapes in z-order plus the selection. Plain value: a
// snapshot is a copy.
struct Model {
    ShapeVector shapes;         // top-level and grouped shapes, z-order (first = bottom)
    IdSelection selection;      // ids, in selection order
    IdSelection subSelection;   // ids inside a selected group
    // Never below one in use: an undo step that gives shapes back must not
    // meet a new shape with one of their ids or names.
    int nextId = 1;
    int nextAutoName = 1;       // library-created shapes are named s1, s2, ...
    bool operator==(const Model& o) const;

    Shape* find(int id);
    const Shape* find(int id) const;
    // The shape for reading only: unlike find on a model that may be written,
    // it does not note the shape's place as written.
    const Shape* read(int id) const { return find(id); }
    Shape* findByName(const QString& name);
    int indexOf(int id) const;
    // Adds a shape; an empty name gets the next automatic name.
    Shape& add(Shape s);
    bool remove(int id);
    // The shape is inside the group ancestor, at any depth.
    bool isInside(int id, int ancestor) const;
    // A shape that is its own ancestor, through its parent or through a
    // group's member list (0: none). Every walk down a group's members relies
    // on there being none, so a change that would make one is refused.
    int shapeInCycle() const;
    // The id counter past every id the model holds (it never goes lower).
    void keepCountersPastIds();
    // Puts top-level shapes (two or more) into a new group shape g, at the
    // place of the topmost of them; they leave the selection. Null when a
    // member is missing, repeated or already in a group.
    Shape* group(const QVector<int>& members, Shape g);

    // The index a real host keeps: shape id -> position in `shapes`. Not part
    // of the model's value (operator== ignores it). Every answer is checked
    // against `shapes`, and the index is rebuilt when `shapes` changed, so
    // code that edits `shapes` directly needs not keep it up to date.
    struct IdIndex {
        bool isDense = true;
        std::vector<int> dense;       // by id, when the ids are small: the position, -1 for none
        QHash<int, int> sparse;       // otherwise
        const Shape* data = nullptr;  // the shapes it was built for: their storage and count
        int count = -1;
        int position(int id) const;   // -1 for none
    };
    mutable std::shared_ptr<const IdIndex> idIndex;  // shared by the model's copies

    // The highest id of `shapes`, kept for the vector's stamp it was read at
    // (every change that may move shapes between places gives a new one): a
    // new id past it is free without looking it up, so adding a shape costs
    // no walk over the page. Ids are given only before a shape goes in
    // (`add`, `group`), never changed in place.
    int highestId() const;
    struct IdTop {
        uint64_t stamp = 0;
        int id = 0;
        bool known = false;
    };
    mutable IdTop idTop;  // not part of the value either
};

}  // namespace hostsim
