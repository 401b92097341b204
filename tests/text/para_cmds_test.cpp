// The paragraph and text-frame commands of the text command sets: through
// the drawing layer's dispatcher on the selected text box, and through the
// dispatcher of the box's own text-frame layer while its text is edited.
#include <gtest/gtest.h>

#include "host/command_ids.h"
#include "host/text_range.h"
#include "hostsim/hostsim.h"
#include "support/text_filter_stage.h"
#include "text/dg_tx_cmd.h"
#include "text/dg_tx_cmds.h"

namespace {

using hostsim::ParaProps;
using hostsim::Shape;
using hostsim::TextStory;

// Two paragraphs in a box that is selected but not being edited. exec() and state() act on it from
// the drawing layer; the frame functions need enterEdit() first.
struct ParaCmds : ::testing::Test {
    hostsim::Host host;
    int box = 0;

    void SetUp() override {
        ASSERT_EQ(0, support::bringUpTextBox(host, &box));
        // The paragraph break takes one position, so "Hello" is 0 to 4 and "World" starts at 6.
        shape().text = TextStory::fromParagraphs({"Hello", "World"});
        host.model.selection = {box};
    }
    Shape& shape() { return *host.model.find(box); }
    ParaProps para(int i) { return shape().text.paragraph(i); }
    // Writes the format straight into the model, without a command, to set up a starting state for
    // all paragraphs at once.
    void setParas(const std::function<void(ParaProps&)>& change) {
        shape().text.applyParagraphs(0, shape().text.length(), change);
    }
    HRESULT exec(uint32_t id, const QVariant& value = QVariant(), uint32_t kind = 0) {
        return host.exec(id, value, 0, 0, kind);
    }
    // Returns the item the command filled in. The status is handed out only to callers that pass
    // hr.
    hostsim::CommandItem state(uint32_t id, uint32_t kind, HRESULT* hr = nullptr) {
        hostsim::CommandItem item;
        const HRESULT got = host.state(id, kind, &item);
        if (hr) *hr = got;
        return item;
    }
    int steps() const { return host.transactions.undoStack().size(); }
    QString lastCaption() const { return host.transactions.undoStack().last().text; }

