// The text engine's whole-range placements on the stand-in's text: a range
// end beyond the text, the final mark taken into a range, paragraph and list
// item selection, placeholder selection, hyperlink ranges and the hyperlink
// under a point, and the metrics of raised characters.
#include <gtest/gtest.h>

#include <limits>

#include "hostsim/action_settings.h"
#include "hostsim/text_selection_impl.h"
#include "support/text_engine_stage.h"

namespace {

struct RangeEngine : ZTxFilterHelper {
    using ZTxFilterHelper::_AdjustChar;
    using ZTxFilterHelper::_AdjustRange;
    using ZTxFilterHelper::_Deal_Hit_Placeholder;
    using ZTxFilterHelper::_DoRender;
    using ZTxFilterHelper::_hasSubSelection;
    using ZTxFilterHelper::_LocateParagraph;
    using ZTxFilterHelper::_renderMatrix;
    using ZTxFilterHelper::_SelectCarryReturn;
    using ZTxFilterHelper::_SelectPara;
};

struct RangeStage : support::TextEngineStage<RangeEngine> {
    explicit RangeStage(const QStringList& paras) {
        EXPECT_EQ(0, bringUp());
        setText(paras);
        EXPECT_NE(nullptr, engine());
    }
    hostsim::TextSelectionImpl& impl() { return static_cast<hostsim::TextSelectionImpl&>(selection()); }
    void select(int ins, int ref, TxSelectionType kind) {
        selection().setRange(ins, ref);
        selection().setSelectionType(kind);
    }
    void levels(std::initializer_list<int> byParagraph) {
        int i = 0;
        for (int level : byParagraph) {
            int32_t start = 0, length = 0;
            shape().text.paragraphSpan(i++, &start, &length);
            shape().text.applyParagraphs(start, 1, [&](hostsim::ParaProps& p) {
                p.marker = 1;
                p.level = level;
            });
        }
    }
    void link(int start, int length, int id, bool bold = false) {
        shape().text.apply(start, length, [&](hostsim::CharProps& p) {
            p.link = id;
            p.bold = bold;
        });
    }
    std::pair<int, int> range() { return {selection().insertionPoint(), selection().referencePoint()}; }
};

// ---- the end of the text --------------------------------------------------------------------

struct AdjustCase {
    int a, b, keepMark;
    int wantA, wantB;
};

// "ab¶cd¶": 6 characters, the final mark at 5.
TEST(AdjustRange, KeepsTheFinalMarkOnlyAfterAParagraphMarkWhenAsked) {
    static constexpr AdjustCase kCases[] = {
        {3, 6, 1, 3, 6},  // the start follows a paragraph mark: the final mark stays
        {3, 6, 0, 3, 5},  // not asked for
        {2, 6, 1, 2, 5},  // after a letter
        {0, 6, 1, 0, 5},  // at the text's start nothing precedes
        {6, 3, 1, 6, 3},  // the other way round
        {6, 2, 1, 5, 2},
        {6, 3, 0, 5, 3},
        {1, 4, 1, 1, 4},  // inside the text nothing changes
        {4, 4, 0, 4, 4},
    };
    for (const AdjustCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b << " keep " << c.keepMark);
        RangeStage stage({"ab", "cd"});
        stage.selection().setInvertedReference(2);
        int a = c.a, b = c.b;
        EXPECT_EQ(0, stage.engine()->_AdjustRange(a, b, c.keepMark, nullptr));
        EXPECT_EQ(c.wantA, a);
        EXPECT_EQ(c.wantB, b);
        EXPECT_EQ(-1, stage.selection().invertedReference());
        if (c.wantB == 5 && c.b == 6) EXPECT_EQ(5, stage.selection().referencePoint());
        if (c.wantA == 5 && c.a == 6) EXPECT_EQ(5, stage.selection().insertionPoint());
    }
}

TEST(SelectCarryReturn, TakesTheFinalMarkIntoAForwardRangeEndingBeforeIt) {
    struct Case {
        int a, b, length, wantB, wantInverted;
    };
    static constexpr Case kCases[] = {
        {0, 5, 6, 6, 6}, {2, 5, 6, 6, 6}, {0, 4, 6, 4, -1}, {5, 5, 6, 5, -1}, {5, 2, 6, 2, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b);
        RangeStage stage({"ab", "cd"});
        stage.selection().setInvertedReference(-1);
        int b = c.b;
        stage.engine()->_SelectCarryReturn(c.a, b, c.length);
        EXPECT_EQ(c.wantB, b);
        EXPECT_EQ(c.wantInverted, stage.selection().invertedReference());
    }
}

// ---- paragraphs and list items --------------------------------------------------------------

// Items a (level 1), b (2), c (3), d (1), e (2): "a¶b¶c¶d¶e¶", 10 characters.
struct ListStage : RangeStage {
    ListStage() : RangeStage({"a", "b", "c", "d", "e"}) { levels({1, 2, 3, 1, 2}); }
};

