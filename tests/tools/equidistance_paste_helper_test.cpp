// Repeated duplicates through the paste helper, as the host drives it: its
// duplicate command, the user's move of the copy between two duplicates and
// the selection changes it is told of, checked on the stand-in's model, undo
// stack and log.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"

using hostsim::Host;
using hostsim::Shape;

namespace {

struct EquidistancePasteTest : ::testing::Test {
    Host host;
    std::unique_ptr<IZEquidistancePasteHelper> helper;

    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        IZEquidistancePasteHelper* made = nullptr;
        ASSERT_TRUE(createEquidistancePasteHelper(&made));
        helper.reset(made);
        host.pasteHelper = made;
    }
    void TearDown() override {
        host.pasteHelper = nullptr;
        hostsim::Runtime::instance().logicalDpi = 96.0;
    }

    int add(QRectF frame, const char* name) {
        Shape s;
        s.type = hostsim::shapetype::kRect;
        s.frame = frame;
        s.name = QString::fromLatin1(name);
        return host.model.add(s).id;
    }
    void select(QVector<int> ids) {
        host.model.selection = ids;
        host.uil.OnSelectionChange();
    }
    // The one selected shape's top-left.
    QPointF selectedAt() const {
        EXPECT_EQ(1, host.model.selection.size());
        return host.model.find(host.model.selection.value(0))->frame.topLeft();
    }
    QStringList undoKeys() const {
        QStringList out;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) out << e.key;
        return out;
    }
};

TEST_F(EquidistancePasteTest, TheFirstDuplicateLands200RightAndDownInOneStep) {
    const int a = add(QRectF(1000, 3000, 1000, 800), "a");
    select({a});
    const hostsim::Model before = host.model;

    ASSERT_EQ(0, host.duplicate());

    EXPECT_EQ(before.shapes.size() + 1, host.model.shapes.size());
    EXPECT_EQ(QPointF(1200, 3200), selectedAt());
    ASSERT_EQ(QStringList{QStringLiteral("DgUil_PasteEquidistance")}, undoKeys());
    EXPECT_EQ(QStringLiteral("Duplicate"), host.transactions.undoStack().first().text);
    EXPECT_EQ(0, host.transactions.depth());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model.shapes == before.shapes);
}

// The user's step between a copy and its source is kept by every further copy.
TEST_F(EquidistancePasteTest, AMovedCopyGivesTheStepOfTheNextOnes) {
    const int a = add(QRectF(1000, 3000, 1000, 800), "a");
    select({a});
    ASSERT_EQ(0, host.duplicate());
    host.moveShape(host.model.selection.value(0), QPointF(100, -350));  // now (300, -150) from a

    ASSERT_EQ(0, host.duplicate());
    EXPECT_EQ(QPointF(1600, 2700), selectedAt());
    ASSERT_EQ(0, host.duplicate());
    EXPECT_EQ(QPointF(1900, 2550), selectedAt());
    // A step back scrolls the copies' top edge, less 22 pixels, into view.
    EXPECT_TRUE(host.log.take().contains(QStringLiteral("make-visible 3230,2220 1")));
}

TEST_F(EquidistancePasteTest, ACopyLeftWhereItLandedRepeatsTheFirstStep) {
    const int a = add(QRectF(1000, 3000, 1000, 800), "a");
    select({a});
    ASSERT_EQ(0, host.duplicate());
    ASSERT_EQ(0, host.duplicate());
    EXPECT_EQ(QPointF(1400, 3400), selectedAt());
}

// Selecting any other shape leaves the mode: the step starts again at (200, 200).
TEST_F(EquidistancePasteTest, AnotherSelectionRestartsTheStep) {
    const int a = add(QRectF(1000, 3000, 1000, 800), "a");
    const int z = add(QRectF(5000, 5000, 600, 600), "z");
    select({a});
    ASSERT_EQ(0, host.duplicate());
    host.moveShape(host.model.selection.value(0), QPointF(100, -350));
    select({z});
    ASSERT_EQ(0, host.duplicate());
    EXPECT_EQ(QPointF(5200, 5200), selectedAt());
}

