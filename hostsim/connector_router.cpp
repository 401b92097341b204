// The stand-in's connector routing: connection sites of the shapes, the
// connectors attached to a shape, the shape at a connector's other end, rubber
// visuals and a small router drawing straight, elbow and curved routes.
#include <QPainterPath>
#include <iterator>

#include "../src/host/connector_route.h"
#include "connection_sites.h"
#include "drawing_shape.h"
#include "host.h"
#include "shape.h"
#include "shape_geometry.h"
#include "shape_ref.h"

namespace hostsim {

namespace {

// Gives null for a null shape and for a shape of another class, so callers test the result before
// using it.
ShapeRef* refOf(drawing::AbstractShape* shape) {
    auto* drawingShape = dynamic_cast<DrawingShape*>(shape);
    return drawingShape ? drawingShape->ref() : nullptr;
}

// Types without connection sites.
constexpr int kSiteless[] = {shapetype::kConnector, shapetype::kLine, shapetype::kGroup};

// fx and fy are fractions of the frame's width and height, measured from its top left corner.
struct SitePlace { double fx, fy; ZOPLDirection direction; };

// The position in this table is the site index, counted from 0: top, left, bottom, right. Stored
// beginSite and endSite values are matched against it, so reordering the rows would move attached
// ends to other edges.
constexpr SitePlace kSites[] = {
    {0.5, 0.0, ZOPLDirection_Up},
    {0.0, 0.5, ZOPLDirection_Left},
    {0.5, 1.0, ZOPLDirection_Down},
    {1.0, 0.5, ZOPLDirection_Right},
};

static_assert(std::size(kSites) == kFrameConnectionSites, "a site per edge");

// A shape's visual at a rubber record's geometry.
class RubberVisual final : public drawing::ShapeVisual {
public:
    // The rubber record is copied but the base visual is only pointed to, so the base has to
    // outlive this object.
    RubberVisual(drawing::ShapeVisual* base, const VuxRubberStruct& rubber) : m_base(base), m_rubber(rubber) {}
    drawing::AbstractShape* shape() const override { return m_base->shape(); }
    // The record's rotation is a turn added to the base's, whereas its frame replaces the base's
    // frame outright.
    double rotation() const override {
        return m_base->rotation() + ((m_rubber.flags & rubberflag::kRotation) ? m_rubber.rotation : 0.0);
    }
    // A flip flag toggles: a base already flipped and flagged again comes out unflipped.
    bool isFlipH() const override { return m_base->isFlipH() != bool(m_rubber.flags & rubberflag::kFlipH); }
    bool isFlipV() const override { return m_base->isFlipV() != bool(m_rubber.flags & rubberflag::kFlipV); }
    QRectF boundingRect() const override {
        return (m_rubber.flags & rubberflag::kFrame) ? QRectF(m_rubber.frame) : m_base->boundingRect();
    }
    QTransform transform(unsigned kind) const override {
        if (kind != drawing::transformkind::kToLayer) return QTransform();
        // A temporary shape carries the combined geometry, so the rubber visual goes through the
        // same shapeToLayer mapping as a model shape. Other transform kinds give the identity.
        Shape geometry;
        geometry.frame = boundingRect();
        geometry.rot = rotation();
        geometry.flipH = isFlipH();
        geometry.flipV = isFlipV();
        return shapeToLayer(geometry);
    }
    QRectF clipBounds(unsigned) const override { return boundingRect(); }
    bool checkState() const override { return m_base->checkState(); }
    int32_t kind() const override { return m_base->kind(); }
    int32_t connectionSiteCount() const override { return m_base->connectionSiteCount(); }
    // Sites are computed afresh from the rubber's rectangle, so they follow the drag; the base is
    // asked only whether it has sites at all.
    QVector<drawing::ConnectionSite> connectionSites(double) const override {
        return connectionSiteCount() ? frameConnectionSites(boundingRect()) : QVector<drawing::ConnectionSite>();
    }

private:
    drawing::ShapeVisual* m_base;
    VuxRubberStruct m_rubber;
};

// The layer point and leaving direction of a parameter's site.
bool siteOf(const ConnectParameter& p, QPointF* point, int32_t* direction) {
    drawing::ShapeVisual* v = p.getShapeVisual();
    const int32_t site = p.getConnSite();
    // Sites count from 0 here, so a negative one, such as -1, is refused along with those past the
    // end.
    if (!v || site < 0 || site >= v->connectionSiteCount()) return false;
    const QRectF r = v->boundingRect();
    // The argument is the height to width ratio; a frame without width passes 1.0 instead of
    // dividing by zero.
    const QVector<drawing::ConnectionSite> sites = v->connectionSites(r.width() > 0 ? r.height() / r.width() : 1.0);
    // The count and the list come from separate calls, so the index is checked against the list as
    // well before it is used.
    if (site >= sites.size()) return false;
    *point = v->transform(drawing::transformkind::kToLayer).map(sites[site].point);
    *direction = sites[site].direction.value;
    return true;
}

// Degrees run clockwise from right, with y downward. Up is -90, not 270, and also serves for any
// value not listed.
int32_t directionDegrees(int32_t direction) {
    switch (direction) {
    case ZOPLDirection_Right: return 0;
    case ZOPLDirection_Down: return 90;
    case ZOPLDirection_Left: return 180;
    default: return -90;
    }
}

// The same directions as unit steps; as in directionDegrees, an unlisted value counts as up.
QPointF unit(int32_t direction) {
    switch (direction) {
    case ZOPLDirection_Right: return QPointF(1, 0);
    case ZOPLDirection_Down: return QPointF(0, 1);
    case ZOPLDirection_Left: return QPointF(-1, 0);
    default: return QPointF(0, -1);
    }
}

// For a frame at (100,200) sized 80 by 40, the right site (1.0, 0.5) falls on (180,220).
QPointF sitePoint(const QRectF& frame, const SitePlace& place) {
    return QPointF(frame.x() + frame.width() * place.fx, frame.y() + frame.height() * place.fy);
}

}  // namespace

QVector<drawing::ConnectionSite> frameConnectionSites(const QRectF& frame) {
    QVector<drawing::ConnectionSite> sites;
    sites.reserve(int(std::size(kSites)));
    for (const SitePlace& place : kSites)
        sites.append(drawing::ConnectionSite{sitePoint(frame, place), drawing::Angle(place.direction)});
    return sites;
}

// Keeps the order of kSites, so entry i here belongs with entry i of frameConnectionSiteAngles.
QVector<QPointF> frameConnectionSitePoints(const QRectF& frame) {
    QVector<QPointF> points(int(std::size(kSites)));
    for (size_t i = 0; i < std::size(kSites); ++i) points[int(i)] = sitePoint(frame, kSites[i]);
    return points;
}

QVector<int32_t> frameConnectionSiteAngles() {
    // The same for every shape: made once and shared by every copy.
    static const QVector<int32_t> angles = [] {
        // Comes out as -90, 180, 90, 0, for top, left, bottom and right.
        QVector<int32_t> a;
        for (const SitePlace& place : kSites) a.append(directionDegrees(place.direction));
        return a;
    }();
    return angles;
}

// Works by exclusion: a type missing from kSiteless counts as having sites, so a new type without
// them must be added there.
bool hasConnectionSites(int type) {
    for (const int t : kSiteless)
        if (t == type) return false;
    return true;
}

}  // namespace hostsim

