// The ink tool as the host installs it: made by the ink export and pushed as a
// filter of the layer control for as long as this object lives.
#pragma once
#include "hostsim/hostsim.h"
#include "ink/draw_ink_filter.h"
#include "module/exports.h"

namespace support {

class InstalledInkTool {
public:
    explicit InstalledInkTool(hostsim::Host& host) : m_host(host) {
        IZMsgHandler* handler = nullptr;
        if (FAILED(_Dg_CreateInkUil(&host.view, &host.inkHost, &handler)) || !handler) return;
        m_tool = static_cast<drawing::ink::ZDrawInkFilter*>(handler);
        host.uil.PushFilterUil(handler);
    }
    ~InstalledInkTool() {
        if (!m_tool) return;
        m_host.uil.RemoveFilterUil(m_tool);
        m_tool->Release();
    }
    InstalledInkTool(const InstalledInkTool&) = delete;
    InstalledInkTool& operator=(const InstalledInkTool&) = delete;

    // Null when the export refused to make the tool.
    drawing::ink::ZDrawInkFilter* get() const { return m_tool; }

private:
    hostsim::Host& m_host;
    drawing::ink::ZDrawInkFilter* m_tool = nullptr;
};

}  // namespace support
