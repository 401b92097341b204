// The tools that take a drag today — the move tool, the resize tool, the
// rotate tool, the adjustment-handle drag, the common creation filter, the
// line and text-box filters and the diagram-node drag — keep one gesture at a
// time: a right press during a left drag changes nothing, and a touch drag
// replayed as each tool replays it ends in the same model and undo stack as
// the mouse drag through the same points.
#include <gtest/gtest.h>

#include <QStringList>

#include "create/callout_create_share_info.h"
#include "module/exports.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

constexpr uint32_t kRectangleButton = cmdid::kInsertRectangle;
constexpr uint32_t kFormControlButton = 41154;

enum class Tool {
    Move, Resize, Rotate, Create, Adjust, Diagram, Line, Textbox, FormControl, Callout, Crop, Scribble, EqualSpacing,
    PointEdit, Connector
};
enum class Mode { Mouse, Touch, RightPressDuringDrag };

struct Row {
    const char* name;
    Tool tool;
    QPointF offset;            // the drag, from the tool's press point
    const char* frames;        // the model after the drag: "x,y,w,h;..." in z-order
    const char* undo;          // the undo stack's keys
};

// The shape the move and resize rows start with, selected.
const QRectF kShape(1500, 1500, 3000, 1500);
// Where the creation rows press.
const QPointF kCreatePress(7500, 6000);

const Row kRows[] = {
    {"Move", Tool::Move, {1500, 750}, "3000,2250,3000,1500", "DgUil_MoveObject"},
    {"MoveBack", Tool::Move, {-900, 300}, "600,1800,3000,1500", "DgUil_MoveObject"},
    {"Resize", Tool::Resize, {1500, 750}, "1500,1500,4500,2250", "DgUil_ResizeObject"},
    // From the rotation handle to straight right of the centre: a quarter turn about the centre.
    {"Rotate", Tool::Rotate, {1500, 1050}, "1500,1500,3000,1500", "DgUil_RotateObject"},
    {"Create", Tool::Create, {2000, 1500}, "7500,6000,2000,1500", "DgUil_CreateContentControl"},
    // The adjustment handle's drag changes no frame.
    {"Adjust", Tool::Adjust, {750, 300}, "1500,1500,3000,1500", "DgUil_AdjustObject"},
    // The crop tool over a picture: its right crop handle 600 to the left.
    {"Crop", Tool::Crop, {-600, 0}, "1500,1500,2400,1500", "DgUil_VUX_Cmd_CropPicture"},
    // The second gap's marker of a row of three, 90 to the right: the shapes move 0, 60 and 120.
    {"EqualSpacing", Tool::EqualSpacing, {90, 0}, "1000,1000,1000,1000;2160,1000,1000,1000;3320,1000,1000,1000",
     "DgUil_MoveObject"},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
void PrintTo(Mode mode, std::ostream* os) { *os << int(mode); }

QString framesOf(const hostsim::Host& host) {
    QStringList out;
    for (const hostsim::Shape& s : host.model.shapes)
        out << QStringLiteral("%1,%2,%3,%4").arg(s.frame.x()).arg(s.frame.y()).arg(s.frame.width()).arg(s.frame.height());
    return out.join(QLatin1Char(';'));
}

QString undoOf(const hostsim::Host& host) {
    QStringList out;
    for (const hostsim::UndoEntry& e : host.transactions.undoStack()) out << e.key;
    return out.join(QLatin1Char(';'));
}

class GestureTools : public ::testing::TestWithParam<std::tuple<Row, Mode>> {
protected:
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
    }

    // Readies the tool's row and gives its press point.
    QPointF prepare(Tool tool) {
        if (tool == Tool::Diagram) return prepareChart();
        if (tool == Tool::EqualSpacing) {
            IZMsgHandler* equidistant = nullptr;
            EXPECT_EQ(0, _DgCreateEquidistantUil(&host.layer, &equidistant));
            EXPECT_EQ(0, host.registerEquidistantTool(equidistant));
            equidistant->Release();
            for (int i = 0; i < 3; ++i) {
                hostsim::Shape s;
                s.frame = QRectF(1000 + i * 1100, 1000, 1000, 1000);
                host.model.selection.append(host.model.add(s).id);
            }
            return QPointF(3150, 1500);
        }
        if (tool == Tool::Create || tool == Tool::FormControl) {
            EXPECT_EQ(0, host.exec(tool == Tool::Create ? kRectangleButton : kFormControlButton));
            return kCreatePress;
        }
        if (tool == Tool::Callout) {
            CalloutCreateShareInfo* callout = nullptr;
            queryShareInfo(&host.filterMgr, &callout);
            callout->init(0, 41, -1, -1, false, nullptr);
            return kCreatePress;
        }
        if (tool == Tool::Line || tool == Tool::Textbox) {
            // The line commands draw lines in a compatibility-mode document.
            host.document.compatibilityMode = tool == Tool::Line;
            EXPECT_EQ(0, host.exec(tool == Tool::Line ? cmdid::kInsertLine : cmdid::kInsertTextboxHorizontal));
            return kCreatePress;
        }
        if (tool == Tool::Connector) {
            // Out of compatibility mode the line command draws connectors.
            EXPECT_EQ(0, host.exec(cmdid::kInsertLine));
            return kCreatePress;
        }
        if (tool == Tool::Scribble) {
            EXPECT_EQ(0, host.exec(cmdid::kDynamicShape, 11));
            return kCreatePress;
        }
        if (tool == Tool::PointEdit) {
            hostsim::Shape f;
            f.type = hostsim::shapetype::kFreeform;
            f.frame = kShape;
            f.vertices = {{{0, 0}, 0, 1}, {{3000, 0}, 1, 1}, {{3000, 1500}, 1, 1}};
            host.model.selection = {host.model.add(f).id};
            EXPECT_EQ(0, host.exec(cmdid::kEditPoints));
            return kShape.topLeft();
        }
        hostsim::Shape s;
        s.type = hostsim::shapetype::kRect;
        s.frame = kShape;
        if (tool == Tool::Adjust) s.props.insert(QStringLiteral("adj0"), 5400);
        const int id = host.model.add(s).id;
        host.model.selection = {id};
        if (tool == Tool::Crop) {
            host.model.find(id)->type = hostsim::shapetype::kPicture;
            EXPECT_EQ(0, host.exec(cmdid::kCropPicture));
            return QPointF(kShape.right(), kShape.center().y());
        }
        if (tool == Tool::Move) return kShape.center();
        if (tool == Tool::Adjust) return hostsim::adjustHandlePoint(*host.model.find(id), 0);
        const hostsim::Shape& placed = *host.model.find(id);
        if (tool == Tool::Rotate)
            return hostsim::shapeToLayer(placed).map(hostsim::shapeHandlePoints(placed, host.view.unitsPerPixel())[8]);
        // The bottom right corner handle: the handle point farthest down and right.
        const hostsim::Shape& shape = *host.model.find(id);
        QPointF corner;
        for (const QPointF& p : hostsim::shapeHandlePoints(shape, host.view.unitsPerPixel())) {
            const QPointF layer = hostsim::shapeToLayer(shape).map(p);
            if (layer.x() + layer.y() > corner.x() + corner.y()) corner = layer;
        }
        return corner;
    }

    // An organisation chart: a root over two nodes, the first with a leaf; its press point is the leaf's centre.
    QPointF prepareChart() {
        const QRectF frames[] = {{6000, 1500, 2400, 1200}, {2250, 4500, 2400, 1200}, {9750, 4500, 2400, 1200},
                                 {2250, 7500, 2400, 1200}};
        QVector<int> ids;
        for (const QRectF& f : frames) {
            hostsim::Shape s;
            s.frame = f;
            ids.append(host.model.add(s).id);
        }
        hostsim::makeDiagram(host.model, ids, {0, ids[0], ids[0], ids[1]}, 1, hostsim::Shape());
        return frames[3].center();
    }

    void expectNothingOpen() {
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_EQ(nullptr, host.uil.localTool());
        EXPECT_FALSE(host.uil.IsInCaptureState());
        EXPECT_FALSE(host.view.viewportCaptured);
    }

    // Right button events at a point far from the drag, as a host delivers them
    // while the left button is held.
    void rightSequence(QPointF at) {
        const int x = int(at.x()), y = int(at.y());
        for (const VUX_MouseEvent ev : {mouse::kRButtonDown, mouse::kRDragQuery, mouse::kRDragStart, mouse::kRDragEnd,
                                        mouse::kRButtonUp})
            host.uil.OnMouse(ev, 0, x, y);
    }

    hostsim::Host host;
    support::Gesture gesture{host};
};