TEST(SelectPara, AListMarkerSelectsTheItemWithItsDeeperItemsUpToTheNextAtItsLevel) {
    struct Case {
        int pos, mode;
        std::pair<int, int> want;
        bool dbClick;
    };
    static constexpr Case kCases[] = {
        {0, 0, {0, 6}, true},   // a with b and c, not d
        {2, 0, {2, 6}, true},   // b with c
        {4, 0, {4, 6}, true},   // c alone
        {6, 0, {6, 10}, true},  // d with e, to the text's end
        {0, 1, {0, 2}, false},  // another mode: the item alone
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos << " mode " << c.mode);
        ListStage stage;
        EXPECT_EQ(1, stage.engine()->_SelectPara(c.pos, 1, c.mode, VUX_ShiftState(0)));
        EXPECT_EQ(c.want, stage.range());
        EXPECT_EQ(TxSel_Paragraphs, stage.selection().selectionType());
        EXPECT_EQ(c.dbClick, stage.impl().dbClick);
        EXPECT_FALSE(stage.impl().tripleClick);
        EXPECT_EQ(std::vector<int>{2}, stage.rec.cursors);
    }
}

TEST(SelectPara, TripleClickShiftCtrlAndASpecialFrame) {
    {  // a triple click selects the paragraph with its mark
        ListStage stage;
        EXPECT_EQ(1, stage.engine()->_SelectPara(3, 0, 0, VUX_ShiftState(0)));
        EXPECT_EQ(std::make_pair(2, 4), stage.range());
        EXPECT_TRUE(stage.impl().tripleClick);
        EXPECT_FALSE(stage.impl().dbClick);
        EXPECT_TRUE(stage.rec.cursors.empty());
    }
    {  // Shift grows the item over the paragraphs of the selection
        ListStage stage;
        stage.select(8, 8, TxSel_Caret);
        EXPECT_EQ(1, stage.engine()->_SelectPara(2, 1, 0, VUX_ShiftState(0x1)));
        EXPECT_EQ(std::make_pair(2, 10), stage.range());
    }
    {  // a range ending at a paragraph start does not take in that paragraph
        ListStage stage;
        stage.select(6, 4, TxSel_Range);
        EXPECT_EQ(1, stage.engine()->_SelectPara(0, 1, 1, VUX_ShiftState(0x1)));
        EXPECT_EQ(std::make_pair(0, 6), stage.range());
    }
    {  // Ctrl keeps the range there as a sub-selection; without, sub-selections go
        ListStage stage;
        stage.select(0, 1, TxSel_Range);
        stage.engine()->_SelectPara(6, 0, 0, VUX_ShiftState(0x4));
        EXPECT_TRUE(stage.engine()->_hasSubSelection());
        EXPECT_EQ(std::make_pair(6, 8), stage.range());
        stage.engine()->_SelectPara(2, 0, 0, VUX_ShiftState(0));
        EXPECT_FALSE(stage.engine()->_hasSubSelection());
        EXPECT_EQ(std::make_pair(2, 4), stage.range());
    }
    {  // a special frame leaves the final mark out
        ListStage stage;
        TxEditEnv env = stage.engine()->editEnv();
        env.mode = 0x10000000;
        stage.engine()->UpdateEditEnv(nullptr, &env, 1);
        EXPECT_EQ(1, stage.engine()->_SelectPara(8, 0, 0, VUX_ShiftState(0)));
        EXPECT_EQ(std::make_pair(8, 9), stage.range());
    }
    {  // outside the text nothing is selected
        ListStage stage;
        stage.select(1, 1, TxSel_Caret);
        EXPECT_EQ(0, stage.engine()->_SelectPara(40, 0, 0, VUX_ShiftState(0)));
        EXPECT_EQ(std::make_pair(1, 1), stage.range());
    }
}

TEST(LocateParagraph, SelectsTheParagraphOrLeavesTheSelectionOnAFailedLookup) {
    ListStage stage;
    EXPECT_EQ(0, stage.engine()->_LocateParagraph(5));
    EXPECT_EQ(std::make_pair(4, 6), stage.range());
    EXPECT_EQ(TxSel_Paragraphs, stage.selection().selectionType());
    EXPECT_EQ(txstatus::kNotFound, stage.engine()->_LocateParagraph(10));
    EXPECT_EQ(std::make_pair(4, 6), stage.range());

    EXPECT_EQ(1, stage.engine()->_Deal_Hit_Placeholder(2));
    EXPECT_EQ(std::make_pair(2, 3), stage.range());
    EXPECT_EQ(TxSel_Range, stage.selection().selectionType());
}

// ---- hyperlinks -------------------------------------------------------------------------------

