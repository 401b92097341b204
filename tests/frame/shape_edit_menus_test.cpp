// The selection handler's context menus and double click on a brought-up
// drawing layer, driven through the host's mouse sequence.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "frame/shape_edit.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"

namespace {

using hostsim::Shape;

// Centre of the default frame that add() uses: 1500 + 3000/2 = 3000 across and 1500 + 1500/2 =
// 2250 down. Some tests pass 3000 and 2250 as plain numbers, so a change to the default frame must
// reach those too.
const QPointF kInside(3000, 2250);  // inside the first shape's frame

// Tests put shapes and the selection straight into the host's model, send one mouse gesture, then
// read the effect back from the host's text log, the undo stack or the returned status.
class ShapeEditMenusTest : public ::testing::Test {
protected:
    // A bring-up that fails ends the test here, before a body can use a half-built layer. The log
    // is emptied so that later checks see just what the test itself caused.
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        host.log.take();
    }

    // Adds the shape without selecting it. The returned id is what select() and host.model.find()
    // take. With the default frame the shape lies under kInside, so tests that need a second shape
    // give that one a frame further right.
    int add(const char* name, QVariantMap props = {}, QRectF frame = QRectF(1500, 1500, 3000, 1500),
            int type = hostsim::shapetype::kRect) {
        Shape s;
        s.name = QString::fromLatin1(name);
        s.frame = frame;
        s.type = type;
        s.props = props;
        return host.model.add(s).id;
    }
    // Writes the selection directly instead of clicking, so no mouse event reaches the handler
    // before the one under test.
    void select(std::initializer_list<int> ids) { host.model.selection = QVector<int>(ids); }

    // Gives null when the installed handler is of another class. Callers use the result unchecked,
    // which relies on the kHandlers bring-up in SetUp.
    ZShapeEdit* edit() { return dynamic_cast<ZShapeEdit*>(host.uil.selectionHandler()); }
    void rightClick(QPointF at = kInside) { gesture.click(at, 0, true); }
    // The menus the host showed since the last call.
    QStringList menus() {
        // Taking the log empties it, so lines of other kinds are gone after this call. The prefix
        // is five characters long, hence mid(5): "menu HostMenu1" becomes "HostMenu1".
        QStringList out;
        for (const QString& line : host.log.take())
            if (line.startsWith(QLatin1String("menu "))) out << line.mid(5);
        return out;
    }

    // A full click comes first, then a second press and release at the same point, which the
    // host's mouse turns into the double click. The handler therefore sees an ordinary left press
    // before it, which matters for tests that count presses.
    void doubleClick(QPointF at = kInside, uint32_t mods = 0) {
        gesture.click(at, mods);
        host.mouse.press(at, false, mods);
        host.mouse.release(at, false, mods);
    }
    // The double click's own event, as the host's mouse sequence delivers it; its answer.
    HRESULT doubleClickEvent(QPointF at = kInside, uint32_t mods = 0) {
        // int() cuts off fractions. The points used here are whole numbers, so nothing is lost.
        return host.uil.OnMouse(mouse::kLDoubleClick, mods, int(at.x()), int(at.y()));
    }
    // Keeps the log's order, so tests can check what came first. The whole log is taken, so a
    // second call sees only newer lines. A line that fits two of the prefixes would be listed
    // twice; pass prefixes that do not overlap.
    QStringList logWith(std::initializer_list<const char*> prefixes) {
        QStringList out;
        for (const QString& line : host.log.take())
            for (const char* p : prefixes)
                if (line.startsWith(QLatin1String(p))) out << line;
        return out;
    }
    // An empty string means that there is no undo step at all, so a comparison with a key fails
    // cleanly instead of reading past an empty stack.
    QString topUndoKey() const {
        const auto& entries = host.transactions.undoStack();
        return entries.empty() ? QString() : entries.back().key;
    }

    // Must stay declared before the gesture, which is built from it and is destroyed first.
    hostsim::Host host;
    support::Gesture gesture{host};
};

// ---- context menus ---------------------------------------------------------------

