#pragma once
#include "../src/host/layer.h"
#include "../src/host/shape.h"
#include "../src/host/visual.h"
#include "../src/host/workspace.h"

namespace hostsim {

class Host;

// The host layer given to the creation filters; it answers request 8 with the
// shape-tree provider. Emptied text counts as removed while emptiedRemoved
// holds, the document is edited while documentEditing holds.
class HostLayer final : public drawing::IDrawingUilHostLayer, public drawing::IShapeTreeProvider {
public:
    explicit HostLayer(Host* host);
    drawing::IShapeTreeProvider* getProvider(int requestCode) override;
    drawing::ShapeTreeControl* getShapeTreeControl(AbstractContext* ctx) override;
    bool emptiedTextIsRemoved() override { return emptiedRemoved; }
    bool isDocumentEditing() override { return documentEditing; }

    bool emptiedRemoved = true;
    bool documentEditing = true;

private:
    Host* m_host;
};

}  // namespace hostsim
