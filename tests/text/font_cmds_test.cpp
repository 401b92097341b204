// The font commands of the text command sets, driven through the dispatchers
// of a drawing layer and of a text-frame layer.
#include <gtest/gtest.h>

#include "host/command_params.h"
#include "host/default_layer_uil_control.h"
#include "host/text_range.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "text/dg_tx_cmd.h"
#include "text/dg_tx_cmds.h"
#include "text/dg_tx_cmds_shape_tree.h"

namespace {

using hostsim::Shape;
using hostsim::TextStory;

// A drawing layer brought up with a few text boxes.
struct FontCmds : ::testing::Test {
    // gtest builds a new fixture object for each test, so the model, the undo stack and the
    // injected faults start afresh and need no cleaning up between tests.
    hostsim::Host host;

    // The layer has to be up before a command is sent, because bringing it up is what makes the
    // command sets reachable through the host. An ASSERT here keeps the test body from running
    // when that fails.
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }

    // Returns the id and not the shape, and tests look the shape up again by id after a command.
    // The textframe property is set along with the text; plainRect leaves both out, which is the
    // difference the enabling test relies on.
    int textBox(const QString& name, const QStringList& paragraphs) {
        Shape s;
        s.name = name;
        s.type = hostsim::shapetype::kTextbox;
        s.frame = QRectF(1000, 1000, 2000, 1000);
        s.text = TextStory::fromParagraphs(paragraphs);
        s.props.insert(QStringLiteral("textframe"), 1);
        return host.model.add(s).id;
    }
    int plainRect(const QString& name) {
        Shape s;
        s.name = name;
        s.frame = QRectF(4000, 1000, 1000, 1000);
        return host.model.add(s).id;
    }
    // Replaces the whole selection, so an empty list clears it.
    void select(const QVector<int>& ids) { host.model.selection = ids; }
    // Asks for a command's state without running it. The result code is dropped unless hr is
    // given, so a caller that leaves it out judges by the item alone.
    hostsim::CommandItem state(uint32_t id, uint32_t kind, HRESULT* hr = nullptr) {
        hostsim::CommandItem item;
        const HRESULT got = host.state(id, kind, &item);
        if (hr) *hr = got;
        return item;
    }
    // Looks at the first run only, which speaks for the whole box as long as the text is formatted
    // alike throughout. The text must have at least one run.
    hostsim::CharProps props(int id) const { return host.model.find(id)->text.runs().first().props; }
};

TEST_F(FontCmds, PresetSpacingsSetTheirPointsAndReportTheirIndex) {
    const int a = textBox("a", {"Text"});
    select({a});
    // The place in this list is the argument the command takes: index 1 is -1.5 points and index 4
    // is 6 points.
    const double kPoints[] = {-3.0, -1.5, 0.0, 3.0, 6.0};
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(0, host.exec(44034, index));
        EXPECT_DOUBLE_EQ(kPoints[index], props(a).spacing);
        // Reading the state back runs the mapping the other way, from the points now in the text
        // to the index, so both directions are held to the same list.
        const auto item = state(44034, 0x206);
        ASSERT_TRUE(item.hasValue);
        EXPECT_EQ(index, item.value);
    }
    EXPECT_EQ("DgUil_Font", host.transactions.undoStack().last().key);
}

TEST_F(FontCmds, ASpacingOutsideThePresetsReportsNoValue) {
    const int a = textBox("a", {"Text"});
    select({a});
    struct Row {
        const char* spacing;
        bool hasValue;
        int32_t value;
    };
    // 1.5 lies between two presets and must not be rounded to either of them. 0.00002 is close to
    // the preset 0 yet still counts as a different spacing, which bounds how loose the comparison
    // may be.
    constexpr Row kRows[] = {{"-1.5", true, 1}, {"1.5", false, 0}, {"6", true, 4}, {"0.00002", false, 0}};
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.spacing);
        // "Text" has four letters, so a length of 5 takes in all of them and the position after
        // them. The spacing is written straight into the model, since the command itself could not
        // produce these values.
        host.model.find(a)->text.apply(0, 5, [&](hostsim::CharProps& p) { p.spacing = QString(row.spacing).toDouble(); });
        const auto item = state(44034, 0x206);
        EXPECT_EQ(row.hasValue, item.hasValue);
        // The value is compared only when there is one; the 0 in the other rows is a filler and no
        // expected index.
        if (row.hasValue) {
            EXPECT_EQ(row.value, item.value);
        }
    }
}

