// The text commands of a SmartArt graphic's node layer, through the host's
// commands while the graphic's node layer is active: the selected nodes'
// text changes in one step, the node frame's data sync running before the
// step opens and again inside it when exactly one node is selected.
#include <gtest/gtest.h>

#include "host/command_ids.h"
#include "host/command_params.h"
#include "host/text_range.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "smartart/smart_art_shape_tree_tx_cmds.h"
#include "smartart/smart_art_tx_cmd.h"
#include "support/bring_up.h"
#include "support/smart_art_stage.h"

namespace {

using hostsim::CharProps;
using hostsim::ParaProps;
using hostsim::Shape;

// Stage shared by the tests below: a host holding one graphic of three nodes, its node layer
// active and node 1 alone selected. Commands go in through exec, results are read back from the
// nodes' stored text and from the undo stack, and the frame syncs from the host's log.
struct SmartArtTxCmds : ::testing::Test {
    hostsim::Host host;
    int graphicId = 0;

    // Each step leans on the one before, the graphic's id going on to activate. A failed ASSERT
    // ends SetUp, and googletest then skips the test body, so no test runs on a half-built stage.
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host.controlFactory));
        ASSERT_TRUE(support::makeSmartArt(host, QRectF(0, 0, 6000, 3000), 3, &graphicId));
        ASSERT_EQ(0, host.smartArts.activate(graphicId, 5));
        select({1});
        // Bringing up and activating may log too; emptying the log here lets the first syncs() of
        // a test report that test's commands alone.
        host.log.take();
    }
    // Nodes count from 1 to 3. The pointer is dereferenced unchecked, so the index must name a
    // node the graphic has.
    Shape& node(int i) { return *support::smartArtNode(host, i); }
    // Replaces the selection instead of adding to it: the mark comes off all three nodes first. An
    // empty list therefore leaves no node selected. The bound 3 has to match the node count given
    // in SetUp.
    void select(std::initializer_list<int> nodes) {
        for (int i = 1; i <= 3; ++i) node(i).props.remove(QStringLiteral("nodesel"));
        for (int i : nodes) node(i).props.insert(QStringLiteral("nodesel"), 1);
    }
    // Reads the one character at the offset, so two offsets can tell the parts of mixed text
    // apart.
    CharProps chars(int i, int at = 0) { return node(i).text.propsIn(at, 1).first(); }
    ParaProps para(int i) { return node(i).text.paragraph(0); }
    // Writes straight into the node's text across its full length, past the command layer, so this
    // setup adds no undo step to the counts.
    void setParas(int i, const std::function<void(ParaProps&)>& change) {
        node(i).text.applyParagraphs(0, node(i).text.length(), change);
    }
    HRESULT exec(uint32_t id, const QVariant& value = QVariant(), uint32_t kind = 0) {
        return host.exec(id, value, 0, 0, kind);
    }
    int steps() const { return host.transactions.undoStack().size(); }
    // Call it only where a step must be on the stack: last() on an empty Qt container is not
    // allowed.
    QString lastCaption() const { return host.transactions.undoStack().last().text; }
    // The node layer's paragraph dialog: the node set registers the common commands only.
    HRESULT execParagraphDialog() {
        // The handler is fetched from the set and run directly, so the layer that a routed command
        // would act on has to be given as its context before Exec.
        ZDgTxCmd* handler = paragraphSet.GetCmdParagraphDlg();
        handler->SetContext(host.smartArtEdits.layerOf(graphicId));
        hostsim::DataPump pump;
        return handler->Exec(&cmdgroup::kShape, cmdid::kFormatParagraph, 0, &pump, &host);
    }
    // One set for the whole test, since it owns the handlers it gives out. Declared after host, it
    // is destroyed before the host whose layer its handler was given.
    drawing::smartart::ZSmartArtShapeTreeTxCmds paragraphSet;
    // Takes the whole log and keeps the sync lines, so each call covers what happened since the
    // last take; other lines are lost to later checks.
    QStringList syncs() {
        QStringList out;
        for (const QString& line : host.log.take())
            if (line.startsWith(QLatin1String("smartart sync"))) out << line;
        return out;
    }
};