struct MenuCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    const char* omtype;  // null: the stand-in's own type of the geometry
    int geometry;
    // The test compares this with 2; with another value it selects the first shape alone.
    int count;           // shapes of that kind selected
    const char* menu;
};

// A null omtype leaves the property unset, so the geometry alone decides. The connector row with
// type 13 shows that for one connector the geometry wins over the stored type. Counts matter as
// well: two pictures or two charts move to HostMenu7, while two connectors get the menu of plain
// shapes.
const MenuCase kMenuCases[] = {
    {"OneConnector", nullptr, hostsim::shapetype::kConnector, 1, "HostMenu1"},
    {"ConnectorWhateverItsType", "13", hostsim::shapetype::kConnector, 1, "HostMenu1"},
    {"OnePicture", nullptr, hostsim::shapetype::kPicture, 1, "HostMenu6"},
    {"TwoPictures", nullptr, hostsim::shapetype::kPicture, 2, "HostMenu7"},
    {"TwoConnectorsAreShapes", nullptr, hostsim::shapetype::kConnector, 2, "Dml Shapes"},
    {"OneChart", "3", hostsim::shapetype::kRect, 1, "HostMenu5"},
    {"TwoCharts", "3", hostsim::shapetype::kRect, 2, "HostMenu7"},
    {"Comment", "4", hostsim::shapetype::kRect, 1, "Comment Shape"},
    {"EmbeddedOle", "7", hostsim::shapetype::kRect, 1, "HostMenu2"},
    {"LinkedOle", "10", hostsim::shapetype::kRect, 1, "HostMenu2"},
    {"FormControl", "8", hostsim::shapetype::kRect, 1, "Form Control"},
    {"OleControl", "12", hostsim::shapetype::kRect, 1, "HostMenu8"},
    {"ControlLikeKind", "100", hostsim::shapetype::kRect, 1, "HostMenu8"},
    {"WordArt", "15", hostsim::shapetype::kRect, 1, "HostMenu3"},
    {"Table", "19", hostsim::shapetype::kRect, 1, "HostMenu4"},
    {"Slicer", "25", hostsim::shapetype::kRect, 1, "Slicer"},
    {"WebExtension", "101", hostsim::shapetype::kRect, 1, "WebExtension Popup Menu"},
    {"WebExtensionPane", "103", hostsim::shapetype::kRect, 1, "WebExtension Popup Menu"},
    {"JdeControl", "102", hostsim::shapetype::kRect, 1, "JdeControl Popup Menu"},
    {"PlainShape", nullptr, hostsim::shapetype::kRect, 1, "Dml Shapes"},
};

class ContextMenuByType : public ShapeEditMenusTest, public ::testing::WithParamInterface<MenuCase> {};

// Both shapes are added in every case, also when one is selected, so an unselected neighbour of
// the same kind must not change the menu. The click lands on the first shape, which is part of the
// selection either way.
TEST_P(ContextMenuByType, ShowsTheMenuThatFitsTheSelection) {
    const MenuCase& c = GetParam();
    QVariantMap props;
    // The type is kept as text so that null can mean "not set"; the property itself is a number,
    // "13" becoming 13.
    if (c.omtype) props.insert(QStringLiteral("omtype"), QString::fromLatin1(c.omtype).toInt());
    const int a = add("a", props, QRectF(1500, 1500, 3000, 1500), c.geometry);
    const int b = add("b", props, QRectF(6000, 1500, 3000, 1500), c.geometry);
    if (c.count == 2) select({a, b});
    else select({a});
    rightClick();
    // Compares the whole list, so a second menu after the right one fails too.
    EXPECT_EQ(QStringList{QString::fromLatin1(c.menu)}, menus());
}