// The presets have indexes 0 to 4. An index of 7 still returns 0 and still leaves one entry on the
// undo stack, although the text is the same as before.
TEST_F(FontCmds, AnIndexOutsideThePresetsCommitsAnUnchangedStep) {
    const int a = textBox("a", {"Text"});
    select({a});
    // A copy, not a reference, so that the comparison after the command is against the old text.
    const TextStory before = host.model.find(a)->text;
    EXPECT_EQ(0, host.exec(44034, 7));
    EXPECT_EQ(before, host.model.find(a)->text);
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

TEST_F(FontCmds, FillColourReportsNoneSchemeCodesAndRgb) {
    const int a = textBox("a", {"Text"});
    select({a});
    struct Row {
        const char* fill;
        uint32_t code;
    };
    // Scheme colours are reported as 0x00080000 plus a code that does not follow the scheme
    // number: scheme12 gives 0x0E and scheme3 gives 4. scheme20 gives the same value as no fill.
    // An RGB colour keeps its digits under a top byte of FF, so #123456 becomes 0xFF123456.
    constexpr Row kRows[] = {
        {"none", 0x00080000u},     {"scheme12", 0x0008000Eu}, {"scheme16", 0x00080005u},
        {"scheme3", 0x00080004u},  {"scheme14", 0x00080010u}, {"scheme20", 0x00080000u},
        {"#123456", 0xFF123456u},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.fill);
        host.model.find(a)->text.apply(0, 5, [&](hostsim::CharProps& p) { p.set("fill", row.fill); });
        const auto item = state(42032, 0x206);
        ASSERT_TRUE(item.hasValue);
        // The item's value is signed and 0xFF123456 does not fit a positive int32_t, hence the
        // cast before comparing.
        EXPECT_EQ(row.code, uint32_t(item.value));
    }
    // 42031 reports its class-wide value whatever the text.
    const auto color = state(42031, 0x206);
    // The text is still filled with #123456 from the last row, and nothing of that colour shows in
    // this value.
    EXPECT_EQ(0x10002, color.value);
}

TEST_F(FontCmds, OutlineAndHighlightColoursFollowTheirVisibility) {
    const int a = textBox("a", {"Text"});
    select({a});
    // A new text box has neither an outline nor a highlight, and both commands then give the same
    // "none" value as the fill does.
    EXPECT_EQ(0x00080000, state(42084, 0x206).value);
    EXPECT_EQ(0x00080000, state(42103, 0x206).value);
    host.model.find(a)->text.apply(0, 5, [](hostsim::CharProps& p) {
        p.set("line", "#00ff00");
        p.set("highlight", "scheme1");
    });
    // The colour #00ff00 comes back under the FF top byte, while the highlight's scheme1 comes
    // back as a scheme code, so both forms are covered outside the fill command too.
    EXPECT_EQ(int32_t(0xFF00FF00u), state(42084, 0x206).value);
    EXPECT_EQ(0x00080002, state(42103, 0x206).value);
}