    // The box's text edited, and commands through its own layer's dispatcher.
    hostsim::TextFrameLayer* enterEdit() {
        EXPECT_EQ(0, host.shapeRef(box)->shapeEx()->EnterTextEdit(nullptr, 0));
        return host.textServices.textFrameLayer(box);
    }
    // Null while the box has no frame control. The two functions below use the result unchecked,
    // so they may only be called while the text is edited.
    hostsim::Dispatcher* frameDispatcher() {
        LayerUilControl* control = host.textServices.frameControl(box);
        return control ? static_cast<hostsim::Dispatcher*>(control->getCmdDispatch()) : nullptr;
    }
    HRESULT frameExec(uint32_t id) {
        hostsim::DataPump pump;
        return frameDispatcher()->Exec(&cmdgroup::kShape, id, 0, &pump, &host);
    }
    hostsim::CommandItem frameGet(uint32_t id, uint32_t kind, HRESULT* hr = nullptr) {
        hostsim::CommandItem item;
        // Get takes the kind of question and the command identifier packed into one number, unlike
        // Exec, which takes the bare identifier.
        const HRESULT got = frameDispatcher()->Get(cmdkind::packed(kind, id), nullptr, &host, &item);
        if (hr) *hr = got;
        return item;
    }
};

// A step is taken only if the result stays in range; otherwise the spacing is kept, not cut to the
// limit. From 9.9 a step up would give 10.0 and from 0.05 a step down would fall below 0, so both
// stay. The 9.89 row reaches 9.99 and is still allowed.
TEST_F(ParaCmds, SpacingStepsCountTenthsInSinglePrecisionAndAlwaysCommit) {
    struct Row {
        float from;
        uint32_t id;
        float to;
    } rows[] = {
        {9.89f, cmdid::kIncreaseParagraphSpacing, 9.89f + 0.1f},  // within 0.00001 of 9.99
        {9.9f, cmdid::kIncreaseParagraphSpacing, 9.9f},
        {0.05f, cmdid::kDecreaseParagraphSpacing, 0.05f},
        {0.1f, cmdid::kDecreaseParagraphSpacing, 0.0f},
        {1.0f, cmdid::kIncreaseParagraphSpacing, 1.1f},
    };
    for (const Row& r : rows) {
        // Has to be repeated for every row, because the command leaves the rule at 0, and with
        // rule 0 a further step would be refused.
        setParas([&](ParaProps& p) {
            p.rule = -1;
            p.spacing = r.from;
        });
        const int before = steps();
        EXPECT_EQ(0, exec(r.id)) << r.from;
        EXPECT_FLOAT_EQ(r.to, para(0).spacing) << r.from;
        EXPECT_FLOAT_EQ(r.to, para(1).spacing) << r.from;
        EXPECT_EQ(0, para(0).rule) << r.from;
        // One undo step is added even in the rows where the spacing did not move.
        EXPECT_EQ(before + 1, steps()) << r.from;
        EXPECT_EQ(r.id == cmdid::kIncreaseParagraphSpacing ? "Increase Paragraph Spacing" : "Decrease Paragraph Spacing",
                  lastCaption());
    }
    // The arithmetic on its own, with 1 for a step up and -1 for a step down.
    EXPECT_FLOAT_EQ(9.99f, ZDgTxCmdChangeSpace::step(9.89f, 1));
    EXPECT_FLOAT_EQ(0.0f, ZDgTxCmdChangeSpace::step(0.1f, -1));
}

// The refusal is silent: the command answers 0, yet there is no undo step, no open transaction and
// no new spacing.
TEST_F(ParaCmds, ASpacingStepOutsideALineRuleRollsBackAndChangesNothing) {
    setParas([](ParaProps& p) {
        p.rule = 0;
        p.spacing = 2.0f;
    });
    const int before = steps();
    EXPECT_EQ(0, exec(cmdid::kIncreaseParagraphSpacing));
    EXPECT_EQ(before, steps());
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_FLOAT_EQ(2.0f, para(0).spacing);
    // Mixed rules are no line rule either.
    shape().text.applyParagraphs(0, 1, [](ParaProps& p) { p.rule = -1; });
    // Only the first paragraph was given rule -1, so the two disagree and the step is refused as
    // before.
    EXPECT_EQ(0, exec(cmdid::kDecreaseParagraphSpacing));
    EXPECT_EQ(before, steps());
    EXPECT_FLOAT_EQ(2.0f, para(0).spacing);
}

// The command value counts tenths of a line, so 15 becomes 1.5. Setting it leaves the rule at 0,
// under which the state reads 0; once the rule is -1 the same spacing reads 15.
TEST_F(ParaCmds, LineSpacingSetsPointsRuleAndTenthsAndReportsThemOnlyUnderALineRule) {
    EXPECT_EQ(0, exec(cmdid::kLineSpacing, 15, cmdkind::kValue));
    EXPECT_EQ(0, para(0).rule);
    EXPECT_FLOAT_EQ(1.5f, para(1).spacing);
    EXPECT_EQ("Line Spacing", lastCaption());
    EXPECT_EQ(0, state(cmdid::kLineSpacing, cmdkind::kValue).value);
    setParas([](ParaProps& p) { p.rule = -1; });
    EXPECT_EQ(15, state(cmdid::kLineSpacing, cmdkind::kValue).value);
    // A spacing the host refuses rolls the rule back with it.
    setParas([](ParaProps& p) { p.spacing = 1.0f; });
    const int before = steps();
    // -5 would be a spacing of -0.5. The whole command is undone, so the rule is still -1 and not
    // the 0 that a successful call leaves.
    EXPECT_NE(0, exec(cmdid::kLineSpacing, -5, cmdkind::kValue));
    EXPECT_EQ(before, steps());
    EXPECT_EQ(-1, para(0).rule);
}

// Command values 0, 1, 2 and 3 are stored as 2, 3, 1 and 4. A value outside them, here 9, is
// stored as 2 and therefore reads back as 0.
TEST_F(ParaCmds, FontAlignmentMapsTheCommandValuesBothWays) {
    struct Row {
        int32_t value, set;
    } rows[] = {{0, 2}, {1, 3}, {2, 1}, {3, 4}, {9, 2}};
    for (const Row& r : rows) {
        EXPECT_EQ(0, exec(cmdid::kFontAlignment, r.value, cmdkind::kValue)) << r.value;
        EXPECT_EQ(r.set, para(1).fontAlign) << r.value;
        const hostsim::CommandItem item = state(cmdid::kFontAlignment, cmdkind::kValue);
        EXPECT_TRUE(item.enabled);
        EXPECT_EQ(r.value == 9 ? 0 : r.value, item.value) << r.value;
    }
    // The first paragraph now has 4 and the second still has 2 from the last row, so there is no
    // common value to report.
    shape().text.applyParagraphs(0, 1, [](ParaProps& p) { p.fontAlign = 4; });
    EXPECT_EQ(-1, state(cmdid::kFontAlignment, cmdkind::kValue).value);  // mixed
}

// A set whose text is there but gives no paragraph format.
struct NoFormatCmds : ZDgTxCmds {
    // Success together with a null format: a caller that checks only the status would go on to use
    // the null pointer.
    HRESULT GetParagraphFormat(AbstractLayerControl*, oldapi::VuxParagraphFormat2** out) override {
        *out = nullptr;
        return status::S_OK_;
    }
};

TEST_F(ParaCmds, FontAlignmentWithoutAFormatReportsTwoDisabled) {
    NoFormatCmds cmds;
    ZDgTxCmd* handler = cmds.GetCmdFontAlignment();
    // The handler is called here without a dispatcher, so the test must give it its layer itself.
    handler->SetContext(&host.layer);
    hostsim::CommandItem item;
    // Set beforehand so that the check below proves the handler switched it off.
    item.enabled = true;
    EXPECT_EQ(0, handler->Get(cmdkind::packed(cmdkind::kValue, cmdid::kFontAlignment), nullptr, &host, &item));
    EXPECT_EQ(2, item.value);
    EXPECT_FALSE(item.enabled);
}

// Justify, distribute and the sixth alignment are stored and checked like the others but report 0
// as their value.
TEST_F(ParaCmds, AlignmentReportsItsValueForLeftCentreAndRightOnly) {
    struct Row {
        uint32_t id;
        int32_t alignment, value;
    } rows[] = {{cmdid::kAlignTextLeft, 1, -4131},   {cmdid::kAlignTextCenter, 2, -4108},
                {cmdid::kAlignTextRight, 3, -4152},  {cmdid::kAlignTextJustify, 4, 0},
                {cmdid::kAlignTextDistribute, 5, 0}, {cmdid::kAlignTextSixth, 10, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(0, exec(r.id)) << r.id;
        EXPECT_EQ(r.alignment, para(1).alignment) << r.id;
        EXPECT_EQ("Alignment", lastCaption());
        // After each command exactly one of the six toggles is checked, the one just run; rows are
        // told apart by address.
        for (const Row& other : rows) {
            const hostsim::CommandItem item = state(other.id, cmdkind::kToggle);
            EXPECT_EQ(&other == &r, item.checked) << r.id << " " << other.id;
        }
        EXPECT_EQ(r.value, state(r.id, cmdkind::kValue).value) << r.id;
    }
}

// The host's setter is made to fail, and its error has to come through unchanged after the
// rollback. Alignment 1 is what the paragraphs had before.
TEST_F(ParaCmds, AFailingAlignmentRollsBackAndIsReturned) {
    host.faults.fail(QStringLiteral("ParagraphFormat2.put_Alignment"));
    const int before = steps();
    EXPECT_EQ(status::kFail, exec(cmdid::kAlignTextRight));
    EXPECT_EQ(before, steps());
    EXPECT_EQ(1, para(0).alignment);
}

// "abc" fills 0 to 2 and the equation 4 to 6, so a caret at 7 stands right behind it. Only there,
// and only while the equation is a display one, does the command set its justification to 3 and
// leave the paragraph at 2. In the other rows the caret's paragraph goes to alignment 1.
TEST_F(ParaCmds, AlignmentAfterADisplayEquationJustifiesItAndLeavesTheParagraph) {
    shape().text = TextStory::fromParagraphs({"abc", "x+y"});
    hostsim::TextFrameLayer* layer = enterEdit();
    ASSERT_TRUE(layer);
    shape().text.maths.append(hostsim::MathZone{1, 4, 3, 0, 0, true, false, 0});
    struct Row {
        int32_t caret;
        bool math;  // the equation, not the paragraph, is aligned
        bool display;
    } rows[] = {{7, true, true}, {0, false, true}, {2, false, true}, {7, false, false}};
    for (const Row& r : rows) {
        shape().text.maths[0].display = r.display;
        shape().text.maths[0].justification = 0;
        setParas([](ParaProps& p) { p.alignment = 2; });
        // This list takes a start and a length, so 0 means a caret; setRange further down takes
        // two ends instead.
        layer->selection = {{r.caret, 0}};
        EXPECT_EQ(0, frameExec(cmdid::kAlignTextLeft)) << r.caret;
        EXPECT_EQ(r.math ? 3 : 0, shape().text.maths[0].justification) << r.caret;
        // Position 3 is the paragraph break, so a caret beyond it is in the second paragraph.
        const int para = r.caret > 3 ? 1 : 0;
        EXPECT_EQ(r.math ? 2 : 1, shape().text.paragraph(para).alignment) << r.caret;
    }
    // The equation's justification is what the alignment reads back.
    shape().text.maths[0].display = true;
    shape().text.maths[0].justification = 4;
    layer->textSelection().setRange(7, 7);
    // Justification 4 reads as right-aligned although the paragraph itself has another alignment.
    EXPECT_TRUE(frameGet(cmdid::kAlignTextRight, cmdkind::kToggle).checked);
    EXPECT_FALSE(frameGet(cmdid::kAlignTextCenter, cmdkind::kToggle).checked);
}

// The value sent is the state the button shows, not the one wanted: 0 means off, so numbering is
// switched on with marker 2, and -1 means on, so it is switched off.
TEST_F(ParaCmds, NumberingSwitchesFromTheShownStateAndChecksByBulletType) {
    EXPECT_EQ(0, exec(cmdid::kNumbering, 0, cmdkind::kToggle));
    EXPECT_EQ(2, para(0).marker);
    EXPECT_EQ("Numbering", lastCaption());
    EXPECT_TRUE(state(cmdid::kNumbering, cmdkind::kToggle).checked);
    EXPECT_FALSE(state(cmdid::kBullets, cmdkind::kToggle).checked);
    EXPECT_EQ(0, exec(cmdid::kNumbering, -1, cmdkind::kToggle));
    EXPECT_EQ(0, para(1).marker);
    EXPECT_FALSE(state(cmdid::kNumbering, cmdkind::kToggle).checked);
    EXPECT_EQ(0, exec(cmdid::kBullets, 0, cmdkind::kToggle));
    EXPECT_EQ(1, para(1).marker);
    EXPECT_EQ("Bullets", lastCaption());
    EXPECT_TRUE(state(cmdid::kBullets, cmdkind::kToggle).checked);
    // Only while every paragraph shows its bullet.
    shape().text.applyParagraphs(0, 1, [](ParaProps& p) { p.marker = 0; });
    // One paragraph of two without its bullet is enough to clear the check mark.
    EXPECT_FALSE(state(cmdid::kBullets, cmdkind::kToggle).checked);
}

// Indenting works on the edited text's selection, so with the box merely selected the command is
// not handled at all.
TEST_F(ParaCmds, IndentAsksTheTextSelectionAndTheLayerKind) {
    HRESULT hr = 0;
    state(cmdid::kIncreaseIndent, cmdkind::kExec, &hr);
    EXPECT_EQ(status::kNotHandled, hr);  // no text is edited
    ASSERT_TRUE(enterEdit());
    EXPECT_TRUE(frameGet(cmdid::kIncreaseIndent, cmdkind::kExec).enabled);
    // A paragraph at level 0 cannot move out any further; after one increase it can.
    EXPECT_FALSE(frameGet(cmdid::kDecreaseIndent, cmdkind::kExec).enabled);  // level 0
    EXPECT_EQ(0, frameExec(cmdid::kIncreaseIndent));
    EXPECT_EQ(1, para(0).level);
    EXPECT_EQ("Increase Indent", lastCaption());
    EXPECT_TRUE(frameGet(cmdid::kDecreaseIndent, cmdkind::kExec).enabled);

    // In the SmartArt text layer (kind 6) neither may be used.
    struct SmartArtTextCmds : ZDgTxCmds {
        // A frame of kind 6, returned for whichever layer is asked about. The box's real layer can
        // then serve as the context.
        hostsim::TextFrameModel frame{0, 6};
        drawing::AbstractTextFrame* getAbstractTextFrame(AbstractLayerControl*) override { return &frame; }
    } cmds;
    // One handler serves both directions and tells them apart by the identifier, so each is asked
    // in turn.
    for (ZDgTxCmd* handler : {cmds.GetCmdChangeIndent()}) {
        handler->SetContext(host.textServices.textFrameLayer(box));
        for (uint32_t id : {cmdid::kIncreaseIndent, cmdid::kDecreaseIndent}) {
            hostsim::CommandItem item;
            item.enabled = true;
            EXPECT_EQ(0, handler->Get(cmdkind::packed(cmdkind::kExec, id), nullptr, &host, &item));
            EXPECT_FALSE(item.enabled) << id;
        }
    }
}

// Unlike alignment, a refused direction does not roll back: the error is returned, the direction
// stays at 2, and still one undo step is added.
TEST_F(ParaCmds, DirectionCommitsEvenWhenTheHostRefusesIt) {
    EXPECT_EQ(0, exec(cmdid::kTextRightToLeft));
    EXPECT_EQ(2, para(0).dir);
    EXPECT_TRUE(state(cmdid::kTextRightToLeft, cmdkind::kToggle).checked);
    EXPECT_FALSE(state(cmdid::kTextLeftToRight, cmdkind::kToggle).checked);
    host.faults.fail(QStringLiteral("ParagraphFormat2.put_TextDirection"));
    const int before = steps();
    EXPECT_EQ(status::kFail, exec(cmdid::kTextLeftToRight));
    EXPECT_EQ(before + 1, steps());
    EXPECT_EQ("Text Direction", lastCaption());
    EXPECT_EQ(2, para(0).dir);
    // Asking twice gives the same handler.
    EXPECT_EQ(getCmdTextDirectionHorizontal(), getCmdTextDirectionHorizontal());
}

// The dialog runs inside a transaction, and its result decides the outcome: 1 commits what it
// changed, 2 rolls it back, so that the alignment of 3 set during the run returns to 1.
TEST_F(ParaCmds, TheParagraphDialogGetsTheFormatAtItsPageAndOnlyAConfirmedRunCommits) {
    ASSERT_TRUE(enterEdit());
    host.textServices.paragraphDialogPage = 2;
    struct Row {
        int32_t result;
        bool commits;
    } rows[] = {{1, true}, {2, false}};
    for (const Row& r : rows) {
        host.dialogs.resultState = r.result;
        // Stands in for the user's change while the dialog is open; it is called from within the
        // command below.
        host.dialogs.onRun = [&](uint32_t, IUnknown*, IUnknown*) {
            shape().text.applyParagraphs(0, 1, [](ParaProps& p) { p.alignment = 3; });
        };
        setParas([](ParaProps& p) { p.alignment = 1; });
        const int before = steps();
        EXPECT_EQ(0, frameExec(cmdid::kFormatParagraph));
        ASSERT_FALSE(host.dialogs.runs.empty());
        EXPECT_EQ(cmdid::kParagraphDialog, host.dialogs.runs.last().command);
        EXPECT_EQ("paragraph", host.dialogs.runs.last().param);
        EXPECT_EQ(2, host.dialogs.runs.last().page);
        EXPECT_EQ(before + (r.commits ? 1 : 0), steps()) << r.result;
        EXPECT_EQ(r.commits ? 3 : 1, para(0).alignment) << r.result;
    }
}

// ---- the frame commands ----------------------------------------------------------------

TEST_F(ParaCmds, OrientationMapsTheCommandValuesBothWays) {
    struct Row {
        int32_t from, value, to, reported;
    } rows[] = {{1, 1, 1, 1}, {1, 2, 4, 2}, {1, 3, 3, 3}, {1, 4, 2, 4},
                {7, 5, 7, 5}, {1, 5, 6, 5}, {1, 7, 5, 7}, {1, 0, -2, 0}};
    for (const Row& r : rows) {
        shape().props.insert(QStringLiteral("orientation"), r.from);
        const int before = steps();
        EXPECT_EQ(0, exec(cmdid::kTextDirection, r.value, cmdkind::kValue)) << r.value;
        EXPECT_EQ(r.to, shape().props.value(QStringLiteral("orientation")).toInt()) << r.value;
        // Each value adds one undo step, also where the orientation stays what it was.
        EXPECT_EQ(before + 1, steps());
        EXPECT_EQ(r.reported, state(cmdid::kTextDirection, cmdkind::kValue).value) << r.value;
    }
}

// Three obstacles in turn, a missing pane, a missing main window and a null host, each give the
// same failure.
TEST_F(ParaCmds, TheFormatPaneNeedsTheWindowAndThePane) {
    EXPECT_EQ(status::kFail, DgTxPopUpTaskPane(&host, FormatOptionType(2), FormatPropertyType(16),
                                               GroupContentType(0x4000)));  // no pane 24583
    host.dialogs.hasMainWindow = false;
    EXPECT_EQ(status::kFail, DgTxPopUpTaskPane(&host, FormatOptionType(2), FormatPropertyType(16),
                                               GroupContentType(0x4000)));
    EXPECT_EQ(status::kFail, DgTxPopUpTaskPane(nullptr, FormatOptionType(2), FormatPropertyType(16),
                                               GroupContentType(0x4000)));
}

// -4160, -4108 and -4107 become vertical anchors 1, 3 and 4; a value outside them, here 0, is
// treated like -4107. The state gives the vertical anchor's value only while the horizontal anchor
// is 1, and -1 otherwise.
TEST_F(ParaCmds, AnchoringSetsTheVerticalAnchorAndAlwaysTheHorizontalOne) {
    struct Row {
        int32_t value, vertical, reported;
    } rows[] = {{-4160, 1, -4160}, {-4108, 3, -4108}, {-4107, 4, -4107}, {0, 4, -4107}};
    EXPECT_EQ(-1, state(cmdid::kBaseLineAlignment, cmdkind::kValue).value);  // no horizontal anchor yet
    for (const Row& r : rows) {
        // Put back to 2 for each row, so that the 1 found afterwards must have come from the
        // command.
        shape().props.insert(QStringLiteral("hanchor"), 2);
        const int before = steps();
        EXPECT_EQ(0, exec(cmdid::kBaseLineAlignment, r.value, cmdkind::kValue)) << r.value;
        EXPECT_EQ(r.vertical, shape().props.value(QStringLiteral("vanchor")).toInt()) << r.value;
        EXPECT_EQ(1, shape().props.value(QStringLiteral("hanchor")).toInt()) << r.value;
        EXPECT_EQ(before + 1, steps());
        EXPECT_EQ("Alignment", lastCaption());
        EXPECT_EQ(r.reported, state(cmdid::kBaseLineAlignment, cmdkind::kValue).value) << r.value;
    }
    // The vertical anchor is still 4 from the last row, so the horizontal one alone turns the
    // answer into -1.
    shape().props.insert(QStringLiteral("hanchor"), 2);
    EXPECT_EQ(-1, state(cmdid::kBaseLineAlignment, cmdkind::kValue).value);
}

TEST_F(ParaCmds, SelectAllAndExitEditWorkOnTheEditedFrameOnly) {
    HRESULT hr = 0;
    // With nothing being edited the command still answers 0; it is hidden and disabled instead of
    // being refused.
    const hostsim::CommandItem idle = state(cmdid::kExitTextEdit, cmdkind::kState, &hr);
    EXPECT_EQ(0, hr);
    EXPECT_FALSE(idle.visible);
    EXPECT_FALSE(idle.enabled);
    hostsim::TextFrameLayer* layer = enterEdit();
    ASSERT_TRUE(layer);
    // Starts with an empty selection in the middle, so that covering the text from 0 to its length
    // is a visible change.
    layer->textSelection().setRange(2, 2);
    // The handler itself, behind the filter that takes the command first.
    ZDgTxCmds cmds;
    ZDgTxCmd* selectAll = cmds.GetCmdSelectAll();
    selectAll->SetContext(layer);
    EXPECT_EQ(0, selectAll->Exec(&cmdgroup::kShape, cmdid::kSelectAll, 0, nullptr, &host));
    // Only the extent matters, not which end the insertion point is at, so the smaller and the
    // larger of the two ends are compared.
    EXPECT_EQ(0, std::min(layer->textSelection().insertionPoint(), layer->textSelection().referencePoint()));
    EXPECT_EQ(shape().text.length(),
              std::max(layer->textSelection().insertionPoint(), layer->textSelection().referencePoint()));
    const hostsim::CommandItem editing = state(cmdid::kExitTextEdit, cmdkind::kState);
    EXPECT_TRUE(editing.visible);
    EXPECT_TRUE(editing.enabled);
    EXPECT_EQ(0, exec(cmdid::kExitTextEdit));
    // A shape number of 0 means that no box is being edited.
    EXPECT_EQ(0, host.textServices.editingShape());
}

// Without a layer that lets commands run, each paragraph command shows
// disabled (line spacing and the dialog still shown) and answers 0 without
// reading the text; without an item it answers 0x20001.
TEST_F(ParaCmds, AClosedLayerDisablesTheParagraphCommands) {
    ZDgTxCmds cmds;
    struct Row {
        const char* what;
        ZDgTxCmd* handler;
        uint32_t id;
        bool shown;
    } rows[] = {
        {"alignment", cmds.GetCmdAlignment(), cmdid::kAlignTextCenter, false},
        {"font alignment", cmds.GetCmdFontAlignment(), cmdid::kBaseLineAlignment, false},
        {"line spacing", cmds.GetCmdLineSpacingNumber(), 0, true},
        {"spacing step", cmds.GetCmdChangeSpace(), cmdid::kIncreaseParagraphSpacing, false},
        {"paragraph dialog", cmds.GetCmdParagraphDlg(), cmdid::kFormatParagraph, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A null context is the case of a layer that lets no command run.
        r.handler->SetContext(nullptr);
        hostsim::CommandItem item;
        item.enabled = true;
        EXPECT_EQ(0, r.handler->Get(r.id, nullptr, &host, &item));
        // The set flags tell a value the handler wrote from one it left alone. Enabled must have
        // been written, visible only in the rows marked as shown, and checked in none.
        EXPECT_TRUE(item.enabledSet);
        EXPECT_FALSE(item.enabled);
        EXPECT_EQ(r.shown, item.visibleSet);
        EXPECT_EQ(r.shown, item.visible);
        EXPECT_FALSE(item.checkedSet);
        EXPECT_EQ(status::kNotHandled, r.handler->Get(r.id, nullptr, &host, nullptr));
    }
}

}  // namespace
