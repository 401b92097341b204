// The ink tool as the host drives it: the pen tab's commands through the
// view's ink settings, strokes through the layer control, and the creators'
// insertion of one ink shape in one step.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <dlfcn.h>
#include <functional>

#include "frame/select_tool_share_info.h"
#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "ink/draw_ink_filter.h"
#include "ink/ink_creator.h"
#include "ink/ink_wave.h"
#include "ink/stroke_model_library.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "support/ink_tool_stage.h"

namespace {

using drawing::ink::ZDrawInkFilter;
constexpr uint32_t kPenButton = 0x8;

// Adds a shortcut for commands and two filters, one over the host's log and one over its shapes,
// to the stage that supplies host, tool and gesture.
class InkTool : public support::InkToolStage {
protected:
    HRESULT exec(uint32_t id, const QVariant& value = QVariant()) { return host.exec(id, value); }
    // Taking the log leaves the next call with newer lines alone, so a test can check one command
    // after another. Call it once per step and keep the result if it is needed twice.
    QStringList usage() {
        QStringList out;
        for (const QString& l : host.log.take())
            if (l.startsWith(QLatin1String("usage"))) out << l;
        return out;
    }
    // The pointers lead into the model's own container, so fetch them again after anything that
    // adds or removes shapes, such as another stroke or an undo.
    QVector<const hostsim::Shape*> inkShapes() const {
        QVector<const hostsim::Shape*> out;
        for (const hostsim::Shape& s : host.model.shapes)
            if (s.type == 233) out << &s;
        return out;
    }
};

// ---- the command table ---------------------------------------------------------------------

struct CommandCase {
    const char* name;
    // Runs once the pen tab is shown and before the log is cleared, so what it logs is not counted
    // against the command under test. It may be empty.
    std::function<void(hostsim::Host&)> before;
    uint32_t id;
    QVariant value;
    HRESULT result;
    std::function<void(hostsim::Host&, ZDrawInkFilter*, const QStringList& usage)> check;
};

// Several rows change inkSettings directly and then send a command, because the tool reads its
// pen, width and colour from there rather than from the command's value.
const CommandCase kCommandCases[] = {
    {"touch value 2 is stored but draws no touch", nullptr, cmdid::kPenTabTouch, 2, 0,
     [](hostsim::Host& h, ZDrawInkFilter* t, const QStringList& u) {
         EXPECT_EQ(h.inkSettings.touch, 2);
         // The setting keeps the raw value 2, but touch drawing goes on for 1, as the next row
         // shows, so the stored number must not be read as a plain yes or no.
         EXPECT_FALSE(t->touchDrawing());
         EXPECT_EQ(u, QStringList{QStringLiteral("usage pen_tab_click component=wpp button=touch")});
     }},
    {"touch value 1 draws with touch", nullptr, cmdid::kPenTabTouch, 1, 0,
     [](hostsim::Host& h, ZDrawInkFilter* t, const QStringList&) {
         EXPECT_EQ(h.inkSettings.touch, 1);
         EXPECT_TRUE(t->touchDrawing());
     }},
    {"free-hand from the wave selects the ballpoint", [](hostsim::Host& h) { h.inkSettings.pen = 4; },
     cmdid::kPenTabFreehand, QVariant(), 0,
     [](hostsim::Host& h, ZDrawInkFilter* t, const QStringList& u) {
         // The wave is a shape pen, so the free-hand command cannot keep it and falls back to pen
         // 0. A pen that is already free-hand, such as the highlighter below, stays selected.
         EXPECT_EQ(h.inkSettings.pen, 0);
         ASSERT_TRUE(t->currentCreator());
         EXPECT_EQ(t->currentCreator()->kind(), 0);
         EXPECT_TRUE(u.isEmpty());
     }},
    {"shapes keep the wave", [](hostsim::Host& h) { h.inkSettings.pen = 4; }, cmdid::kPenTabShapes, QVariant(), 0,
     [](hostsim::Host& h, ZDrawInkFilter* t, const QStringList& u) {
         EXPECT_EQ(h.inkSettings.pen, 4);
         EXPECT_EQ(t->currentCreator()->kind(), 4);
         EXPECT_EQ(h.inkSettings.mode, 1);
         EXPECT_TRUE(u.isEmpty());
     }},
    {"free-hand keeps the highlighter", [](hostsim::Host& h) { h.inkSettings.pen = 2; }, cmdid::kPenTabFreehand,
     QVariant(), 0,
     [](hostsim::Host& h, ZDrawInkFilter* t, const QStringList&) {
         EXPECT_EQ(h.inkSettings.pen, 2);
         EXPECT_EQ(t->currentCreator()->kind(), 2);
     }},
    {"width 0 changes nothing", [](hostsim::Host& h) { h.inkSettings.widths[0] = 0; }, cmdid::kPenTabWidth,
     QVariant(), 0,
     [](hostsim::Host& h, ZDrawInkFilter* t, const QStringList& u) {
         // A zero width is ignored: the creator keeps its 6350, the setting is left at 0 rather
         // than repaired, and no usage line is sent.
         EXPECT_EQ(t->currentCreator()->width(), 6350);
         EXPECT_EQ(h.inkSettings.widths[0], 0);
         EXPECT_TRUE(u.isEmpty());
     }},
    {"a shape pen's width goes to all three", [](hostsim::Host& h) {
         // The shapes command makes the line pen the current creator before the new width is
         // stored. The width command then picks up 12700 from slot 3 and copies it to slots 4 and
         // 5, leaving the free-hand slot 0 as it was.
         h.inkSettings.pen = 3;
         h.exec(cmdid::kPenTabShapes);
         h.inkSettings.widths[3] = 12700;
     },
     cmdid::kPenTabWidth, QVariant(), 0,
     [](hostsim::Host& h, ZDrawInkFilter* t, const QStringList&) {
         EXPECT_EQ(t->currentCreator()->width(), 12700);
         for (int k : {3, 4, 5}) EXPECT_EQ(h.inkSettings.widths[k], 12700) << k;
         EXPECT_EQ(h.inkSettings.widths[0], 6350);
     }},
    {"refresh passes the command on", nullptr, cmdid::kPenTabRefresh, QVariant(), status::kNotHandled,
     [](hostsim::Host& h, ZDrawInkFilter*, const QStringList&) {
         EXPECT_TRUE(h.log.lines().contains(QStringLiteral("ink tool-state")));
     }},
    {"the eraser's value 0 while it is off switches it on", nullptr, cmdid::kPenTabEraser, 0, 0,
     [](hostsim::Host& h, ZDrawInkFilter* t, const QStringList& u) {
         // The command works as a switch on the present state, so a value of 0 does not mean off
         // when the eraser is not active.
         EXPECT_EQ(t->toolMode(), ZDrawInkFilter::kEraser);
         EXPECT_EQ(h.inkSettings.mode, 2);
         EXPECT_EQ(u, QStringList{QStringLiteral("usage pen_tab_click component=wpp button=eraser")});
     }},
    {"close leaves ink mode and clears the pen-mode flag", nullptr, cmdid::kPenTabClose, QVariant(), 0,
     [](hostsim::Host& h, ZDrawInkFilter* t, const QStringList& u) {
         EXPECT_EQ(t->toolMode(), 0);
         EXPECT_FALSE(h.inkPenMode.flag);
         EXPECT_EQ(h.view.cursor, -2);
         EXPECT_EQ(u, QStringList{QStringLiteral("usage pen_tab_click component=wpp button=close")});
     }},
    {"a host command ends ink mode and passes on", nullptr, 42016, QVariant(), status::kNotHandled,
     [](hostsim::Host& h, ZDrawInkFilter* t, const QStringList&) {
         // Ink mode ends, yet the result is still kNotHandled, so the host goes on to carry out
         // its own command.
         EXPECT_EQ(t->toolMode(), 0);
         EXPECT_EQ(h.inkSettings.mode, 0);
     }},
};

class InkCommand : public InkTool, public ::testing::WithParamInterface<CommandCase> {};

// The order matters: show the tab so that there is a current creator, prepare the settings, drop
// the log lines so far, then send the command. Without the drop, the usage line from showing the
// tab would appear in the checks.
TEST_P(InkCommand, ActsThroughTheSettings) {
    const CommandCase& c = GetParam();
    ASSERT_EQ(exec(cmdid::kPenTabShow), 0);
    if (c.before) c.before(host);
    host.log.take();
    EXPECT_EQ(exec(c.id, c.value), c.result);
    c.check(host, tool, usage());
}

INSTANTIATE_TEST_SUITE_P(Table, InkCommand, ::testing::ValuesIn(kCommandCases),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                             QString n = QString::fromLatin1(info.param.name);
                             // Test names may hold only letters, digits and underscores. Two row
                             // names that differ only in punctuation would collide here.
                             n.replace(QRegExp(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return n.toStdString();
                         });

TEST_F(InkTool, SemiTransparentColourGoesInWithItsAlphaAndTheColourButtonMakesItOpaque) {
    // The alpha of 128 survives selecting the pen. The colour command then makes the creator's
    // colour opaque and also writes alpha 255 back to the settings, so later selections start from
    // the opaque colour.
    host.inkSettings.colors[0] = qRgba(200, 10, 20, 128);
    ASSERT_EQ(exec(cmdid::kPenTabPen), 0);
    EXPECT_EQ(tool->currentCreator()->color().alpha(), 128);
    EXPECT_EQ(usage(), QStringList{QStringLiteral("usage pen_tab_click component=wpp button=ballpoint")});
    ASSERT_EQ(exec(cmdid::kPenTabColor), 0);
    EXPECT_EQ(tool->currentCreator()->color(), QColor(200, 10, 20));
    EXPECT_EQ(host.inkSettings.colors[0], qRgba(200, 10, 20, 255));
    EXPECT_EQ(usage(), QStringList{QStringLiteral("usage pen_tab_click component=wpp button=color")});
}

TEST_F(InkTool, EraserWithoutAPumpSwitchesOn) {
    ASSERT_EQ(exec(cmdid::kPenTabShow), 0);
    host.log.take();
    // Calls the tool directly with a null last argument, past the host's own dispatch, and expects
    // the same mode and usage line as the command sent through exec.
    EXPECT_EQ(tool->OnCommand(cmdgroup::kShape, cmdid::kPenTabEraser, 0, nullptr), 0);
    EXPECT_EQ(host.inkSettings.mode, 2);
    EXPECT_EQ(usage(), QStringList{QStringLiteral("usage pen_tab_click component=wpp button=eraser")});
}

TEST_F(InkTool, SuppressedClicksSendNothing) {
    host.usageSuppressed = 1;
    ASSERT_EQ(exec(cmdid::kPenTabShow), 0);
    ASSERT_EQ(exec(cmdid::kPenTabSelect), 0);
    // Two commands ran, but the select click left no line. Suppression covers the clicks and not
    // the line that reports the tab being shown.
    EXPECT_EQ(usage(), QStringList{QStringLiteral("usage pen_tab_show component=wpp source=entrance")});
}

TEST_F(InkTool, WithoutSettingsCommandsPassOn) {
    host.inkSettings.present = false;
    // Without settings the command is handed back as not handled and the tool stays in mode 0, so
    // nothing is left half switched on.
    EXPECT_EQ(exec(cmdid::kPenTabShow), status::kNotHandled);
    EXPECT_EQ(tool->toolMode(), 0);
}

// ---- claiming input ---------------------------------------------------------------------------

struct ClaimCase {
    const char* name;
    // Applied after arming, so a case that ends up not claiming shows that this one condition took
    // the claim away from a tool that otherwise had it.
    std::function<void(hostsim::Host&)> setup;
    bool armed;  // 50000 first
    bool claims;
};

const ClaimCase kClaimCases[] = {
    {"armed", nullptr, true, true},
    {"not armed", nullptr, false, false},
    {"pass-through", [](hostsim::Host& h) { h.inkSettings.pass = 1; }, true, false},
    {"pen flag without touch drawing", [](hostsim::Host& h) { h.view.penFlag = true; }, true, false},
    {"pen flag with the touch feature",
     [](hostsim::Host& h) {
         // The flag alone blocks the claim, as the row above shows. With the feature state added
         // as well, the tool claims the pointer again.
         h.view.penFlag = true;
         hostsim::Runtime::instance().featureStates.insert(0x2000025);
     },
     true, true},
    {"a capture holds the view", [](hostsim::Host& h) { h.uil.EnterCaptureState(); }, true, false},
};

class InkClaim : public InkTool, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(InkClaim, ClaimsThePointerOnlyInAModeAndWhenNothingElseHoldsIt) {
    if (GetParam().armed) {
        ASSERT_EQ(exec(cmdid::kPenTabShow), 0);
    }
    if (GetParam().setup) GetParam().setup(host);
    // A plain move with no button pressed is enough to ask; the answer depends on the tool's mode
    // and the view's state, not on a stroke.
    EXPECT_EQ(tool->HitControlHandleTypeUil(mouse::kMove, 0, QPointF(100, 100)), GetParam().claims);
}

INSTANTIATE_TEST_SUITE_P(Table, InkClaim, ::testing::ValuesIn(kClaimCases),
                         [](const ::testing::TestParamInfo<ClaimCase>& info) {
                             QString n = QString::fromLatin1(info.param.name);
                             n.replace(QRegExp(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return n.toStdString();
                         });

TEST_F(InkTool, SelectToolFromThePenTabIsTakenBackByClose) {
    ASSERT_EQ(exec(cmdid::kPenTabShow), 0);
    IFilterShareInfo* info = host.filterMgr.getShareInfo(SelecttoolShareInfo::kType);
    void* found = nullptr;
    // The shared record is reached through its interface id. The cast below relies on the query
    // having succeeded and returned a pointer, so both are asserted first.
    ASSERT_TRUE(info && SUCCEEDED(info->QueryInterface(SelecttoolShareInfo::kIid, &found)) && found);
    auto* record = static_cast<SelecttoolShareInfo*>(found);
    // The same command goes both ways. From pen mode it ends ink mode and turns the select tool
    // on; sent again in mode 0 it turns the select tool off and restores the pen.
    EXPECT_EQ(exec(cmdid::kPenTabSelectTool), 0);
    EXPECT_EQ(tool->toolMode(), 0);
    EXPECT_TRUE(record->isActive());
    // In no mode, with the select tool on: it goes off and the pen comes back.
    EXPECT_EQ(exec(cmdid::kPenTabSelectTool), 0);
    EXPECT_FALSE(record->isActive());
    EXPECT_EQ(tool->toolMode(), ZDrawInkFilter::kPen);
    EXPECT_EQ(exec(cmdid::kPenTabSelectTool), 0);
    EXPECT_TRUE(record->isActive());
    // The tool is already in mode 0 here, so close must not return early: it still has to turn off
    // the select tool that the pen tab switched on.
    EXPECT_EQ(exec(cmdid::kPenTabClose), 0);
    EXPECT_FALSE(record->isActive());
}

TEST_F(InkTool, HighlighterStoresItsPointsWithoutForcesUnderItsOwnBrush) {
    host.inkSettings.pen = 2;
    ASSERT_EQ(exec(cmdid::kPenTabPen), 0);
    gesture.drag(QPointF(1000, 1000), QPointF(2000, 1000), kPenButton);
    ASSERT_EQ(inkShapes().size(), 1);
    // A reference into the shape held by the model; it stays usable because nothing below changes
    // the shapes.
    const drawing::ink::Ink& ink = inkShapes()[0]->ink;
    ASSERT_EQ(ink.brushes().size(), 1);
    const drawing::ink::Brush& brush = ink.brushes()[0].second;
    // The height is in centimetres. 0.35278 / 2.54 * 1440 gives about 200.0013, the nib height in
    // layer units that the painter draws with, so the stored and the live stroke match.
    EXPECT_DOUBLE_EQ(brush.height(), 0.35278);
    EXPECT_EQ(brush.tip(), 1);
    EXPECT_EQ(brush.widthUnit(), drawing::ink::unit::kCentimetre);
    ASSERT_EQ(ink.traces().size(), 1);
    EXPECT_TRUE(ink.traces()[0].forces().isEmpty());
    EXPECT_EQ(ink.traces()[0].points().first(), QPointF(1000, 1000));
    EXPECT_EQ(ink.traces()[0].points().last(), QPointF(2000, 1000));
    // The last line is compared because the log also holds the line from selecting the pen.
    EXPECT_EQ(usage().last(), QStringLiteral("usage pen_tab_draw component=wpp type=highlight color=#000000 device=mouse"));
}

// ---- strokes -------------------------------------------------------------------------------------

TEST_F(InkTool, StrokeIsOneUndoStepThatUndoTakesAway) {
    ASSERT_EQ(exec(cmdid::kPenTabShow), 0);
    gesture.drag(QPointF(1000, 2000), QPointF(3000, 2000), kPenButton);
    ASSERT_EQ(inkShapes().size(), 1);
    // The frame counts both end units: 3000 - 1000 + 1 = 2001 wide and 1 high. A perfectly level
    // stroke therefore still has a frame that is not empty.
    EXPECT_EQ(inkShapes()[0]->frame, QRectF(1000, 2000, 2001, 1));
    ASSERT_EQ(host.transactions.undoStack().size(), 1);
    // The key identifies the undo entry. Creating the shape, its frame and its ink must share this
    // one transaction, or a single undo would leave part of the shape behind.
    EXPECT_EQ(host.transactions.undoStack()[0].key, QStringLiteral("DgUil_InsertInk"));
    EXPECT_FALSE(host.uil.IsInCaptureState());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(inkShapes().isEmpty());
}

TEST_F(InkTool, RefusedShapeLeavesNothingAndGivesThePointerBack) {
    ASSERT_EQ(exec(cmdid::kPenTabShow), 0);
    // Three separate steps of the insertion are made to fail in turn. In the later ones a shape
    // may already exist, so the whole transaction has to be rolled back, not just the failing
    // call. Capture and stroke state must be released on these paths too.
    for (const char* op : {"createShape", "setInkFrame", "setInk"}) {
        host.faults.fail(QString::fromLatin1(op));
        gesture.drag(QPointF(1000, 2000), QPointF(3000, 2000), kPenButton);
        host.faults.clear();
        EXPECT_TRUE(inkShapes().isEmpty()) << op;
        EXPECT_TRUE(host.transactions.undoStack().isEmpty()) << op;
        EXPECT_FALSE(host.transactions.IsInTrans()) << op;
        EXPECT_FALSE(host.uil.IsInCaptureState()) << op;
        EXPECT_FALSE(tool->strokeActive()) << op;
    }
}

TEST_F(InkTool, LeavingInkModeInAStrokeDropsItAndTheCapture) {
    ASSERT_EQ(exec(cmdid::kPenTabShow), 0);
    gesture.press(QPointF(1000, 2000), kPenButton);
    gesture.moveTo(QPointF(1000, 2000), QPointF(1500, 2000), kPenButton);
    ASSERT_TRUE(host.uil.IsInCaptureState());
    // Leaving the mode mid-stroke has to give up the capture at once. The release that follows
    // then finds no stroke and must not insert one.
    exec(cmdid::kPenTabSelect);
    EXPECT_FALSE(host.uil.IsInCaptureState());
    gesture.release(QPointF(1500, 2000), kPenButton);
    EXPECT_TRUE(inkShapes().isEmpty());
}

TEST_F(InkTool, MouseDuringATouchStrokeIsSwallowed) {
    ASSERT_EQ(exec(cmdid::kPenTabShow), 0);
    tagVUX_TouchGesture g;
    g.phase = 1;
    g.x = 1000;
    g.y = 1000;
    // Marks the contact as a pen, which draws although touch drawing is off. The finger at the end
    // of the test, with the same settings, is refused.
    g.pen = true;
    g.pressure = 0.5;
    EXPECT_EQ(host.uil.OnTouchGesture(g), 0);
    // The button press returns 0, so it goes no further, and its point at 5000,5000 neither starts
    // a second stroke nor ends the touch stroke. One shape is expected afterwards.
    EXPECT_EQ(tool->OnMouse(mouse::kLButtonDown, kPenButton, 5000, 5000), 0);
    g.phase = 3;
    g.x = 2000;
    EXPECT_EQ(host.uil.OnTouchGesture(g), 0);
    ASSERT_EQ(inkShapes().size(), 1);
    // The pressure of 0.5 given with the gesture is stored as the whole number 511, unlike mouse
    // input, which carries no pressure.
    EXPECT_EQ(inkShapes()[0]->ink.traces()[0].forces().first(), 511);
    // A finger without touch drawing passes on.
    g.pen = false;
    g.phase = 1;
    EXPECT_EQ(tool->OnTouchGesture(g), status::kNotHandled);
}

// ---- insertion ---------------------------------------------------------------------------------------

struct ScaleCase {
    float sx;
    int left;  // of a stroke starting at 100
};
class InkScale : public InkTool, public ::testing::WithParamInterface<ScaleCase> {};

// With a left edge of 100, a factor of 1.5 gives 100 * 1.5 / 1 = 150, while 2.5 gives 100 * 2.5 /
// 2 = 125. The result therefore does not grow steadily with the factor.
TEST_P(InkScale, EdgesAreScaledByTheFactorOverItsIntegerPart) {
    host.inkHost.scaleX = GetParam().sx;
    ASSERT_EQ(exec(cmdid::kPenTabShow), 0);
    gesture.drag(QPointF(100, 500), QPointF(300, 500), kPenButton);
    ASSERT_EQ(inkShapes().size(), 1);
    EXPECT_EQ(inkShapes()[0]->frame.left(), GetParam().left);
    // The host is told the rectangle unscaled.
    EXPECT_EQ(host.inkHost.lastInserted.left(), 100);
}

// 0.5 has integer part 0: it divides by 1.
INSTANTIATE_TEST_SUITE_P(Factors, InkScale, ::testing::Values(ScaleCase{1.0f, 100}, ScaleCase{1.5f, 150},
                                                                ScaleCase{0.5f, 50}, ScaleCase{2.5f, 125}));

TEST_F(InkTool, OriginShiftsTheStoredPointsAndTheShape) {
    // The origin is subtracted from the stroke: 1500 - 1000 = 500 and 1200 - 1000 = 200. Frame and
    // stored points must shift together, or the ink would sit away from its shape.
    host.inkHost.origin = QPoint(1000, 1000);
    ASSERT_EQ(exec(cmdid::kPenTabShow), 0);
    gesture.drag(QPointF(1500, 1200), QPointF(2500, 1200), kPenButton);
    ASSERT_EQ(inkShapes().size(), 1);
    EXPECT_EQ(inkShapes()[0]->frame.topLeft(), QPointF(500, 200));
    EXPECT_EQ(inkShapes()[0]->ink.traces()[0].points().first(), QPointF(500, 200));
}

TEST_F(InkTool, StrokeWithoutPointsInsertsNothing) {
    std::unique_ptr<drawing::ink::ZInkCreator> creator(drawing::ink::createInkCreator(0, &host.inkHost, tool));
    ASSERT_TRUE(creator);
    // No beginStroke has run. The insertion must report no change and leave no transaction open,
    // since an open one would swallow the next edit into it.
    const GestureDrop drop = creator->insertInk();
    EXPECT_FALSE(drop.changed);
    EXPECT_TRUE(inkShapes().isEmpty());
    EXPECT_FALSE(host.transactions.IsInTrans());
}

TEST(InkCreator, KindOutsideThePenTabMakesNone) {
    // Valid kinds run from 0 to 5, so these are the first values outside on either side. The
    // caller gets null and has to check for it.
    EXPECT_EQ(drawing::ink::createInkCreator(6, nullptr, nullptr), nullptr);
    EXPECT_EQ(drawing::ink::createInkCreator(-1, nullptr, nullptr), nullptr);
}

// ---- the wave ----------------------------------------------------------------------------------------

struct WaveCase {
    int length;
    int points;
    int end;  // distance of the last point from the start
};
class InkWave : public ::testing::TestWithParam<WaveCase> {};

// With a step of 40 a group is 120 long and adds three points to the starting one. 130 holds three
// whole steps, so one group gives 4 points; 170 holds four, so a second group is begun and the
// wave ends at 240. Even 20 gets a full group, so the wave can run past the end that was asked
// for.
TEST_P(InkWave, RunsInGroupsOfThreeSteps) {
    // From the origin, where a step product that falls short of a whole unit would show.
    const QVector<QPointF> wave = drawing::ink::buildInkWave(QPoint(0, 0), QPoint(GetParam().length, 0), 50, 40);
    ASSERT_EQ(wave.size(), GetParam().points);
    EXPECT_EQ(wave.last(), QPointF(GetParam().end, 0));
    EXPECT_EQ(wave[1], QPointF(40, 50));
}

INSTANTIATE_TEST_SUITE_P(Lengths, InkWave, ::testing::Values(WaveCase{130, 4, 120}, WaveCase{170, 7, 240},
                                                              WaveCase{20, 4, 120}, WaveCase{240, 7, 240}));

// With equal ends there is no direction to lay the wave along, so the result is empty and a caller
// must not read its first or last point.
TEST(InkWaveEdge, EqualEndsGiveNoWave) { EXPECT_TRUE(drawing::ink::buildInkWave(QPoint(5, 5), QPoint(5, 5), 50, 40).isEmpty()); }

// ---- the stroke-model library --------------------------------------------------------------------------

TEST(StrokeModelLibrary, LoadsOnlyFromThisLibrarysOwnFolder) {
    // The list of tried paths is shared by the tests in the process, so it is cleared for the
    // check on its first entry to concern this test's load.
    hostsim::Runtime::instance().libraryPaths.clear();
    const QString path = drawing::ink::ZStrokeModelLibrary::modulePath();
    Dl_info info{};
    // dladdr finds the file that contains the exported function, which gives the folder to expect
    // without writing an install path into the test. It returns 0 on failure.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&_Dg_CreateInkUil), &info), 0);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath());
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("libinkstrokemodeler.so"));
    // Creating a pen is what triggers the load, and it works without a host or a tool.
    std::unique_ptr<drawing::ink::ZInkCreator> creator(drawing::ink::createInkCreator(0, nullptr, nullptr));
    EXPECT_TRUE(creator->hasStrokeModel());
    ASSERT_FALSE(hostsim::Runtime::instance().libraryPaths.isEmpty());
    EXPECT_EQ(hostsim::Runtime::instance().libraryPaths.first(), path);
}

TEST(StrokeModelLibrary, NothingFoundMeansRawPointsAndTheNextCreatorTriesAgain) {
    hostsim::Runtime& rt = hostsim::Runtime::instance();
    rt.libraryLoads = false;
    rt.libraryPaths.clear();
    std::unique_ptr<drawing::ink::ZInkCreator> first(drawing::ink::createInkCreator(0, nullptr, nullptr));
    EXPECT_FALSE(first->hasStrokeModel());
    first->beginStroke(10, 10, -1.0);
    first->moveStroke(20, 10, -1.0);
    // Without the model the two input points are kept one for one, with no smoothing, and the -1.0
    // passed as pressure leaves the forces empty.
    EXPECT_EQ(first->data()->points.size(), 2);
    EXPECT_TRUE(first->data()->forces.isEmpty());
    // Allows loading again while the first creator still exists. The second one succeeds, so a
    // failed load is not remembered, and the shared runtime is left able to load for later tests.
    rt.libraryLoads = true;
    std::unique_ptr<drawing::ink::ZInkCreator> second(drawing::ink::createInkCreator(0, nullptr, nullptr));
    EXPECT_TRUE(second->hasStrokeModel());
}

}  // namespace
