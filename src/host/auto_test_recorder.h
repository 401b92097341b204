// The application's automated-test recorder.
#pragma once
#include <QPointF>
#include <QRectF>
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

// A tool's hit at a press as the recorder stores it, and a test's request for
// the point where a click reaches a hit code (notification 834: info points at
// the request, the point in and out at a QPoint, layer units).
struct VuxHitRecord {
    uint32_t code = 0;
    IUnknown* object = nullptr;
    IUnknown* object2 = nullptr;
    int32_t kind = 1, before = -1, after = -1;
};
struct VuxAutoTestHitRequest {
    int32_t flag = 1;
    uint32_t hitCode = 0;
};
namespace autotest {
constexpr int kHitPointRequest = 834;
// The point of the frame's outline nearest to pt, kept distance inside the frame where it has room.
QPointF getNearestPointAtFrame(const QRectF& frame, const QPointF& pt, double distance);
}  // namespace autotest

struct IZAutoTestRecorder : IUnknown {
    virtual bool IsRecording() = 0;
    virtual HRESULT Record(const void* data, uint32_t size) = 0;
};
