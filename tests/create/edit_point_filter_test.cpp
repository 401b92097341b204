// Point editing of a freeform through command 41021: what the user's drags,
// clicks, keys and commands do to the shape's vertex data, one undo step each.
#include <gtest/gtest.h>

#include <vector>

#include "create/edit_point_filter.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

using hostsim::Vertex;

constexpr uint32_t kEditPoints = 41021;

struct EditPointTest : ::testing::Test {
    hostsim::Host host;
    support::Gesture gesture{host};

    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }

    int addFreeform(const QVector<Vertex>& vertices, QRectF frame, const QVariantMap& props = {}) {
        hostsim::Shape s;
        s.type = hostsim::shapetype::kFreeform;
        s.frame = frame;
        s.vertices = vertices;
        s.props = props;
        s.name = QStringLiteral("f");
        const int id = host.model.add(s).id;
        host.model.selection = {id};
        return id;
    }
    ZEditPointFilter* enter() {
        if (FAILED(host.exec(kEditPoints)) || host.uil.modalFilters().empty()) return nullptr;
        auto* filter = dynamic_cast<ZEditPointFilter*>(host.uil.modalFilters().back());
        host.render();  // the model is read at the paint
        return filter;
    }
    const hostsim::Shape& shape(int id) const { return *host.model.find(id); }
    QStringList undoKeys() const {
        QStringList out;
        for (const hostsim::UndoEntry& e : host.transactions.undoStack()) out << e.key;
        return out;
    }
    QVector<QPointF> points(int id) const {
        QVector<QPointF> out;
        for (const Vertex& v : shape(id).vertices) out << v.pt;
        return out;
    }
};

const QVector<Vertex> kOpenCorner{{{0, 0}, 0, 1}, {{1000, 0}, 1, 1}, {{1000, 1000}, 1, 1}};
const QVector<Vertex> kTriangle{{{0, 0}, 0, 1}, {{1000, 0}, 1, 1}, {{1000, 1000}, 1, 1}, {{0, 0}, 0x81, 1}};

TEST_F(EditPointTest, DraggingAVertexMovesItAndTheFrameInOneStep) {
    const int id = addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    gesture.drag({0, 0}, {-500, 0});
    EXPECT_EQ(QStringList{"DgUil_ChangePoint"}, undoKeys());
    EXPECT_EQ(QStringLiteral("Change Freeform Point"), host.transactions.undoStack().first().text);
    EXPECT_EQ((QVector<QPointF>{{0, 0}, {1500, 0}, {1500, 1000}}), points(id));
    EXPECT_EQ(QRectF(-500, 0, 1500, 1000), shape(id).frame);
    EXPECT_EQ(0, host.transactions.depth());
}

TEST_F(EditPointTest, APressAndReleaseOnAVertexCommitsNothing) {
    const int id = addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ZEditPointFilter* filter = enter();
    ASSERT_NE(nullptr, filter);
    gesture.click({1000, 0});
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_EQ(kOpenCorner, shape(id).vertices);
    EXPECT_EQ(1, filter->activeVertex());  // its handles are shown
    EXPECT_FALSE(host.uil.modalFilters().empty());
}

TEST_F(EditPointTest, DraggingACubicSegmentInsertsASmoothVertexThere) {
    const int id = addFreeform({{{0, 0}, 0, 1}, {{300, 0}, 3, 0}, {{700, 0}, 3, 0}, {{1000, 0}, 3, 1}},
                               QRectF(0, 0, 1000, 0));
    ASSERT_NE(nullptr, enter());
    gesture.drag({500, 0}, {500, 200});
    EXPECT_EQ(QStringList{"DgUil_ChangePoint"}, undoKeys());
    const QVector<Vertex> expected{{{0, 0}, 0, 1},   {{83, 33}, 3, 0},   {{333, 200}, 3, 0}, {{500, 200}, 3, 1},
                                   {{667, 200}, 3, 0}, {{917, 33}, 3, 0}, {{1000, 0}, 3, 1}};
    EXPECT_EQ(expected, shape(id).vertices);
}

TEST_F(EditPointTest, OpeningAClosedPathAtItsStartMovesTheClosingPoint) {
    const int id = addFreeform(kTriangle, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    gesture.click({0, 0});
    ASSERT_EQ(0, host.exec(41063));
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_OpenPath"}, undoKeys());
    const QVector<Vertex> expected{{{0, 0}, 0, 1}, {{1000, 0}, 1, 1}, {{1000, 1000}, 1, 1}, {{165, 165}, 1, 1}};
    EXPECT_EQ(expected, shape(id).vertices);
    ASSERT_EQ(0, host.exec(41064));
    EXPECT_EQ((QStringList{"DgUil_VUX_Cmd_OpenPath", "DgUil_VUX_Cmd_ClosePath"}), undoKeys());
    EXPECT_EQ((Vertex{{0, 0}, 0x81, 1}), shape(id).vertices.last());
    EXPECT_EQ(0, host.transactions.depth());
}

TEST_F(EditPointTest, ACornerBetweenTwoLinesGetsItsControlsAtTheThirds) {
    const int id = addFreeform({{{0, 0}, 0, 1}, {{900, 0}, 1, 4}, {{900, 900}, 1, 1}}, QRectF(0, 0, 900, 900));
    ASSERT_NE(nullptr, enter());
    gesture.click({900, 0});
    ASSERT_EQ(0, host.exec(41070, 3));
    EXPECT_EQ((QVector<QPointF>{{0, 0}, {300, 0}, {600, 0}, {900, 0}, {900, 300}, {900, 600}, {900, 900}}), points(id));
    EXPECT_EQ(QStringList{"DgUil_ChangePoint"}, undoKeys());
}

struct CursorRow {
    const char* name;
    QVector<Vertex> path;
    int cursor;
};
void PrintTo(const CursorRow& row, std::ostream* os) { *os << row.name; }

const CursorRow kCursorRows[] = {
    {"TriangleVertexCanBeDeleted", kTriangle, 8},
    {"TwoVertexClosedPathKeepsItsVertices", {{{0, 0}, 0, 1}, {{1000, 0}, 1, 1}, {{0, 0}, 0x81, 1}}, 7},
};

struct CtrlHoverTest : EditPointTest, ::testing::WithParamInterface<CursorRow> {};

TEST_P(CtrlHoverTest, ShowsWhetherAClickWouldDeleteTheVertex) {
    addFreeform(GetParam().path, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    host.uil.OnMouse(0xFFFF0103u, 0x4, 1000, 0);
    EXPECT_EQ(GetParam().cursor, host.view.cursor);
}

INSTANTIATE_TEST_SUITE_P(Rows, CtrlHoverTest, ::testing::ValuesIn(kCursorRows),
                         [](const ::testing::TestParamInfo<CursorRow>& i) { return std::string(i.param.name); });

TEST_F(EditPointTest, RightReleaseOnASegmentShowsItsMenuAndTheEscThatClosesItKeepsEditing) {
    addFreeform(kOpenCorner, QRectF(0, 0, 1000, 1000));
    ASSERT_NE(nullptr, enter());
    gesture.click({500, 0}, 0, true);
    EXPECT_TRUE(host.log.lines().contains(QStringLiteral("menu HostMenu9")));
    host.uil.OnKeyboard(0x201, 27, 0);
    EXPECT_FALSE(host.uil.modalFilters().empty());
    host.uil.OnKeyboard(0x201, 27, 0);
    EXPECT_TRUE(host.uil.modalFilters().empty());
    EXPECT_TRUE(undoKeys().isEmpty());
}

}  // namespace