INSTANTIATE_TEST_SUITE_P(Types, ContextMenuByType, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeEditMenusTest, SlicerMenuComesWithoutItsMiniToolBar) {
    // Both tool bars exist, so a missing Slicer bar cannot be put down to the host not having one.
    host.miniToolBars.toolBars = {QStringLiteral("Slicer"), QStringLiteral("Dml Shapes")};
    const int slicer = add("slicer", {{QStringLiteral("omtype"), 25}});
    const int plain = add("plain", {}, QRectF(6000, 1500, 3000, 1500));
    select({slicer});
    rightClick();
    select({plain});
    // Centre of the second frame: 6000 + 1500 = 7500. This plain shape is the counter-check: its
    // bar must appear, otherwise a host that shows no bars at all would pass.
    rightClick(QPointF(7500, 2250));
    QStringList bars;
    for (const QString& line : host.log.take())
        if (line.startsWith(QLatin1String("minitoolbar "))) bars << line;
    EXPECT_EQ(QStringList{QStringLiteral("minitoolbar Dml Shapes")}, bars);
}

TEST_F(ShapeEditMenusTest, PopupNameOverrideReplacesTheName) {
    select({add("pic", {}, QRectF(1500, 1500, 3000, 1500), hostsim::shapetype::kPicture)});
    // Without the override a single picture gets HostMenu6, as in the menu table.
    host.popupNameOverride = QStringLiteral("Custom");
    rightClick();
    EXPECT_EQ(QStringList{QStringLiteral("Custom")}, menus());
}

TEST_F(ShapeEditMenusTest, HostMenuWithoutANameShowsNothing) {
    select({add("pic", {}, QRectF(1500, 1500, 3000, 1500), hostsim::shapetype::kPicture)});
    // Menu 6 is the one a single picture asks for. Its name is emptied, so the handler has a menu
    // number but nothing to show.
    host.menus.names.insert(6, QString());
    // Called directly because rightClick() returns nothing and the status is half of what is
    // tested.
    EXPECT_EQ(status::kFail, edit()->OnRButtonUp(0, 3000, 2250, 1));
    EXPECT_TRUE(menus().isEmpty());
}

TEST_F(ShapeEditMenusTest, VmlShapesTakeTheHostMenus) {
    // One older-format shape: menu 0; older-format shapes that are no single
    // shape kind: the fallback menu 7 instead of the library's own.
    const int a = add("a", {{QStringLiteral("vml"), 1}});
    const int b = add("b", {{QStringLiteral("vml"), 1}}, QRectF(6000, 1500, 3000, 1500));
    select({a});
    rightClick();
    select({a, b});
    rightClick();
    // The log is not read between the two clicks, so both menus arrive in one list, in click
    // order.
    EXPECT_EQ((QStringList{QStringLiteral("HostMenu0"), QStringLiteral("HostMenu7")}), menus());
}

TEST_F(ShapeEditMenusTest, FailingShapesMenuFallsBackToMenuSeven) {
    select({add("a")});
    // The popup that a plain shape normally gets is made unavailable, which forces the failure
    // path.
    host.commandBars.missingPopups.insert(QStringLiteral("Dml Shapes"));
    rightClick();
    EXPECT_EQ(QStringList{QStringLiteral("HostMenu7")}, menus());
}

TEST_F(ShapeEditMenusTest, NothingSelectedPassesTheRightClickOn) {
    add("a");
    // The point lies on a shape that is not selected. The menu follows the selection and not the
    // shape under the pointer, so the event is passed on.
    EXPECT_EQ(status::kNotHandled, edit()->OnRButtonUp(0, 3000, 2250, 1));
    EXPECT_TRUE(menus().isEmpty());
}

// ---- double click ----------------------------------------------------------------------

TEST_F(ShapeEditMenusTest, PictureDoubleClickAsksTheSettingThenOpensTheTaskPane) {
    select({add("pic", {}, QRectF(1500, 1500, 3000, 1500), hostsim::shapetype::kPicture)});
    doubleClick();
    const QStringList lines = logWith({"usage ", "extension ", "pane ", "notify window "});
    // Stops the test before the indexed reads below, which need three entries.
    ASSERT_GE(lines.size(), 3);
    // The usage record comes before both questions to the extension. Its vml_type tells the
    // formats apart: 0 here, 1 for the older-format picture in the next test.
    EXPECT_EQ(QStringLiteral("usage vux_dbclick_pic app_type=wpp vml_type=0"), lines[0]);
    EXPECT_EQ(QStringLiteral("extension showImageDbClickSettingDlg"), lines[1]);
    EXPECT_EQ(QStringLiteral("extension isImageDbClickPreview"), lines[2]);
    EXPECT_TRUE(lines.contains(QStringLiteral("pane add 24583")));
    // 2054 is the notification that the preview test expects, so its absence shows that the task
    // pane was opened instead of the preview and not along with it.
    EXPECT_FALSE(lines.contains(QStringLiteral("notify window 2054")));
}

