#pragma once
#include "../src/host/text_edit_host.h"

namespace hostsim {

class Host;

// The window of a text-frame layer: cursors go to the view; the mouse
// capture is its own, logged `textcapture on|off`; fault TextWindow.captureMouse.
class TextWindow final : public IZTextWindow {
public:
    explicit TextWindow(Host* host) : m_host(host) {}
    HRESULT setCursor(int32_t cursor) override;
    HRESULT captureMouse(bool on) override;

    bool captured = false;

private:
    Host* m_host;
};

}  // namespace hostsim