TEST_P(GestureTools, EndsAsTheMouseDragDoes) {
    const Row& row = std::get<0>(GetParam());
    const Mode mode = std::get<1>(GetParam());
    const QPointF from = prepare(row.tool);
    const QPointF to = from + row.offset;
    switch (mode) {
    case Mode::Mouse:
        gesture.drag(from, to);
        break;
    case Mode::Touch:
        // The drag tools are entered by the touch press; the creation filter takes the whole gesture.
        gesture.touchDrag(from, to, 10,
                          row.tool != Tool::Create && row.tool != Tool::Textbox && row.tool != Tool::FormControl &&
                              row.tool != Tool::Scribble && row.tool != Tool::PointEdit &&
                              row.tool != Tool::Connector);
        break;
    case Mode::RightPressDuringDrag: {
        gesture.press(from);
        const QPointF half = from + row.offset / 2;
        gesture.moveTo(from, half);
        const QString frames = framesOf(host);
        IZMouseLocalUil* tool = host.uil.localTool();
        const bool captured = host.view.viewportCaptured;
        const bool captureState = host.uil.IsInCaptureState();
        const int depth = host.transactions.depth();

        rightSequence(QPointF(12000, 10000));
        EXPECT_EQ(frames, framesOf(host));
        EXPECT_EQ(tool, host.uil.localTool());
        EXPECT_EQ(captured, host.view.viewportCaptured);
        EXPECT_EQ(captureState, host.uil.IsInCaptureState());
        EXPECT_EQ(depth, host.transactions.depth());
        EXPECT_TRUE(host.transactions.undoStack().isEmpty());

        gesture.moveTo(half, to);
        gesture.release(to);
        break;
    }
    }
    EXPECT_EQ(QString::fromLatin1(row.frames), framesOf(host));
    EXPECT_EQ(QString::fromLatin1(row.undo), undoOf(host));
    expectNothingOpen();
}