TEST_F(ShapeEditMenusTest, PictureDoubleClickOpensTheClassicDialogInOneStep) {
    select({add("pic", {{QStringLiteral("vml"), 1}}, QRectF(1500, 1500, 3000, 1500), hostsim::shapetype::kPicture)});
    // Set together with the older-format property on the picture; with both, the task pane must
    // stay closed.
    host.menus.classicDialog = true;
    const int before = host.transactions.undoStack().size();
    doubleClick();
    const QStringList lines = logWith({"usage ", "pane ", "dialog "});
    // value(0) gives an empty string when nothing was logged, so the check fails without an
    // out-of-range read.
    EXPECT_EQ(QStringLiteral("usage vux_dbclick_pic app_type=wpp vml_type=1"), lines.value(0));
    EXPECT_FALSE(lines.contains(QStringLiteral("pane add 24583")));
    // Exactly one step more than before, so the user can take the dialog back with a single undo.
    EXPECT_EQ(before + 1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("DgUil_VUX_Cmd_FormatObject"), topUndoKey());
}

// Without its undo step the classic dialog does not open.
TEST_F(ShapeEditMenusTest, TheClassicDialogNeedsItsUndoStep) {
    select({add("pic", {{QStringLiteral("vml"), 1}}, QRectF(1500, 1500, 3000, 1500), hostsim::shapetype::kPicture)});
    host.menus.classicDialog = true;
    // Makes the start of the transaction fail, the step that has to succeed before the dialog may
    // run.
    host.faults.fail(QStringLiteral("StartTrans"));
    doubleClick();
    host.faults.clear();
    EXPECT_TRUE(logWith({"dialog "}).isEmpty());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    // A depth above zero would mean that a transaction was left open after the failure.
    EXPECT_EQ(0, host.transactions.depth());
}

TEST_F(ShapeEditMenusTest, PictureDoubleClickWithThePreviewSettingOpensThePreview) {
    // Touch must not change the outcome for a picture, unlike for a text box, where it leaves the
    // event to text editing.
    for (const uint32_t mods : {0u, uint32_t(shift::kTouch)}) {
        SCOPED_TRACE(mods);
        // A fresh host for each modifier, so the second round cannot pass on state or log lines of
        // the first. The fixture's own host plays no part in this test.
        hostsim::Host h;
        ASSERT_EQ(0, support::bringUpLayer(h, support::BringUp::kHandlers));
        Shape s;
        s.type = hostsim::shapetype::kPicture;
        s.frame = QRectF(1500, 1500, 3000, 1500);
        h.model.selection = {h.model.add(s).id};
        // The same question that the first picture test sees in the log, here answered with true,
        // which swaps the task pane for the preview.
        h.dialogs.extensions.answers.insert(QStringLiteral("isImageDbClickPreview"), true);
        h.log.take();
        EXPECT_EQ(status::S_OK_, h.uil.OnMouse(mouse::kLDoubleClick, mods, 3000, 2250));
        const QStringList lines = h.log.take();
        EXPECT_TRUE(lines.contains(QStringLiteral("notify window 2054")));
        EXPECT_FALSE(lines.contains(QStringLiteral("pane add 24583")));
    }
}