// "abcdefghij¶": a linked alone; c..d and e..f (bold) hold link 7; g link 8;
// h a link whose action was cleared.
struct LinkStage : RangeStage {
    LinkStage() : RangeStage({"abcdefghij"}) {
        link(0, 1, 7);
        link(2, 2, 7);
        link(4, 2, 7, true);
        link(6, 1, 8);
        link(7, 1, -9);
    }
    // The id of the settings GetCurTextActions answers at pos, with the range; 0 for none.
    int actionsAt(int pos, TxBeanGCPRange* range, HRESULT* hr = nullptr) {
        IZActionSettingsImpl* found = nullptr;
        const HRESULT r = engine()->_GetCurTextActions(pos, &found, range);
        if (hr) *hr = r;
        return adopt(found);
    }
    static int adopt(IZActionSettingsImpl* found) {
        if (!found) return 0;
        const int id = static_cast<hostsim::ActionSettings*>(found)->id();
        found->Release();
        return id;
    }
    // A view point in the left half of character i on the first line (a hit there is the caret before it).
    QPoint pointAt(int i) {
        engine()->_DoRender(1, 0);
        return engine()->_renderMatrix().map(QPointF(180 * i + 45, 225)).toPoint();
    }
};

TEST(TextActions, TheRangeGrowsOverNeighbouringRunsHoldingTheSameObject) {
    struct Case {
        int pos, id;
        TxBeanGCPRange range;
    };
    static constexpr Case kCases[] = {
        {2, 7, {2, 4}}, {5, 7, {2, 4}}, {6, 8, {6, 1}}, {0, 7, {0, 1}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pos);
        LinkStage stage;
        TxBeanGCPRange range{-1, -1};
        HRESULT hr = 1;
        EXPECT_EQ(c.id, stage.actionsAt(c.pos, &range, &hr));
        EXPECT_EQ(0, hr);
        EXPECT_EQ(c.range.start, range.start);
        EXPECT_EQ(c.range.length, range.length);
    }
    for (int pos : {1, 7, 8, 10, 11, -1}) {  // no link, a cleared action, the mark, outside the text
        SCOPED_TRACE(pos);
        LinkStage stage;
        TxBeanGCPRange range{-1, -1};
        HRESULT hr = 0;
        EXPECT_EQ(0, stage.actionsAt(pos, &range, &hr));
        EXPECT_EQ(status::kFail, hr);
        EXPECT_EQ(-1, range.start);
    }
}

TEST(Hyperlink, AnswersTheSettingsUnderThePointExceptDuringATextDrag) {
    LinkStage stage;
    IZActionSettingsImpl* found = nullptr;
    const QPoint overD = stage.pointAt(3), overB = stage.pointAt(1), overG = stage.pointAt(6);
    EXPECT_EQ(0, stage.engine()->GetHyperlink(&found, overD.x(), overD.y()));
    EXPECT_EQ(7, LinkStage::adopt(found));
    EXPECT_EQ(0, stage.engine()->GetHyperlink(&found, overG.x(), overG.y()));
    EXPECT_EQ(8, LinkStage::adopt(found));
    EXPECT_EQ(0, stage.engine()->GetHyperlink(&found, overB.x(), overB.y()));
    EXPECT_EQ(nullptr, found);

    stage.impl().drag = true;
    EXPECT_EQ(0, stage.engine()->GetHyperlink(&found, overD.x(), overD.y()));
    EXPECT_EQ(nullptr, found);
    stage.impl().shieldMove = true;  // a sub-selection being made is no text drag
    EXPECT_EQ(0, stage.engine()->GetHyperlink(&found, overD.x(), overD.y()));
    EXPECT_EQ(7, LinkStage::adopt(found));
    EXPECT_EQ(status::kPointer, stage.engine()->GetHyperlink(nullptr, overD.x(), overD.y()));
}

// ---- raised and lowered characters ----------------------------------------------------------

TEST(AdjustChar, ScalesTheMetricsOfARaisedOrLoweredCharacter) {
    RangeStage stage({"abc"});
    stage.shape().text.apply(0, 1, [](hostsim::CharProps& p) { p.superscript = true; });
    stage.shape().text.apply(1, 1, [](hostsim::CharProps& p) { p.subscript = true; });
    drawing::AbstractTextStream* stream = stage.engine()->textStream();
    struct Case {
        int run, a, b, wantA, wantB;
    };
    static constexpr Case kCases[] = {
        {0, 65, 0, 100, 46},    // 30 / 0.65 truncated
        {1, -13, 0, -20, -38},  // -25 / 0.65 toward zero
        {2, 65, 5, 65, 5},      // a plain run keeps its metrics
        {0, std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max(), 46},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.run);
        zv_comptr<IZTextCharProps> props;
        ASSERT_EQ(0, stream->runCharProps(c.run, props.put()));
        VuxChpxRegion region{0, 1, props.get()};
        int a = c.a, b = c.b;
        EXPECT_EQ(0, stage.engine()->_AdjustChar(region, a, b));
        EXPECT_EQ(c.wantA, a);
        EXPECT_EQ(c.wantB, b);
    }
    int a = 7, b = 8;
    EXPECT_EQ(0, stage.engine()->_AdjustChar(VuxChpxRegion{}, a, b));
    EXPECT_EQ(7, a);
    EXPECT_EQ(8, b);
}

}  // namespace
