// What the selection handler's keyboard asks of the host: deletion
// permission, page keys, busy state, the range's delete and format pick-up and
// apply, and entering text editing.
#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

bool ShapeVisualImpl::isSelectable() const {
    const Shape* s = m_ref->shape();
    return s && intProp(*s, "unselectable") == 0;
}

}  // namespace hostsim
