// The host's connector routing: the connectors attached to a shape, the shape
// at a connector's other end, the end parameters of a route (a shape, perhaps
// at a rubber record's geometry, and a site) and the router that computes and
// previews a route. Points are layer units.
#pragma once
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <memory>

#include "com.h"
#include "fwd.h"
#include "rubber_record.h"

// A direction a connector leaves its end in.
enum ZOPLDirection : int32_t {
    ZOPLDirection_Right = 0,  // +x
    ZOPLDirection_Down = 1,   // +y
    ZOPLDirection_Left = 2,   // -x
    ZOPLDirection_Up = 3,     // -y
};

// Connector styles (getCxnStyleFrom).
namespace cxnstyle {
constexpr int32_t kStraight = 0;
constexpr int32_t kElbow = 1;
constexpr int32_t kCurved = 2;
}  // namespace cxnstyle

// The style a connector is routed in.
int32_t getCxnStyleFrom(drawing::AbstractShape* connector);

// Walks the connectors attached to a shape: one step per attached end, in the
// connectors' z-order (a connector with both ends at the shape comes twice).
class ConnectorIter {
public:
    explicit ConnectorIter(drawing::AbstractShape* shape);
    ConnectorIter(const ConnectorIter&) = delete;
    ConnectorIter& operator=(const ConnectorIter&) = delete;
    ~ConnectorIter();

    // The next connector; null after the last. Lives as long as its shape.
    drawing::AbstractShape* GetNextConnector();
    // The end of the current connector attached to the shape (0 start, 1 end)
    // and, when site is given, the connection-site index at the shape.
    int32_t EndType(int32_t* site = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

struct ZConnectHelper2 {
    // The shape connected to an end (0 start, 1 end) of a connector and its
    // site; 0x80004005 with null when that end is not connected.
    static HRESULT GetConnectee(drawing::AbstractShape* connector, int32_t end, drawing::AbstractShape** shape,
                                int32_t* site);
};

// One end of a route: a shape (its visual in the host's view, or a rubber
// visual at a record's geometry) and a connection site (-1 none). A copy
// shares the rubber visual.
class ConnectParameter {
public:
    ConnectParameter(drawing::AbstractShape* shape, int32_t site);
    ~ConnectParameter();
    ConnectParameter(const ConnectParameter&) = default;
    ConnectParameter& operator=(const ConnectParameter&) = default;

    void makeRubberShapeVisualFrom(const VuxRubberStruct& rubber);
    // The rubber visual when there is one, else the shape's own; null for a null shape.
    drawing::ShapeVisual* getShapeVisual() const;
    int32_t getConnSite() const { return m_site; }
    drawing::AbstractShape* shape() const { return m_shape; }

private:
    std::shared_ptr<drawing::ShapeVisual> m_rubberVisual;
    drawing::AbstractShape* m_shape;
    int32_t m_site;
};

// Computes one route and draws it as a preview.
class ZConnectRouter2 {
public:
    ZConnectRouter2();
    ZConnectRouter2(const ZConnectRouter2&) = delete;
    ZConnectRouter2& operator=(const ZConnectRouter2&) = delete;
    ~ZConnectRouter2();

    // A route between two free points, each leaving in its direction and
    // avoiding its rectangle.
    void SetParameter(const QPointF& start, const QPointF& end, ZOPLDirection startDirection,
                      ZOPLDirection endDirection, const QRectF& startRect, const QRectF& endRect);
    HRESULT Arrange();
    // The connector's route between the sites of two ends.
    HRESULT RerouteConnector(const ConnectParameter& connector, const ConnectParameter& start,
                             const ConnectParameter& end);
    // Draws the route last computed in the connector's style; 0x80004005 when
    // none was computed.
    HRESULT DrawPreviewPath(zpt::PainterExt* painter, drawing::AbstractShape* connector);
    // The style of the routes SetParameter and Arrange compute (cxnstyle).
    void SetConnectorStyle(int32_t style);
    // Gives the connector the route last computed as its geometry; the two
    // flags are the host's (the resize passes true, false). 0x80004005 when
    // no route was computed.
    HRESULT ConvertToShape(drawing::AbstractShape* connector, bool adjustFrame, bool keepSites);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
