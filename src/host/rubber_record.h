// The host's record of one shape's changed geometry while a tool drags it, and
// the host's render models that paint a shape's visual at such a record. The
// tools never change the model while they drag: they fill a record and let the
// host paint the shape as it would look.
#pragma once
#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>

#include "fwd.h"

// Bits of VuxRubberStruct::flags.
namespace rubberflag {
constexpr int32_t kFrame = 0x1;         // frame holds the new unrotated frame
constexpr int32_t kRotation = 0x2;      // rotation holds the change to the shape's rotation
constexpr int32_t kFlipH = 0x4;         // mirror horizontally against the shape's current state
constexpr int32_t kFlipV = 0x8;
constexpr int32_t kAdjust = 0x10;       // adjustment values present
constexpr int32_t kAdjustExtra = 0x20;  // adjustment values present (callout and resize hooks)
}  // namespace rubberflag

#pragma pack(push, 4)
// One (present, value) pair of the adjustment block; it counts when present is 1.
struct VuxRubberAdjust {
    int32_t present = 0;
    int32_t value = 0;
};

// Host layout, shared with host routines that fill it: 124 bytes, no gaps.
struct VuxRubberStruct {
    static constexpr int kAdjustPairs = 10;

    int32_t flags = 0;
    // Layer units, in the coordinates of the shape's current frame. Null until set.
    QRect frame;
    double rotation = 0.0;  // degrees
    int32_t flipH = 0;      // 1 with kFlipH
    int32_t flipV = 0;      // 1 with kFlipV
    // Adjustment handle i of a handle drag: pair 2i its x, pair 2i + 1 its y.
    VuxRubberAdjust adjust[kAdjustPairs];
    // Invalid unless a host routine fills it.
    QSize size;
};
#pragma pack(pop)

static_assert(sizeof(VuxRubberAdjust) == 8, "adjustment pair layout");
static_assert(sizeof(VuxRubberStruct) == 124, "rubber record layout");
static_assert(offsetof(VuxRubberStruct, frame) == 4, "rubber record layout");
static_assert(offsetof(VuxRubberStruct, rotation) == 20, "rubber record layout");
static_assert(offsetof(VuxRubberStruct, flipH) == 28, "rubber record layout");
static_assert(offsetof(VuxRubberStruct, flipV) == 32, "rubber record layout");
static_assert(offsetof(VuxRubberStruct, adjust) == 36, "rubber record layout");
static_assert(offsetof(VuxRubberStruct, size) == 116, "rubber record layout");

// The host's drawing-environment parameters of a render model's paint. The
// library always passes the defaults.
struct ZDrawingEnvParam {};

// A shape's visual as it would look with a record's geometry.
class DelegateRubberRenderModel {
public:
    // The visual, its view context and its parent visual are not owned; the
    // record is copied.
    DelegateRubberRenderModel(drawing::ShapeVisual* visual, AbstractContext* context,
                              drawing::ShapeVisual* parentVisual, const VuxRubberStruct& rubber);
    DelegateRubberRenderModel(const DelegateRubberRenderModel&) = delete;
    DelegateRubberRenderModel& operator=(const DelegateRubberRenderModel&) = delete;
    ~DelegateRubberRenderModel();

    void paint(zpt::PainterExt* painter, const ZDrawingEnvParam& env);

private:
    drawing::ShapeVisual* m_visual;
    AbstractContext* m_context;
    drawing::ShapeVisual* m_parentVisual;
    VuxRubberStruct m_rubber;
};

// The text-effect frame of a WordArt text frame at a record's geometry.
class DelegateWordArtRenderModel {
public:
    DelegateWordArtRenderModel(drawing::ShapeVisual* visual, const VuxRubberStruct& rubber);
    DelegateWordArtRenderModel(const DelegateWordArtRenderModel&) = delete;
    DelegateWordArtRenderModel& operator=(const DelegateWordArtRenderModel&) = delete;
    ~DelegateWordArtRenderModel();

    void paint(zpt::PainterExt* painter, const ZDrawingEnvParam& env);

private:
    drawing::ShapeVisual* m_visual;
    VuxRubberStruct m_rubber;
};
