/*
 * Answers a range's shapes one by one from stored model ids, and flattens such a list into leaf
 * shapes. Each call of at() reads the model again, so an id the model no longer has gives null
 * while count() stays the same. gatherShapes passes over those nulls and opens groups at any
 * depth.
 */
#include "drawing_shape_list.h"

#include "../src/host/visual.h"
#include "host.h"

namespace hostsim {

namespace {

// A group gives its leaf shapes in its place, depth first.
void gatherLeaves(drawing::AbstractShape* shape, std::vector<drawing::AbstractShape*>& out) {
    // The group itself is not pushed, so an empty group adds nothing.
    drawing::GroupShape* group = shape->toGroupShape();
    if (!group) {
        out.push_back(shape);
        return;
    }
    for (int32_t i = 0; i < group->childCount(); ++i)
        if (drawing::AbstractShape* child = group->childAt(i)) gatherLeaves(child, out);
}

}  // namespace

HRESULT DrawingShapeList::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IVuxDrawingShapeList*>(this);
    AddRef();
    return 0;
}

uint32_t DrawingShapeList::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

drawing::AbstractShape* DrawingShapeList::at(int32_t index) {
    if (!m_host || index < 0 || index >= m_ids.size() || !m_host->model.read(m_ids[index])) return nullptr;
    return m_host->shapeRef(m_ids[index])->drawingShape();
}

}  // namespace hostsim

HRESULT gatherShapes(IVuxDrawingShapeList* list, int32_t start, std::vector<drawing::AbstractShape*>& out) {
    if (!list || start < 0) return status::kInvalidArg;
    auto* mine = dynamic_cast<hostsim::DrawingShapeList*>(list);
    if (mine && mine->host() && mine->host()->faults.shouldFail(QStringLiteral("gatherShapes"))) return status::kFail;
    // start counts list entries before groups are opened: with a group of three leaves at 0 and a
    // picture at 1, start 1 gives the picture alone. The results are appended to what out already
    // holds.
    for (int32_t i = start; i < list->count(); ++i)
        if (drawing::AbstractShape* shape = list->at(i)) hostsim::gatherLeaves(shape, out);
    return 0;
}
