// Follows the pointer across the web extensions of a layer, so that the one
// it leaves is told so. Made by _Dg_CreateOsrGlobalUil.
#pragma once
#include "frame/zmsg_handler.h"
#include "host/web_extension.h"

class ZOsrGlobalMsgHandler : public ZMsgHandler<IZMsgHandler> {
public:
    ZOsrGlobalMsgHandler() = default;
    ZOsrGlobalMsgHandler(const ZOsrGlobalMsgHandler&) = delete;
    ZOsrGlobalMsgHandler& operator=(const ZOsrGlobalMsgHandler&) = delete;
    ~ZOsrGlobalMsgHandler() override;

    // Every event goes on to the layer's other handlers.
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;

    // The extension under the pointer; not referenced, null when none.
    IZWebExtension* heldExtension() const { return m_held.get(); }

private:
    IZWebExtension* _extensionAt(int x, int y) const;
    void _leave(VUX_ShiftState ss);
    zv_comptr<IZWebExtension> m_held;
};