// In the expected lines trans is the number of open steps: 0 for the start sync, which precedes
// the step, and 1 for the commit sync, which runs while the step is still open. The order in the
// list matters as well, as the lists are compared whole.
TEST_F(SmartArtTxCmds, OneSelectedNodeSyncsBeforeTheStepOpensAndInsideItSeveralDoNot) {
    EXPECT_EQ(0, exec(cmdid::kFontSize, 240, cmdkind::kValue));
    EXPECT_EQ(QStringList({"smartart sync start SA.1 trans=0", "smartart sync commit SA.1 trans=1"}), syncs());
    EXPECT_EQ(240, chars(1).size);
    // Node 2 is not selected and keeps its 360.
    EXPECT_EQ(360, chars(2).size);
    // A plain command of the set syncs as well.
    EXPECT_EQ(0, exec(cmdid::kAlignTextCenter));
    EXPECT_EQ(QStringList({"smartart sync start SA.1 trans=0", "smartart sync commit SA.1 trans=1"}), syncs());
    // Two nodes have no one frame: both change, nothing syncs.
    select({1, 2});
    const int before = steps();
    EXPECT_EQ(0, exec(cmdid::kFontSize, 300, cmdkind::kValue));
    EXPECT_EQ(QStringList(), syncs());
    EXPECT_EQ(300, chars(1).size);
    EXPECT_EQ(300, chars(2).size);
    // One step for both nodes, so a single undo takes the size back from both.
    EXPECT_EQ(before + 1, steps());
    EXPECT_EQ("Font Size", lastCaption());
}

// Node 1 of each graphic stays marked as selected throughout. Bold reaching SB.1 and not SA.1,
// then italic the other way round, shows that the active layer decides whose nodes change, and
// that the set holds on to no earlier layer's nodes.
TEST_F(SmartArtTxCmds, OneSetServesEveryNodeLayerEachCallOnItsOwnNodes) {
    hostsim::Shape other;
    other.name = QStringLiteral("SB");
    other.frame = QRectF(0, 4000, 6000, 3000);
    const int otherId = host.model.add(other).id;
    ASSERT_TRUE(host.smartArts.make(otherId, 2));
    Shape& b1 = *host.model.findByName(QStringLiteral("SB.1"));
    b1.props.insert(QStringLiteral("nodesel"), 1);
    ASSERT_EQ(0, host.smartArts.activate(otherId, 5));
    EXPECT_EQ(0, exec(cmdid::kBold));
    EXPECT_TRUE(host.model.findByName(QStringLiteral("SB.1"))->text.propsIn(0, 1).first().bold);
    EXPECT_FALSE(chars(1).bold);
    ASSERT_EQ(0, host.smartArts.activate(graphicId, 5));
    EXPECT_EQ(0, exec(cmdid::kItalic));
    EXPECT_TRUE(chars(1).italic);
    EXPECT_FALSE(host.model.findByName(QStringLiteral("SB.1"))->text.propsIn(0, 1).first().italic);
}

// The fault strikes inside the step, after the start sync has been logged. That one line remains,
// the commit sync is not reached, and the step is rolled back: depth 0, no new undo entry,
// alignment still 1.
TEST_F(SmartArtTxCmds, AChangeTheHostRefusesLeavesNoStepAndNoCommitSync) {
    const int before = steps();
    host.faults.fail(QStringLiteral("ParagraphFormat2.put_Alignment"));
    EXPECT_EQ(status::kFail, exec(cmdid::kAlignTextRight));
    EXPECT_EQ(QStringList({"smartart sync start SA.1 trans=0"}), syncs());
    EXPECT_EQ(before, steps());
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_EQ(1, para(1).alignment);
}

// The answer has to be kNotHandled and not 0, because 0 would tell the host the command was served
// and end its search for a handler.
TEST_F(SmartArtTxCmds, NoSelectedNodeLeavesTheCommandsToTheNextHandler) {
    select({});
    EXPECT_EQ(status::kNotHandled, exec(cmdid::kBold));
    EXPECT_FALSE(chars(1).bold);
    EXPECT_EQ(0, steps());
}

