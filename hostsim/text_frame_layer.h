#pragma once
#include "../src/host/com.h"
#include "../src/host/msg_handler.h"
#include "../src/host/text_frame_layer.h"
#include "sub_layer.h"

namespace hostsim {

// The layer of a shape's text frame (kind 8): it keeps the text edit filter it is handed.
class TextFrameLayer final : public SubLayer<drawing::TextFrameLayerControl> {
public:
    explicit TextFrameLayer(Host* host) : SubLayer(host, 8) {}
    void setTextEditFilter(IZTextEditFilter* filter) override { m_filter = filter; }
    IZTextEditFilter* textEditFilter() override { return m_filter.get(); }

private:
    zv_comptr<IZTextEditFilter> m_filter;
};

}  // namespace hostsim
