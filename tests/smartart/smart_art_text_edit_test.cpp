// Editing a SmartArt node's text: the node's text edit filter hands the
// graphic's layer the presses with Shift or Ctrl and the drag starts it does
// not own, and the node's text engine treats a prompt (one placeholder
// object) as one unit for clicks, the caret keys and dropped text.
#include <gtest/gtest.h>

#include "host/command.h"
#include "host/smartart_text_frame.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "smartart/smart_art_text_edit_filter.h"
#include "smartart/smart_art_text_filter_helper.h"
#include "support/bring_up.h"
#include "support/smart_art_stage.h"
#include "support/text_engine_stage.h"

namespace {

using drawing::smartart::SmartArtTextEditFilter;
using drawing::smartart::ZSmartArtTextFilterHelper;

constexpr VUX_ShiftState kShift = shift::kShift;
constexpr VUX_ShiftState kCtrl = shift::kCtrl;
constexpr HRESULT kPassedOn = status::kNotHandled;

// Layout points of the stand-in's fixed pitch: characters 180 wide, lines 450 high.
int x(int column) { return column * 180 + 40; }
int y(int line) { return line * 450 + 100; }

// ---- the node's filter, on a graphic's node whose text is edited --------------------------

struct NodeFilter : ::testing::Test {
    hostsim::Host host;
    int graphicId = 0;

    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host));
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host.controlFactory));
        ASSERT_TRUE(support::makeSmartArt(host, QRectF(0, 0, 6000, 3000), 3, &graphicId));
        node().text = hostsim::TextStory::fromParagraphs({"Hello world"});
        ASSERT_EQ(0, host.shapeRef(node().id)->shapeEx()->EnterTextEdit(nullptr, 0));
        ASSERT_TRUE(filter());
        sel().setRange(0, 0);
        sel().setSelectionType(TxSel_Caret);
    }
    hostsim::Shape& node() { return *support::smartArtNode(host, 1); }
    hostsim::TextFrameLayer* layer() { return host.textServices.textFrameLayer(node().id); }
    hostsim::TextSelectionImpl& sel() { return layer()->textSelection(); }
    SmartArtTextEditFilter* filter() { return dynamic_cast<SmartArtTextEditFilter*>(layer()->textEditFilter()); }
    HRESULT mouse(VUX_MouseEvent ev, int column, VUX_ShiftState ss = 0) {
        return filter()->OnMouse(ev, ss, x(column), y(0));
    }
};

// Entering a node whose text point the graphic asks to complete completes it
// first; entering while the graphic is inside its own layout leaves the
// node selection alone, else it is synced from the node tree.
TEST(NodeFilterEntering, CompletesTheTextPointAndSyncsTheSelectionOutsideTheLayout) {
    for (const bool inLayout : {false, true}) {
        SCOPED_TRACE(inLayout);
        hostsim::Host host;
        ASSERT_EQ(0, support::bringUpLayer(host));
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host.controlFactory));
        int graphicId = 0;
        hostsim::SmartArtGraphic* graphic = support::makeSmartArt(host, QRectF(0, 0, 6000, 3000), 3, &graphicId);
        ASSERT_TRUE(graphic);
        hostsim::Shape& node = *support::smartArtNode(host, 1);
        node.props.insert(QStringLiteral("incomplete"), 1);
        graphic->inLayout = inLayout;
        const int syncs = graphic->selectionSyncs;
        ASSERT_EQ(0, host.shapeRef(node.id)->shapeEx()->EnterTextEdit(nullptr, 0));
        EXPECT_FALSE(support::smartArtNode(host, 1)->props.contains(QStringLiteral("incomplete")));
        EXPECT_EQ(1, host.log.take().filter(QStringLiteral("smartart complete-point")).size());
        EXPECT_EQ(syncs + (inLayout ? 0 : 1), graphic->selectionSyncs);
    }
}

