// A memory stream that reads and tells its position but cannot be moved.
#pragma once
#include "gallery/rtf/s_read_stream.h"

class Unseekable final : public zfc::ZSReadStream {
public:
    using zfc::ZSReadStream::ZSReadStream;
    HRESULT Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* pos) override {
        if (origin == STREAM_SEEK_CUR && move.QuadPart == 0) return zfc::ZSReadStream::Seek(move, origin, pos);
        return status::kAccessDenied;
    }
};