TEST_F(FontCmds, TheShapeTreeSetIsEnabledByAShapeWithATextFrame) {
    const int rect = plainRect("r");
    const int box = textBox("t", {"Text"});
    const int inner = textBox("inner", {"In"});
    const int other = plainRect("o");
    Shape g;
    g.name = QStringLiteral("g");
    ASSERT_TRUE(host.model.group({inner, other}, g));
    // The group is found again by its name, because the call that makes it is used here only for
    // its success.
    const int group = host.model.findByName(QStringLiteral("g"))->id;
    const int emptyGroupMember = plainRect("e1");
    const int emptyGroupOther = plainRect("e2");
    Shape h;
    h.name = QStringLiteral("h");
    // This second group has no text box in it. It shows that being a group does not enable the
    // commands; a member with a text frame does.
    ASSERT_TRUE(host.model.group({emptyGroupMember, emptyGroupOther}, h));
    const int plainGroup = host.model.findByName(QStringLiteral("h"))->id;
    struct Row {
        const char* name;
        QVector<int> selection;
        bool enabled;
    };
    // One shape with a text frame is enough, whatever else is selected, and it may sit inside a
    // group. With nothing selected the commands are disabled.
    const Row kRows[] = {
        {"a rect", {rect}, false},
        {"a rect and a text box", {rect, box}, true},
        {"a group holding a text box", {group}, true},
        {"a group without text", {plainGroup}, false},
        {"nothing", {}, false},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        select(row.selection);
        for (uint32_t id : {42025u, 42024u, 44034u, 44001u}) {
            // Each command is asked with the kind that fits it: 0x206 for 42024 and 44034, 0x202
            // for 44001 and 0x204 for 42025.
            const auto item = state(id, id == 42024u || id == 44034u ? 0x206 : (id == 44001u ? 0x202 : 0x204));
            EXPECT_EQ(row.enabled, item.enabled) << id;
        }
    }
}

// A set standing for a single SmartArt selection.
class SmartArtLikeSet : public drawing::ZDgTxCmds_ShapeTree {
public:
    // Answers true for whatever control is passed, so the test needs no real graphic in the model.
    bool isSingleSmartart(AbstractLayerControl*) const override { return true; }
};

TEST(FontCmdsSmartArt, AttributesAndSizeStepsAreDisabledNameAndSizeStayEnabled) {
    hostsim::Host host;
    SmartArtLikeSet set;
    // The set is registered by hand and the host is not brought up, so the commands below are
    // answered by this set with its overridden check.
    set.RegisterTo(&host.uil);
    Shape s;
    s.type = hostsim::shapetype::kTextbox;
    s.text = TextStory::fromParagraphs({"Node"});
    s.props.insert(QStringLiteral("textframe"), 1);
    // A text box with a text frame would enable 42025 and 44016 in the ordinary set. That they are
    // off below therefore comes from the SmartArt answer and not from the selection.
    host.model.selection = {host.model.add(s).id};
    struct Row {
        uint32_t id, kind;
        bool enabled;
    };
    constexpr Row kRows[] = {
        {42025, 0x204, false}, {42026, 0x204, false}, {42027, 0x204, false}, {44013, 0x204, false},
        {44023, 0x204, false}, {44024, 0x204, false}, {44016, 0x202, false}, {44017, 0x202, false},
        {42023, 0x104, true},  {42024, 0x206, true},
    };
    for (const Row& row : kRows) {
        hostsim::CommandItem item;
        // A disabled command still answers its state query with 0; being disabled shows only in
        // the item.
        EXPECT_EQ(0, host.state(row.id, row.kind, &item)) << row.id;
        EXPECT_EQ(row.enabled, item.enabled) << row.id;
    }
}

TEST_F(FontCmds, GrowAndShrinkStepOverTheSizeListAndStopAtItsEnds) {
    const int a = textBox("a", {"Text"});
    select({a});
    EXPECT_EQ(0, host.exec(44016));
    // Sizes are stored in twentieths of a point, so 360 is 18 points and 400 is 20.
    EXPECT_EQ(400, props(a).size);  // 18 points to 20
    EXPECT_EQ("DgUil_GrowFont", host.transactions.undoStack().last().key);
    EXPECT_EQ(0, host.exec(44017));
    EXPECT_EQ(0, host.exec(44017));
    // Two steps down from 400 pass through 360 and end at 320, which is 16 points.
    EXPECT_EQ(320, props(a).size);
    // 1920 is 96 points, the top of the list: growing is disabled there while shrinking stays
    // enabled.
    host.model.find(a)->text.apply(0, 5, [](hostsim::CharProps& p) { p.size = 1920; });
    EXPECT_FALSE(state(44016, 0x202).enabled);
    EXPECT_TRUE(state(44017, 0x202).enabled);
}

