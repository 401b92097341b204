// The connector creation filter on a brought-up drawing layer: the line
// command or a gallery connector arms it, a click or a drag draws one
// connector whose ends glue to the nearest connection site within 12 device
// pixels, as one undo step; Esc and a failing host leave nothing behind.
#include <gtest/gtest.h>

#include <QStringList>

#include "commands/cmd_create_shape.h"
#include "create/connector_create_share_info.h"
#include "create/popup_shape_start.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gallery_source.h"
#include "support/gesture.h"

namespace {

// The tests send the bare command numbers to the host, so they cover the way from a command to an
// armed tool as well as the drawing.
constexpr uint32_t kLineCommand = 41092;
constexpr uint32_t kGalleryCommand = 41145;

// A gallery whose every item is a shape of the type a test sets.
using ConnectorSource = support::GallerySource;

// A's sites: top (3000, 1500), left (1500, 2250), bottom (3000, 3000), right (4500, 2250).
const QRectF kA(1500, 1500, 3000, 1500);
// B's: top (8250, 4500), left (7500, 5250), bottom (8250, 6000), right (9000, 5250).
const QRectF kB(7500, 4500, 1500, 1500);

// A connector as the model holds it: its ends, the shapes they glue to (by
// name, empty for free) and the sites counted from 1 (0 for free).
struct Made {
    // For a glued end this is the site's own position and not the point where the mouse was.
    QPoint start, end;
    const char* beginShape;
    // Sites count in the order listed for A and B: 1 top, 2 left, 3 bottom, 4 right.
    int beginSite;
    const char* endShape;
    int endSite;
};

class ConnectorCreateFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs on a layer that did
        // not come up.
        ASSERT_EQ(0, support::bringUpLayer(host));
        hostsim::Shape a, b;
        a.frame = kA;
        a.name = "A";
        b.frame = kB;
        b.name = "B";
        host.model.add(a);
        host.model.add(b);
    }
    // gtest destroys the fixture, and host with it, after TearDown, so the context is dropped
    // while host still exists.
    void TearDown() override { getCmdCreateShape().SetContext(nullptr); }

    ConnectorCreateShareInfo* record() {
        ConnectorCreateShareInfo* r = nullptr;
        queryShareInfo(&host.filterMgr, &r);
        return r;
    }
    // Returns the first connector in the model's list, or null. The pointer leads into that list,
    // so it is good only until the shapes change. Tests that draw several connectors undo or
    // remove each one before the next.
    const hostsim::Shape* connector() const {
        for (const hostsim::Shape& s : host.model.shapes)
            if (s.type == hostsim::shapetype::kConnector) return &s;
        return nullptr;
    }
    int connectors() const {
        int n = 0;
        for (const hostsim::Shape& s : host.model.shapes) n += s.type == hostsim::shapetype::kConnector;
        return n;
    }
    QString nameOf(int id) const {
        // Id 0 means a free end and gives a null QString. Qt counts null and empty strings as
        // equal, so a free end matches the empty name in Made.
        const hostsim::Shape* s = id ? host.model.find(id) : nullptr;
        return s ? s->name : QString();
    }
    // The undo stack must hold exactly one entry, so a test that loops over rows clears the
    // transactions before each one. A failing ASSERT leaves only this helper; the calling test
    // goes on.
    void expectMade(const Made& m) {
        const hostsim::Shape* c = connector();
        ASSERT_NE(nullptr, c);
        EXPECT_EQ(1, connectors());
        // The path is a row of x,y points separated by blanks. Only the first and the last are
        // compared, so the bends between them are left open.
        const QStringList ends = c->props.value("path").toString().split(' ');
        EXPECT_EQ(QStringLiteral("%1,%2").arg(m.start.x()).arg(m.start.y()), ends.first());
        EXPECT_EQ(QStringLiteral("%1,%2").arg(m.end.x()).arg(m.end.y()), ends.last());
        // A connector drawn to the left or upwards would give a negative width or height here
        // without normalized().
        EXPECT_EQ(QRectF(QPointF(m.start), QPointF(m.end)).normalized(), c->frame);
        EXPECT_EQ(QString::fromLatin1(m.beginShape), nameOf(c->beginShape));
        EXPECT_EQ(QString::fromLatin1(m.endShape), nameOf(c->endShape));
        // The model counts sites from 0 and the rows from 1, so A's right site is 3 in the model
        // and 4 here. The shape id decides whether an end is glued; the site of a free end is not
        // looked at.
        EXPECT_EQ(m.beginSite, c->beginShape ? c->beginSite + 1 : 0);
        EXPECT_EQ(m.endSite, c->endShape ? c->endSite + 1 : 0);
        EXPECT_EQ(QVector<int>{c->id}, host.model.selection);
        ASSERT_EQ(1, host.transactions.undoStack().size());
        EXPECT_EQ("DgUil_InsertConnector", host.transactions.undoStack().first().key);
        EXPECT_EQ("Insert Connector", host.transactions.undoStack().first().text);
        expectNothingOpen();
    }
    // A transaction, the mouse capture, the viewport and a rubber drawer are held while drawing.
    // However the drawing ends, each must be given back.
    void expectNothingOpen() {
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_FALSE(host.view.viewportCaptured);
        EXPECT_TRUE(host.rubber.drawers().empty());
    }
    void key(uint32_t vk) {
        host.uil.OnKeyboard(keyev::kKeyDown, vk, 0);
        host.uil.OnKeyboard(keyev::kKeyUp, vk, 0);
    }

    hostsim::Host host;
    support::Gesture gesture{host};
};