using hostsim::Host;

using hostsim::Shape;

using hostsim::ShapeRef;

// The position starts before the first entry, at -1, and ends one past the last; in both places
// there is no current connector. In an entry, end is 0 for the connector's begin and 1 for its
// end.
struct ConnectorIter::Impl {
    struct Entry { ShapeRef* connector; int32_t end; int32_t site; };
    std::vector<Entry> entries;
    int pos = -1;
};

// Collects the matches once, so connectors attached later do not show up in a running iteration. A
// null or unknown shape gives an empty one.
ConnectorIter::ConnectorIter(drawing::AbstractShape* shape) : d(new Impl) {
    ShapeRef* ref = hostsim::refOf(shape);
    const Shape* s = ref ? ref->readShape() : nullptr;
    if (!s) return;
    Host* host = ref->host();
    for (const Shape& c : host->model.shapes) {
        // Two separate tests, because a connector with both ends on this shape has to appear
        // twice, once for each end.
        if (c.beginShape == s->id) d->entries.push_back({host->shapeRef(c.id), 0, c.beginSite});
        if (c.endShape == s->id) d->entries.push_back({host->shapeRef(c.id), 1, c.endSite});
    }
}

ConnectorIter::~ConnectorIter() = default;

// Has to be called before EndType, which describes the connector returned last. Past the end the
// position stays put, so further calls keep returning null.
drawing::AbstractShape* ConnectorIter::GetNextConnector() {
    if (d->pos + 1 >= int(d->entries.size())) {
        d->pos = int(d->entries.size());
        return nullptr;
    }
    return d->entries[size_t(++d->pos)].connector->drawingShape();
}

