// The equal-spacing move, driven as the host drives it: a press on a spacing
// marker of a selected row or column, the mouse sequence of a drag, and the
// stand-in's frames, undo stack and logs afterwards.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "tools/shape_equidistant.h"

using hostsim::Host;
using hostsim::Shape;

namespace {

constexpr double kSide = 1000, kGap = 100;

struct ShapeEquidistantTest : ::testing::Test {
    Host host;
    support::Gesture gesture{host};
    QVector<int> ids;

    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        IZMsgHandler* tool = nullptr;
        ASSERT_EQ(0, _DgCreateEquidistantUil(&host.layer, &tool));
        ASSERT_EQ(0, host.registerEquidistantTool(tool));
        tool->Release();
    }
    // count shapes kGap apart along x (a row) or y (a column), all selected.
    void line(int count, bool column = false) {
        for (int i = 0; i < count; ++i) {
            Shape s;
            s.type = hostsim::shapetype::kRect;
            const double along = 1000 + i * (kSide + kGap);
            s.frame = column ? QRectF(1000, along, kSide, kSide) : QRectF(along, 1000, kSide, kSide);
            s.name = QString(QChar('a' + i));
            ids.append(host.model.add(s).id);
        }
        host.model.selection = ids;
    }
    // The marker of gap k of the line made by line().
    static QPointF marker(int k, bool column = false) {
        const double along = 1000 + (k + 1) * (kSide + kGap) - kGap / 2;
        return column ? QPointF(1500, along) : QPointF(along, 1500);
    }
    QPointF topLeft(int i) const { return host.model.find(ids[i])->frame.topLeft(); }
    ZShapeEquidistant* tool() {
        IZMouseLocalUil* t = host.uil.localUils()->toolFor(0x50030);
        return t ? dynamic_cast<ZShapeEquidistant*>(t) : nullptr;
    }
    QString undoKeys() const {
        QStringList out;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) out << e.key;
        return out.join(QLatin1Char(';'));
    }
    void expectLeft() {
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_TRUE(host.rubber.drawers().empty());
        EXPECT_TRUE(host.equidistantMoving.isEmpty());
    }
};

// ---- what a drag moves ------------------------------------------------------------------------

struct Row {
    const char* name;
    bool column;
    int gap;     // the marker pressed
    QPointF by;  // the drag
    double moves[3];  // of each shape along the line
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    // Step 90 / 3 = 30: each gap grows by 60.
    {"SecondGapOfARow", false, 1, {90, 0}, {0, 60, 120}},
    {"FirstGapOfARow", false, 0, {90, 0}, {0, 180, 360}},
    // A column takes no horizontal movement.
    {"ColumnIgnoresX", true, 1, {500, 90}, {0, 60, 120}},
    // Narrowed as far as it goes, the grabbed gap keeps 2 units.
    {"NarrowedToTheMinimum", false, 1, {-3000, 0}, {0, -98, -196}},
};

struct ShapeEquidistantRows : ShapeEquidistantTest, ::testing::WithParamInterface<Row> {};

TEST_P(ShapeEquidistantRows, MovesEveryShapeInOneStep) {
    const Row& row = GetParam();
    line(3, row.column);
    const hostsim::Model before = host.model;
    const QPointF from = marker(row.gap, row.column);

    gesture.drag(from, from + row.by, 0, 6);

    for (int i = 0; i < 3; ++i) {
        const QPointF origin = before.find(ids[i])->frame.topLeft();
        const QPointF expected = origin + (row.column ? QPointF(0, row.moves[i]) : QPointF(row.moves[i], 0));
        EXPECT_EQ(expected, topLeft(i)) << i;
    }
    ASSERT_EQ(QStringLiteral("DgUil_MoveObject"), undoKeys());
    EXPECT_EQ(QStringLiteral("Move Object"), host.transactions.undoStack().first().text);
    expectLeft();
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model.shapes == before.shapes);
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Drags, ShapeEquidistantRows, ::testing::ValuesIn(kRows), rowName);

// ---- drags that move nothing --------------------------------------------------------------------

// The host's drag start and one move of 2, under its drag threshold: 2 / 3 truncates to 0.
TEST_F(ShapeEquidistantTest, ADragOfTwoMovesNothing) {
    line(3);
    const hostsim::Model before = host.model;
    const QPointF at = marker(1);
    gesture.press(at);
    ASSERT_EQ(tool(), host.uil.localTool());
    host.uil.OnMouse(mouse::kDragStart, 0, int(at.x()), int(at.y()));
    host.uil.OnMouse(mouse::kMove, 0, int(at.x()) + 2, int(at.y()));
    EXPECT_EQ(QPoint(0, 0), tool()->step());
    gesture.release(at + QPointF(2, 0));

    EXPECT_TRUE(host.model.shapes == before.shapes);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    expectLeft();
}

