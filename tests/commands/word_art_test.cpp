// WordArt as the host's user works with it: inserted through the gallery and
// the text dialog, and the selected WordArt's text, effect, shape, letter
// heights, vertical text, alignment and spacing changed.
#include <gtest/gtest.h>

#include "commands/cmd_shape_insert_word_art.h"
#include "commands/cmd_shape_selection.h"
#include "host/l10n.h"
#include "support/bring_up.h"
#include "support/shape_host_test.h"

namespace {

namespace st = hostsim::shapetype;
using Text = hostsim::WordArtDialogs::Text;

// Command numbers under which the two dialogs are run; playDialogs tells them apart by these.
constexpr uint32_t kGallery = 20481, kTextDialog = 20482;
// Passed as the last argument of host.exec when the value is text the user typed.
constexpr uint32_t kTypedText = 0x104;

// Scripts the dialogs and records what they saw, so a test can set up a user's choices first, run
// a command, and afterwards check both the recorded values and the model.
class WordArtTest : public support::ShapeHostTest {
protected:
    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host)); }
    // A WordArt is a rectangle shape with omtype 15. The key is inserted last, so it wins over an
    // omtype passed in props.
    int wordArt(QVariantMap props = {}) {
        props.insert("omtype", 15);
        return add(st::kRect, QRectF(0, 0, 2000, 600), props);
    }
    // Dereferences the found shape without a check, so the id must belong to a shape in the model.
    QVariant prop(int id, const char* key) { return host.model.find(id)->props.value(key); }
    // Commands of the dialogs in the order they ran; an empty result proves that no dialog opened.
    QVector<uint32_t> runCommands() const {
        QVector<uint32_t> out;
        for (const hostsim::DialogServices::Run& r : host.dialogs.runs) out << r.command;
        return out;
    }
    // Calls the insert command directly and not through host.exec. The command object comes by
    // reference, so it is bound to this test's layer before each Exec.
    HRESULT insert() {
        ZCmdShapeInsertWordArt& cmd = getCmdInsertWordArt();
        cmd.SetContext(&host.layer);
        return cmd.Exec(&cmdgroup::kShape, 41080, 0, nullptr, &host);
    }
    // The gallery picks the index; the text dialog keeps what it opened with
    // (seen) unless typed is given.
    void playDialogs(uint32_t index, const Text* typed = nullptr) {
        // The lambda keeps the pointer typed, not a copy of the text, so what it points to must
        // live until the dialogs have run. The callers here pass table rows.
        host.dialogs.onRun = [this, index, typed](uint32_t command, IUnknown* param, IUnknown*) {
            // Sampled while a dialog is up, because the flag is back at 0 once the insertion has
            // ended.
            checkedDuringRun = ZCmdShapeInsertWordArt::s_bChecked;
            if (command == kGallery) picked = hostsim::WordArtDialogs::pick(param, index);
            if (command != kTextDialog) return;
            // Read before anything is entered, so seen holds what the dialog opened with and not
            // the typed text.
            hostsim::WordArtDialogs::read(param, &seen);
            if (typed) hostsim::WordArtDialogs::enter(param, *typed);
        };
    }
    Text seen;
    // Result of the gallery pick; stays -1 when the gallery never ran.
    HRESULT picked = -1;
    // Starts at -1, which is neither checked nor unchecked, so a test notices when no dialog ran.
    int32_t checkedDuringRun = -1;
};

// ---- insertion ----------------------------------------------------------------------------

struct InsertCase {
    const char* name;
    uint32_t galleryIndex;
    int32_t effect;
    bool italic;
};
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

// The gallery's order is not the effects' order: entry 24 is effect 0, but its neighbour 25 is
// effect 11. Italic goes with the two slanted effects.
const InsertCase kInsertCases[] = {
    {"Index24IsEffect0", 24, 0, false},
    {"Index17IsTheSlantedEffect6", 17, 6, true},
    {"Index25IsTheSlantedEffect11", 25, 11, true},
};

