// What every command-state rule of the shape selection starts from: the
// layer's selection, whether shapes inside a container are chosen, and the
// range the rules answer for.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/com.h"
#include "host/fwd.h"
#include "host/selection.h"
#include "host/shape.h"

struct ZCmdShapeSelectionState {
    zv_comptr<IZSelection> selection;  // null: the layer has none
    bool childSelection = false;
    zv_comptr<oldapi::VuxShapeRange> topRange;
    zv_comptr<oldapi::VuxShapeRange> childRange;  // only with childSelection
    // S_OK, or why the selection or the active range could not be had.
    HRESULT status = status::kFail;
    // The selection's change stamp when this was read (0: the host gives none).
    uint64_t stamp = 0;
    // The enable rule has just classified the active range's shadow group
    // (the handler's shadowGroup): a check rule of the same query reads it
    // instead of walking the shapes again.
    mutable bool shadowGroupKnown = false;

    // The child range with a child selection, else the top-level range.
    oldapi::VuxShapeRange* active() const { return childSelection ? childRange.get() : topRange.get(); }
    bool ok() const { return SUCCEEDED(status); }

    // The state of the selection of the layer control bound to a handler
    // (a shape-tree control); a null or other control has no selection.
    static ZCmdShapeSelectionState read(AbstractLayerControl* control);
};

// The row of a command-state table (rows of IDs from..to) that names the
// command; null when none does.
template <class Row, size_t N>
const Row* findStateRow(const Row (&rows)[N], uint32_t id) {
    for (const Row& r : rows)
        if (id >= r.from && id <= r.to) return &r;
    return nullptr;
}
