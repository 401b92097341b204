#pragma once
#include "../src/host/smartart_layers.h"

namespace hostsim {

class Host;

// Turns a graphic into plain shapes: a rectangle at each node's frame on the
// page, with the node's text, grouped when there are two or more; the
// graphic's node group and nodes leave the model (the host shape stays for
// the caller to delete). Logged `smartart transform NAME SHAPES`; faults
// SmartArt.createTransformAssistant (no assistant) and SmartArt.transform.
class SmartArtTransformAssistant final : public drawing::smartart::SmartArtTransformAssistant {
public:
    explicit SmartArtTransformAssistant(Host* host) : m_host(host) {}
    HRESULT transform(drawing::smartart::SmartArt* smartArt, oldapi::VuxShape** out) override;

private:
    Host* m_host;
};

}  // namespace hostsim
