// The application's automated-test recorder.
#pragma once
#include <QPointF>
#include <QRectF>
#include <cstddef>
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
// A press on a path element in point editing (32 bytes, the tool record's
// layout): the hit code's low and high words, the shape's drawing object and
// the shape-tree control, the point index, kind 2 where a tool record has its
// action, and a parameter (the handle side, -1 for a vertex, the position
// along a segment in billionths). Notification 834 hands it back to be
// replayed into a layer point.
struct VuxPathHitRecord {
    uint16_t handle = 0;
    uint16_t family = 5;
    uint64_t object = 0;
    uint64_t control = 0;
    int32_t index = -1;
    int32_t kind = 2;
    int32_t parameter = -1;
};
#pragma pack(pop)
static_assert(sizeof(VuxUilToolRecord) == 32, "the recorder reads 32 bytes");
static_assert(sizeof(VuxPathHitRecord) == 32 && offsetof(VuxPathHitRecord, object) == 4 &&
                  offsetof(VuxPathHitRecord, index) == 20 && offsetof(VuxPathHitRecord, kind) == 24,
              "a path hit fills the tool record's fields");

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
