// Base of the local tools that sit directly on the message-handler base for
// local tools, without the handle-type answer of ZMouseLocalUil.
#pragma once
#include "frame/zmsg_handler.h"

class ZMouseLocalUilBase : public ZMsgHandler<IZMouseLocalUil> {
public:
    ZMouseLocalUilBase() = default;
    ZMouseLocalUilBase(const ZMouseLocalUilBase&) = default;
    ZMouseLocalUilBase& operator=(const ZMouseLocalUilBase&) = default;
    ~ZMouseLocalUilBase() override = default;
};
