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

// The stand-in keeps nothing over the layer: the painter is handed back as it came.
HRESULT Layer::paintOverlay(zpt::PainterExt* painter, int32_t flag) {
    if (!painter) return status::kPointer;
    painter->save();
    painter->restore();
    m_host->log.add(QStringLiteral("overlay paint %1").arg(flag));
    return 0;
}

IZEventNotifier* Layer::getEventNotifier() { return m_host->hasEventNotifier ? &m_host->eventNotifier : nullptr; }

}  // namespace hostsim

extern "C" bool _vux_QueryFeatureState(uint32_t feature) {
    return hostsim::Runtime::instance().featureStates.contains(feature);
}