class InsertWordArt : public WordArtTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertWordArt, InsertsTheConfirmedTextAsOneSelectedWordArt) {
    const InsertCase& c = GetParam();
    playDialogs(c.galleryIndex);
    ASSERT_EQ(0, insert());
    // No text is typed in this test, so these are the values the command itself put into the
    // dialog, and confirming them unchanged is what gets inserted.
    EXPECT_EQ(QStringLiteral("Your Text Here"), seen.text);
    EXPECT_EQ(zrt::l10n::getString("DEFAULT_WORDART_TEXT_FONT"), seen.font);
    // Without this, a missing font string would pass the comparison above with both sides empty.
    EXPECT_FALSE(seen.font.isEmpty());
    EXPECT_EQ(36, seen.size);
    EXPECT_FALSE(seen.bold);
    EXPECT_EQ(c.italic, seen.italic);
    EXPECT_EQ(1, checkedDuringRun);
    EXPECT_EQ(0, ZCmdShapeInsertWordArt::s_bChecked);

    // Has to stop the test on a mismatch, since front() on an empty list is undefined.
    ASSERT_EQ(1, host.model.shapes.size());
    const hostsim::Shape& s = host.model.shapes.front();
    EXPECT_EQ(15, s.props.value("omtype").toInt());
    EXPECT_EQ(c.effect, s.props.value("waPresetTextEffect").toInt());
    EXPECT_EQ(QStringLiteral("Your Text Here"), s.text);
    EXPECT_EQ(36.0, s.props.value("waSize").toDouble());
    EXPECT_EQ(0, s.props.value("waBold").toInt());
    // True is stored as -1 in this property, not as 1.
    EXPECT_EQ(c.italic ? -1 : 0, s.props.value("waItalic").toInt());
    EXPECT_EQ(QVector<int>{s.id}, host.model.selection);
    // One step for the whole insertion, with its key followed by its quoted label.
    EXPECT_EQ(QStringList{"DgUil_VUX_Cmd_InsertWordArt \"Insert WordArt\""}, undoKeys());
    EXPECT_EQ(QStringList{"data inserted 2 \"\""}, logged("data inserted"));
}

