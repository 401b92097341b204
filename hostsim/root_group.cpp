/*
 * Answers for the top-level shapes by asking the host for their ids on each call, so an index
 * holds only until that list changes.
 */
#include "root_group.h"

#include "drawing_shape.h"
#include "host.h"
#include "shape_list.h"

namespace hostsim {

int32_t RootGroup::childCount() const { return m_host->topLevelIds().size(); }

drawing::AbstractShape* RootGroup::childAt(int32_t index) const {
    const QVector<int> ids = m_host->topLevelIds();
    // Both ends are checked: with three shapes, indexes 0 to 2 give a shape and anything else
    // gives null.
    if (index < 0 || index >= ids.size()) return nullptr;
    return m_host->shapeRef(ids[index])->drawingShape();
}

bool RootGroup::hasSmartArtChildShape() const { return groupHoldsSmartArt(*this); }

HRESULT RootGroup::createShapeList(IVuxShapeList** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("createShapeList"))) return status::kFail;
    *out = new ShapeList(m_host);
    return 0;
}

}  // namespace hostsim