// The first three characters get the attribute, so offsets 0 and 5 stand on either side of the
// change. Mixed text counts as not yet on: the first run sets both, the second, finding all of it
// on, clears both. Each row ends with its attribute off, so superscript is gone before subscript
// is tried.
TEST_F(SmartArtTxCmds, OnOffAttributesMakeMixedTextAllOnThenAllOff) {
    struct Row {
        uint32_t id;
        bool CharProps::*attribute;
        const char* caption;
    } rows[] = {{cmdid::kBold, &CharProps::bold, "Bold"},
                {cmdid::kItalic, &CharProps::italic, "Italic"},
                {cmdid::kFontShadow, &CharProps::shadow, "Shadow"},
                {cmdid::kSuperscript, &CharProps::superscript, "Superscript"},
                {cmdid::kSubscript, &CharProps::subscript, "Subscript"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        node(1).text.apply(0, 3, [&](CharProps& p) { p.*r.attribute = true; });  // mixed: -2
        EXPECT_EQ(0, exec(r.id));
        EXPECT_TRUE(chars(1, 0).*r.attribute);
        EXPECT_TRUE(chars(1, 5).*r.attribute);
        EXPECT_EQ(r.caption, lastCaption());
        EXPECT_EQ(0, exec(r.id));
        EXPECT_FALSE(chars(1, 0).*r.attribute);
        EXPECT_FALSE(chars(1, 5).*r.attribute);
    }
}

// Two different ways of doing nothing: strike-through is passed on with kNotHandled, while the
// colour commands are taken with 0 and still leave no step.
TEST_F(SmartArtTxCmds, StrikeThroughIsNotServedAndTheColourCommandsChangeNothing) {
    EXPECT_EQ(status::kNotHandled, exec(cmdid::kStrikeThrough));
    EXPECT_FALSE(chars(1).strike);
    for (uint32_t id : {cmdid::kFontOtherColor, cmdid::kFontColorMore, cmdid::kFontColor})
        EXPECT_EQ(0, exec(id)) << id;
    EXPECT_EQ(0, steps());
}

// The first row sets 1 on a node that already has 1 and still counts as a step, so a step does not
// depend on the value differing. The last command has no alignment of its own and writes -2.
TEST_F(SmartArtTxCmds, AlignmentSetsOneToFiveAndTheMixedValueForAnyOtherCommand) {
    struct Row {
        uint32_t id;
        int32_t alignment;
    } rows[] = {{cmdid::kAlignTextLeft, 1},       {cmdid::kAlignTextCenter, 2},
                {cmdid::kAlignTextRight, 3},      {cmdid::kAlignTextJustify, 4},
                {cmdid::kAlignTextDistribute, 5}, {cmdid::kAlignTextSixth, -2}};
    for (const Row& r : rows) {
        const int before = steps();
        EXPECT_EQ(0, exec(r.id)) << r.id;
        EXPECT_EQ(r.alignment, para(1).alignment) << r.id;
        EXPECT_EQ(before + 1, steps());
        EXPECT_EQ("Alignment", lastCaption());
    }
}

// Rows are the orientation before, the command's value and the orientation after. Value 5 turns 1
// into 6 but leaves 7 alone, though that run keeps its step, as the caption read from a previously
// empty stack shows. The unlisted value 9 writes -2.
TEST_F(SmartArtTxCmds, TextDirectionKeepsAVerticalFrameSetsOthersAndOpensThePaneForSix) {
    struct Row {
        int32_t from, value, to;
    } rows[] = {{7, 5, 7}, {1, 5, 6}, {1, 2, 4}, {1, 9, -2}};
    for (const Row& r : rows) {
        node(1).props.insert(QStringLiteral("orientation"), r.from);
        EXPECT_EQ(0, exec(cmdid::kTextDirection, r.value, cmdkind::kValue)) << r.value;
        EXPECT_EQ(r.to, node(1).props.value(QStringLiteral("orientation")).toInt()) << r.value;
        EXPECT_EQ("Text Direction", lastCaption());
    }
    const int before = steps();
    hostsim::TaskPaneManager& panes = host.dialogs.mainWindow.paneManager;
    zv_comptr<IZTaskPane> pane;
    // The pane must exist under this id before the command runs, for the notification to have a
    // receiver. The log is emptied afterwards so that the line found comes from the command.
    ASSERT_EQ(0, panes.createPane(pane.put()));
    pane->setId(24583);
    panes.addPane(pane.get());
    host.log.take();
    EXPECT_EQ(0, exec(cmdid::kTextDirection, 6, cmdkind::kValue));
    EXPECT_TRUE(host.log.take().contains(QStringLiteral("pane 24583 notify 1804 2 16 16384")));
    EXPECT_EQ(before, steps());
    EXPECT_EQ(0, host.transactions.depth());
    // Still the -2 the last row left: value 6 touches neither the text frame nor the undo stack.
    EXPECT_EQ(-2, node(1).props.value(QStringLiteral("orientation")).toInt());
}

// A step is 0.1: 0.1 comes down to exactly 0.0. From 0.05 it would reach -0.05, and from 9.95 it
// would reach 10.05; in both cases the value stays as it was and is not pulled to the bound.
TEST_F(SmartArtTxCmds, SpacingStepsStopShortOfTheirBounds) {
    struct Row {
        float from;
        uint32_t id;
        float to;
    } rows[] = {{9.95f, cmdid::kIncreaseParagraphSpacing, 9.95f},
                {0.1f, cmdid::kDecreaseParagraphSpacing, 0.0f},
                {0.05f, cmdid::kDecreaseParagraphSpacing, 0.05f}};
    for (const Row& r : rows) {
        setParas(1, [&](ParaProps& p) {
            p.rule = -1;
            p.spacing = r.from;
        });
        EXPECT_EQ(0, exec(r.id)) << r.from;
        EXPECT_FLOAT_EQ(r.to, para(1).spacing) << r.from;
    }
    // Outside a line rule nothing changes and no step stays.
    setParas(1, [](ParaProps& p) {
        p.rule = 0;
        p.spacing = 2.0f;
    });
    const int before = steps();
    EXPECT_EQ(0, exec(cmdid::kIncreaseParagraphSpacing));
    EXPECT_EQ(before, steps());
    EXPECT_FLOAT_EQ(2.0f, para(1).spacing);
}

// Answer 7 declines and 6 accepts. The count of shown messages tells who was asked: one after each
// Fancy Sans run, none for Calibri, and a third for Wingdings, even though it is among the system
// families and the feature is on.
TEST_F(SmartArtTxCmds, AFontNameOfNoFaceIsReportedAndAskedAboutNoChangesNothing) {
    host.messageDialog.answer = 7;
    EXPECT_EQ(0, exec(cmdid::kFontName, QStringLiteral("Fancy Sans")));
    const QStringList log = host.log.take();
    EXPECT_TRUE(log.contains(QStringLiteral("usage jyore_font_usage font_name=Fancy Sans error_code=1")));
    ASSERT_EQ(1, host.messageDialog.shown.size());
    EXPECT_EQ("The font 'Fancy Sans' is not available on your system. Do you want to use this font anyway?",
              host.messageDialog.shown.last().text);
    EXPECT_EQ(0x24, host.messageDialog.shown.last().buttons);
    EXPECT_EQ(0, steps());
    EXPECT_EQ("Arial", chars(1).font);
    host.messageDialog.answer = 6;
    EXPECT_EQ(0, exec(cmdid::kFontName, QStringLiteral("Fancy Sans")));
    EXPECT_EQ("Fancy Sans", chars(1).font);
    EXPECT_EQ("Font", lastCaption());
    // A face the library has is not asked about; a system family is no face.
    hostsim::Runtime& runtime = hostsim::Runtime::instance();
    const QStringList families = runtime.fontFamilies;
    runtime.fontFamilies = QStringList{QStringLiteral("Wingdings")};
    runtime.features.insert(QStringLiteral("checkFontExistBySysFamily"), true);
    EXPECT_EQ(0, exec(cmdid::kFontName, QStringLiteral("Calibri")));
    EXPECT_EQ(2, host.messageDialog.shown.size());
    EXPECT_EQ(0, exec(cmdid::kFontName, QStringLiteral("Wingdings")));
    EXPECT_EQ(3, host.messageDialog.shown.size());
    // The runtime is one object for the whole process, so both settings must be put back or later
    // tests would see them. The checks in between are EXPECTs, since a failing ASSERT would return
    // before this point.
    runtime.features.remove(QStringLiteral("checkFontExistBySysFamily"));
    runtime.fontFamilies = families;
}

// The order of the stored pair counts: name then number fails, number then name works, and the
// number ends up as the text's fontKind.
TEST_F(SmartArtTxCmds, AFontNameFromTheStoreMustBeANumberAndAName) {
    hostsim::CommandParamStore& store = host.textServices.paramStore;
    store.supplying = true;
    store.stored[cmdparam::kFontName] = {CommandParamValue::ofString(QStringLiteral("Calibri")),
                                         CommandParamValue::ofInteger(3)};
    EXPECT_EQ(status::kFail, exec(cmdid::kFontName));
    store.stored[cmdparam::kFontName] = {CommandParamValue::ofInteger(3),
                                         CommandParamValue::ofString(QStringLiteral("Calibri"))};
    EXPECT_EQ(0, exec(cmdid::kFontName));
    EXPECT_EQ("Calibri", chars(1).font);
    EXPECT_EQ(3, chars(1).fontKind);
    // No name at all answers 1 and changes nothing.
    store.supplying = false;
    store.stored.clear();
    const int before = steps();
    EXPECT_EQ(1, exec(cmdid::kFontName, QStringLiteral("")));
    EXPECT_EQ(before, steps());
}

TEST_F(SmartArtTxCmds, TheDialogsAnswerFirstAndOnlyAConfirmedRunStays) {
    struct Row {
        uint32_t id;
        int32_t state;
        bool stays;
    } rows[] = {{cmdid::kFormatFont, 1, true}, {cmdid::kFormatFont, 2, false},
                {cmdid::kFormatParagraph, 1, true}, {cmdid::kFormatParagraph, 0, false}};
    for (const Row& r : rows) {
        hostsim::ScriptedAnswer answer;
        // The scripted answer is queued under the dialog's own id, which differs from the id of
        // the command that opens it.
        answer.command = r.id == cmdid::kFormatFont ? cmdid::kFontDialog : cmdid::kParagraphDialog;
        answer.state = r.state;
        ASSERT_TRUE(host.answers.queue(answer));
        const int before = steps();
        EXPECT_EQ(0, r.id == cmdid::kFormatFont ? exec(r.id) : execParagraphDialog()) << r.id;
        EXPECT_EQ(before + (r.stays ? 1 : 0), steps()) << r.id;
        const QStringList s = syncs();
        // The start sync runs whatever the dialog answers; the commit sync follows only for a
        // confirmed run, hence two lines against one.
        EXPECT_EQ(r.stays ? 2 : 1, s.size()) << r.id;
        if (r.stays) EXPECT_EQ(r.id == cmdid::kFormatFont ? "Font" : "Paragraph Style", lastCaption());
    }
}

TEST_F(SmartArtTxCmds, AStoredParagraphCallTakesTheSelectionsFormatInsteadOfTheDialog) {
    hostsim::CommandParamStore& store = host.textServices.paramStore;
    store.supplying = true;
    int calls = 0;
    store.stored[cmdparam::kParagraphDialog] = {CommandParamValue::ofParagraphCall(
        [&](oldapi::VuxParagraphFormat2* format) {
            ++calls;
            return format->put_Alignment(3);
        })};
    // Node 2 is the host's selection while node 1 keeps the layer's mark. The alignment lands on
    // node 2, so the stored call works on the host's selection, and it leaves no step of its own.
    host.model.selection = {node(2).id};
    EXPECT_EQ(0, execParagraphDialog());
    EXPECT_EQ(1, calls);
    EXPECT_EQ(3, para(2).alignment);
    EXPECT_EQ(1, para(1).alignment);
    EXPECT_EQ(0, steps());
    // A stored value of another kind does nothing.
    store.stored[cmdparam::kParagraphDialog] = {CommandParamValue::ofInteger(1)};
    EXPECT_EQ(0, execParagraphDialog());
    EXPECT_EQ(1, calls);
}

// No host is needed here: the set makes handlers by itself, gives the same pointer on a second
// call, and each handler can find its set again through cmds(). The pointers belong to the set and
// must not be deleted by the caller.
TEST(SmartArtTxCmdSet, MakesEachSmartArtHandlerOnceAndOwnsIt) {
    drawing::smartart::ZSmartArtShapeTreeTxCmds set;
    ZDgTxCmd* font = set.GetCmdBasicFont();
    EXPECT_EQ(font, set.GetCmdBasicFont());
    EXPECT_EQ(&set, font->cmds());
    EXPECT_TRUE(dynamic_cast<drawing::smartart::ZDgSmartArtTxCmdBasicFont*>(font));
    EXPECT_TRUE(dynamic_cast<drawing::smartart::ZDgSmartArtTxCmdParagraph*>(set.GetCmdParagraphDlg()));
    EXPECT_TRUE(dynamic_cast<drawing::smartart::ZDgSmartArtTxCmdTextDirectionHorizontal*>(
        set.GetCmdTextDirectionHorizontal()));
    // The plain kinds stay plain.
    EXPECT_FALSE(dynamic_cast<drawing::smartart::ZDgSmartArtTxCmdBasicFont*>(set.GetCmdNumbering()));
    // Without a layer there is no frame to sync.
    EXPECT_EQ(status::kFail, set.syncDataBeforeStartTrans(nullptr));
    EXPECT_EQ(status::kFail, set.syncDataBeforeCommitTrans(nullptr));
}

}  // namespace
