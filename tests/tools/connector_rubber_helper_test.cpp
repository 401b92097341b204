// Connector previews over the stand-in's connectors and router.
#include <gtest/gtest.h>

#include <vector>

#include "hostsim/hostsim.h"
#include "host/connector_route.h"
#include "support/shape_host_test.h"
#include "tools/connector_rubber_helper.h"

using namespace hostsim;

namespace {

// Draws previews into a recording painter and reads the router's calls from the host's log, so a
// test can check both what is painted and which connectors were routed.
class ConnectorPreview : public support::ShapeHostTest {
protected:
    // A connector from (begin, beginSite) to (end, endSite); 0 leaves that end free.
    int connect(int begin, int beginSite, int end, int endSite, QRectF frame = QRectF(0, 0, 100, 100),
                QVariantMap props = {}) {
        // The default frame serves connectors glued at both ends, whose preview runs between the
        // sites; for a free end the caller's frame says where that end is.
        const int id = add(shapetype::kConnector, frame, props);
        Shape* c = host.model.find(id);
        c->beginShape = begin, c->beginSite = beginSite;
        c->endShape = end, c->endSite = endSite;
        return id;
    }
    static VuxRubberStruct frameAt(QRect r) {
        VuxRubberStruct rubber;
        rubber.flags = rubberflag::kFrame;
        rubber.frame = r;
        return rubber;
    }
    // Draws one pass over the changing shapes; returns the painter's calls.
    QStringList draw(const std::vector<int>& ids, const std::vector<QRect>& frames, int mode) {
        std::vector<oldapi::VuxShape*> shapes;
        std::vector<VuxRubberStruct> rubbers;
        for (size_t i = 0; i < ids.size(); ++i) {
            shapes.push_back(host.shapeRef(ids[i]));
            rubbers.push_back(frameAt(frames[i]));
        }
        RecordingPainter painter(nullptr, QTransform(), 1.0);
        ConnectorRubberHelper(shapes, rubbers).draw(&painter, mode);
        return painter.calls();
    }
    // Taking the log empties it: each call returns the routes since the last one, which the tests
    // that draw several times rely on.
    QStringList routes() { return host.log.take().filter(QStringLiteral("route ")); }
    const QString& name(int id) { return host.model.find(id)->name; }
};

// Sites: 0 top, 1 left, 2 bottom, 3 right edge midpoints.
TEST_F(ConnectorPreview, AConnectorBetweenTwoMovingShapesIsRoutedOnceBetweenBothNewSites) {
    const int a = add(shapetype::kRect, QRectF(0, 0, 200, 100));
    const int b = add(shapetype::kRect, QRectF(1000, 0, 200, 100));
    const int k = connect(a, 3, b, 1);
    // The connector hangs on both moving shapes and can be met from each, yet must be routed once.
    // The right midpoint of a becomes (100 + 200, 500 + 50), the left one of b (2000, 600 + 50).
    const QStringList calls = draw({a, b}, {QRect(100, 500, 200, 100), QRect(2000, 600, 200, 100)},
                                   ConnectorRubberHelper::kModeMove);
    EXPECT_EQ(QStringList{"route " + name(k) + " straight"}, routes());
    // From a's new right midpoint to b's new left midpoint.
    EXPECT_TRUE(calls.contains("drawLine 300,550,2000,650")) << calls.join('\n').toStdString();
}

TEST_F(ConnectorPreview, TheStartOfTheRouteIsTheConnectorsStartWhicheverShapeMoves) {
    const int a = add(shapetype::kRect, QRectF(0, 0, 200, 100));
    const int b = add(shapetype::kRect, QRectF(1000, 0, 200, 100));
    // The start is b's left site (1000, 50), which stays, while a's right site moves to (200,
    // 350). The line must still begin at b, though a is the shape being dragged.
    connect(b, 1, a, 3);  // starts at b
    const QStringList calls = draw({a}, {QRect(0, 300, 200, 100)}, ConnectorRubberHelper::kModeMove);
    EXPECT_TRUE(calls.contains("drawLine 1000,50,200,350")) << calls.join('\n').toStdString();
}

TEST_F(ConnectorPreview, AConnectorFreeAtOneEndMovesRigidlyWithItsAttachedEndOnTheNewSite) {
    struct Case { int attachedEnd; QRectF connector; const char* drawn; };
    // The right site of a goes from (200, 50) to (300, 550), a move by (100, 500). In the first
    // row the free end follows from (500, 250) to (600, 750); in the second the free start goes
    // from (-100, -150) to (0, 350).
    const Case cases[] = {
        // The start sits on the site: the whole diagonal moves by the same amount.
        {0, QRectF(200, 50, 300, 200), "drawLine 300,550,600,750"},
        // The end (bottom-right) sits on the site.
        {1, QRectF(-100, -150, 300, 200), "drawLine 0,350,300,550"},
    };
    for (const Case& c : cases) {
        host.model = Model();
        const int a = add(shapetype::kRect, QRectF(0, 0, 200, 100));
        connect(c.attachedEnd == 0 ? a : 0, 3, c.attachedEnd == 1 ? a : 0, 3, c.connector);
        const QStringList calls = draw({a}, {QRect(100, 500, 200, 100)}, ConnectorRubberHelper::kModeMove);
        EXPECT_TRUE(calls.contains(c.drawn)) << c.attachedEnd << "\n" << calls.join('\n').toStdString();
        EXPECT_TRUE(calls.contains("setOpacity 0.5"));
        EXPECT_TRUE(routes().isEmpty());
    }
}

TEST_F(ConnectorPreview, EachGluedConnectorIsRoutedOncePerPass) {
    const int a = add(shapetype::kRect, QRectF(0, 0, 200, 100));
    const int b = add(shapetype::kRect, QRectF(1000, 0, 200, 100));
    const int c = add(shapetype::kRect, QRectF(0, 1000, 200, 100));
    const int ab = connect(a, 3, b, 1);
    const int ac = connect(a, 2, c, 0);
    // Joins the same two shapes as ab the other way round, so connectors must be told apart by
    // themselves and not by the pair they join.
    const int ba = connect(b, 2, a, 2);
    // Each draw() builds a new helper; the second pass shows that having been routed once does not
    // keep a connector from being routed in the next paint.
    for (int pass = 0; pass < 2; ++pass) {
        draw({a, b, c}, {QRect(0, 10, 200, 100), QRect(1000, 10, 200, 100), QRect(0, 1010, 200, 100)},
             ConnectorRubberHelper::kModeMove);
        QStringList r = routes();
        // The order of the routes is left open, so both lists are sorted before they are compared.
        r.sort();
        QStringList expected{"route " + name(ab) + " straight", "route " + name(ac) + " straight",
                             "route " + name(ba) + " straight"};
        expected.sort();
        EXPECT_EQ(expected, r) << "pass " << pass;
    }
}

TEST_F(ConnectorPreview, TheFirstFrameGivenForAShapeWins) {
    const int a = add(shapetype::kRect, QRectF(0, 0, 200, 100));
    const int b = add(shapetype::kRect, QRectF(1000, 0, 200, 100));
    connect(a, 3, b, 1);
    const QStringList calls = draw({a, a}, {QRect(0, 500, 200, 100), QRect(0, 900, 200, 100)},
                                   ConnectorRubberHelper::kModeMove);
    // The first frame puts a's right site at (200, 550); the second, for the same shape, would put
    // it at (200, 950).
    EXPECT_TRUE(calls.contains("drawLine 200,550,1000,50")) << calls.join('\n').toStdString();
}

// A tool keeps one helper for its drag's paints: each paint draws what a new
// helper given the same shapes draws, whatever the paint before it had.
TEST_F(ConnectorPreview, AKeptHelperDrawsEachPaintAsANewOneWould) {
    const int a = add(shapetype::kRect, QRectF(0, 0, 200, 100));
    const int b = add(shapetype::kRect, QRectF(1000, 0, 200, 100));
    const int c = add(shapetype::kRect, QRectF(0, 1000, 200, 100));
    connect(a, 3, b, 1);
    connect(c, 0, 0, 0, QRectF(100, 900, 10, 100));  // free at its end
    struct Paint { std::vector<int> ids; std::vector<QRect> frames; };
    struct Case { const char* what; Paint first, second; };
    // Each first paint leaves something the second must not use: a frame for b at y 40 when b is
    // no longer given and counts where the page has it; the connectors of other shapes; an older
    // frame of the same shape.
    const Case cases[] = {
        {"fewer shapes", {{b, a}, {QRect(1000, 40, 200, 100), QRect(0, 300, 200, 100)}},
         {{a}, {QRect(0, 700, 200, 100)}}},
        {"another shape", {{a, b}, {QRect(0, 300, 200, 100), QRect(1000, 300, 200, 100)}},
         {{c}, {QRect(0, 1500, 200, 100)}}},
        {"the same shape moved on", {{a}, {QRect(0, 300, 200, 100)}}, {{a}, {QRect(0, 900, 200, 100)}}},
    };
    const auto inputs = [this](const Paint& p) {
        std::pair<std::vector<oldapi::VuxShape*>, std::vector<VuxRubberStruct>> in;
        for (size_t i = 0; i < p.ids.size(); ++i) {
            in.first.push_back(host.shapeRef(p.ids[i]));
            in.second.push_back(frameAt(p.frames[i]));
        }
        return in;
    };
    for (const Case& k : cases) {
        const QStringList fresh = draw(k.second.ids, k.second.frames, ConnectorRubberHelper::kModeMove);
        const QStringList freshRoutes = routes();
        ConnectorRubberHelper kept;
        for (const Paint* p : {&k.first, &k.second}) {
            const auto in = inputs(*p);
            kept.reset(in.first, in.second, nullptr);
            RecordingPainter painter(nullptr, QTransform(), 1.0);
            kept.draw(&painter, ConnectorRubberHelper::kModeMove);
            // The first paint has no check of its own; it is there to fill the helper. Emptying
            // the log after it keeps its routes out of the second paint's.
            if (p == &k.second) {
                EXPECT_EQ(fresh, painter.calls()) << k.what;
                EXPECT_EQ(freshRoutes, routes()) << k.what;
            }
            host.log.take();
        }
    }
}

TEST_F(ConnectorPreview, ASkippedShapeGetsNoConnectorPreview) {
    const int a = add(shapetype::kRect, QRectF(0, 0, 200, 100), {{"skippreview", 1}});
    const int b = add(shapetype::kRect, QRectF(1000, 0, 200, 100));
    connect(a, 3, b, 1);
    EXPECT_TRUE(draw({a}, {QRect(0, 500, 200, 100)}, ConnectorRubberHelper::kModeMove).isEmpty());
    EXPECT_TRUE(routes().isEmpty());
}

TEST_F(ConnectorPreview, AFreeConnectorIsPreviewedOnlyWhileResizedFacingAlongTheLongerAxis) {
    struct Case { QRect frame; const char* polyline; };
    // The elbow turns halfway along the longer side: 300 by 100 bends at x = 150, 100 by 300 at y
    // = 150, and the square at y = 100. The end lies at left + width, so at 300 and not at the 299
    // of QRect::right().
    const Case cases[] = {
        {QRect(0, 0, 300, 100), "drawPolyline 0,0 150,0 150,100 300,100"},   // horizontal
        {QRect(0, 0, 100, 300), "drawPolyline 0,0 0,150 100,150 100,300"},   // vertical
        {QRect(0, 0, 200, 200), "drawPolyline 0,0 0,100 200,100 200,200"},   // a tie is vertical
    };
    const int k = connect(0, 0, 0, 0, QRectF(0, 0, 10, 10), {{"route", "elbow"}});
    // Under a move the helper gives a free connector neither a preview nor a route; the same
    // connector under a resize gets both.
    EXPECT_TRUE(draw({k}, {QRect(0, 0, 300, 100)}, ConnectorRubberHelper::kModeMove).isEmpty());
    EXPECT_TRUE(routes().isEmpty());
    for (const Case& c : cases) {
        const QStringList calls = draw({k}, {c.frame}, ConnectorRubberHelper::kModeResize);
        EXPECT_TRUE(calls.contains(c.polyline)) << calls.join('\n').toStdString();
        EXPECT_EQ(QStringList{"route " + name(k) + " elbow"}, routes());
    }
}

TEST_F(ConnectorPreview, TheRouteIsDrawnInTheConnectorsStyle) {
    struct Case { const char* style; const char* call; };
    const Case cases[] = {{"straight", "drawLine "}, {"elbow", "drawPolyline "}, {"curved", "drawPath "}};
    const int a = add(shapetype::kRect, QRectF(0, 0, 200, 100));
    const int b = add(shapetype::kRect, QRectF(1000, 500, 200, 100));
    const int k = connect(a, 3, b, 1);
    // The two sites, (200, 60) and (1000, 550), differ in x and in y, so an elbow has something to
    // bend around. The space after each call's name keeps longer names such as drawLines out of
    // the filter.
    for (const Case& c : cases) {
        host.model.find(k)->props["route"] = c.style;
        const QStringList calls = draw({a}, {QRect(0, 10, 200, 100)}, ConnectorRubberHelper::kModeMove);
        EXPECT_EQ(1, calls.filter(c.call).size()) << c.style;
        EXPECT_EQ(QStringList{"route " + name(k) + " " + c.style}, routes());
    }
}

TEST_F(ConnectorPreview, SitePointsOutsideTheSitesOrOnAnEmptyFrameAreTheOrigin) {
    const int a = add(shapetype::kRect, QRectF(100, 200, 200, 100));
    const int flat = add(shapetype::kRect, QRectF(100, 200, 200, 0.5));
    const int line = add(shapetype::kLine, QRectF(100, 200, 200, 100));
    struct Case { int shape, site; QPointF expected; };
    // Top of a: x = 100 + 200 / 2 = 200 at y 200; right: x = 300 at y = 200 + 100 / 2 = 250. With
    // sites 0 to 3, a has no 4 or -1, which yield the origin, as do a frame 0.5 high, taken as
    // empty, and a line.
    const Case cases[] = {
        {a, 0, QPointF(200, 200)}, {a, 3, QPointF(300, 250)},
        {a, 4, QPointF()},         {a, -1, QPointF()},
        {flat, 0, QPointF()},      {line, 0, QPointF()},
    };
    for (const Case& c : cases) {
        const ConnectParameter p(host.shapeRef(c.shape)->drawingShape(), c.site);
        EXPECT_EQ(c.expected, ConnectorRubberHelper::sitePoint(p)) << c.shape << " site " << c.site;
    }
}

}  // namespace

TEST_F(ConnectorPreview, AFlippedFreeConnectorIsPreviewedBetweenTheCornersItsEndsSitAt) {
    const int k = connect(0, 0, 0, 0, QRectF(0, 0, 300, 100), {{"route", "straight"}});
    // The rubber brings just the frame, so the flip has to be read from the connector itself: it
    // moves the start to (0, 100) and the end to (300, 0).
    host.model.find(k)->flipV = true;  // rising: from the bottom-left to the top-right
    const QStringList calls = draw({k}, {QRect(0, 0, 300, 100)}, ConnectorRubberHelper::kModeResize);
    EXPECT_TRUE(calls.contains("drawLine 0,100,300,0")) << calls.join('\n').toStdString();
}