TEST_F(ShapeEditMenusTest, OleDoubleClickArmsTheVerbForTheNextLeftPress) {
    select({add("ole", {{QStringLiteral("kind"), QStringLiteral("ole")}})});
    doubleClick();
    // The double click itself must run nothing; the verb waits for the next left press.
    EXPECT_TRUE(logWith({"verb "}).isEmpty());
    gesture.click(kInside);
    EXPECT_EQ(QStringList{QStringLiteral("verb ole 0")}, logWith({"verb "}));
    // A right press in between drops it; an object that blocks activation arms none.
    doubleClick();
    gesture.click(kInside, 0, true);
    gesture.click(kInside);
    // The object is still the selected one, so blocking it now tests the arming of the next double
    // click on the same shape.
    host.model.find(host.model.selection.front())->props.insert(QStringLiteral("noactivate"), 1);
    doubleClick();
    gesture.click(kInside);
    // The log was last read before the right click, so this one check covers both halves: the
    // dropped verb and the one that was never armed.
    EXPECT_TRUE(logWith({"verb "}).isEmpty());
}

struct QuietCase {
    const char* name;
    int omtype;
    int selected;
    // Success means that the double click counts as handled although nothing opens, so it is not
    // offered any further.
    HRESULT answer;
};

// Two tables stay quiet where a single one opens the task pane, so that row tests the number
// selected and not the type.
const QuietCase kQuietCases[] = {
    {"Comment", 4, 1, status::S_OK_},
    {"Media", 16, 1, status::S_OK_},
    {"TwoTables", 19, 2, status::S_OK_},
};