TEST_F(FontCmds, ClearWordArtTakesTheFrameTheFormatAndTheCharactersOff) {
    const int a = textBox("a", {"Art"});
    select({a});
    TextStory& story = host.model.find(a)->text;
    // WordArt is recorded in three places: the frame, the style and the characters. All three are
    // set so that the command has to clear each of them.
    story.frameWordArt = 2;
    story.wordArtStyle = 5;
    story.apply(0, 3, [](hostsim::CharProps& p) { p.wordArt = true; });
    EXPECT_EQ(0, host.exec(44033));
    const TextStory& after = host.model.find(a)->text;
    EXPECT_EQ(0, after.frameWordArt);
    EXPECT_EQ(0, after.wordArtStyle);
    EXPECT_FALSE(after.runs().first().props.wordArt);
    // The three changes share one undo entry, so a single undo step covers them together.
    ASSERT_EQ(1, host.transactions.undoStack().size());
}

TEST_F(FontCmds, ClearWordArtRollsBackAtTheFirstFailingCall) {
    const int a = textBox("a", {"Art"});
    select({a});
    TextStory& story = host.model.find(a)->text;
    story.frameWordArt = 2;
    story.wordArtStyle = 5;
    // The whole model is copied, not just the text, so that a change left behind anywhere in it
    // would be noticed.
    const hostsim::Model before = host.model;
    // The fault hits the reset of the WordArt format, so the command fails partway and has to
    // leave the frame value 2 and the style 5 as they were.
    host.faults.fail(QStringLiteral("WordArtFormat.Reset"));
    EXPECT_EQ(status::kNotHandled, host.exec(44033));
    EXPECT_TRUE(host.model == before);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    // The failing path must also close its transaction, or it would remain open for the commands
    // that follow.
    EXPECT_FALSE(host.transactions.IsInTrans());
}

TEST_F(FontCmds, ARefusedTransactionChangesNothing) {
    const int a = textBox("a", {"Text"});
    select({a});
    host.faults.fail(QStringLiteral("StartTrans"));
    // The return value is left unchecked on purpose of this test's scope: what counts is that the
    // text stays plain and no undo entry appears.
    host.exec(42025);
    EXPECT_FALSE(props(a).bold);
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

// ---- the text-frame layer ---------------------------------------------------------

struct TextFrameCmds : FontCmds {
    // A factory of the fixture's own, so the control under test is made directly for the
    // text-frame layer.
    hostsim::UilControlFactory factory;
    zv_comptr<DefaultLayerUilControl> control;
    hostsim::TextFrameLayer* layer = nullptr;
    int shape = 0;

    void SetUp() override {
        // The override hides the base version, which has to be called first because the shape and
        // its layer are made on the host it brings up.
        FontCmds::SetUp();
        shape = textBox("t", {"Hello", "World"});
        // Makes "Hello" bold and leaves "World" plain, so the text as a whole is mixed. The
        // selection test depends on this.
        host.model.find(shape)->text.apply(0, 5, [](hostsim::CharProps& p) { p.bold = true; });
        // The creators must be registered before create is called, since the factory makes the
        // control through them.
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&factory));
        layer = host.textServices.textFrameLayer(shape);
        ASSERT_TRUE(layer);
        LayerUilControl* out = nullptr;
        ASSERT_EQ(0, factory.create(8, layer, &out));
        // The cast gives null when the factory hands out another kind of control, and the ASSERT
        // after it stops the test in that case.
        control = zv_comptr<DefaultLayerUilControl>::adopt(dynamic_cast<DefaultLayerUilControl*>(out));
        ASSERT_TRUE(control);
    }
    // Lets go of the control while the factory and the host are still alive.
    void TearDown() override { control = zv_comptr<DefaultLayerUilControl>(); }

    // The cast is unchecked and holds as long as the control's dispatcher is one of the simulated
    // host's.
    hostsim::Dispatcher* dispatcher() { return static_cast<hostsim::Dispatcher*>(control->getCmdDispatch()); }
    // Goes through the control's own dispatcher and not host.exec, so the command acts on the
    // text-frame layer instead of the drawing layer.
    HRESULT exec(uint32_t id) {
        hostsim::DataPump pump;
        return dispatcher()->Exec(&cmdgroup::kShape, id, 0, &pump, &host);
    }
    hostsim::CommandItem get(uint32_t id, uint32_t kind) {
        hostsim::CommandItem item;
        // The kind and the id travel packed into one value. The result code is not kept, so
        // callers see only what was written into the item.
        dispatcher()->Get(cmdkind::packed(kind, id), nullptr, &host, &item);
        return item;
    }
};