struct ClickCase {
    const char* name;
    QPoint at;
    Made made;
};

// The free end lies 1440 right of and below the press point, measured from the mouse and not from
// the site. In the second row the start glues to 4500,2250, yet the end is 4400 + 1440 = 5840 and
// 2200 + 1440 = 3640. In the third row the nearest site is A's left one, 700 and 350 units off,
// which is out of reach.
const ClickCase kClicks[] = {
    {"on the empty page", {11000, 1000}, {{11000, 1000}, {12440, 2440}, "", 0, "", 0}},
    {"on A near its right site", {4400, 2200}, {{4500, 2250}, {5840, 3640}, "A", 4, "", 0}},
    {"on A out of reach of its sites", {2200, 1900}, {{2200, 1900}, {3640, 3340}, "", 0, "", 0}},
};

TEST_F(ConnectorCreateFilterTest, AClickMakesAConnectorAnInchRightAndDown) {
    for (const ClickCase& c : kClicks) {
        SCOPED_TRACE(c.name);
        host.transactions.clear();
        ASSERT_EQ(0, host.exec(kLineCommand));
        gesture.click(c.at);
        expectMade(c.made);
        // Without the keep-armed option the tool serves one connector and then turns off.
        EXPECT_FALSE(record()->isActive());
        // The step undoes to the two shapes.
        ASSERT_TRUE(host.transactions.undo());
        EXPECT_EQ(0, connectors());
    }
}

struct DragCase {
    const char* name;
    QPoint from, to;
    uint32_t mods;
    Made made;
};

// Being near a site is not enough: 7400,5250 is 100 units from B's left site but outside B's
// frame, which starts at 7500, so that end stays free. 8250,5250 is the middle of B, 750 units
// from each site. With Alt, 7600 and 5200 become 7560 and 5160, the nearest multiples of 120.
const DragCase kDrags[] = {
    {"from near A's right site to near B's left one", {4400, 2200}, {7600, 5200}, 0,
     {{4500, 2250}, {7500, 5250}, "A", 4, "B", 2}},
    {"released near B's left site but off B", {4400, 2200}, {7400, 5250}, 0,
     {{4500, 2250}, {7400, 5250}, "A", 4, "", 0}},
    // The start stays at the press point; the end snaps to the grid, which Alt turns on.
    {"with Alt neither end attaches", {4400, 2200}, {7600, 5200}, shift::kAlt,
     {{4400, 2200}, {7560, 5160}, "", 0, "", 0}},
    {"released over B far from its sites", {4400, 2200}, {8250, 5250}, 0,
     {{4500, 2250}, {8250, 5250}, "A", 4, "", 0}},
};

