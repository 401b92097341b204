#pragma once
#include "../src/host/ole_control.h"
#include "ref_counted.h"

namespace hostsim {

class Host;

// A shape's script, offered by a shape with the `script` property. Made for
// one request.
class ShapeScript final : public RefCounted<IZShapeScript> {
public:
    ShapeScript(Host* host, int shapeId);  // with one reference
    // Logs `script-view NAME`; fault OpenScriptView.
    HRESULT OpenScriptView() override;

private:
    ~ShapeScript() override = default;
    Host* m_host;
    int m_shapeId;
};

}  // namespace hostsim