std::string rowName(const ::testing::TestParamInfo<std::tuple<Row, Mode>>& info) {
    static const char* const kModes[] = {"Mouse", "Touch", "RightPressDuringDrag"};
    return std::string(std::get<0>(info.param).name) + "_" + kModes[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Tools, GestureTools,
                         ::testing::Combine(::testing::ValuesIn(kRows),
                                            ::testing::Values(Mode::Mouse, Mode::Touch, Mode::RightPressDuringDrag)),
                         rowName);

// Controls and callouts. The callout tool replays no touch gestures.
const Row kControlRows[] = {
    {"FormControl", Tool::FormControl, {2000, 1500}, "7500,6000,2000,1500", "DgUil_InsertShape"},
};
const Row kCalloutRows[] = {
    {"Callout", Tool::Callout, {2000, 1500}, "7500,6000,2000,1500", "DgUil_InsertShape"},
};

INSTANTIATE_TEST_SUITE_P(ControlTools, GestureTools,
                         ::testing::Combine(::testing::ValuesIn(kControlRows),
                                            ::testing::Values(Mode::Mouse, Mode::Touch, Mode::RightPressDuringDrag)),
                         rowName);
INSTANTIATE_TEST_SUITE_P(CalloutTool, GestureTools,
                         ::testing::Combine(::testing::ValuesIn(kCalloutRows),
                                            ::testing::Values(Mode::Mouse, Mode::RightPressDuringDrag)),
                         rowName);

const Row kDiagramRows[] = {
    {"DiagramLeafOntoNode", Tool::Diagram, {7500, -3000},
     "2250,1500,9900,7200;6000,1500,2400,1200;2250,4500,2400,1200;9750,4500,2400,1200;2250,7500,2400,1200",
     "DgUil_InsertShape"},
};

// The line filter takes no touch gesture.
const Row kLineRows[] = {
    {"Line", Tool::Line, {2000, 1500}, "7500,6000,2000,1500", "DgUil_InsertLine"},
};
const Row kTextboxRows[] = {
    {"Textbox", Tool::Textbox, {2000, 1500}, "7500,6000,2000,1500", "DgUil_VUX_Cmd_AddTextbox"},
};

INSTANTIATE_TEST_SUITE_P(LineTool, GestureTools,
                         ::testing::Combine(::testing::ValuesIn(kLineRows),
                                            ::testing::Values(Mode::Mouse, Mode::RightPressDuringDrag)),
                         rowName);
INSTANTIATE_TEST_SUITE_P(TextboxTool, GestureTools,
                         ::testing::Combine(::testing::ValuesIn(kTextboxRows),
                                            ::testing::Values(Mode::Mouse, Mode::Touch, Mode::RightPressDuringDrag)),
                         rowName);

// The gallery's scribble, sampled along the drag: its frame spans the path.
const Row kScribbleRows[] = {
    {"Scribble", Tool::Scribble, {2000, 1500}, "7500,6000,2000,1500", "DgUil_InsertScribble"},
};
INSTANTIATE_TEST_SUITE_P(ScribbleTool, GestureTools,
                         ::testing::Combine(::testing::ValuesIn(kScribbleRows),
                                            ::testing::Values(Mode::Mouse, Mode::Touch, Mode::RightPressDuringDrag)),
                         rowName);

// A free connector, its end dragged from the press.
const Row kConnectorRows[] = {
    {"Connector", Tool::Connector, {2000, 1500}, "7500,6000,2000,1500", "DgUil_InsertConnector"},
};
INSTANTIATE_TEST_SUITE_P(ConnectorTool, GestureTools,
                         ::testing::Combine(::testing::ValuesIn(kConnectorRows),
                                            ::testing::Values(Mode::Mouse, Mode::Touch, Mode::RightPressDuringDrag)),
                         rowName);

// Point editing: the first vertex of a freeform. A right release during its
// drag ends the drag, so it has no right-press row.
const Row kPointEditRows[] = {
    {"PointEditVertex", Tool::PointEdit, {1500, 750}, "3000,1500,1500,1500", "DgUil_ChangePoint"},
};
INSTANTIATE_TEST_SUITE_P(PointEditTool, GestureTools,
                         ::testing::Combine(::testing::ValuesIn(kPointEditRows), ::testing::Values(Mode::Mouse, Mode::Touch)),
                         rowName);

INSTANTIATE_TEST_SUITE_P(DiagramTool, GestureTools,
                         ::testing::Combine(::testing::ValuesIn(kDiagramRows),
                                            ::testing::Values(Mode::Mouse, Mode::Touch, Mode::RightPressDuringDrag)),
                         rowName);

}  // namespace
