#pragma once
#include "../src/host/com.h"
#include "../src/host/msg_handler.h"
#include "smart_art_graphic.h"
#include "sub_layer.h"

namespace hostsim {

// The layer of a SmartArt node's text frame (kind 6): the graphic of the node,
// unless a test takes it away, and the text edit filter it is handed.
class SmartArtTextFrameLayer final : public SubLayer<drawing::smartart::SmartArtTextFrameControl> {
public:
    explicit SmartArtTextFrameLayer(Host* host) : SubLayer(host, 6) {}
    drawing::smartart::SmartArt* getSmartArt() override { return hasSmartArt ? &graphic : nullptr; }
    void setTextEditFilter(IZTextEditFilter* filter) override { m_filter = filter; }
    IZTextEditFilter* textEditFilter() override { return m_filter.get(); }

    SmartArtGraphic graphic;
    bool hasSmartArt = true;

private:
    zv_comptr<IZTextEditFilter> m_filter;
};

}  // namespace hostsim