TEST_F(NodeFilter, TheNodesLayerIsASmartArtTextFrameWithTheNodesFilterAndEngine) {
    EXPECT_EQ(6, layer()->layerType());
    ASSERT_TRUE(dynamic_cast<drawing::smartart::SmartArtTextFrame*>(layer()->textFrameInterface()));
    EXPECT_TRUE(dynamic_cast<ZSmartArtTextFilterHelper*>(filter()->getFilterHelper()));
    EXPECT_EQ(1, node().props.value(QStringLiteral("editing")).toInt());
}

struct PressCase {
    const char* name;
    VUX_MouseEvent ev;
    VUX_ShiftState ss;
};

const PressCase kModifiedPresses[] = {
    {"Shift and the left button", mouse::kLButtonDown, kShift},
    {"Ctrl and the left button", mouse::kLButtonDown, kCtrl},
    {"Shift and Ctrl and the right button", mouse::kRButtonDown, kShift | kCtrl},
    {"Ctrl and the right button", mouse::kRButtonDown, kCtrl},
};

struct NodeModifiedPresses : NodeFilter, ::testing::WithParamInterface<PressCase> {};

// Shift or Ctrl with a press adds to the graphic's node selection: the
// text engine never sees it, so the caret stays where it was.
TEST_P(NodeModifiedPresses, ArePassedOnWithoutReachingTheEngine) {
    const PressCase& c = GetParam();
    EXPECT_EQ(kPassedOn, mouse(c.ev, 5, c.ss));
    EXPECT_EQ(0, sel().insertionPoint());
    EXPECT_EQ(0, sel().referencePoint());
    // The same press without the modifiers is the engine's.
    EXPECT_NE(kPassedOn, mouse(c.ev, 5));
    EXPECT_EQ(5, sel().insertionPoint());
}

INSTANTIATE_TEST_SUITE_P(Rows, NodeModifiedPresses, ::testing::ValuesIn(kModifiedPresses),
                         [](const ::testing::TestParamInfo<PressCase>& info) {
                             return QString::fromLatin1(info.param.name).remove(QLatin1Char(' ')).toStdString();
                         });

TEST_F(NodeFilter, ADragStartOutsideEditingIsPassedOnWithTheNextMoveOnly) {
    sel().endEdit();
    EXPECT_EQ(kPassedOn, mouse(mouse::kDragQuery, 3));
    sel().beginEdit();
    EXPECT_EQ(kPassedOn, mouse(mouse::kMove, 4));
    EXPECT_EQ(0, mouse(mouse::kMove, 5));
    EXPECT_EQ(0, mouse(mouse::kMove, 6));
    // While editing, a drag start off the selection is the engine's (its answer 1).
    EXPECT_EQ(1, mouse(mouse::kDragQuery, 3));
    EXPECT_EQ(0, mouse(mouse::kMove, 4));
}

TEST_F(NodeFilter, ADragStartOnTheSelectedTextIsPassedOnAndTheEngineStartsNoDrag) {
    sel().setRange(1, 4);
    sel().setSelectionType(TxSel_Range);
    EXPECT_EQ(0, mouse(mouse::kLButtonDown, 2));
    ASSERT_TRUE(sel().isPitch());
    for (VUX_MouseEvent ev : {mouse::kDragQuery, mouse::kRDragQuery}) {
        EXPECT_EQ(kPassedOn, mouse(ev, 2));
        EXPECT_FALSE(sel().isDrag());
    }
    // The moves after it are the engine's.
    EXPECT_EQ(0, mouse(mouse::kMove, 3));
}

TEST_F(NodeFilter, AReleaseOutsideEditingIsPassedOn) {
    sel().endEdit();
    EXPECT_EQ(kPassedOn, mouse(mouse::kLButtonUp, 3));
    sel().beginEdit();
    EXPECT_NE(kPassedOn, mouse(mouse::kLButtonUp, 3));
}

