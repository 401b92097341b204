// The control menu's state and lists as the host's menus ask for them: the
// registered controls' list, design mode and the macro policy's rules.
#include <gtest/gtest.h>

#include <QStringList>

#include "commands/cmd_control_creation.h"
#include "commands/cmd_switch_design_mode.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"

namespace {

// The tests address each command by its bare number, as a menu would, so a renumbered command
// shows up as a failing test.
constexpr uint32_t kDesignMode = 41125;
constexpr uint32_t kProperties = 41126;
constexpr uint32_t kViewCode = 41127;
constexpr uint32_t kCheckBoxButton = 41128;
constexpr uint32_t kControlList = 41140;
constexpr uint32_t kControlCount = 41141;
constexpr uint32_t kFirstFormControl = 41152;
constexpr uint32_t kFirstScriptControl = 41264;

// Each test gets a fresh host with the layer brought up on it. The runtime and the control list
// live outside the host and outlast it, so SetUp has to put them back as well. Tests arrange the
// host's model or policy directly, then go through the dispatcher for state, strings or execution.
class ControlCreationState : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before the layer is brought up, because tests change the language, settings,
        // features and application name on this one shared object.
        hostsim::Runtime::instance().reset();
        ASSERT_EQ(0, support::bringUpLayer(host));
        // The names are kept between queries and the identifiers sit in a separate list. Both are
        // emptied, or a test would still be handed the controls of the one before it.
        getCmdControlCreation().ClearControlList();
        getControlListIds().clear();
    }
    void addControl(int n, const QString& name) {
        // The number fills two decimal digits with a leading zero, so 3 ends the identifier in 03
        // and keeps its last group at twelve digits. Numbers above 99 would make it too long.
        host.oleRegistry.addControl(QStringLiteral("{00000000-0000-0000-0000-0000000000%1}").arg(n, 2, 10, QChar('0')),
                                    QStringLiteral("Test.Control%1").arg(n), name);
    }
    // Asking for the strings also builds the list if it is empty, so the first call after a clear
    // fixes what later calls return.
    QStringList listed() {
        hostsim::CommandItem item;
        EXPECT_EQ(0, host.strings(kControlList, &item));
        return item.strings;
    }
    // The kind matters as much as the id: the same command can be asked for its state, toggle or
    // caption, and the tests expect different fields to be filled.
    hostsim::CommandItem state(uint32_t id, uint32_t kind) {
        hostsim::CommandItem item;
        EXPECT_EQ(0, host.state(id, kind, &item));
        return item;
    }
    // Adds to the selection instead of replacing it, so calling it twice selects two shapes.
    int selectShape(QRectF frame, int omType) {
        hostsim::Shape s;
        s.frame = frame;
        s.props.insert(QStringLiteral("omtype"), omType);
        const int id = host.model.add(s).id;
        host.model.selection << id;
        return id;
    }

    hostsim::Host host;
};

// ---- the registered controls' list ---------------------------------------------------------

struct SortRow {
    const char* name;
    QStringList registered;
    QStringList expected;
};

// Googletest finds this by argument lookup and prints the row's name on failure; without it the
// row would be dumped as raw bytes.
void PrintTo(const SortRow& r, std::ostream* os) { *os << r.name; }

// The parameter interface is mixed in separately because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class ControlListOrder : public ControlCreationState, public ::testing::WithParamInterface<SortRow> {};

TEST_P(ControlListOrder, ListsTheFullTypeNamesInOrderWithTheirIds) {
    const SortRow& row = GetParam();
    // The position in the row doubles as the class number, which lets the check below work out the
    // identifier from the name.
    for (int i = 0; i < row.registered.size(); ++i) addControl(i, row.registered[i]);
    EXPECT_EQ(row.expected, listed());
    // Each name keeps its own class identifier at its index.
    ASSERT_EQ(row.expected.size(), getControlListIds().size());
    // Guards against sorting the names without their identifiers. In the first row Alpha is listed
    // first but was registered second, so index 0 must hold the identifier ending in 01. Names
    // within a row must differ, since indexOf finds the first match.
    for (int i = 0; i < row.expected.size(); ++i) {
        const int n = row.registered.indexOf(row.expected[i]);
        EXPECT_EQ(QStringLiteral("{00000000-0000-0000-0000-0000000000%1}").arg(n, 2, 10, QChar('0')),
                  getControlListIds()[i]);
    }
}

