#pragma once
#include <map>
#include <memory>

#include "command_param_store.h"
#include "text_frame_layer.h"

namespace hostsim {

class Host;

// What the text commands ask of the host beyond shapes: the command-parameter
// store (offered while hasParamStore is on) and one text-frame layer a framed
// shape, made on first request.
class TextServices {
public:
    explicit TextServices(Host* host) : paramStore(host), m_host(host) {}
    TextServices(const TextServices&) = delete;
    TextServices& operator=(const TextServices&) = delete;

    CommandParamStore paramStore;
    bool hasParamStore = true;
    // Null when the shape is gone or has no text frame (prop textframe).
    TextFrameLayer* textFrameLayer(int shapeId);

private:
    Host* m_host;
    std::map<int, std::unique_ptr<TextFrameLayer>> m_layers;
};

}  // namespace hostsim
