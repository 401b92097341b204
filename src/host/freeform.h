// The host's freeform builder: a freeform is started at a point, grown node
// by node and converted into a shape of the layer (points, not layer units),
// and the smooth chain the creation tools draw their rubber curves with.
#pragma once
#include <QPoint>
#include <QPointF>
#include <QVector>
#include <cstdint>

#include "com.h"
#include "fwd.h"


namespace iids {
constexpr GUID IVuxFreeformBuilder = GUID::parse("{5C1E9A70-2B4D-4E8F-9A31-7D60C2B8E415}");
constexpr GUID IZFreeformConvert = GUID::parse("{F6F82B5A-318E-476F-B992-3E34862BB1EE}");
}  // namespace iids

namespace freeform {
// Segment types of a node: the segment ending at it.
constexpr int32_t kStraight = 0;
constexpr int32_t kCurved = 1;
// Editing types: the host works out a curved node's control points; or they are given.
constexpr int32_t kAuto = 0;
constexpr int32_t kCorner = 1;
// A coordinate the builder takes as it comes, not scaled to points.
constexpr int32_t kUnscaled = 9999999;
}  // namespace freeform

struct IVuxFreeformBuilder : IUnknown {
    // A node ending the next segment at (x1, y1); a curved node of a given
    // editing type has its control points in (x2, y2) and (x3, y3).
    virtual HRESULT AddNodes(int32_t segmentType, int32_t editingType, float x1, float y1, float x2, float y2,
                             float x3, float y3) = 0;
};

struct IZFreeformConvert : IUnknown {
    // The freeform built so far as a new shape of the gallery item (group -1:
    // none), with a reference, inside the open transaction; endMode passed on.
    virtual HRESULT ConvertToShape(int32_t group, int32_t item, IZPopupShape* source, int32_t endMode,
                                   oldapi::VuxShape** out) = 0;
};

// Point editing: a freeform's vertex data in its visual's own coordinates,
// one path code and one vertex kind per point.
namespace iids {
constexpr GUID IZVertexData = GUID::parse("{36CFE779-46C5-4610-9D7C-A4B34D9D4824}");
}
struct IZVertexData : IUnknown {
    virtual HRESULT GetPointCount(int32_t& count) = 0;
    // Fills count entries of each array.
    virtual HRESULT GetVertices(QPoint* points, uint8_t* codes, uint8_t* kinds, int32_t count) = 0;
};

namespace zpt {
// The 3 * (n - 1) + 1 points of a smooth chain through n points: each point
// followed by the two control points of the segment leaving it; fewer than
// two points come back as they are.
QVector<QPointF> convert2Beziers(const QVector<QPointF>& points);
}  // namespace zpt
