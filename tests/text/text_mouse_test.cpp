// The mouse in edited text, as the engine takes it: presses that place the
// caret, extend it or keep the range as a sub-selection, double and triple
// clicks that select words and paragraphs, selected text moved or copied by
// a drag released elsewhere in the frame, and the context menu on the
// selection. Layout points: characters 180 wide, lines 450 high.
#include <gtest/gtest.h>

#include "host/text_transaction.h"
#include "support/text_engine_stage.h"

namespace {

struct MouseEngine : ZTxFilterHelper {
    using ZTxFilterHelper::OnMouseUp;
};

constexpr VUX_ShiftState kShift = shift::kShift;
constexpr VUX_ShiftState kCtrl = shift::kCtrl;

struct TextMouse : ::testing::Test, support::TextEngineStage<MouseEngine> {
    void SetUp() override { ASSERT_EQ(0, bringUp()); }
    hostsim::TextSelectionImpl& sel() { return layer()->textSelection(); }
    MouseEngine* over(const QStringList& paras, int ins, int ref) {
        setText(paras);
        MouseEngine* e = engine();
        e->SetTransactionTool(e->textStream()->transactionTool());
        sel().beginEdit();
        sel().setRange(ins, ref);
        sel().setSelectionType(ins == ref ? TxSel_Caret : TxSel_Range);
        return e;
    }
    // Left of the middle of the character in that column: the caret goes before it.
    static int x(int column) { return column * 180 + 40; }
    static int y(int line) { return line * 450 + 100; }
    HRESULT mouse(VUX_MouseEvent ev, int column, VUX_ShiftState ss = 0, int line = 0) {
        return engine()->OnMouse(ev, ss, x(column), y(line));
    }
    void expectSelection(int ins, int ref, TxSelectionType kind) {
        EXPECT_EQ(ins, sel().insertionPoint());
        EXPECT_EQ(ref, sel().referencePoint());
        EXPECT_EQ(kind, sel().selectionType());
    }
    QString text() { return shape().text.plainText(); }
    int undoCount() { return host.transactions.undoStack().size(); }
};

// A run of Tab presses in a list item keeps its first decision (tab or
// level) until something else happens: a press ends the run, a move does not.
TEST_F(TextMouse, APressEndsTheRunOfTabPressesAMoveDoesNot) {
    over({"one two"}, 0, 0);
    sel().setTabState(0);
    mouse(mouse::kMove, 2);
    EXPECT_EQ(0, sel().getTabState());
    mouse(mouse::kLButtonDown, 3);
    EXPECT_EQ(-1, sel().getTabState());
    mouse(mouse::kLButtonUp, 3);
}

TEST_F(TextMouse, APressPlacesTheCaretShiftExtendsAndCtrlKeepsTheRange) {
    over({"Hello big world"}, 0, 0);
    EXPECT_EQ(0, mouse(mouse::kLButtonDown, 3));
    expectSelection(3, 3, TxSel_Caret);
    mouse(mouse::kLButtonUp, 3);
    EXPECT_EQ(0, mouse(mouse::kLButtonDown, 8, kShift));
    expectSelection(3, 8, TxSel_Range);
    mouse(mouse::kLButtonUp, 8, kShift);

    // Ctrl outside the range: it stays as a sub-selection, the caret goes to the press.
    mouse(mouse::kLButtonDown, 12, kCtrl);
    EXPECT_EQ(12, sel().insertionPoint());
    EXPECT_EQ(12, sel().referencePoint());
    ASSERT_EQ(1, sel().subSelectionCount());
    const QVector<TxDrawSelection> drawn = sel().getDrawSelectionData();
    ASSERT_EQ(2, drawn.size());
    EXPECT_EQ(3, drawn[0].first);
    EXPECT_EQ(8, drawn[0].second);
    mouse(mouse::kLButtonUp, 12, kCtrl);

    // A plain press drops the sub-selections.
    mouse(mouse::kLButtonDown, 1);
    EXPECT_EQ(0, sel().subSelectionCount());
    mouse(mouse::kLButtonUp, 1);

    // Ctrl inside a range keeps it as it is and starts nothing.
    sel().setRange(2, 9);
    sel().setSelectionType(TxSel_Range);
    mouse(mouse::kLButtonDown, 5, kCtrl);
    expectSelection(2, 9, TxSel_Range);
    EXPECT_EQ(0, sel().subSelectionCount());
}

TEST_F(TextMouse, ADoubleClickSelectsTheWordAndADragExtendsByWordsKeepingIt) {
    over({"one two three"}, 0, 0);
    mouse(mouse::kLButtonDown, 5);
    mouse(mouse::kLButtonUp, 5);
    EXPECT_EQ(0, mouse(mouse::kLDoubleClick, 5));
    expectSelection(4, 8, TxSel_Words);  // "two " up to the next word's start
    EXPECT_TRUE(sel().isDbClick());
    EXPECT_EQ(1, mouse(mouse::kDragQuery, 5));
    mouse(mouse::kMove, 10);  // in "three"
    expectSelection(4, 13, TxSel_Words);
    mouse(mouse::kMove, 1);  // back over "one": the first word stays selected
    expectSelection(0, 8, TxSel_Words);
    mouse(mouse::kMove, 5);  // on the word itself: the word again
    expectSelection(4, 8, TxSel_Words);
    mouse(mouse::kLButtonUp, 5);
    expectSelection(4, 8, TxSel_Words);
    EXPECT_FALSE(sel().isDbClick());
    EXPECT_EQ(0, undoCount());
}

TEST_F(TextMouse, ATripleClickSelectsTheParagraph) {
    over({"one two", "three"}, 0, 0);
    EXPECT_EQ(0, mouse(mouse::kLTripleClick, 5));
    expectSelection(0, 8, TxSel_Paragraphs);
    EXPECT_TRUE(sel().tripleClick);
    mouse(mouse::kLButtonUp, 5);
    expectSelection(0, 8, TxSel_Paragraphs);  // the release changes nothing after it
    EXPECT_FALSE(sel().tripleClick);
}

// Selected "bc" of "abcdefgh" pressed, the drag started (0x10A) and released
// at a column: without a drag factory the engine moves or copies it itself.
struct DropRow {
    const char* name;
    VUX_ShiftState ss;
    bool readOnly, moveBetween;
    int column;
    HRESULT result;
    const char* text;
    int ins, ref;
    const char* key;
};

const DropRow kDropRows[] = {
    {"a forward move leaves the block at the hit less its length", 0, false, false, 6, 0, "adefbcgh", 4, 6,
     "DRAWING2_DRAG_DROP"},
    {"a backward move", 0, false, false, 0, 0, "bcadefgh", 0, 2, "DRAWING2_DRAG_DROP"},
    {"Ctrl copies", kCtrl, false, false, 6, 0, "abcdefbcgh", 6, 8, "DRAWING2_DUPLICATE"},
    {"read-only text", 0, true, false, 6, txstatus::kReadOnly, "abcdefgh", 1, 3, nullptr},
    {"a move before the release ends the drag", 0, false, true, 6, 0, "abcdefgh", 1, 3, nullptr},
};

struct Drops : TextMouse, ::testing::WithParamInterface<DropRow> {};

TEST_P(Drops, MoveOrCopyTheSelectedTextInOneStep) {
    const DropRow& row = GetParam();
    MouseEngine* e = over({"abcdefgh"}, 1, 3);
    if (row.readOnly) shape().props.insert(QStringLiteral("readonly"), 1);
    mouse(mouse::kLButtonDown, 2, row.ss);
    EXPECT_TRUE(sel().isPitch());
    expectSelection(1, 3, TxSel_Range);  // a press on the selection waits
    EXPECT_EQ(1, mouse(mouse::kDragQuery, 2, row.ss));
    EXPECT_TRUE(sel().isDrag());
    if (row.moveBetween) mouse(mouse::kMove, row.column, row.ss);
    EXPECT_EQ(row.result, e->OnMouseUp(row.ss, x(row.column), y(0), 1));
    EXPECT_EQ(QString::fromLatin1(row.text), text());
    EXPECT_EQ(row.ins, sel().insertionPoint());
    EXPECT_EQ(row.ref, sel().referencePoint());
    if (row.key) {
        ASSERT_EQ(1, undoCount());
        EXPECT_EQ(row.key, host.transactions.undoStack().last().key);
        EXPECT_EQ(TxSel_Range, sel().selectionType());
        ASSERT_TRUE(host.transactions.undo());
        EXPECT_EQ(QStringLiteral("abcdefgh"), text());
    } else {
        EXPECT_EQ(0, undoCount());
    }
}

INSTANTIATE_TEST_SUITE_P(WithoutADragFactory, Drops, ::testing::ValuesIn(kDropRows),
                         [](const ::testing::TestParamInfo<DropRow>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
                             return name.toStdString();
                         });

TEST_F(TextMouse, AClickOnTheSelectionCollapsesItAndTheRightButtonShowsTheMenuOverIt) {
    over({"abcdefgh"}, 1, 5);
    mouse(mouse::kRButtonDown, 3);
    mouse(mouse::kRButtonUp, 3);
    expectSelection(1, 5, TxSel_Range);
    ASSERT_FALSE(host.commandBars.shown.isEmpty());
    EXPECT_EQ(QStringLiteral("Text Edit Popup Menu"), host.commandBars.shown.last().name);
    EXPECT_EQ(QPoint(0, 0), host.commandBars.shown.last().at);  // the host places it

    // Over the selection the cursor says so; a plain click on it collapses it at the click.
    mouse(mouse::kMove, 3);
    EXPECT_EQ(3, rec.cursors.back());
    mouse(mouse::kMove, 7);
    EXPECT_EQ(-4, rec.cursors.back());
    mouse(mouse::kLButtonDown, 3);
    mouse(mouse::kLButtonUp, 3);
    expectSelection(3, 3, TxSel_Caret);
}

}  // namespace