TEST_F(NodeFilter, TheTextStateQueryIsAnsweredOffAndOthersArePassedOn) {
    int32_t value = 7;
    EXPECT_EQ(0, filter()->Get(GUID{}, cmdkind::packed(cmdkind::kExec, 42028), nullptr, &value));
    EXPECT_EQ(0, value);
    value = 7;
    EXPECT_EQ(kPassedOn, filter()->Get(GUID{}, cmdkind::packed(cmdkind::kExec, 42029), nullptr, &value));
    EXPECT_EQ(kPassedOn, filter()->Get(GUID{}, cmdkind::packed(0x204, 42028), nullptr, &value));
    EXPECT_EQ(7, value);
}

TEST_F(NodeFilter, AGestureThatAsksToSelectSelectsTheNodesLayer) { EXPECT_TRUE(filter()->trySelectByGesture()); }

// ---- the node's engine on a text with a prompt -------------------------------------------

struct Probe : ZSmartArtTextFilterHelper {
    using ZSmartArtTextFilterHelper::_EndKey;
    using ZSmartArtTextFilterHelper::_HomeKey;
    using ZSmartArtTextFilterHelper::_IsPitch;
    using ZSmartArtTextFilterHelper::_MoveDown;
    using ZSmartArtTextFilterHelper::_MoveUp;
    using ZSmartArtTextFilterHelper::OnMouseUp;
    // The plain engine's pitch test.
    int plainIsPitch(int pos, int px, int py) { return ZTxFilterHelper::_IsPitch(pos, px, py, 1, 0); }
};

struct PromptEngine : ::testing::Test, support::TextEngineStage<Probe> {
    void SetUp() override { ASSERT_EQ(0, bringUp()); }
    hostsim::TextSelectionImpl& sel() { return layer()->textSelection(); }
    // The paragraphs, the one at promptPara (when given) an empty node's prompt.
    Probe* over(const QStringList& paras, int ins, int ref, int promptPara = -1) {
        setText(paras);
        if (promptPara >= 0) {
            int32_t start = 0, length = 0;
            shape().text.paragraphSpan(promptPara, &start, &length);
            shape().text.replace(start, length - 1, QString(QChar(0xFFFC)), hostsim::CharProps());
            shape().text.apply(start, 1, [](hostsim::CharProps& c) { c.prompt = true; });
            shape().text.applyParagraphs(start, 1, [](hostsim::ParaProps& p) { p.prompt = 1; });
        }
        Probe* e = engine();
        e->SetTransactionTool(e->textStream()->transactionTool());
        sel().beginEdit();
        sel().setRange(ins, ref);
        sel().setSelectionType(ins == ref ? TxSel_Caret : TxSel_Range);
        return e;
    }
    HRESULT mouse(VUX_MouseEvent ev, int column, int line = 0, VUX_ShiftState ss = 0) {
        return engine()->OnMouse(ev, ss, x(column), y(line));
    }
    void expectCaret(int at, TxSelectionType kind) {
        EXPECT_EQ(at, sel().insertionPoint());
        EXPECT_EQ(at, sel().referencePoint());
        EXPECT_EQ(kind, sel().selectionType());
    }
    int undoCount() { return host.transactions.undoStack().size(); }
};

// "ab" then a prompt paragraph: the prompt object stands at 3, its mark at 4.
TEST_F(PromptEngine, AClickOnAPromptPutsTheCaretBeforeItNeverOnTheSelection) {
    over({"ab", "x"}, 0, 5, 1);
    mouse(mouse::kLButtonDown, 0, 1);
    EXPECT_FALSE(sel().isPitch());
    expectCaret(3, TxSel_Caret);
    mouse(mouse::kLButtonUp, 0, 1);
    expectCaret(3, TxSel_Caret);
    // A prompt whose paragraph no longer shows it is selected as the object it is.
    shape().text.applyParagraphs(3, 1, [](hostsim::ParaProps& p) { p.prompt = 0; });
    mouse(mouse::kLButtonDown, 0, 1);
    EXPECT_EQ(3, std::min(sel().insertionPoint(), sel().referencePoint()));
    EXPECT_EQ(4, std::max(sel().insertionPoint(), sel().referencePoint()));
    EXPECT_EQ(TxSel_Range, sel().selectionType());
}

