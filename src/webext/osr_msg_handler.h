// The message handler of an off-screen-rendered web-extension layer, pushed
// as a hook filter on the layer's control.
#pragma once
#include "frame/zmsg_handler.h"

namespace drawing {

class ZOsrMsgHandler : public ZMsgHandler<IZSharedMsgHandler> {
public:
    ZOsrMsgHandler() = default;
    ~ZOsrMsgHandler() override = default;

    HRESULT Reset() override { return status::S_OK_; }
};

}  // namespace drawing
