// The callout format of a callout shape: its points and the geometry the
// callout itself computes when one of them moves.
#pragma once
#include <QPointF>

#include "com.h"
#include "rubber_record.h"

namespace iids {
constexpr GUID IVuxCalloutFormat = GUID::parse("{3E79D424-AC7E-44C5-992F-06F89EF0DDBA}");
constexpr GUID IVuxCalloutTracker = GUID::parse("{EE0FF610-A147-4CA1-8EF5-6C8C8011D7EB}");
}

struct IVuxCalloutFormat : IUnknown {
    virtual HRESULT get_PointCount(int32_t& count) = 0;
    // A point in the shape's own coordinates (its box 0, 0, width, height);
    // 0x80070057 outside 0..count-1.
    virtual HRESULT GetPoint(int32_t index, QPointF& out) = 0;
    // Fills the record for the callout with its point index placed at a layer
    // point: the callout's frame (flag 0x1) and its adjustment values (0x10).
    virtual HRESULT CalcRubber(int32_t index, const QPoint& layerPoint, VuxRubberStruct& out) = 0;
    // Takes adjustment values as a record's adjustment block holds them
    // (present, value pairs), count int32 values.
    virtual HRESULT SetAdjustValues(const int32_t* values, int32_t count) = 0;
};

// Queried from a callout's callout object while the callout is drawn: the
// geometry the callout takes from a start point to a tracked point.
struct IVuxCalloutTracker : IUnknown {
    virtual HRESULT StartTrack(const QPoint& layerPoint) = 0;
    // Fills the record: the callout's frame (flag 0x1) and its adjustment values (0x10).
    virtual HRESULT Track(const QPoint& layerPoint, VuxRubberStruct& out) = 0;
};