// ASCII letters compare as lower case: the underscore is 0x5F and a is 0x61, so _x comes before A,
// which folding to upper case would reverse. The end of a name sorts after any character, which
// puts Foo behind Foo Bar. Names outside ASCII are written as UTF-8 bytes, and p and x end the hex
// escapes because they are not hex digits.
const SortRow kSortRows[] = {
    {"AsciiLettersIgnoreCase", {"beta", "Alpha", "Gamma"}, {"Alpha", "beta", "Gamma"}},
    {"PrefixAfterLongerName", {"Foo", "Foo Bar"}, {"Foo Bar", "Foo"}},
    {"PrefixAfterLongerNameWhateverFollows", {"Foo", "Foo~1", "Foo\xC3\xA4"}, {"Foo~1", "Foo\xC3\xA4", "Foo"}},
    {"UnderscoreBetweenUpperAndLowerByFoldedCode", {"b", "_x", "A"}, {"_x", "A", "b"}},
    {"NonAsciiByCodeUnitAfterFoldedAscii", {"\xC3\x84pfel", "Zeta", "\xC3\xA4x"}, {"Zeta", "\xC3\x84pfel", "\xC3\xA4x"}},
};

// The row name becomes part of the test name, so it may hold just letters, digits and underscores
// and must be unique.
INSTANTIATE_TEST_SUITE_P(Rows, ControlListOrder, ::testing::ValuesIn(kSortRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlCreationState, ClassesOutsideTheControlCategoryAreLeftOut) {
    addControl(1, QStringLiteral("Listed"));
    // Appended directly instead of through addControl, so the class carries an identifier and a
    // name but is given no control category.
    hostsim::OleClass document;
    document.clsid = QStringLiteral("{00000000-0000-0000-0000-000000000003}");
    document.fullType = QStringLiteral("Not a control");
    host.oleRegistry.classes << document;
    EXPECT_EQ(QStringList{"Listed"}, listed());
}

TEST_F(ControlCreationState, RebuildParameterEmptiesTheListAndTheNextQueryRebuildsIt) {
    addControl(1, QStringLiteral("One"));
    addControl(2, QStringLiteral("Two"));
    EXPECT_EQ(QStringList({"One", "Two"}), listed());
    addControl(3, QStringLiteral("Three"));
    EXPECT_EQ(QStringList({"One", "Two"}), listed());  // kept until emptied
    // The parameter 0xFFFFFFFF takes the place of an index and empties the list. The next query
    // then reads the registry again, and Three sorts between One and Two instead of landing at the
    // end.
    EXPECT_EQ(0, host.exec(kControlList, 0xFFFFFFFFu, 0, 0, cmdkind::kListIndex));
    EXPECT_EQ(QStringList({"One", "Three", "Two"}), listed());
    const hostsim::CommandItem count = state(kControlCount, cmdkind::kCaption);
    EXPECT_EQ(QStringLiteral("3 Controls"), count.text);
    EXPECT_TRUE(count.enabled);
}

// An empty registry is not an error: the query succeeds and the item is enabled, but hasStrings
// stays false instead of an empty list being handed over.
TEST_F(ControlCreationState, NoRegisteredControlHandsNoList) {
    hostsim::CommandItem item;
    EXPECT_EQ(0, host.strings(kControlList, &item));
    EXPECT_TRUE(item.enabled);
    EXPECT_FALSE(item.hasStrings);
    EXPECT_EQ(QStringLiteral("0 Controls"), state(kControlCount, cmdkind::kCaption).text);
}

// ---- design mode ---------------------------------------------------------------------------

TEST_F(ControlCreationState, SwitchingTwiceReturnsToRunModeInvalidatingTheWidenedSelection) {
    selectShape(QRectF(1000, 2000, 300, 400), oldapi::shapetype::kOleControl);
    selectShape(QRectF(1500, 2500, 500, 100), oldapi::shapetype::kOleControl);
    // The frames span 1000 to 2000 across and 2000 to 2600 down, a union of 1000 by 600. Widening
    // by 105 on each side gives origin 895, 1895 and size 1210 by 810.
    const QRect widened(1000 - 105, 2000 - 105, 1000 + 210, 600 + 210);
    // The first switch calls the function directly and the second goes through the dispatcher, so
    // both ways in must have the same effect. Each invalidates the area once, hence two equal
    // rectangles.
    ASSERT_EQ(0, _DgCmdSwitchDesginMode(&host));
    EXPECT_FALSE(host.macroPolicy.designMode.runMode);
    ASSERT_EQ(0, host.exec(kDesignMode));
    EXPECT_TRUE(host.macroPolicy.designMode.runMode);
    EXPECT_EQ(QVector<QRect>({widened, widened}), host.view.invalidated);
    EXPECT_EQ(2, host.log.count(QStringLiteral("design-mode")));
}

TEST_F(ControlCreationState, SwitchWithoutDesignModeObjectFailsAndChangesNothing) {
    host.macroPolicy.hasDesignMode = false;
    EXPECT_EQ(status::kFail, _DgCmdSwitchDesginMode(&host));
    // Restored before the document is taken away, so the second failure can come from the document
    // alone.
    host.macroPolicy.hasDesignMode = true;
    host.hasDocument = false;
    EXPECT_EQ(status::kFail, _DgCmdSwitchDesginMode(&host));
    EXPECT_TRUE(host.macroPolicy.designMode.runMode);
    EXPECT_TRUE(host.view.invalidated.isEmpty());
}

TEST_F(ControlCreationState, AFailedSwitchIsTheCommandsResultAndKeepsTheMode) {
    // The fault is armed by method name. The command must hand the failure on as its own result
    // and not report success with the mode unchanged.
    host.faults.fail(QStringLiteral("setRunMode"));
    EXPECT_EQ(status::kFail, host.exec(kDesignMode));
    EXPECT_TRUE(host.macroPolicy.designMode.runMode);
    EXPECT_EQ(0, host.log.count(QStringLiteral("design-mode")));
}

TEST_F(ControlCreationState, DesignModeItemIsCheckedAndCaptionedByTheMode) {
    hostsim::CommandItem run = state(kDesignMode, cmdkind::kToggle);
    EXPECT_TRUE(run.visible && run.enabled);
    EXPECT_FALSE(run.checked);
    EXPECT_EQ(QStringLiteral("Design Mode"), run.text);
    // Set on the policy without running the command, which shows that check mark and caption are
    // read from the mode at each query. The check mark is the inverse of runMode.
    host.macroPolicy.designMode.runMode = false;
    hostsim::CommandItem design = state(kDesignMode, cmdkind::kToggle);
    EXPECT_TRUE(design.checked);
    EXPECT_EQ(QStringLiteral("Exit Design Mode"), design.text);
}

// ---- the macro policy's rules ---------------------------------------------------------------

struct PolicyRow {
    const char* name;
    bool vbeInstalled;
    uint32_t language;
    bool disableVba;
    uint32_t id, kind;
    bool visible, enabled;
};

void PrintTo(const PolicyRow& r, std::ostream* os) { *os << r.name; }

class ControlPolicy : public ControlCreationState, public ::testing::WithParamInterface<PolicyRow> {};

TEST_P(ControlPolicy, ShowsAndEnablesTheItem) {
    const PolicyRow& row = GetParam();
    hostsim::Runtime& rt = hostsim::Runtime::instance();
    rt.vbeInstalled = row.vbeInstalled;
    rt.uiLanguage = row.language;
    rt.settings.insert(QStringLiteral("Auth/DisableVbaWhenNotInstalled"), row.disableVba);
    // What follows is the same for all rows: script controls off, design mode on and an OLE
    // control selected. Some rows enable Properties and View Code under it, so a disabled one owes
    // its state to the row's macro settings and not to an empty selection.
    host.controls.scriptControls = false;
    host.macroPolicy.designMode.runMode = false;
    selectShape(QRectF(0, 0, 100, 100), oldapi::shapetype::kOleControl);
    const hostsim::CommandItem item = state(row.id, row.kind);
    EXPECT_EQ(row.visible, item.visible);
    EXPECT_EQ(row.enabled, item.enabled);
}

// These are the Windows language identifiers for Traditional Chinese (Taiwan) and US English.
constexpr uint32_t kTw = 0x404, kUs = 0x409;
// With the Taiwan language, missing macros disable the items even though the setting is off; with
// US English it takes the setting too. Once macros are installed the setting has no effect, as the
// Properties row with both true shows. Visible is compared as the query leaves it, so false can
// stand beside an enabled item.
const PolicyRow kPolicyRows[] = {
    {"TaiwanUiWithoutMacrosDisablesDesignMode", false, kTw, false, kDesignMode, cmdkind::kState, false, false},
    {"TaiwanUiWithoutMacrosDisablesTheList", false, kTw, false, kControlList, cmdkind::kExec, false, false},
    {"TaiwanUiWithoutMacrosDisablesAFormButton", false, kTw, false, kFirstFormControl, cmdkind::kToggle, false, false},
    {"TaiwanUiWithMacrosEnablesProperties", true, kTw, true, kProperties, cmdkind::kState, false, true},
    {"PolicyWithoutMacrosDisablesProperties", false, kUs, true, kProperties, cmdkind::kState, false, false},
    {"PolicyWithoutMacrosHidesViewCode", false, kUs, true, kViewCode, cmdkind::kState, false, false},
    {"PolicyWithoutMacrosDisablesDesignMode", false, kUs, true, kDesignMode, cmdkind::kState, false, false},
    {"PolicyWithoutMacrosDisablesAnActiveXButton", false, kUs, true, kCheckBoxButton, cmdkind::kToggle, true, false},
    {"MacrosMissingWithoutPolicyShowViewCode", false, kUs, false, kViewCode, cmdkind::kState, true, true},
    {"MacrosMissingWithoutPolicyEnableProperties", false, kUs, false, kProperties, cmdkind::kState, false, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, ControlPolicy, ::testing::ValuesIn(kPolicyRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlCreationState, ActiveXButtonIsCheckedWhileItsControlIsArmed) {
    host.controls.controlMode = 0;
    EXPECT_FALSE(state(kCheckBoxButton, cmdkind::kToggle).checked);
    ASSERT_EQ(0, host.exec(kCheckBoxButton));
    const hostsim::CommandItem armed = state(kCheckBoxButton, cmdkind::kToggle);
    EXPECT_TRUE(armed.checked && armed.visible && armed.enabled);
    // Arming one button must not check its neighbour, so the armed control is told apart by
    // command id.
    EXPECT_FALSE(state(kCheckBoxButton + 1, cmdkind::kToggle).checked);
    // The control is still armed here; changing the mode alone takes the button away.
    host.controls.controlMode = 1;
    EXPECT_FALSE(state(kCheckBoxButton, cmdkind::kToggle).visible);
}

TEST_F(ControlCreationState, ScriptButtonsShowOnlyInTheHostsControlMode) {
    host.controls.controlMode = 0;
    EXPECT_FALSE(state(kFirstScriptControl, cmdkind::kToggle).visible);
    host.controls.controlMode = 1;
    ASSERT_EQ(0, host.exec(kFirstScriptControl));
    hostsim::CommandItem armed = state(kFirstScriptControl, cmdkind::kToggle);
    EXPECT_TRUE(armed.visible && armed.checked);
    // The conditions build on each other: the feature disables the button, and switching the
    // script controls off afterwards hides it although the mode is still 1.
    hostsim::Runtime::instance().features.insert(QStringLiteral("ShieldJSIDE"), true);
    EXPECT_FALSE(state(kFirstScriptControl, cmdkind::kToggle).enabled);
    host.controls.scriptControls = false;
    EXPECT_FALSE(state(kFirstScriptControl, cmdkind::kToggle).visible);
}

TEST_F(ControlCreationState, PresentationDocumentStateDisablesTheActiveXButtons) {
    hostsim::Runtime::instance().appName = QStringLiteral("DUV");
    host.macroPolicy.docStates[2] = 1;
    EXPECT_FALSE(state(kCheckBoxButton, cmdkind::kToggle).enabled);
    // The document state stays at 1 and just the application name changes, so neither disables the
    // buttons by itself.
    hostsim::Runtime::instance().appName = QStringLiteral("wpp");
    EXPECT_TRUE(state(kCheckBoxButton, cmdkind::kToggle).enabled);
}

// ---- the command bodies ---------------------------------------------------------------------

TEST_F(ControlCreationState, PropertiesShowTheSheetForTheSelectedControl) {
    selectShape(QRectF(0, 0, 100, 100), oldapi::shapetype::kOleControl);
    ASSERT_EQ(0, host.exec(kProperties));
    EXPECT_EQ(1, host.log.count(QStringLiteral("property-sheet 1")));
}

TEST_F(ControlCreationState, PropertiesOfTheHostsControlActivateItsPane) {
    hostsim::MainWindow& window = host.dialogs.mainWindow;
    IZTaskPane* pane = nullptr;
    ASSERT_EQ(0, window.paneManager.createPane(&pane));
    // Numbered before the manager gets it, since the command has to come upon the pane as 24583.
    pane->setId(24583);
    window.paneManager.addPane(pane);
    // The test gives up its own reference once the pane is handed over. The pane must live on in
    // the manager for the command to activate it.
    pane->Release();
    // Type 102 sends the same command to the pane; the OLE control type in the test above leads to
    // the property sheet.
    selectShape(QRectF(0, 0, 100, 100), 102);
    ASSERT_EQ(0, host.exec(kProperties));
    EXPECT_EQ(2, window.paneState);
    EXPECT_EQ(1, host.log.count(QStringLiteral("leave-mode 0 0 0")));
    EXPECT_EQ(1, host.log.count(QStringLiteral("pane 24583 activate-content")));
    EXPECT_EQ(0, host.log.count(QStringLiteral("property-sheet")));
}

struct CodeRow {
    const char* name;
    int shapes;
    int32_t macroMode;
    // The log entry that shows which editor was opened.
    const char* editor;
};

void PrintTo(const CodeRow& r, std::ostream* os) { *os << r.name; }

class ViewCode : public ControlCreationState, public ::testing::WithParamInterface<CodeRow> {};

TEST_P(ViewCode, LeavesTheModeAndOpensTheEditor) {
    // A count of zero selects nothing, which is the case without a shape.
    for (int i = 0; i < GetParam().shapes; ++i) selectShape(QRectF(0, 0, 100, 100), oldapi::shapetype::kAutoShape);
    host.macroPolicy.macroMode = GetParam().macroMode;
    ASSERT_EQ(0, host.exec(kViewCode));
    EXPECT_EQ(1, host.log.count(QStringLiteral("leave-mode 0 0 0")));
    EXPECT_EQ(1, host.log.count(QString::fromLatin1(GetParam().editor)));
}

// Macro mode 1 leads to the script editor when nothing is selected. With two shapes the same mode
// still opens the macro editor, so the selection counts as well as the mode.
const CodeRow kCodeRows[] = {
    {"NoShapeMacroModeShowsScriptEditor", 0, 1, "script-editor 1"},
    {"NoShapeOpensMacroEditor", 0, 0, "macro-editor"},
    {"SeveralShapesOpenMacroEditor", 2, 1, "macro-editor"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ViewCode, ::testing::ValuesIn(kCodeRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
