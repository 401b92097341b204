// The text context menus the edit filter pops: the text and spell-check
// menus by kind, the equation menu that matches a selection inside
// equations, where they are shown, and the mini toolbar once an arming.
#include <gtest/gtest.h>

#include <functional>

#include "support/text_key_stage.h"

namespace {

struct TextPopup : ::testing::Test, support::TextKeyStage {
    void SetUp() override { ASSERT_EQ(0, bringUp()); }
    // An equation of the story with its parts (kind 0 each unless given).
    int equation(int start, int length, int kind = 0) {
        hostsim::MathZone m;
        // Equations and their parts draw ids from the same counter, so a part's parent id cannot
        // be mistaken for another part.
        m.id = shape().text.nextMathId++;
        m.start = start, m.length = length, m.kind = kind;
        shape().text.maths.append(m);
        return m.id;
    }
    // Adds a function inside an equation. The parent is the id that equation() returned, so the
    // equation has to be added first. The order of the calls is the order in the list, which
    // matters when an equation holds several functions.
    void part(int parent, int start, int length, int kind) {
        hostsim::MathZone m;
        m.id = shape().text.nextMathId++;
        m.start = start, m.length = length, m.kind = kind, m.parent = parent;
        shape().text.maths.append(m);
    }
    QString lastMenu() { return host.commandBars.shown.isEmpty() ? QString() : host.commandBars.shown.last().name; }
};

// Kind 2 picks the spell-check menu, while 0, 1 and 3 all lead to the text menu, as no equation is
// selected.
TEST_F(TextPopup, TheKindPicksTheMenuAndTheHostPlacesItWithoutAPosition) {
    start({"Helo world"}, 1, 1);
    EXPECT_EQ(0, filter()->TxPopMenu(2, 300, 200, 0));
    EXPECT_EQ("Spell Check Popup Menu", lastMenu());
    for (int kind : {0, 1, 3}) {
        EXPECT_EQ(0, filter()->TxPopMenu(kind, 300, 200, 0));
        EXPECT_EQ("Text Edit Popup Menu", lastMenu()) << kind;
    }
    // A frame point: through the view to device pixels, then by the view's screen origin.
    host.view.screenOrigin = QPointF(1000, 500);
    QPointF device[1] = {QPointF(300, 200)};
    // Converts the point in place, giving the test the same device position the filter should
    // reach. The screen origin is added before the cut to whole pixels.
    layer()->getView()->convertPoints(device, 1, VuxCoord_Device);
    filter()->TxPopMenu(0, 300, 200, 0);
    EXPECT_EQ(QPoint(int(device[0].x() + 1000), int(device[0].y() + 500)), host.commandBars.shown.last().at);
    EXPECT_TRUE(host.log.lines().contains(QStringLiteral("menu Text Edit Popup Menu")));
    filter()->TxPopMenu(0, 300, 200, 1);
    EXPECT_TRUE(host.log.lines().contains(QStringLiteral("menu Text Edit Popup Menu at the pointer")));

    // A missing menu still answers 0; the helper tells it, and so it does without command bars.
    host.commandBars.missingPopups << QStringLiteral("Text Edit Popup Menu");
    // TxPopMenu hides a missing menu behind its 0, so the failure shows only in the helper's own
    // answer. The spell-check menu is still there and succeeds.
    EXPECT_EQ(0, filter()->TxPopMenu(0, 300, 200, 0));
    EXPECT_EQ(status::kFail, filter()->_showPopupHelper(QStringLiteral("Text Edit Popup Menu"), 0, 0, 0));
    EXPECT_EQ(0, filter()->_showPopupHelper(QStringLiteral("Spell Check Popup Menu"), 0, 0, 0));
    host.hasCommandBars = false;
    // Without command bars the answer becomes 1, unlike the 0 for a menu that is merely missing.
    EXPECT_EQ(1, filter()->TxPopMenu(2, 300, 200, 0));
    EXPECT_EQ(status::kFail, filter()->_showPopupHelper(QStringLiteral("Spell Check Popup Menu"), 0, 0, 0));
}

// The characters "abc" stand at 2 to 4, "2" at 5, and plain text at 0, 1 and 6. The range 3 to 4
// is "b" alone, 2 to 6 takes in both equations, and 1 to 4 begins on the plain "+", which is
// enough to bring back the text menu.
TEST_F(TextPopup, ASelectionInsideEquationsPopsTheirMenu) {
    // "1+abc2+" with equations over "abc" (2,3) and "2" (5,1).
    struct Row {
        const char* name;
        int ins, ref;
        // Each part is laid over "b", in this order. With 16 before 7 the radical menu wins over
        // the fraction menu.
        int firstParts[2];  // part kinds, 0: none
        int secondKind;
        const char* menu;
    } rows[] = {
        {"inside a fraction", 3, 4, {7, 0}, 0, "Equation Fraction Popup Menu"},
        {"inside a subscript", 3, 4, {17, 0}, 0, "Equation Script Popup Menu"},
        {"two functions: the first one's", 2, 5, {16, 7}, 0, "Equation Radical Popup Menu"},
        {"no function: normal", 3, 4, {0, 0}, 0, "Equation Normal Popup Menu"},
        {"a function type without a menu", 3, 4, {23, 0}, 0, "Text Edit Popup Menu"},
        {"two equations, none of kind 1", 2, 6, {7, 0}, 0, "Equation Normal Popup Menu"},
        {"two equations, one of kind 1", 2, 6, {7, 0}, 1, "Text Edit Popup Menu"},
        {"partly plain text", 1, 4, {7, 0}, 0, "Text Edit Popup Menu"},
    };
    start({"1+abc2+"}, 0, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The text is set once for all rows, so the equations of the previous row must go before
        // new ones are added.
        shape().text.maths.clear();
        const int first = equation(2, 3);
        for (int k : r.firstParts)
            if (k) part(first, 3, 1, k);
        equation(5, 1, r.secondKind);
        at(r.ins, r.ref);
        EXPECT_EQ(0, filter()->TxPopMenu(0, 10, 10, 1));
        EXPECT_EQ(r.menu, lastMenu());
    }
}

TEST_F(TextPopup, TheEquationPathNeedsEveryHostObject) {
    start({"1+abc+2"}, 3, 4);
    part(equation(2, 3), 3, 1, 7);
    EXPECT_EQ(0, filter()->_TxPopUp_OMath_TextEdit(0, 0, 1));
    EXPECT_EQ("Equation Fraction Popup Menu", lastMenu());
    EXPECT_EQ(4, host.activeWindow.windowDocument().askedStart);  // one-based
    EXPECT_EQ(1, host.activeWindow.windowDocument().askedLength);

    hostsim::ActiveWindow& window = host.activeWindow;
    // Each entry takes one host object away when called with false and restores it with true, so
    // every refusal is down to a single missing object.
    const std::function<void(bool)> steps[] = {
        [&](bool on) { host.hasActiveWindow = on; },
        [&](bool on) { window.protectedView = !on; },  // a protected view without its document
        [&](bool on) { window.windowDocument().hasContent = on; },
        [&](bool on) { window.windowDocument().hasMathRange = on; },
    };
    for (const auto& step : steps) {
        step(false);
        // Unlike TxPopMenu, which falls back to the text menu, this call reports that it did not
        // handle the request.
        EXPECT_EQ(status::kNotHandled, filter()->_TxPopUp_OMath_TextEdit(0, 0, 1));
        step(true);
    }
    // A protected view is no obstacle in itself: once it has its document, the equation menu
    // appears again.
    window.protectedView = true;
    window.hasProtectedDocument = true;
    EXPECT_EQ(0, filter()->_TxPopUp_OMath_TextEdit(0, 0, 1));
    // The count is back at 1 after the successful and the refused calls alike, so each path
    // releases the window reference it takes.
    EXPECT_EQ(1, window.refCount());
}

TEST_F(TextPopup, TheMiniToolbarShowsOnceAnArmingWhenTheServiceAllows) {
    start({"Hello world"}, 0, 5);
    const QString name = QStringLiteral("_Selection Text Edit Popup Menu");
    // A refusal by the service does not use up the arming: the next call shows the toolbar with no
    // mouse event in between. The call after that adds nothing, which keeps the count at 1.
    host.miniToolBars.forSelectedText = false;
    filter()->showMiniToolBar(name, true);
    EXPECT_TRUE(host.miniToolBars.shown.isEmpty());
    host.miniToolBars.forSelectedText = true;
    filter()->showMiniToolBar(name, true);
    filter()->showMiniToolBar(name, true);
    ASSERT_EQ(1, host.miniToolBars.shown.size());
    EXPECT_EQ(QPoint(0, 0), host.miniToolBars.lastAt);
    EXPECT_TRUE(host.miniToolBars.lastForSelectedText);
    // A mouse event arms it again; beside the context menu it asks the other query.
    control()->OnMouse(mouse::kMove, 0, 100, 100);
    host.miniToolBars.forContextMenu = false;
    // The refused context menu query leaves the toolbar armed too, so the second TxPopMenu shows
    // it under the name of the menu it accompanies.
    filter()->TxPopMenu(0, 0, 0, 1);
    EXPECT_EQ(1, host.miniToolBars.shown.size());
    host.miniToolBars.forContextMenu = true;
    filter()->TxPopMenu(0, 0, 0, 1);
    ASSERT_EQ(2, host.miniToolBars.shown.size());
    EXPECT_EQ(QStringLiteral("Text Edit Popup Menu"), host.miniToolBars.shown.last());
    EXPECT_FALSE(host.miniToolBars.lastForSelectedText);
}

}  // namespace
