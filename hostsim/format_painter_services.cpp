// What the format painter asks of the host beyond shapes: the workspace's
// check of a shape, a group's child addressing, the overlay under its band,
// the event notifier and the numbered feature switches.
#include "hostsim.h"
#include "shape_props.h"

namespace hostsim {

HRESULT Workspace::CheckShape(oldapi::VuxShape* shape) {
    if (!shape) return status::kInvalidArg;
    return m_host->faults.shouldFail(QStringLiteral("CheckShape")) ? status::kFail : 0;
}

bool ShapeVisualImpl::isChildAddressable() const {
    const Shape* s = m_ref->shape();
    return s && intProp(*s, "childhit") != 0;
}

}  // namespace hostsim

extern "C" bool _vux_QueryFeatureState(uint32_t feature) {
    return hostsim::Runtime::instance().featureStates.contains(feature);
}
