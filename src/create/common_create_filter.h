// The creation filter of auto shapes and controls. A hook filter armed by its share-info record.
#pragma once
#include "frame/msg_handler.h"
#include "frame/uil_base.h"

class ZCommonCreateFilter : public ZMsgHandler<IZSharedMsgHandler>, public ZDefaultUilBase {
public:
    ZCommonCreateFilter() = default;
    ~ZCommonCreateFilter() override = default;

    HRESULT Reset() override { return status::S_OK_; }
};