// A connector between two copies stays on them; one copied without its shapes
// is taken off both ends and moved with the step.
TEST_F(EquidistancePasteTest, ConnectorsStayOnCopiedShapesOnly) {
    const int a = add(QRectF(1000, 1000, 500, 500), "a");
    const int b = add(QRectF(3000, 1000, 500, 500), "b");
    Shape c;
    c.type = hostsim::shapetype::kConnector;
    c.frame = QRectF(1500, 1250, 1500, 1);
    c.beginShape = a;
    c.endShape = b;
    c.name = QStringLiteral("c");
    const int connector = host.model.add(c).id;
    select({a, b, connector});
    ASSERT_EQ(0, host.duplicate());
    const QVector<int> copies = host.model.selection;
    ASSERT_EQ(3, copies.size());
    const Shape* copied = nullptr;
    for (int id : copies)
        if (host.model.find(id)->type == hostsim::shapetype::kConnector) copied = host.model.find(id);
    ASSERT_NE(nullptr, copied);
    EXPECT_TRUE(copies.contains(copied->beginShape) && copies.contains(copied->endShape));
    EXPECT_EQ(QPointF(1500, 1250), copied->frame.topLeft());

    select({connector});
    ASSERT_EQ(0, host.duplicate());
    const Shape* alone = host.model.find(host.model.selection.value(0));
    EXPECT_EQ(0, alone->beginShape);
    EXPECT_EQ(0, alone->endShape);
    EXPECT_EQ(QPointF(1700, 1450), alone->frame.topLeft());
}

// The copy's far corner comes into view with 22 pixels to spare at the screen's resolution.
TEST_F(EquidistancePasteTest, TheScrollSpaceIs22PixelsAtTheHostsResolution) {
    struct Case {
        const char* what;
        double dpi;
        const char* line;  // the copy ends at (1700, 1700)
    };
    const Case cases[] = {
        {"96 dpi", 96, "make-visible 2030,2030 1"},
        {"192 dpi", 192, "make-visible 1865,1865 1"},
        {"no resolution reported", 0, "make-visible 2030,2030 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.model = hostsim::Model();
        host.log.clear();
        hostsim::Runtime::instance().logicalDpi = c.dpi;
        select({add(QRectF(1000, 1000, 500, 500), "a")});
        helper->leave();
        ASSERT_EQ(0, host.duplicate());
        EXPECT_TRUE(host.log.lines().contains(c.line)) << host.log.lines().join('\n').toStdString();
    }
}

// A connector of the page glued to a copy by one end comes into view with it.
TEST_F(EquidistancePasteTest, AConnectorGluedToACopyByOneEndWidensWhatIsScrolledTo) {
    select({add(QRectF(1000, 1000, 500, 500), "a")});
    Shape c;
    c.type = hostsim::shapetype::kConnector;
    c.frame = QRectF(1500, 1250, 3000, 1);
    c.name = QStringLiteral("c");
    const int connector = host.model.add(c).id;
    // The host glues the page's connector to the copy as the copy is placed.
    host.faults.fail(QStringLiteral("SelectShape"), 1);
    host.faults.onFail = [&](const QString&, int) {
        host.model.find(connector)->beginShape = host.model.shapes.last().id;
    };
    ASSERT_EQ(0, host.duplicate());
    EXPECT_TRUE(host.log.lines().contains("make-visible 4830,2030 1")) << host.log.lines().join('\n').toStdString();
}

TEST_F(EquidistancePasteTest, NothingSelectedIsAFailureAndNoStep) {
    add(QRectF(1000, 3000, 1000, 800), "a");
    select({});
    EXPECT_EQ(status::kFail, host.duplicate());
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_EQ(0, host.transactions.depth());
}

// The copies cannot be made: nothing is inserted and no step stays open.
TEST_F(EquidistancePasteTest, AFailedInsertLeavesTheModelAsItWas) {
    const int a = add(QRectF(1000, 3000, 1000, 800), "a");
    select({a});
    const hostsim::Model before = host.model;
    host.faults.fail(QStringLiteral("insertData"), 1);
    EXPECT_EQ(status::kFail, host.duplicate());
    EXPECT_TRUE(host.model.shapes == before.shapes);
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_EQ(0, host.transactions.depth());
}

}  // namespace