TEST_F(ConnectorCreateFilterTest, ADragGluesEachEndToTheNearestSiteWithinReach) {
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.name);
        host.transactions.clear();
        ASSERT_EQ(0, host.exec(kLineCommand));
        gesture.drag(c.from, c.to, c.mods);
        expectMade(c.made);
        ASSERT_TRUE(host.transactions.undo());
    }
}

TEST_F(ConnectorCreateFilterTest, EscDuringTheDragLeavesNothingAndDisarmsALockedTool) {
    // A locked tool stays armed after a finished connector, so if it is off at the end, Esc did
    // it.
    ASSERT_EQ(0, host.exec(kLineCommand, QVariant(), cmdopt::kKeepArmed));
    gesture.press({4400, 2200});
    gesture.moveTo({4400, 2200}, {7600, 5200});
    // The connector is already in the model during the drag, inside the open transaction. Esc
    // therefore has to take the model back and not just wipe a drawing.
    ASSERT_EQ(1, connectors());
    EXPECT_EQ(1, host.transactions.depth());

    key(vk::kEscape);
    // The button is still down when Esc arrives, so its release comes later and must not make a
    // connector.
    gesture.release({7600, 5200});
    EXPECT_EQ(0, connectors());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_FALSE(record()->isActive());
    expectNothingOpen();
}

TEST_F(ConnectorCreateFilterTest, APressWhileDrawingChangesNothing) {
    ASSERT_EQ(0, host.exec(kLineCommand));
    gesture.press({11000, 1000});
    gesture.moveTo({11000, 1000}, {12000, 2000});
    // The right button goes down and up in the middle of the left-button drag. The drag keeps its
    // one connector and its one transaction, and the release still completes it.
    EXPECT_EQ(0, host.uil.OnMouse(mouse::kRButtonDown, 0, 500, 500));
    EXPECT_EQ(0, host.uil.OnMouse(mouse::kRButtonUp, 0, 500, 500));
    EXPECT_EQ(1, connectors());
    EXPECT_EQ(1, host.transactions.depth());
    gesture.release({12000, 2000});
    expectMade({{11000, 1000}, {12000, 2000}, "", 0, "", 0});
}

TEST_F(ConnectorCreateFilterTest, AFailingHostLeavesNoConnector) {
    // No connector from the factory ends the locked tool as Esc does; a failure
    // at the release keeps it armed for the next connector.
    struct Row { const char* op; bool staysArmed; };
    for (const Row& row : {Row{"AddConnector", false}, Row{"RouteConnector", true}, Row{"InsertConnector", true},
                           Row{"EndDisconnect", true}}) {
        SCOPED_TRACE(row.op);
        host.faults.clear();
        host.faults.fail(row.op);
        // The command answers 0 in every row; the failure shows only in what the click leaves
        // behind.
        ASSERT_EQ(0, host.exec(kLineCommand, QVariant(), cmdopt::kKeepArmed));
        gesture.click({11000, 1000});
        EXPECT_EQ(0, connectors());
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());
        EXPECT_EQ(row.staysArmed, record()->isActive());
        expectNothingOpen();
        // Turns off a tool that stayed armed, so that the next row arms it from rest.
        key(vk::kEscape);
    }
}

struct GalleryCase {
    int32_t shapeType;
    const char* route;
};

// Type 4130 acts as 97, 4134 as 101 and 4128 as 95; type 0 gives a straight connector too.
const GalleryCase kGallery[] = {
    {97, "elbow"}, {4130, "elbow"}, {101, "curved"}, {4134, "curved"},
    {0, "straight"}, {95, "straight"}, {4128, "straight"},
};

