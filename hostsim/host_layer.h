#pragma once
#include "../src/host/layer.h"
#include "../src/host/shape.h"
#include "../src/host/visual.h"
#include "../src/host/workspace.h"

namespace hostsim {

class Host;

// The host layer given to the creation filters; it answers request 8 with the
// shape-tree provider.
class HostLayer final : public drawing::IDrawingUilHostLayer, public drawing::IShapeTreeProvider {
public:
    explicit HostLayer(Host* host);
    drawing::IShapeTreeProvider* getProvider(int requestCode) override;
    drawing::ShapeTreeControl* getShapeTreeControl(AbstractContext* ctx) override;

private:
    Host* m_host;
};

}  // namespace hostsim
