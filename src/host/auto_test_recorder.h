// The application's automated-test recorder.
#pragma once
#include <cstdint>

#include "com.h"

#pragma pack(push, 4)
// One tool action as the recorder stores it (32 bytes).
struct VuxUilToolRecord {
    int32_t kind = 0;
    uint8_t reserved[16] = {};
    int32_t before = -1;
    int32_t action = 0;
    int32_t after = -1;
};
#pragma pack(pop)
static_assert(sizeof(VuxUilToolRecord) == 32, "the recorder reads 32 bytes");

struct IZAutoTestRecorder : IUnknown {
    virtual bool IsRecording() = 0;
    virtual HRESULT Record(const void* data, uint32_t size) = 0;
};
