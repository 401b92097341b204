/*
 * One object plays both roles: asked for the provider it returns itself, then hands out the host's
 * layer whatever the context.
 */
#include "host_layer.h"

#include "host.h"

namespace hostsim {

HostLayer::HostLayer(Host* host) : m_host(host) {}

drawing::IShapeTreeProvider* HostLayer::getProvider(int requestCode) {
    return requestCode == kShapeTreeProviderRequest ? this : nullptr;
}

drawing::ShapeTreeControl* HostLayer::getShapeTreeControl(AbstractContext*) { return &m_host->layer; }

}  // namespace hostsim
