#pragma once
#include <vector>

#include "../src/host/web_extension.h"

namespace hostsim {

// The host object of a web-extension layer: the off-screen layers attached to it, in order.
class WebExtensionObject final : public drawing::WebExtensionLayer {
public:
    void attachOsrLayer(drawing::DefaultLayer* layer) override { attached.push_back(layer); }
    IZWebExtension* GetWebExtension() override { return nullptr; }
    bool isLocked() override { return locked; }
    std::vector<drawing::DefaultLayer*> attached;  // not owned
    bool locked = false;
};

}  // namespace hostsim
