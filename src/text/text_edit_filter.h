// The text edit filter of a text-frame layer: the hook filter that owns the
// editing of one frame's text.
#pragma once
#include <QRect>

#include "frame/msg_handler.h"

namespace drawing {

class ZTextEditFilter : public ZMsgHandler<IZTextEditFilter> {
public:
    ZTextEditFilter() = default;
    ~ZTextEditFilter() override = default;

    // Binds the filter to the control's layer.
    HRESULT Init(LayerUilControl* control);

    IZTextHost* GetTextHost() override { return m_textHost; }
    IZTextDropHelper* GetTextDropHelper() override { return m_dropHelper; }
    HRESULT Reset() override { return status::S_OK_; }

protected:
    IZTextHost* m_textHost = nullptr;
    IZTextDropHelper* m_dropHelper = nullptr;
    QRect m_editRect;
    uint32_t m_hitMode = 0x10000;
    uint32_t m_selectionMode = 2;
};

}  // namespace drawing