TEST_F(PromptEngine, APositionHoldingAPromptIsNeverOnTheSelection) {
    Probe* e = over({"ab", "x"}, 1, 5, 1);
    EXPECT_EQ(0, e->_IsPitch(3, x(0), y(1), 1));
    EXPECT_EQ(1, e->plainIsPitch(3, x(0), y(1)));
    EXPECT_EQ(1, e->_IsPitch(2, x(1), y(0), 1));
}

// Even inside the selection a prompt shows the I-beam, not the cursor over selected text.
TEST_F(PromptEngine, TheCursorOverAPromptIsTheIBeam) {
    over({"ab", "x"}, 0, 5, 1);
    rec.cursors.clear();
    EXPECT_EQ(0, mouse(mouse::kMove, 0, 1));
    ASSERT_FALSE(rec.cursors.empty());
    EXPECT_EQ(-4, rec.cursors.back());
}

// Selected "bc" of "abcdefgh" pressed, its drag started and released at a
// column: moved (or copied with Ctrl at the release) in one step.
struct DropRow {
    const char* name;
    VUX_ShiftState atRelease;
    int column;
    const char* text;
    int ins, ref;
    const char* key;
    const char* caption;
};

const DropRow kDropRows[] = {
    {"a move forward lands less its length", 0, 6, "adefbcgh", 4, 6, "DRAWING2_DRAG_DROP", "Drag-and-Drop"},
    {"a move back", 0, 0, "bcadefgh", 0, 2, "DRAWING2_DRAG_DROP", "Drag-and-Drop"},
    {"Ctrl at the release copies", kCtrl, 6, "abcdefbcgh", 6, 8, "DRAWING2_DUPLICATE", "Duplicate"},
};

struct NodeTextDrops : PromptEngine, ::testing::WithParamInterface<DropRow> {};

TEST_P(NodeTextDrops, MoveOrCopyTheDraggedTextInOneStep) {
    const DropRow& row = GetParam();
    Probe* e = over({"abcdefgh"}, 1, 3);
    mouse(mouse::kLButtonDown, 2);
    ASSERT_TRUE(sel().isPitch());
    EXPECT_EQ(1, mouse(mouse::kDragQuery, 2));
    EXPECT_EQ(0, e->OnMouseUp(row.atRelease, x(row.column), y(0), 1));
    EXPECT_EQ(QString::fromLatin1(row.text), shape().text.plainText());
    EXPECT_EQ(row.ins, sel().insertionPoint());
    EXPECT_EQ(row.ref, sel().referencePoint());
    EXPECT_EQ(TxSel_Range, sel().selectionType());
    ASSERT_EQ(1, undoCount());
    EXPECT_EQ(row.key, host.transactions.undoStack().last().key);
    EXPECT_EQ(row.caption, host.transactions.undoStack().last().text);
}

INSTANTIATE_TEST_SUITE_P(Rows, NodeTextDrops, ::testing::ValuesIn(kDropRows),
                         [](const ::testing::TestParamInfo<DropRow>& info) {
                             return QString::fromLatin1(info.param.name).remove(QLatin1Char(' ')).toStdString();
                         });

// A release over the selected text "bcd" of "abcdefgh" after a press on it:
// the mouse's puts the caret where it lands; a touch's is no release on the
// selection, so the text stays selected; with nothing selected a release
// shows the caret.
TEST_F(PromptEngine, AReleaseOnTheSelectionPlacesTheCaretUnlessATouchMadeIt) {
    for (const VUX_ShiftState ss : {VUX_ShiftState(0), shift::kTouch}) {
        SCOPED_TRACE(ss);
        Probe* e = over({"abcdefgh"}, 1, 4);
        mouse(mouse::kLButtonDown, 2, 0, ss);
        ASSERT_TRUE(sel().isPitch());
        rec.shows.clear();
        EXPECT_EQ(0, e->OnMouseUp(ss, x(2), y(0), 1));
        if (ss == 0) {
            expectCaret(2, TxSel_Caret);
        } else {
            EXPECT_FALSE(sel().isPitch());
            EXPECT_EQ(1, sel().insertionPoint());
            EXPECT_EQ(4, sel().referencePoint());
            EXPECT_EQ(std::vector<int>{}, rec.shows);
        }
    }
    Probe* e = over({"abcdefgh"}, 2, 2);
    mouse(mouse::kLButtonDown, 5);
    rec.shows.clear();
    EXPECT_EQ(0, e->OnMouseUp(0, x(5), y(0), 1));
    expectCaret(5, TxSel_Caret);
    EXPECT_EQ(std::vector<int>{1}, rec.shows);
}