INSTANTIATE_TEST_SUITE_P(Rows, InsertWordArt, ::testing::ValuesIn(kInsertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// typed is what the user enters, resultState how the dialogs end (1 confirmed, 0 cancelled), and
// fault the host operation that fails, or null for none.
struct NothingCase {
    const char* name;
    Text typed;
    int32_t resultState;
    const char* fault;
    HRESULT result;
    QVector<uint32_t> runs;
    bool refreshed;
};
void PrintTo(const NothingCase& c, std::ostream* os) { *os << c.name; }

// Cancelling ends after the gallery: the text dialog never opens and nothing is refreshed. In the
// other rows both dialogs run and the view is refreshed, even when adding the WordArt, starting
// the step or committing it fails. Empty text or an empty font is no failure, so the result is 0.
const NothingCase kNothingCases[] = {
    {"EmptyTextStillRefreshes", {"", "Arial", 36, false, false}, 1, nullptr, 0, {kGallery, kTextDialog}, true},
    {"NoFontStillRefreshes", {"Hi", "", 36, false, false}, 1, nullptr, 0, {kGallery, kTextDialog}, true},
    {"CancelledDialogs", {"Hi", "Arial", 36, false, false}, 0, nullptr, 0, {kGallery}, false},
    {"FailedAddLeavesNoStep", {"Hi", "Arial", 36, false, false}, 1, "AddTextEffect", status::kFail,
     {kGallery, kTextDialog}, true},
    {"RefusedStepAddsNothing", {"Hi", "Arial", 36, false, false}, 1, "StartTrans", status::kFail,
     {kGallery, kTextDialog}, true},
    {"RefusedCommitIsNoInsertion", {"Hi", "Arial", 36, false, false}, 1, "CommitTrans", status::kFail,
     {kGallery, kTextDialog}, true},
};

class InsertNothing : public WordArtTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(InsertNothing, LeavesTheDrawingAsItWas) {
    const NothingCase& c = GetParam();
    playDialogs(0, &c.typed);
    host.dialogs.resultState = c.resultState;
    if (c.fault) host.faults.fail(c.fault);
    // Drops what bringing the layer up has logged, so that an invalidate line found later comes
    // from the insertion.
    host.log.clear();
    EXPECT_EQ(c.result, insert());
    EXPECT_TRUE(host.model.shapes.isEmpty());
    EXPECT_TRUE(undoKeys().isEmpty());
    // A step that was started must be closed again on the failing paths too.
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_EQ(c.runs, runCommands());
    EXPECT_EQ(c.refreshed, !logged("invalidate").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, InsertNothing, ::testing::ValuesIn(kNothingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordArtTest, InsertItemIsCheckedOnlyWhileAnInsertionRuns) {
    ZCmdShapeInsertWordArt& cmd = getCmdInsertWordArt();
    cmd.SetContext(&host.layer);
    hostsim::CommandItem item;
    ASSERT_EQ(0, cmd.Get(41080, nullptr, &host, &item));
    EXPECT_TRUE(item.enabled);
    EXPECT_FALSE(item.checked);
    // With no drawing part the command fails before it asks anything of the user, hence the empty
    // list of dialog runs.
    host.documentParts.hasDrawingPart = false;
    EXPECT_EQ(status::kFail, insert());
    EXPECT_TRUE(runCommands().isEmpty());
}

// ---- the selected WordArt -------------------------------------------------------------------

struct GalleryCase {
    const char* name;
    uint32_t index;
    int32_t resultState;
    HRESULT result;
    int32_t effect;
    int steps;
};
void PrintTo(const GalleryCase& c, std::ostream* os) { *os << c.name; }

// The WordArt starts with effect 9. Entry 24 turns it into 0. Entry 30 leaves 9 in place, yet the
// confirmed dialog still makes a step. A cancelled dialog makes the command fail and leaves no
// step.
const GalleryCase kGalleryCases[] = {
    {"Index24SetsEffect0", 24, 1, 0, 0, 1},
    {"Index30ChangesNothing", 30, 1, 0, 9, 1},
    {"CancelledCommitsNothing", 24, 0, status::kFail, 9, 0},
};

class WordArtGallery : public WordArtTest, public ::testing::WithParamInterface<GalleryCase> {};

TEST_P(WordArtGallery, PicksTheEffectOfTheEntry) {
    const GalleryCase& c = GetParam();
    const int w = wordArt({{"waPresetTextEffect", 9}});
    host.model.selection = {w};
    host.dialogs.resultState = c.resultState;
    // A cancelled dialog has taken back what it showed.
    playDialogs(c.resultState == 1 ? c.index : 30);
    EXPECT_EQ(c.result, host.exec(41082));
    EXPECT_EQ(c.effect, prop(w, "waPresetTextEffect").toInt());
    EXPECT_EQ(c.steps, undoKeys().size());
    EXPECT_EQ(QVector<uint32_t>{kGallery}, runCommands());
}

INSTANTIATE_TEST_SUITE_P(Rows, WordArtGallery, ::testing::ValuesIn(kGalleryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordArtTest, AGalleryPickTheFormatRefusesIsTheDialogsFailure) {
    host.model.selection = {wordArt()};
    host.faults.fail("TextEffect.put_PresetTextEffect");
    playDialogs(24);
    // The command's own result is not checked here. The refusal has to reach the dialog while it
    // is still running, and that is the result playDialogs keeps in picked.
    host.exec(41082);
    EXPECT_EQ(status::kFail, picked);
}

// tracking is the typed percentage divided by 100; a negative number marks text that must be
// refused with a message.
struct SpacingCase {
    const char* name;
    const char* typed;  // null: no text at all
    double tracking;    // < 0: the user is told, nothing changes
};
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

// "150 %" gives 150 / 100 = 1.5, "5.5" is read as 5 and gives 0.05, and 0x1F4 is 500 and gives
// 5.0, while 600 is refused. 4294967396 is 2^32 + 100: cut to 32 bits it would pass as 100
// percent, so the range check must see the overflow.
const SpacingCase kSpacingCases[] = {
    {"PercentAfterABlank", "150 %", 1.5},
    {"PercentRightAfter", "150%", 1.5},
    {"ConversionStopsAtTheFullStop", "5.5", 0.05},
    {"HexadecimalOf500", "0x1F4", 5.0},
    {"AboveTheRange", "600", -1},
    {"Letters", "abc", -1},
    {"Negative", "-5", -1},
    {"BlankThenNegative", " -5", -1},
    {"OverflowIsOutOfRange", "4294967396", -1},
    {"NoTextIsNoPercentage", nullptr, -1},
};

class TypedSpacing : public WordArtTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(TypedSpacing, SetsTheTrackingOrTellsTheUser) {
    const SpacingCase& c = GetParam();
    const int w = wordArt({{"waTracking", 0.9}});
    host.model.selection = {w};
    // An invalid QVariant means no text was given at all, which is not the same as a QVariant
    // holding an empty string.
    const QVariant typed = c.typed ? QVariant(QString::fromLatin1(c.typed)) : QVariant();
    const HRESULT hr = host.exec(41089, typed, 0, 0, kTypedText);
    if (c.tracking < 0) {
        // 1 is a success code other than 0: the input was refused and the user told, but the
        // command did not fail.
        EXPECT_EQ(1, hr);
        EXPECT_DOUBLE_EQ(0.9, prop(w, "waTracking").toDouble());
        EXPECT_EQ(QStringList{"message DgUil_VUX_Cmd_ReportSpacingCustom"}, logged("message"));
    } else {
        EXPECT_EQ(0, hr);
        // Compared as floats, because a value such as 0.05 that has passed through a float no
        // longer equals the double exactly.
        EXPECT_FLOAT_EQ(float(c.tracking), float(prop(w, "waTracking").toDouble()));
        EXPECT_TRUE(logged("message").isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TypedSpacing, ::testing::ValuesIn(kSpacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// first and second are the properties before the command; after is the one value both WordArts
// must share when it is done.
struct SetterCase {
    const char* name;
    uint32_t id;
    QVariant value;
    QVariantMap first, second;  // the two WordArts' props before
    const char* key;
    QVariant after;             // both WordArts'
};
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

// Shape and alignment store the value plus one: 3 becomes 4 and 2 becomes 3. The letter heights
// toggle for the selection as a whole: a mix of -1 and unset becomes -1 on both, and only when
// both are -1 do they become 0. Preset 5 writes no tracking, so 0.9 stays.
const SetterCase kSetterCases[] = {
    {"ShapeIsValuePlusOne", 41084, 3, {}, {}, "waPresetShape", 4},
    {"SameLetterHeightsFromMixed", 41085, {}, {{"waNormalizedHeight", -1}}, {}, "waNormalizedHeight", -1},
    {"SameLetterHeightsOff", 41085, {}, {{"waNormalizedHeight", -1}}, {{"waNormalizedHeight", -1}},
     "waNormalizedHeight", 0},
    {"VerticalTextToggles", 41086, {}, {}, {}, "waRotatedChars", -1},
    {"AlignmentIsValuePlusOne", 41087, 2, {}, {}, "waAlignment", 3},
    {"SpacingPresetVeryLoose", 41088, 4, {}, {}, "waTracking", 1.5},
    {"SpacingPreset5ChangesNothing", 41088, 5, {{"waTracking", 0.9}}, {{"waTracking", 0.9}}, "waTracking", 0.9},
};

class WordArtSetter : public WordArtTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(WordArtSetter, WritesBothWordArtsInOneStep) {
    const SetterCase& c = GetParam();
    const int a = wordArt(c.first), b = wordArt(c.second);
    host.model.selection = {a, b};
    ASSERT_EQ(0, host.exec(c.id, c.value));
    EXPECT_EQ(c.after.toDouble(), prop(a, c.key).toDouble());
    EXPECT_EQ(c.after.toDouble(), prop(b, c.key).toDouble());
    // Two shapes changed, one undo step. This holds for preset 5 as well, although no value
    // changes there.
    EXPECT_EQ(1, undoKeys().size());
}

INSTANTIATE_TEST_SUITE_P(Rows, WordArtSetter, ::testing::ValuesIn(kSetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordArtTest, ARefusedAlignmentIsNoStep) {
    const int w = wordArt();
    host.model.selection = {w};
    host.faults.fail("TextEffect.put_Alignment");
    // The setter's failure is handed back and the step is dropped, so the user gets no undo entry
    // without an effect.
    EXPECT_EQ(status::kFail, host.exec(41087, 1));
    EXPECT_TRUE(undoKeys().isEmpty());
}

TEST_F(WordArtTest, ShapesThatAreNoWordArtHaveNoTextEffect) {
    // One plain rectangle in the selection is enough: the range then has no common text effect,
    // and the command fails although a WordArt is selected as well.
    host.model.selection = {wordArt(), add(st::kRect, QRectF(0, 0, 100, 100))};
    EXPECT_EQ(status::kFail, host.exec(41086));
    EXPECT_TRUE(undoKeys().isEmpty());
}

// ---- the items' state ---------------------------------------------------------------------

struct StateCase {
    const char* name;
    uint32_t id;
    QVariantMap first, second;  // the two selected WordArts' props
    int32_t value;              // kNone: no value set
    bool checked;
    const char* text;           // nullptr: no text set
    // Has a default so that rows selecting both WordArts can leave it out.
    bool alone = false;         // only the first WordArt selected
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
// Marks "no value set". It can't be -1 or -3, since both of those are values an item really gets.
constexpr int32_t kNone = INT32_MIN;

const StateCase kStateCases[] = {
    {"ShapeIsPresetMinusOne", 41082, {{"waPresetShape", 4}}, {{"waPresetShape", 4}}, 3, false, nullptr},
    {"MixedShapeSetsNothing", 41082, {{"waPresetShape", 4}}, {{"waPresetShape", 5}}, kNone, false, nullptr},
    {"StyleOfMixedShapeIsMinusThree", 41084, {{"waPresetShape", 4}}, {{"waPresetShape", 5}}, -3, false, nullptr},
    {"StyleIsPresetMinusOne", 41084, {{"waPresetShape", 2}}, {{"waPresetShape", 2}}, 1, false, nullptr},
    {"SameHeightsChecked", 41085, {{"waNormalizedHeight", -1}}, {{"waNormalizedHeight", -1}}, kNone, true, nullptr},
    {"MixedHeightsUnchecked", 41085, {{"waNormalizedHeight", -1}}, {}, kNone, false, nullptr},
    {"VerticalChecked", 41086, {{"waRotatedChars", -1}}, {{"waRotatedChars", -1}}, kNone, true, nullptr},
    {"AlignmentIsMinusOne", 41087, {{"waAlignment", 3}}, {{"waAlignment", 3}}, 2, false, nullptr},
    {"MixedAlignmentSetsNothing", 41087, {{"waAlignment", 3}}, {{"waAlignment", 2}}, kNone, false, nullptr},
    {"SpacingPresetLoose", 41088, {{"waTracking", 1.2}}, {{"waTracking", 1.2}}, 3, false, nullptr},
    {"SpacingBetweenPresetsIsNoEntry", 41088, {{"waTracking", 1.05}}, {{"waTracking", 1.05}}, -1, false, nullptr},
    {"CustomSpacingText", 41089, {{"waTracking", 1.05}}, {{"waTracking", 1.05}}, kNone, false, "105 %"},
    {"CustomSpacingNotANumberHasNoText", 41089, {{"waTracking", qQNaN()}}, {}, kNone, false, nullptr, true},
    {"CustomSpacingBeyond32BitsHasNoText", 41089, {{"waTracking", 3e7}}, {{"waTracking", 3e7}}, kNone, false,
     nullptr},
};

class WordArtState : public WordArtTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(WordArtState, ReadsTheRangesTextEffect) {
    const StateCase& c = GetParam();
    const int first = wordArt(c.first);
    host.model.selection = {first};
    // The NaN row selects one WordArt alone. NaN is unequal even to itself, so a second one would
    // bring in the question of mixed values.
    if (!c.alone) host.model.selection << wordArt(c.second);
    hostsim::CommandItem item;
    ASSERT_EQ(0, host.state(c.id, cmdkind::kExec, &item));
    // Checks first whether a value was set at all; the number is compared only in rows that expect
    // one.
    EXPECT_EQ(c.value != kNone, item.hasValue);
    if (c.value != kNone) {
        EXPECT_EQ(c.value, item.value);
    }
    EXPECT_EQ(c.checked, item.checked);
    // Text being set is checked apart from its content, so an empty text that was set does not
    // pass for none.
    EXPECT_EQ(c.text != nullptr, item.textSet);
    if (c.text) {
        EXPECT_EQ(QString::fromUtf8(c.text), item.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, WordArtState, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- editing the text ---------------------------------------------------------------------

struct EditCase {
    const char* name;
    int32_t resultState;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Both rows expect the same outcome: the command returns 0 even when the user cancels the dialog.
const EditCase kEditCases[] = {{"Confirmed", 1}, {"Cancelled", 0}};

class EditWordArtText : public WordArtTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditWordArtText, RunsTheTextDialogOnTheWordArtsTextEffect) {
    const int w = wordArt();
    host.model.selection = {w};
    host.dialogs.resultState = GetParam().resultState;
    QString handed;
    // Captures a local by reference, which works because the dialog runs inside host.exec below,
    // while the local is still alive.
    host.dialogs.onRun = [&handed](uint32_t, IUnknown* param, IUnknown* range) {
        void* effect = nullptr;
        // A successful QueryInterface hands over a reference, which is why the block ends with
        // Release. If one of these conditions fails, handed stays empty.
        if (param && range && param->QueryInterface(iids::TextEffect, &effect) == 0) {
            // The void pointer holds the interface pointer, so it is cast to the interface first
            // and then down to the host's class. Going straight to the class would skip the
            // pointer adjustment needed when the interface is not its first base.
            auto* format = static_cast<hostsim::TextEffectFormat*>(static_cast<oldapi::VuxTextEffectFormat*>(effect));
            handed = format->shapeName();
            format->Release();
        }
    };
    EXPECT_EQ(0, host.exec(41081));
    EXPECT_EQ(QVector<uint32_t>{kTextDialog}, runCommands());
    // Proves that the dialog got the text effect of the selected WordArt and not one of another
    // shape.
    EXPECT_EQ(shape(w).name, handed);
}

INSTANTIATE_TEST_SUITE_P(Rows, EditWordArtText, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordArtTest, ANewerModelWordArtIsEditedInPlace) {
    // testp 0 is what sends this WordArt down the other path: it is edited in the drawing and the
    // text dialog is not run.
    const int w = wordArt({{"testp", 0}});
    host.model.selection = {w};
    EXPECT_EQ(0, host.exec(41081));
    const QString name = shape(w).name;
    // The order matters: the edit is prepared before editing is switched on. The extra parentheses
    // keep the macro from taking the comma inside the braces as an argument separator.
    EXPECT_EQ((QStringList{"wordart " + name + " prepare-edit", "wordart " + name + " editing 1"}), logged("wordart"));
    EXPECT_TRUE(runCommands().isEmpty());
}

TEST_F(WordArtTest, TwoWordArtsHaveNoTextToEdit) {
    // Both are WordArts, so it is their number that makes the command fail, and it does so before
    // the dialog opens.
    host.model.selection = {wordArt(), wordArt()};
    EXPECT_EQ(status::kFail, host.exec(41081));
    EXPECT_TRUE(runCommands().isEmpty());
}

}  // namespace
