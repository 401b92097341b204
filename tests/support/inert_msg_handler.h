// The plain message handler of the stand-in, for the tests' doubles.
#pragma once
#include "hostsim/inert_msg_handler.h"

namespace support {

template <class I = IZMsgHandler>
using InertMsgHandler = hostsim::InertMsgHandler<I>;

}  // namespace support