class QuietDoubleClick : public ShapeEditMenusTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietDoubleClick, OpensNothing) {
    const QuietCase& c = GetParam();
    const QVariantMap props{{QStringLiteral("omtype"), c.omtype}};
    const int a = add("a", props);
    const int b = add("b", props, QRectF(6000, 1500, 3000, 1500));
    if (c.selected == 2) select({a, b});
    else select({a});
    // Sends the bare event without a click before it, so the selection is still the one set above
    // and the status can be checked.
    EXPECT_EQ(c.answer, doubleClickEvent());
    EXPECT_TRUE(logWith({"pane ", "dialog ", "notify window ", "usage "}).isEmpty());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Types, QuietDoubleClick, ::testing::ValuesIn(kQuietCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeEditMenusTest, OneTableOpensTheTaskPaneWithoutAsking) {
    select({add("t", {{QStringLiteral("omtype"), 19}})});
    // The classic dialog is switched on, yet a table goes to the task pane: the setting must not
    // be consulted for it.
    host.menus.classicDialog = true;
    EXPECT_EQ(status::S_OK_, doubleClickEvent());
    EXPECT_TRUE(logWith({"pane "}).contains(QStringLiteral("pane add 24583")));
}

TEST_F(ShapeEditMenusTest, BarcodeDoubleClickAsksTheMainWindowForTheCommand) {
    select({add("code", {{QStringLiteral("barcode"), 1}})});
    EXPECT_EQ(status::S_OK_, doubleClickEvent());
    // The same double click again with the feature on; only the command name passed along with
    // notification 2052 changes.
    hostsim::Runtime::instance().features.insert(QStringLiteral("HOZUseOfficialInsertBarcode"), true);
    EXPECT_EQ(status::S_OK_, doubleClickEvent());
    // The runtime is shared by the tests of this process, so the feature must not outlive this
    // one. The checks above are EXPECTs, which let a failing test still get here.
    hostsim::Runtime::instance().reset();
    EXPECT_EQ((QStringList{QStringLiteral("notify window 2052 InsertDocBarcode"),
                           QStringLiteral("notify window 2052 OfficialInsertDocBarcode")}),
              logWith({"notify window ", "pane add"}));
}

TEST_F(ShapeEditMenusTest, WorkspaceThatRefusesTheShapeDeniesTheDoubleClick) {
    select({add("a", {{QStringLiteral("wsrefuse"), 1}})});
    // A refusal has its own status, which sets it apart from the quiet cases that answer success
    // and open nothing.
    EXPECT_EQ(status::kAccessDenied, doubleClickEvent());
    EXPECT_TRUE(logWith({"pane ", "dialog "}).isEmpty());
}

TEST_F(ShapeEditMenusTest, OldDiagramIsConvertedEvenWhenTheConversionFails) {
    select({add("d", {{QStringLiteral("dgm"), 1}})});
    // The dialog command runs and fails. The double click still counts as handled, and no task
    // pane opens in its place.
    host.dialogs.runFails = true;
    EXPECT_EQ(status::S_OK_, doubleClickEvent());
    EXPECT_EQ(QStringList{QStringLiteral("dialog 20597 object - failed")}, logWith({"dialog ", "pane add"}));
}

TEST_F(ShapeEditMenusTest, TouchOnATextBoxLeavesItToTextEditing) {
    select({add("tb", {}, QRectF(1500, 1500, 3000, 1500), hostsim::shapetype::kTextbox)});
    EXPECT_EQ(status::kNotHandled, doubleClickEvent(kInside, shift::kTouch));
    EXPECT_TRUE(logWith({"pane ", "dialog "}).isEmpty());
    // The same shape and selection without the touch modifier, which proves that touch alone made
    // the difference.
    EXPECT_EQ(status::S_OK_, doubleClickEvent());
    EXPECT_TRUE(logWith({"pane "}).contains(QStringLiteral("pane add 24583")));
}

TEST_F(ShapeEditMenusTest, WordArtDoubleClickEditsItsTextInOneStep) {
    const int w = add("w", {{QStringLiteral("omtype"), 15}});
    select({w});
    QString handed;
    // Plays the user at the dialog: it runs while the command is open, so its change to the text
    // falls inside the handler's transaction and undo can take it back.
    host.dialogs.onRun = [&](uint32_t command, IUnknown* param, IUnknown*) {
        ASSERT_EQ(20482u, command);
        void* effect = nullptr;
        ASSERT_EQ(0, param->QueryInterface(iids::TextEffect, &effect));
        // The pointer came back as void*, so it is first read as IUnknown and then cast down. A
        // direct cast from void* would skip the pointer adjustment that a derived class may need.
        auto* textEffect = static_cast<hostsim::TextEffectFormat*>(static_cast<IUnknown*>(effect));
        handed = textEffect->shapeName();
        host.model.find(w)->text = QStringLiteral("edited");
        // Gives back the reference that QueryInterface took.
        textEffect->Release();
    };
    EXPECT_EQ(status::S_OK_, doubleClickEvent());
    EXPECT_EQ(QStringLiteral("w"), handed);
    EXPECT_EQ(QStringLiteral("DgUil_EditWordArt"), topUndoKey());
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_TRUE(host.model.find(w)->text.isEmpty());
}

TEST_F(ShapeEditMenusTest, CancelledWordArtDialogLeavesNoStep) {
    const int w = add("w", {{QStringLiteral("omtype"), 15}});
    select({w});
    host.dialogs.resultState = 0;
    // Changes the text although the dialog then reports 0, so the empty text below proves a
    // rollback and not merely that nothing happened.
    host.dialogs.onRun = [&](uint32_t, IUnknown*, IUnknown*) { host.model.find(w)->text = QStringLiteral("x"); };
    EXPECT_EQ(status::S_OK_, doubleClickEvent());
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    EXPECT_TRUE(host.model.find(w)->text.isEmpty());
}

struct ControlCase {
    const char* name;
    int omtype;            // 12 ActiveX, 102 the host's own control kind
    bool hasControl;
    int32_t controlState;  // the document's
    uint32_t protection;
    bool policyRefuses;
    int32_t ownState;      // the control's own state (102)
    const char* logged;    // null: nothing
    HRESULT answer;
};

// The first row of either kind is the one that works, and each later row of that kind changes a
// single condition. A failing row therefore points at the condition that is handled wrongly.
const ControlCase kControlCases[] = {
    {"ActiveXOpensItsCode", 12, true, 0, 0, false, 0, "code-view x 0", status::S_OK_},
    {"ActiveXInControlState", 12, true, 1, 0, false, 0, nullptr, status::S_OK_},
    {"ActiveXFormsProtected", 12, true, 0, docprotect::kForms, false, 0, nullptr, status::S_OK_},
    {"ActiveXReadOnly", 12, true, 0, docprotect::kReadOnly, false, 0, nullptr, status::S_OK_},
    {"ActiveXPolicyRefuses", 12, true, 0, 0, true, 0, nullptr, status::S_OK_},
    {"ActiveXWithoutControl", 12, false, 0, 0, false, 0, nullptr, status::S_OK_},
    {"JdeActivates", 102, true, 0, 0, false, 0, "control-activate x", status::S_OK_},
    {"JdeBusyStaysQuiet", 102, true, 0, 0, false, 1, nullptr, status::S_OK_},
    {"JdeProtected", 102, true, 0, docprotect::kReadOnly, false, 0, nullptr, status::S_OK_},
    // The document's control state does not concern the host's own kind.
    {"JdeInControlState", 102, true, 1, 0, false, 0, "control-activate x", status::S_OK_},
};

class ControlDoubleClick : public ShapeEditMenusTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlDoubleClick, OpensOrActivatesOnlyWhenTheDocumentAllows) {
    const ControlCase& c = GetParam();
    // This controlstate belongs to the shape; host.menus.controlState below is the document's. The
    // two are separate inputs and must not be mixed up.
    QVariantMap props{{QStringLiteral("omtype"), c.omtype}, {QStringLiteral("controlstate"), c.ownState}};
    // Without a control the property is left out rather than set to 0.
    if (c.hasControl) props.insert(QStringLiteral("control"), 1);
    select({add("x", props)});
    host.menus.controlState = c.controlState;
    host.menus.protection = c.protection;
    if (c.policyRefuses) hostsim::Runtime::instance().refusedPolicies.insert(QStringLiteral("CoopVbaEnable"));
    EXPECT_EQ(c.answer, doubleClickEvent());
    // Undone before the log is checked, so a refused policy does not reach the next case.
    hostsim::Runtime::instance().reset();
    const QStringList lines = logWith({"code-view ", "control-activate ", "pane ", "dialog "});
    EXPECT_EQ(c.logged ? QStringList{QString::fromLatin1(c.logged)} : QStringList(), lines);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControlDoubleClick, ::testing::ValuesIn(kControlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShapeEditMenusTest, JdeActivationStatusIsTheAnswer) {
    // The activate property sets the status that the activation returns. A failure must come
    // through unchanged, not be turned into success.
    select({add("x", {{QStringLiteral("omtype"), 102}, {QStringLiteral("control"), 1},
                      {QStringLiteral("activate"), int(status::kFail)}})});
    EXPECT_EQ(status::kFail, doubleClickEvent());
}

TEST_F(ShapeEditMenusTest, DoubleClickWithoutASelectionObjectFails) {
    select({add("pic", {}, QRectF(1500, 1500, 3000, 1500), hostsim::shapetype::kPicture)});
    // The picture is selected, but the object for the selection cannot be had. The missing usage
    // line shows that the handler gives up before it records anything.
    host.faults.fail(QStringLiteral("getSelection"));
    EXPECT_EQ(status::kFail, doubleClickEvent());
    EXPECT_TRUE(logWith({"pane ", "dialog ", "usage "}).isEmpty());
}

TEST_F(ShapeEditMenusTest, DoubleClickOnEmptyPageAnswersTheHitTest) {
    // This frame ends at 4500 across and 3000 down, so the point used below is well clear of it.
    // The selected shape must not be opened by a double click elsewhere.
    select({add("a")});
    // Nothing under the point: the hit test's own failure.
    EXPECT_EQ(status::kFail, doubleClickEvent(QPointF(12000, 9000)));
    EXPECT_TRUE(logWith({"pane ", "dialog ", "usage ", "notify window "}).isEmpty());
}

TEST_F(ShapeEditMenusTest, MarkedShapeDoubleClickOpensNothing) {
    select({add("a", {{QStringLiteral("marked"), 1}})});
    EXPECT_EQ(status::S_OK_, doubleClickEvent());
    EXPECT_TRUE(logWith({"pane ", "dialog "}).isEmpty());
}

}  // namespace