// A shape that cannot be asked ends the move: nothing of it stands.
TEST_F(ShapeEquidistantTest, AShapeWithoutItsExtensionMovesNothing) {
    line(3);
    host.model.find(ids[2])->props.insert(QStringLiteral("shapeex"), 0);
    const hostsim::Model before = host.model;
    const QPointF from = marker(1);
    gesture.drag(from, from + QPointF(90, 0), 0, 3);
    EXPECT_TRUE(host.model.shapes == before.shapes);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    expectLeft();
}

// Fewer than two shapes have no gap: the step is 0 and no gap is read.
TEST_F(ShapeEquidistantTest, OneShapeHasNoGapAndMovesNothing) {
    line(1);
    const hostsim::Model before = host.model;
    VUX_HitTest hit;
    hit.code = 0x50030;
    ASSERT_EQ(0, host.uil.localUils()->EnterLocalUil(hit, mouse::kLButtonDown, 0, 2500, 1500));
    host.uil.OnMouse(mouse::kDragStart, 0, 2500, 1500);
    host.uil.OnMouse(mouse::kMove, 0, 4000, 1500);
    ASSERT_EQ(1u, tool()->items().size());
    EXPECT_TRUE(tool()->gaps().empty());
    EXPECT_EQ(-1, tool()->grabbedGap());
    EXPECT_EQ(QPoint(0, 0), tool()->step());
    host.uil.OnMouse(mouse::kDragEnd, 0, 4000, 1500);
    host.uil.OnMouse(mouse::kLButtonUp, 0, 4000, 1500);

    EXPECT_TRUE(host.model.shapes == before.shapes);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    expectLeft();
}

// ---- the drag's state ----------------------------------------------------------------------------

// Two markers as far from the press: the left gap is grabbed.
TEST_F(ShapeEquidistantTest, ATieGrabsTheEarlierGap) {
    line(3);
    const double between = (marker(0).x() + marker(1).x()) / 2;
    VUX_HitTest hit;
    hit.code = 0x50030;
    ASSERT_EQ(0, host.uil.localUils()->EnterLocalUil(hit, mouse::kLButtonDown, 0, int(between), 1500));
    host.uil.OnMouse(mouse::kDragStart, 0, int(between), 1500);
    EXPECT_EQ(0, tool()->grabbedGap());
    EXPECT_EQ(2u, tool()->markers().size());
    EXPECT_EQ(ids.size(), host.equidistantMoving.size());
    EXPECT_EQ(1u, host.rubber.drawers().size());
    host.uil.OnMouse(mouse::kLButtonUp, 0, int(between), 1500);
    expectLeft();
}

TEST_F(ShapeEquidistantTest, EnteringWithTheNoSelectBitIsDeclined) {
    line(3);
    VUX_HitTest hit;
    hit.code = 0x50031;
    EXPECT_EQ(status::S_FALSE_, tool()->OnEnterUil(hit, mouse::kLButtonDown, shift::kNoSelect, 2050, 1500));
    EXPECT_EQ(nullptr, host.uil.localTool());
    EXPECT_EQ(0xFFFF, tool()->spacingKind());
}

// The press sets the marker's cursor; the shapes' previews, the gaps and the markers are painted.
TEST_F(ShapeEquidistantTest, TheDragPaintsTheRowAndItsMarkers) {
    line(3);
    const QPointF from = marker(1);
    host.log.take();
    gesture.press(from);
    gesture.moveTo(from, from + QPointF(90, 0), 0, 3);
    ASSERT_EQ(QPoint(30, 0), tool()->step());
    const QStringList calls = host.rubber.lastCalls;
    // The shapes at their new places, both gaps 160 wide, the grabbed marker 90 on.
    EXPECT_TRUE(calls.contains(QStringLiteral("drawRect 3320,1000,1000,1000")));
    EXPECT_TRUE(calls.contains(QStringLiteral("drawPath 5 2000,1000,160,1000")));
    EXPECT_TRUE(calls.contains(QStringLiteral("drawPath 5 3160,1000,160,1000")));
    EXPECT_TRUE(calls.contains(QStringLiteral("drawPath 15 3210,1200,60,600")));
    const QStringList log = host.log.take();
    EXPECT_TRUE(log.contains(QStringLiteral("cursor 111")));
    EXPECT_EQ(3, log.filter(QStringLiteral("equidistant-moving ")).size());
    gesture.release(from + QPointF(90, 0));
    EXPECT_EQ(QStringLiteral("DgUil_MoveObject"), undoKeys());
}

}  // namespace
