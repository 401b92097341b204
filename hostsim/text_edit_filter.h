#pragma once
#include "../src/host/msg_handler.h"
#include "../src/host/status.h"
#include "plain_msg_handler.h"

namespace hostsim {

class Host;

// The layer's text edit filter as the text frame controls hand it out. It
// takes no events of its own; it logs the touch points it is asked to show.
class TextEditFilter final : public PlainMsgHandler<IZTextEditFilter> {
public:
    explicit TextEditFilter(Host* host) : m_host(host) {}
    HRESULT showTouchPoint(int x, int y) override;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    IZTextHost* GetTextHost() override { return nullptr; }
    IZTextDropHelper* GetTextDropHelper() override { return nullptr; }
    HRESULT Reset() override { return status::S_OK_; }

private:
    Host* m_host;
};

}  // namespace hostsim
