// The callout creation filter. A hook filter armed by its share-info record.
#pragma once
#include "frame/msg_handler.h"
#include "frame/uil_base.h"

class ZCreateCalloutFilter : public ZMsgHandler<IZSharedMsgHandler>, public ZDefaultUilBase {
public:
    ZCreateCalloutFilter() = default;
    ~ZCreateCalloutFilter() override = default;

    HRESULT Reset() override { return status::S_OK_; }
};
