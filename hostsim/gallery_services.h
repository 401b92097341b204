// What the gallery's sources ask of the host: the layer's shape container
// and its shape factories, resource paths and file streams. Included by
// hostsim.h; hostsim/README.md ("Gallery services") states what the stand-in does.
#pragma once
#include "../src/host/popup_shape.h"

namespace hostsim {

class Host;

class GalleryServices {
public:
    explicit GalleryServices(Host* host) : m_host(host) {}

private:
    Host* m_host;
};

}  // namespace hostsim