// The caret keys beside a prompt: "ab", a prompt paragraph (3, mark 4), "cd" (5..7).
struct CaretRow {
    const char* name;
    bool end;
    TxSelectionType unit;
    int ins, ref;
    TxSelectionType kindBefore;
    int at;
    TxSelectionType kind;
};

const CaretRow kCaretRows[] = {
    {"End on a line ending in a prompt", true, TxSel_Lines, 3, 3, TxSel_Caret, 4, TxSel_Caret},
    {"End on a plain line", true, TxSel_Lines, 0, 0, TxSel_Caret, 2, TxSel_CaretLineEnd},
    {"End at the last position", true, TxSel_Lines, 7, 7, TxSel_CaretLineEnd, 7, TxSel_Caret},
    {"End of the text", true, TxSel_All, 0, 0, TxSel_Caret, 7, TxSel_CaretLineEnd},
    {"End of the text from a range reaching its end", true, TxSel_All, 5, 7, TxSel_Range, 7, TxSel_Caret},
    {"Home at the text's start", false, TxSel_Lines, 0, 0, TxSel_CaretLineEnd, 0, TxSel_Caret},
    {"Home of a line", false, TxSel_Lines, 7, 7, TxSel_CaretLineEnd, 5, TxSel_Caret},
    {"Home collapsing a range", false, TxSel_Lines, 6, 7, TxSel_Range, 5, TxSel_Caret},
};

struct PromptCaretKeys : PromptEngine, ::testing::WithParamInterface<CaretRow> {};

TEST_P(PromptCaretKeys, GiveTheCaretKindOfAPromptBesideIt) {
    const CaretRow& row = GetParam();
    Probe* e = over({"ab", "x", "cd"}, row.ins, row.ref, 1);
    sel().setSelectionType(row.kindBefore);
    if (row.end)
        e->_EndKey(row.unit, ZTxFilterHelper::TxMove_Move);
    else
        e->_HomeKey(row.unit, ZTxFilterHelper::TxMove_Move);
    expectCaret(row.at, row.kind);
}

INSTANTIATE_TEST_SUITE_P(Rows, PromptCaretKeys, ::testing::ValuesIn(kCaretRows),
                         [](const ::testing::TestParamInfo<CaretRow>& info) {
                             return QString::fromLatin1(info.param.name).remove(QLatin1Char(' ')).remove(QLatin1Char('\'')).toStdString();
                         });

TEST_F(PromptEngine, UpAndDownIntoAParagraphThatStartsWithAPromptGiveTheKindOfAPrompt) {
    Probe* e = over({"ab", "x", "cd"}, 1, 1, 1);
    sel().setSelectionType(TxSel_CaretLineEnd);
    e->_MoveDown(TxSel_Lines, 1, ZTxFilterHelper::TxMove_Move, 0);
    EXPECT_GE(sel().insertionPoint(), 3);
    EXPECT_LE(sel().insertionPoint(), 4);
    EXPECT_EQ(TxSel_Caret, sel().selectionType());
    e->_MoveDown(TxSel_Lines, 1, ZTxFilterHelper::TxMove_Move, 0);
    EXPECT_GE(sel().insertionPoint(), 5);
    sel().setSelectionType(TxSel_CaretLineEnd);
    e->_MoveUp(TxSel_Lines, 1, ZTxFilterHelper::TxMove_Move, 0);
    EXPECT_GE(sel().insertionPoint(), 3);
    EXPECT_LE(sel().insertionPoint(), 4);
    EXPECT_EQ(TxSel_Caret, sel().selectionType());
}

}  // namespace
