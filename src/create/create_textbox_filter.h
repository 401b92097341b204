// The text-box creation filter. A hook filter armed by its share-info record.
#pragma once
#include "frame/msg_handler.h"
#include "frame/uil_base.h"

class ZCreateTextboxFilter : public ZMsgHandler<IZSharedMsgHandler>, public ZDefaultUilBase {
public:
    ZCreateTextboxFilter() = default;
    ~ZCreateTextboxFilter() override = default;

    HRESULT Reset() override { return status::S_OK_; }
};
