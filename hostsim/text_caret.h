#pragma once
#include <QRect>

#include "../src/host/text_edit_host.h"

namespace hostsim {

class Host;

// The caret of a text-frame layer: its rectangle (device pixels) and
// visibility; each change is logged `caret L,T,W,H on|off`.
class TextCaret final : public IZTextCaret {
public:
    explicit TextCaret(Host* host) : m_host(host) {}
    void setRect(int32_t left, int32_t top, int32_t width, int32_t height) override;
    void setVisible(bool visible) override;
    void activate(int32_t on) override;

    QRect rect;
    bool visible = false;
    bool active = false;

private:
    void _log();
    Host* m_host;
};

}  // namespace hostsim
