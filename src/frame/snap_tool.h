// Snapping of a dragged point or rectangle to the layer's grid and to the
// edges of other shapes, with dashed guide lines on the edges met.
#pragma once
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

#include "host/com.h"
#include "host/fwd.h"
#include "host/snap.h"

class ZSnapTool {
public:
    // Ends of the position lists, so that every search has a neighbour on both sides.
    static constexpr int32_t kLowSentinel = -1073741824;
    static constexpr int32_t kHighSentinel = 1073741823;
    // Snap distance in layer units at a view scale of 1.0.
    static constexpr int32_t kTolerance = 180;

    // One collected shape's snap rectangle.
    struct ShapeEdges {
        int32_t left, right, top, bottom;
    };

    ZSnapTool();
    ZSnapTool(const ZSnapTool&) = default;
    ZSnapTool& operator=(const ZSnapTool&) = default;
    ~ZSnapTool();

    // Not owned. A grid given replaces both flags with its own.
    void SetSnapGrid(IVuxSnapGrid* grid);
    // invert (Alt held during a drag): grid snapping turned round, shape snapping off.
    void SetOverridingSetting(bool invert);
    // Zoom percentage / 100; 0 counts as 1.0.
    void SetViewScale(double scale);
    bool IsSnapToGridEnabled() const;
    void Clear();

    // Collects the edges of the range's shapes, except those whose ID is in excluded.
    void SetSnapShapes(oldapi::VuxShapeRange* range, const VuxShapeIdSet* excluded, AbstractContext* ctx);
    // The rectangle a shape snaps with: its rotated bounds in layer units. Empty
    // when the shape has no visual in the context.
    static QRect CalcShapeSnapRect(oldapi::VuxShape* shape, AbstractContext* ctx);

    // Snap flags (snapflag::kX, snapflag::kY). A painter shows the edges met
    // unless mode is 1.
    uint32_t AdjustPoint(QPoint& pt, QPoint* unused, zpt::PainterExt* painter, int mode);
    uint32_t AdjustRect(QRect& rect, zpt::PainterExt* painter, int mode);
    // Grid only, and only a move shorter than the snap distance.
    uint32_t AdjustRect2(QRect& rect);
    // Moves the rectangle inside the grid area, its size kept.
    void ValidateRect(QRect& rect);
    // The grid area; empty without a grid.
    QRect GridArea() const;
    // Moves the rectangle inside area, its size kept; an empty area moves nothing.
    static void KeepInArea(QRect& rect, const QRect& area);

    static bool NeedEmphasis(const QRect& line);
    static void SetNoNeedEmphasis(QRect& line);
    static int ForceInRange(int v, int lo, int hi);
    static int ForceInRange(int pos, int length, int lo, int hi);
    // axis 0: (min, max) of the top and bottom of the records whose left or
    // right is at position; other axis: of the left and right of the records
    // whose top or bottom is there. out is untouched when none is.
    void GetEmphaLineLen(int axis, int position, QPoint& out) const;

private:
    // The position of the list nearest to value (ties to the smaller one) and
    // its distance; false when the list holds no real position to snap to.
    static bool CalcAdjustment(const std::vector<int32_t>& list, int64_t value, int32_t& position,
                               int64_t& distance);
    // A candidate of one axis: the start, middle or end (0, 1, 2) of a span.
    struct SnapCandidate {
        int kind = 0;
        int64_t value = 0;
        int32_t position = 0;
        int64_t distance = INT64_MAX;
        bool found = false;
    };
    // Of the start, middle and end of a span, the one to snap: the middle when
    // nearer than the start, then the end when nearer than the one so far.
    static SnapCandidate _pickCandidate(const std::vector<int32_t>& list, int start, int length);
    static bool _snapRect(oldapi::VuxShape* shape, AbstractContext* ctx, QRect& out);
    void EmphasisSnapLine(zpt::PainterExt* painter);
    // Integer part of tolerance / view scale.
    double _effectiveTolerance() const;
    // The line at position on the given axis: the span of the records on it,
    // widened to cover [from, to].
    QRect _emphasisLine(int axis, int position, int from, int to) const;

    IVuxSnapGrid* m_snapGrid = nullptr;
    std::vector<int32_t> m_xPositions;
    std::vector<int32_t> m_yPositions;
    double m_viewScale = 1.0;
    int32_t m_tolerance = kTolerance;
    int32_t m_snapToGrid = 0;
    int32_t m_snapToShapes = 0;
    QRect m_horzEmphaLine;
    QRect m_vertEmphaLine;
    std::vector<ShapeEdges> m_shapeEdges;
};
