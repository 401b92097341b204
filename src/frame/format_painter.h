// The format painter: a hook filter armed by its share-info record.
#pragma once
#include "frame/msg_handler.h"
#include "frame/uil_base.h"

class ZFormatPainter : public ZMsgHandler<IZSharedMsgHandler>, public ZLegacyUilBase {
public:
    ZFormatPainter() = default;
    ~ZFormatPainter() override = default;

    HRESULT Reset() override { return status::S_OK_; }
};