int32_t ConnectorIter::EndType(int32_t* site) const {
    if (d->pos < 0 || d->pos >= int(d->entries.size())) {
        if (site) *site = -1;
        return -1;
    }
    const Impl::Entry& e = d->entries[size_t(d->pos)];
    if (site) *site = e.site;
    return e.end;
}

// Finds what one end is attached to, 0 for begin and 1 for end. On failure shape is null but site
// keeps its old value, so callers must look at the result first.
HRESULT ZConnectHelper2::GetConnectee(drawing::AbstractShape* connector, int32_t end, drawing::AbstractShape** shape,
                                      int32_t* site) {
    if (shape) *shape = nullptr;
    ShapeRef* ref = hostsim::refOf(connector);
    const Shape* c = ref ? ref->readShape() : nullptr;
    if (!c || (end != 0 && end != 1)) return status::kFail;
    const int id = end == 0 ? c->beginShape : c->endShape;
    // Id 0 means a loose end; a nonzero id may still name a shape that is no longer in the model.
    if (id == 0 || !ref->host()->model.find(id)) return status::kFail;
    if (shape) *shape = ref->host()->shapeRef(id)->drawingShape();
    if (site) *site = end == 0 ? c->beginSite : c->endSite;
    return 0;
}

ConnectParameter::ConnectParameter(drawing::AbstractShape* shape, int32_t site) : m_shape(shape), m_site(site) {}

ConnectParameter::~ConnectParameter() = default;

// Puts the shape at the geometry of a drag, so siteOf then measures there and not at the model's
// frame. With no shape or no visual, nothing changes.
void ConnectParameter::makeRubberShapeVisualFrom(const VuxRubberStruct& rubber) {
    drawing::ShapeVisual* base = m_shape ? m_shape->getVisual(nullptr) : nullptr;
    if (base) m_rubberVisual = std::make_shared<hostsim::RubberVisual>(base, rubber);
}

drawing::ShapeVisual* ConnectParameter::getShapeVisual() const {
    // A rubber visual, once made, takes precedence over the shape's own.
    if (m_rubberVisual) return m_rubberVisual.get();
    return m_shape ? m_shape->getVisual(nullptr) : nullptr;
}

struct StyleName { int32_t style; const char* name; };

// Read in both directions, from style to name for drawing and from name to style for the route
// property.
constexpr StyleName kStyleNames[] = {
    {cxnstyle::kStraight, "straight"},
    {cxnstyle::kElbow, "elbow"},
    {cxnstyle::kCurved, "curved"},
};

namespace hostsim {

namespace {

const char* styleName(int32_t style) {
    for (const StyleName& n : kStyleNames)
        if (n.style == style) return n.name;
    return "straight";
}

}  // namespace

}  // namespace hostsim

// The connector's property `route`; anything else is straight.
int32_t getCxnStyleFrom(drawing::AbstractShape* connector) {
    // With no connector the route stays a null string, which matches no name and so falls through
    // to straight.
    ShapeRef* ref = hostsim::refOf(connector);
    const Shape* c = ref ? ref->readShape() : nullptr;
    const QString route = c ? c->props.value(QStringLiteral("route")).toString() : QString();
    for (const StyleName& n : kStyleNames)
        if (route == QLatin1String(n.name)) return n.style;
    return cxnstyle::kStraight;
}

// The ends come from SetParameter or RerouteConnector. Drawing and converting both require routed,
// which Arrange or a successful RerouteConnector sets.
struct ZConnectRouter2::Impl {
    QPointF start, end;
    int32_t startDirection = 0, endDirection = 0;
    int32_t style = -1;  // -1: the drawn connector's own
    bool haveParameters = false;
    bool routed = false;
};

ZConnectRouter2::ZConnectRouter2() : d(new Impl) {}

ZConnectRouter2::~ZConnectRouter2() = default;