TEST_F(TextFrameCmds, TheFontIsTheSelectionsOrWithoutASelectionListTheWholeTexts) {
    // Entries are a start and a length. "Hello" takes 0 to 4, the paragraph break 5 and "World" 6
    // to 10, so {0, 3} is "Hel" and the {6, 2} used below is "Wo".
    layer->selection = {{0, 3}};
    EXPECT_TRUE(get(42025, 0x204).checked);  // "Hel" is bold
    layer->selection = {{0, 3}, {6, 2}};
    EXPECT_FALSE(get(42025, 0x204).checked);  // mixed counts as off
    // Since a mixed state counts as off, the command turns bold on for both parts of the selection
    // instead of turning it off.
    EXPECT_EQ(0, exec(42025));
    const TextStory& story = host.model.find(shape)->text;
    EXPECT_TRUE(story.propsIn(6, 2).first().bold);
    EXPECT_FALSE(story.propsIn(8, 3).first().bold);  // outside the selection
    // Without a selection list the whole text is read. "rld" is still plain at this point, so the
    // state stays unchecked even though both selected parts are now bold.
    layer->hasSelectionList = false;
    EXPECT_FALSE(get(42025, 0x204).checked);  // the whole text is mixed
    EXPECT_TRUE(ZDgTxCmds().canGetMathAlignment(layer));
    EXPECT_FALSE(ZDgTxCmds().canGetMathAlignment(&host.layer));
}

TEST_F(TextFrameCmds, TheActiveShapeTreeIsTheLayersOwnUnlessAChildGivesOne) {
    EXPECT_EQ(&host.layer, drawing::getActiveShapeTreeControlFrom(&host.layer));
    // A text-frame layer has no shape tree of its own to offer, and a null layer gives null as
    // well.
    EXPECT_EQ(nullptr, drawing::getActiveShapeTreeControlFrom(layer));
    EXPECT_EQ(nullptr, drawing::getActiveShapeTreeControlFrom(nullptr));
    // A child that stands on no shape tree leaves the layer's own answer.
    host.layer.activeChild = layer;
    EXPECT_EQ(&host.layer, drawing::getActiveShapeTreeControlFrom(&host.layer));
    // Layers linked in a circle end.
    host.layer.activeChild = &host.layer;
    // The layer is its own active child here, so a search that followed children without noticing
    // the repeat would never return.
    EXPECT_EQ(&host.layer, drawing::getActiveShapeTreeControlFrom(&host.layer));
    host.layer.activeChild = nullptr;
}

