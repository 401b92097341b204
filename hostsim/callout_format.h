#pragma once
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QVector>
#include <cstdint>

#include "../src/host/callout.h"

namespace hostsim {

struct Shape;
class ShapeRef;

// Callouts are the shapes of these geometry numbers; their points are the
// property `callout` ("x,y x,y ..." in the shape's own box, layer units).
bool isCalloutGeometry(int type);

// A callout's format over its shape's `callout` points (one object per
// get_Callout; it dies with its last reference). It is also the callout's
// tracker while the callout is drawn.
class CalloutFormat final : public IVuxCalloutFormat, public IVuxCalloutTracker {
public:
    explicit CalloutFormat(ShapeRef* shape);  // takes a reference
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT get_PointCount(int32_t& count) override;
    HRESULT GetPoint(int32_t index, QPointF& out) override;
    HRESULT CalcRubber(int32_t index, const QPoint& layerPoint, VuxRubberStruct& out) override;
    HRESULT SetAdjustValues(const int32_t* values, int32_t count) override;
    // The frame from the start to the tracked point; the first point (the
    // pointer) at the start, the others as they are, as many as the
    // record's adjustment block holds.
    HRESULT StartTrack(const QPoint& layerPoint) override;
    HRESULT Track(const QPoint& layerPoint, VuxRubberStruct& out) override;

    // The points of a shape's `callout` property.
    static QVector<QPointF> pointsOf(const Shape& s);
    static QString pointsText(const QVector<QPointF>& points);

private:
    ~CalloutFormat();
    ShapeRef* m_shape;
    int32_t m_ref = 1;
    QPoint m_trackStart;
};

}  // namespace hostsim