// New ends cancel the earlier route, so Arrange has to follow before anything is drawn or
// converted. The two rectangles are ignored.
void ZConnectRouter2::SetParameter(const QPointF& start, const QPointF& end, ZOPLDirection startDirection,
                                   ZOPLDirection endDirection, const QRectF&, const QRectF&) {
    d->start = start;
    d->end = end;
    d->startDirection = startDirection;
    d->endDirection = endDirection;
    d->haveParameters = true;
    d->routed = false;
}

// Computes no points; it only marks the ends as usable, and the bends are worked out in
// DrawPreviewPath.
HRESULT ZConnectRouter2::Arrange() {
    if (!d->haveParameters) return status::kFail;
    d->routed = true;
    return 0;
}

HRESULT ZConnectRouter2::RerouteConnector(const ConnectParameter& connector, const ConnectParameter& start,
                                          const ConnectParameter& end) {
    // Cleared first, so a failure below cannot leave an older route marked as current.
    d->routed = false;
    if (!connector.shape()) return status::kInvalidArg;
    if (!hostsim::siteOf(start, &d->start, &d->startDirection) || !hostsim::siteOf(end, &d->end, &d->endDirection))
        return status::kFail;
    d->routed = true;
    return 0;
}

// Affects the preview only. Zero or more overrides the connector's own style; a negative value
// returns to it.
void ZConnectRouter2::SetConnectorStyle(int32_t style) { d->style = style; }

// Writes frame and flips only, leaving the route property and the attachments as they are. From
// (200,50) to (50,150) the frame is 150 by 100 at (50,50), with flipH set.
HRESULT ZConnectRouter2::ConvertToShape(drawing::AbstractShape* connector, bool, bool) {
    ShapeRef* ref = hostsim::refOf(connector);
    Shape* c = ref ? ref->shape() : nullptr;
    if (!c) return status::kInvalidArg;
    if (!d->routed || ref->host()->faults.shouldFail(QStringLiteral("Router.ConvertToShape"))) return status::kFail;
    // A stand-in connector is its frame's diagonal; the flips say which one.
    c->frame = QRectF(d->start, d->end).normalized();
    c->flipH = d->start.x() > d->end.x();
    c->flipV = d->start.y() > d->end.y();
    return 0;
}

HRESULT ZConnectRouter2::DrawPreviewPath(zpt::PainterExt* painter, drawing::AbstractShape* connector) {
    ShapeRef* ref = hostsim::refOf(connector);
    const Shape* c = ref ? ref->readShape() : nullptr;
    if (!painter || !c) return status::kInvalidArg;
    if (!d->routed) return status::kFail;
    const QString style = QLatin1String(hostsim::styleName(d->style >= 0 ? d->style : getCxnStyleFrom(connector)));

    painter->save();
    // Pen width 0 is cosmetic in Qt: one pixel wide whatever the painter's scale.
    painter->setPen(QPen(QColor(0x40, 0x40, 0x40), 0));
    const QPointF a = d->start, b = d->end;
    if (style == QLatin1String("straight")) {
        painter->drawLine(QLineF(a, b));
    } else if (style == QLatin1String("elbow")) {
        QPolygonF poly;
        // The start direction alone picks the bends. Leaving sideways from (0,0) to (100,60), the
        // line turns at (50,0) and (50,60); leaving up or down, at (0,30) and (100,30).
        const bool horizontal = d->startDirection == ZOPLDirection_Right || d->startDirection == ZOPLDirection_Left;
        const QPointF mid = (a + b) / 2;
        poly << a;
        if (horizontal)
            poly << QPointF(mid.x(), a.y()) << QPointF(mid.x(), b.y());
        else
            poly << QPointF(a.x(), mid.y()) << QPointF(b.x(), mid.y());
        poly << b;
        painter->drawPolyline(poly);
    } else {
        // Each control point lies half the straight distance out from its end, so the curve leaves
        // along the site's direction and bulges more for distant ends.
        const double reach = QLineF(a, b).length() / 2;
        QPainterPath path(a);
        path.cubicTo(a + hostsim::unit(d->startDirection) * reach, b + hostsim::unit(d->endDirection) * reach, b);
        painter->drawPath(path);
    }
    painter->restore();
    ref->host()->log.add(QStringLiteral("route ") + c->name + QLatin1Char(' ') + style);
    return 0;
}
