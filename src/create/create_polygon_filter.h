// The freeform creation filter. A hook filter armed by its share-info record.
#pragma once
#include "frame/msg_handler.h"
#include "frame/uil_base.h"

class ZCreatePolygonFilter : public ZMsgHandler<IZSharedMsgHandler>, public ZDefaultUilBase {
public:
    ZCreatePolygonFilter() = default;
    ~ZCreatePolygonFilter() override = default;

    HRESULT Reset() override { return status::S_OK_; }
};
