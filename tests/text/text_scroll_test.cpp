// Scrolling inside a text frame on the stand-in's fixed-pitch layout: the
// filter's line, page and thumb requests, keeping a position in view, the
// offset's refresh from the frame's vertical alignment, and a saved selection
// restored into view.
#include <gtest/gtest.h>

#include <functional>

#include "support/text_engine_stage.h"

namespace {

// The engine's own steps, opened for the tests.
struct ScrollEngine : ZTxFilterHelper {
    using ZTxFilterHelper::_DoRender;
    using ZTxFilterHelper::_GetTranslateXPos;
    using ZTxFilterHelper::_GetTranslateYPos;
    using ZTxFilterHelper::_IsScroll;
    using ZTxFilterHelper::RestoreSelectionData;
    using ZTxFilterHelper::SaveSelectionData;
};

// Eight one-line paragraphs "p0" … "p7" in the 3000x1500 box: line k spans
// 450k..450k+450, the page is 1500 high (three lines and a third).
struct ScrollStage : support::TextEngineStage<ScrollEngine> {
    ScrollStage() {
        EXPECT_EQ(0, bringUp());
        QStringList paras;
        for (int i = 0; i < 8; ++i) paras << QStringLiteral("p%1").arg(i);
        setText(paras);
    }
    // The engine with the text laid out and the view at offset y.
    ScrollEngine* at(double y) {
        ScrollEngine* e = engine();
        e->_DoRender(1, 0);
        offsetTo(y);
        return e;
    }
    void offsetTo(double y) { layer()->textframeVisual()->setOffset(QPointF(0, y)); }
    double offset() { return layer()->textframeVisual()->getOffset().y(); }
    // The first position of paragraph i ("pN" and its mark are three characters).
    static int paraStart(int i) { return 3 * i; }
    // The box as the host reaches its engine: through the filter's drop helper.
    IZTextEdit* textEdit() { return filter->GetTextDropHelper()->GetOutTextEdit(); }
};

// The tables bring a stage up for each row; the other tests use the fixture's.
struct TextScroll : ::testing::Test, ScrollStage {};

struct ScrollRow {
    const char* name;
    std::function<void(ScrollStage&)> setup;
    double start;
    TxScrollCode code;
    int amount;
    int delta;
    int offset;
};

// Spacing: p0 has 100 after, p1 200 before. p1's place starts at 550, its
// line at 750; p2 starts at 1200.
void spaced(ScrollStage& t) {
    t.shape().text.applyParagraphs(ScrollStage::paraStart(0), 3, [](hostsim::ParaProps& p) { p.after = 100; });
    t.shape().text.applyParagraphs(ScrollStage::paraStart(1), 3, [](hostsim::ParaProps& p) { p.before = 200; });
}

void firstSpaced(ScrollStage& t) {
    t.shape().text.applyParagraphs(0, 3, [](hostsim::ParaProps& p) { p.before = 100; });
}

const auto plain = [](ScrollStage&) {};

TEST_F(TextScroll, LinePageAndThumbRequestsMoveTheViewByWholeLines) {
    const ScrollRow rows[] = {
        {"line up at the top does nothing", plain, 0, TxScroll_LineUp, 0, 0, 0},
        {"line up to the first line reaches 0", plain, -450, TxScroll_LineUp, 0, -450, 0},
        // The first paragraph's 100 before: the second line is at 550; up goes to 0, not to 100.
        {"line up to the first line reaches 0 whatever its spacing", firstSpaced, -550, TxScroll_LineUp, 0, -550, 0},
        {"line up from inside the second line", plain, -700, TxScroll_LineUp, 0, -250, -450},
        {"line down by a line", plain, 0, TxScroll_LineDown, 0, 450, -450},
        {"line down with the last line on top does nothing", plain, -3150, TxScroll_LineDown, 0, 0, -3150},
        {"line down over a paragraph's space after", spaced, 0, TxScroll_LineDown, 0, 550, -550},
        {"line down over a line with its space before", spaced, -550, TxScroll_LineDown, 0, 650, -1200},
        {"line down by a given amount", plain, 0, TxScroll_LineDown, 100, 100, -100},
        // The line at the page's bottom (1500) is p3 (1350..1800): it goes to the top.
        {"page down brings the bottom line to the top", plain, 0, TxScroll_PageDown, 0, 1350, -1350},
        {"page up from the second page reaches 0", plain, -1350, TxScroll_PageUp, 0, -1350, 0},
        // One page above 2700 is 1200, inside p2 (900..1350).
        {"page up to the line a page above", plain, -2700, TxScroll_PageUp, 0, -1800, -900},
        // Vertical text runs across: its lines stack along the frame's 3000 width, p6 (2700..3150) at the bottom.
        {"a page of text that runs across is the frame's width",
         [](ScrollStage& t) { t.shape().props.insert(QStringLiteral("vertical"), 1); }, 0, TxScroll_PageDown, 0, 2700,
         -2700},
        {"thumb inside a line goes to its top", plain, 0, TxScroll_ThumbTrack, 1000, 900, -900},
        {"thumb beyond the last line stops with it on top", plain, 0, TxScroll_ThumbTrack, 99999, 3150, -3150},
        {"thumb onto a line with its space before", spaced, 0, TxScroll_ThumbTrack, 800, 550, -550},
        {"an unknown code scrolls nothing", plain, -450, TxScrollCode(9), 0, 0, -450},
    };
    for (const ScrollRow& row : rows) {
        SCOPED_TRACE(row.name);
        ScrollStage t;
        row.setup(t);
        t.at(row.start);
        int delta = -1, newOffset = -1;
        t.rec.repaints.clear();
        t.textEdit()->OnTxScroll(row.code, row.amount, &delta, &newOffset);
        EXPECT_EQ(row.delta, delta);
        EXPECT_EQ(row.offset, newOffset);
        EXPECT_EQ(row.offset, t.offset());
        // The whole text is repainted after every request.
        EXPECT_EQ(1u, t.rec.repaints.size());
    }
}

TEST_F(TextScroll, ThumbOnEmptyTextScrollsNothing) {
    setText({});
    ScrollEngine* e = at(0);
    int delta = -1, newOffset = -1;
    e->OnTxScroll(TxScroll_ThumbTrack, 500, &delta, &newOffset);
    EXPECT_EQ(0, delta);
    EXPECT_EQ(0, newOffset);
}

TEST_F(TextScroll, RequestsFarOutOfRangeKeepTheOffsetWithinTheLayerRange) {
    ScrollEngine* e = at(0);
    int delta = 0, newOffset = 0;
    for (int i = 0; i < 4; ++i) e->OnTxScroll(TxScroll_LineDown, 0x7FFFFFFF, &delta, &newOffset);
    EXPECT_EQ(-0x3FFFFFFF, newOffset);
    EXPECT_EQ(-0x3FFFFFFF, offset());
    for (int i = 0; i < 4; ++i) e->OnTxScroll(TxScroll_LineUp, -0x7FFFFFFF, &delta, &newOffset);
    EXPECT_EQ(0x3FFFFFFF, newOffset);
    EXPECT_EQ(0x3FFFFFFF, offset());
}

// ---- keeping a position in view -------------------------------------------------------------

struct KeepRow {
    const char* name;
    std::function<void(ScrollStage&)> setup;
    double start;
    int pos, before;
    bool scrolled;
    int delta;
    double offset;
};

TEST_F(TextScroll, KeepingAPositionInViewScrollsOntoLineTops) {
    const auto pageOf1350 = [](ScrollStage& t) { t.shape().frame.setHeight(1350); };
    const auto bottomAligned = [](ScrollStage& t) { t.shape().props.insert(QStringLiteral("valign"), 2); };
    const KeepRow rows[] = {
        {"a visible caret scrolls nothing", plain, 0, ScrollStage::paraStart(2), 0, false, 0, 0},
        // p5 (2250..2700) ends 1200 below the page; the cut p2 on top gives way to p3.
        {"below the page: onto the page, no cut line on top", plain, 0, ScrollStage::paraStart(5), 0, true, 1350,
         -1350},
        // With a page of three whole lines the line ends at the page's bottom, p1 whole on top.
        {"below a page of whole lines: the line ends at the bottom", pageOf1350, 0, ScrollStage::paraStart(3), 0, true,
         450, -450},
        {"wholly above the page: the line starts at the top", plain, -2700, ScrollStage::paraStart(1), 0, true, -2250,
         -450},
        {"above with its space before", spaced, -2700, ScrollStage::paraStart(1), 0, true, -2150, -550},
        // The caret at p2's start belongs to the end of p1 (450..900).
        {"the line before, above the page", plain, -1800, ScrollStage::paraStart(2), 1, true, -1350, -450},
        {"the line before, visible", plain, -450, ScrollStage::paraStart(2), 1, false, 0, -450},
        {"the line before, below the page: its bottom onto the page", plain, 0, ScrollStage::paraStart(6), 1, true, 1350,
         -1350},
        // Anchored text pulls a line cut at the top down into view without reporting it.
        {"anchored: a line cut at the top is pulled in", bottomAligned, -200, ScrollStage::paraStart(0), 0, false, 0, 0},
        {"not anchored: a line cut at the top stays", plain, -200, ScrollStage::paraStart(0), 0, false, 0, -200},
    };
    for (const KeepRow& row : rows) {
        SCOPED_TRACE(row.name);
        ScrollStage t;
        row.setup(t);
        ScrollEngine* e = t.at(row.start);
        int delta = -1;
        EXPECT_EQ(row.scrolled, e->_IsScroll(row.pos, row.before, 0, &delta));
        EXPECT_EQ(row.delta, delta);
        EXPECT_EQ(row.offset, t.offset());
    }
}

TEST_F(TextScroll, KeepingTheEndInViewCountsEveryStepInTheDelta) {
    // From 0 the end's line (p7 at 3150) lies beyond the page: a page's step
    // (1500), then p7 is brought onto the page (600) and the cut p4 on top
    // gives way to p5 (150).
    ScrollEngine* e = at(0);
    int delta = 0;
    EXPECT_TRUE(e->_IsScroll(ScrollStage::paraStart(7), 0, 1, &delta));
    EXPECT_EQ(-2250, offset());
    EXPECT_EQ(2250, delta);
}

// ---- the offset's refresh ----------------------------------------------------------------------

struct AlignRow {
    const char* name;
    int valign;
    double start;
    QStringList text;
    double offset;
};

TEST_F(TextScroll, AnOrdinaryEventRefreshesTheOffsetFromTheVerticalAlignment) {
    const AlignRow rows[] = {
        // Two lines (900) in the 1500: 600 of room.
        {"top", 0, -300, {QStringLiteral("a"), QStringLiteral("b")}, 0},
        {"middle", 1, 0, {QStringLiteral("a"), QStringLiteral("b")}, 300},
        {"bottom", 2, 0, {QStringLiteral("a"), QStringLiteral("b")}, 600},
        {"text that does not fit keeps its scroll", 2, -900, {}, -900},
    };
    for (const AlignRow& row : rows) {
        SCOPED_TRACE(row.name);
        ScrollStage t;
        if (!row.text.isEmpty()) t.setText(row.text);
        t.shape().props.insert(QStringLiteral("valign"), row.valign);
        ScrollEngine* e = t.at(row.start);
        // A caret update lays nothing out again; it refreshes the offset.
        e->_DoRender(0, 0);
        EXPECT_EQ(row.offset, t.offset());
    }
}

TEST_F(TextScroll, TheLayoutOriginShowsAtTheEditRectangleMovedByTheOffset) {
    ScrollEngine* e = at(-900);
    EXPECT_EQ(0, e->_GetTranslateXPos());
    EXPECT_EQ(-900, e->_GetTranslateYPos());
    // A point 460 below the view's top is in p3 (1350..1800 of the layout), on its "p".
    QPoint top, bottom;
    EXPECT_EQ(ScrollStage::paraStart(3), e->GetCaretPos(10, 460, 0, &top, &bottom));
    EXPECT_EQ(QPoint(0, 450), top);
}

// ---- saving and restoring the selection -------------------------------------------------------

TEST_F(TextScroll, ARestoredSelectionComesBackWithItsKindAndIntoView) {
    shape().props.insert(QStringLiteral("scroll"), 1);
    ScrollEngine* e = at(0);
    selection().setRange(ScrollStage::paraStart(1), ScrollStage::paraStart(2));
    selection().setInvertedReference(ScrollStage::paraStart(2));
    selection().setSelectionType(TxSelectionType(3));
    TextSelectionState saved;
    ASSERT_EQ(0, e->SaveSelectionData(&saved));
    EXPECT_EQ(TxSelectionType(3), saved.kind);

    selection().setRange(ScrollStage::paraStart(7), ScrollStage::paraStart(7));
    selection().setInvertedReference(-1);
    selection().setSelectionType(TxSel_Caret);
    offsetTo(-2700);
    rec.notices.clear();
    rec.repaints.clear();
    EXPECT_EQ(0, e->RestoreSelectionData(&saved));
    EXPECT_EQ(ScrollStage::paraStart(1), selection().insertionPoint());
    EXPECT_EQ(ScrollStage::paraStart(2), selection().referencePoint());
    EXPECT_EQ(ScrollStage::paraStart(2), selection().invertedReference());
    EXPECT_EQ(TxSelectionType(3), selection().selectionType());
    // The range's start (p1's, located as the end of p0) comes back to the top: 8 with the step.
    EXPECT_EQ(0, offset());
    ASSERT_EQ(1u, rec.notices.size());
    EXPECT_EQ(8u, rec.notices[0].code);
    EXPECT_EQ(-2700, rec.notices[0].delta);
    EXPECT_FALSE(rec.repaints.empty());
}

TEST_F(TextScroll, WithoutKeepingTheCaretVisibleARestoreScrollsNothing) {
    ScrollEngine* e = at(0);
    TextSelectionState saved;
    selection().setRange(1, 1);
    ASSERT_EQ(0, e->SaveSelectionData(&saved));
    offsetTo(-2700);
    rec.notices.clear();
    EXPECT_EQ(0, e->RestoreSelectionData(&saved));
    EXPECT_EQ(-2700, offset());
    EXPECT_TRUE(rec.notices.empty());
}

TEST_F(TextScroll, SavingOrRestoringWithoutAStateFails) {
    ScrollEngine* e = at(0);
    EXPECT_EQ(status::kPointer, e->SaveSelectionData(nullptr));
    EXPECT_EQ(status::kPointer, e->RestoreSelectionData(nullptr));
}

TEST_F(TextScroll, ARestoredStateOutsideTheStoryIsBroughtIntoIt) {
    ScrollEngine* e = at(0);
    TextSelectionState state;
    state.values[0] = -5;
    state.values[1] = 99999;
    state.values[2] = -7;
    state.kind = TxSelectionType(3);
    EXPECT_EQ(0, e->RestoreSelectionData(&state));
    EXPECT_EQ(0, selection().insertionPoint());
    EXPECT_EQ(shape().text.length(), selection().referencePoint());
    EXPECT_EQ(-1, selection().invertedReference());
}

}  // namespace