TEST_F(TextFrameCmds, TheFontDialogsCommitOnlyAConfirmedRun) {
    struct Row {
        uint32_t id;
        int32_t state;
        HRESULT result;
        bool committed;
        int32_t page;
    };
    // State 1 commits and returns 0. States 2 and 0 both leave the text alone but return 1 and 0,
    // so the return value cannot tell whether something was committed. The two commands open the
    // same dialog and differ in the page, 0 for 44001 and 1 for 44035.
    constexpr Row kRows[] = {
        {44001, 1, 0, true, 0}, {44001, 2, 1, false, 0}, {44035, 1, 0, true, 1}, {44035, 0, 0, false, 1},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.id);
        SCOPED_TRACE(row.state);
        // The rows share one host, so the undo stack is emptied to let each row count its own
        // entries from zero.
        host.transactions.clear();
        hostsim::ScriptedAnswer answer;
        answer.command = 20565;
        answer.state = row.state;
        // The answer carries a new size in all rows, also in those that must not commit, so a
        // change wrongly kept would be visible. 30 points are stored as 600.
        answer.values.append({QStringLiteral("size"), QStringLiteral("30")});
        ASSERT_TRUE(host.answers.queue(answer));
        const TextStory before = host.model.find(shape)->text;
        EXPECT_EQ(row.result, exec(row.id));
        ASSERT_FALSE(host.dialogs.runs.empty());
        EXPECT_EQ(20565u, host.dialogs.runs.last().command);
        EXPECT_EQ("font", host.dialogs.runs.last().param);
        EXPECT_EQ(row.page, host.dialogs.runs.last().page);
        EXPECT_FALSE(host.transactions.IsInTrans());
        if (row.committed) {
            ASSERT_EQ(1, host.transactions.undoStack().size());
            EXPECT_EQ("DgUil_Font", host.transactions.undoStack().first().key);
            EXPECT_EQ(600, host.model.find(shape)->text.runs().first().props.size);
            // Puts the old size back. Otherwise the third row would find 600 left over from the
            // first and pass without having changed anything.
            host.transactions.undo();
        } else {
            EXPECT_TRUE(host.transactions.undoStack().isEmpty());
            EXPECT_EQ(before, host.model.find(shape)->text);
        }
    }
}

TEST_F(TextFrameCmds, TheDialogRunsInsideATransactionStartedWithOne) {
    // Starts at -1 so that a dialog that never ran cannot be mistaken for one run with flags of 0.
    int32_t flags = -1;
    // The flags are read while the dialog is running, because the transaction is closed again by
    // the time exec returns.
    host.dialogs.onRun = [&](uint32_t, IUnknown*, IUnknown*) { flags = host.transactions.openFlags(); };
    EXPECT_EQ(0, exec(44001));
    EXPECT_EQ(1, flags);
}

TEST_F(TextFrameCmds, AFailedDialogRunIsAFailureWithNothingOpen) {
    // The transaction is opened before the dialog runs, so a failed run has to close it and leave
    // no undo entry.
    host.dialogs.runFails = true;
    EXPECT_EQ(status::kFail, exec(44001));
    EXPECT_FALSE(host.transactions.IsInTrans());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

TEST_F(TextFrameCmds, AStoredFontCallTakesThePlaceOfTheDialog) {
    QString seen;
    host.textServices.paramStore.supplying = true;
    // The stored value is a call that receives the font object the dialog would have worked on. It
    // asks that object for its extended interface and reads the font name through it, which proves
    // that a usable font was passed.
    host.textServices.paramStore.stored.insert(
        30, {CommandParamValue::ofFontCall([&](oldapi::VuxFont2* font) {
            zv_comptr<oldapi::VuxFont2Ex> ex;
            int32_t kind = 0;
            font->QueryInterface(iids::VuxFont2Ex, ex.putVoid());
            return ex->GetName(kind, seen);
        })});
    EXPECT_EQ(0, exec(44001));
    EXPECT_EQ("Arial", seen);
    // With a stored call available, the dialog must not be shown at all.
    EXPECT_TRUE(host.dialogs.runs.empty());
    // An integer in the same slot is not a font call, and the command then fails.
    host.textServices.paramStore.stored[30] = {CommandParamValue::ofInteger(1)};
    EXPECT_EQ(status::kFail, exec(44001));
}

}  // namespace
