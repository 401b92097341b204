// The signature placement filter. A hook filter armed by its share-info record.
#pragma once
#include "frame/msg_handler.h"
#include "frame/uil_base.h"

class ZAddSignatureFilter : public ZMsgHandler<IZSharedMsgHandler>, public ZDefaultUilBase {
public:
    ZAddSignatureFilter() = default;
    ~ZAddSignatureFilter() override = default;

    HRESULT Reset() override { return status::S_OK_; }
};