TEST_F(ConnectorCreateFilterTest, GalleryTypesMakeStraightElbowAndCurvedConnectors) {
    ConnectorSource source;
    for (const GalleryCase& c : kGallery) {
        SCOPED_TRACE(c.shapeType);
        source.type = c.shapeType;
        ASSERT_EQ(0, _DgCmdCreatePopupShape(3, 2, &source, kGalleryCommand, 0, nullptr, &host, &host.layer));
        ASSERT_TRUE(record()->isActive());
        gesture.drag({10000, 1000}, {13000, 4000});
        const hostsim::Shape* made = connector();
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(c.route, made->props.value("route").toString());
        EXPECT_EQ(QRectF(10000, 1000, 3000, 3000), made->frame);
        // Takes the shape out without an undo. connector() returns the first one it finds, so a
        // leftover would be checked in place of the next row's.
        host.model.remove(made->id);
    }
}

TEST_F(ConnectorCreateFilterTest, ShiftConstrainsTheFreeEnd) {
    // Straight: in 15-degree steps; elbow: onto the 45-degree diagonal at the larger distance.
    struct Row { int32_t galleryType; QPoint to, end; };
    ConnectorSource source;
    // Straight: 50 down over 3000 across is about 1 degree, which goes to 0, so y returns to 1000.
    // Elbow: 3000 across and 1000 down become 3000 both ways, which ends at 13000,4000.
    for (const Row& row : {Row{-1, {13000, 1050}, {13000, 1000}}, Row{97, {13000, 2000}, {13000, 4000}}}) {
        SCOPED_TRACE(row.galleryType);
        source.type = row.galleryType;
        // A type of -1 is never given to the gallery; it picks the line command, which draws the
        // straight connector.
        if (row.galleryType < 0)
            ASSERT_EQ(0, host.exec(kLineCommand));
        else
            ASSERT_EQ(0, _DgCmdCreatePopupShape(3, 2, &source, kGalleryCommand, 0, nullptr, &host, &host.layer));
        gesture.drag({10000, 1000}, row.to, shift::kShift);
        const hostsim::Shape* made = connector();
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(QStringLiteral("%1,%2").arg(row.end.x()).arg(row.end.y()),
                  made->props.value("path").toString().split(' ').last());
        host.model.remove(made->id);
    }
}

TEST_F(ConnectorCreateFilterTest, TheArmedItemAgainOrACharacterDisarms) {
    ConnectorSource source;
    source.type = 97;
    // The first index goes in the high 16 bits and the second in the low ones: 3 * 65536 + 2 =
    // 196610.
    const uint32_t item = (3u << 16) | 2u;
    ASSERT_EQ(0, _DgCmdCreatePopupShape(3, 2, &source, kGalleryCommand, 0, nullptr, &host, &host.layer));
    host.mouse.move({500, 500}, 0);
    // The armed item is what the gallery command's state shows.
    hostsim::CommandItem state;
    host.state(kGalleryCommand, 0x204, &state);
    EXPECT_EQ(item, host.lastStateSlot);
    // With the keep-armed option the tool locks; without it the tool turns off.
    EXPECT_EQ(0, host.exec(kGalleryCommand, int(item), cmdopt::kKeepArmed));
    EXPECT_TRUE(record()->isLock());
    // The order matters: the repeat above locks the tool but leaves it armed, so this one still
    // finds the same item armed and turns it off.
    EXPECT_EQ(0, host.exec(kGalleryCommand, int(item)));
    EXPECT_FALSE(record()->isActive());

    ASSERT_EQ(0, _DgCmdCreatePopupShape(3, 2, &source, kGalleryCommand, 0, nullptr, &host, &host.layer));
    host.uil.OnWideChar('x');
    EXPECT_FALSE(record()->isActive());
}

}  // namespace
