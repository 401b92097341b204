// The caret over laid-out text: the stand-in's fixed-pitch layout, locating
// stream positions in it, the caret's rectangle, hit testing of layout points
// and the repaint areas, driven through an engine the frame's own text edit
// filter makes and hosts.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "hostsim/text_layout.h"
#include "hostsim/text_view_hit.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "support/recording_text_host.h"
#include "support/text_engine_stage.h"
#include "support/text_filter_stage.h"
#include "text/text_edit_filter.h"
#include "text/tx_filter_helper.h"

namespace {

using Locate = VuxRenderCache::LocateStruct;
using Hit = VuxRenderCache::HitStruct;

// The two flags matter where one position has two places. Position 15 with kAt is the start of the
// second line, with kBefore the end of the first.
constexpr unsigned kAt = 0x1000, kBefore = 0x2000;

// The engine's own steps, opened for the tests.
struct ProbeEngine : ZTxFilterHelper {
    using ZTxFilterHelper::_AdjustInvalidRect;
    using ZTxFilterHelper::_ClearRender;
    using ZTxFilterHelper::_GetCaretPos;
    using ZTxFilterHelper::_GetDrawContent;
    using ZTxFilterHelper::_GetPrevLocate;
    using ZTxFilterHelper::_Invalidate;
    using ZTxFilterHelper::_OnPaint;
    using ZTxFilterHelper::_Render_Hit;
    using ZTxFilterHelper::locateTextPosition;
};

// A text box (frame 1500,1500 3000x1500) in the default font (size 360:
// characters advance 180, lines 450 high) whose frame layer's filter hosts
// the probe engine through a recording host.
struct CaretLayout : ::testing::Test, support::TextEngineStage<ProbeEngine> {
    // Bringing the stage up comes before the text is set. The text has 19 characters and a
    // paragraph mark, so its positions run from 0 to 19 and 19 stands before the mark.
    void SetUp() override {
        ASSERT_EQ(0, bringUp());
        setText({QStringLiteral("aaaa bbbb cccc dddd")});
    }

    // Brings the probe up on the frame's layer; the shape's properties are read now.
    ProbeEngine* engine() {
        // The qualified name is needed because this method hides the base's engine(); a plain call
        // would recurse. EXPECT is used since gtest's ASSERT macros need a void function, so a
        // null engine is reported here and still returned.
        ProbeEngine* e = TextEngineStage::engine();
        EXPECT_NE(nullptr, e);
        return e;
    }
    // Both ends are put at pos, so the range is empty even when kind names a range. The paint test
    // needs this: only the kind may decide there whether a caret is shown.
    void editAt(int pos, TxSelectionType kind) {
        selection().setRange(pos, pos);
        selection().setSelectionType(kind);
    }
    // The rectangle starts as -1 on each side, which no expected caret equals, so a call that
    // returns 0 without filling it in still fails the comparison.
    tagRECT caretAt(int pos, unsigned flags) {
        tagRECT r{-1, -1, -1, -1};
        EXPECT_EQ(0, engine()->_GetCaretPos(nullptr, pos, flags, 0, 0, r));
        return r;
    }
    Hit hitAt(int x, int y, int atLineEnd = 0, Locate* locate = nullptr) {
        Hit h;
        EXPECT_EQ(0, engine()->_Render_Hit(x, y, &h, locate, atLineEnd, 0, 2));
        return h;
    }
    // The default text again, changed by setup, laid out afresh.
    void restage(const std::function<void(CaretLayout&)>& setup) {
        // Table rows share one fixture and one engine, so a row must not see the layout of the row
        // before it. The text is set first, then changed by setup, and only then is layout forced;
        // a change made after _DoRender would not be in the tested layout.
        setText({QStringLiteral("aaaa bbbb cccc dddd")});
        setup(*this);
        engine()->_DoRender(1, 0);
    }
    // The render step has to come before the cache is fetched. Its first argument is 0 here,
    // unlike in restage(), which passes 1 to force a new layout.
    VuxRenderCache* cache() {
        engine()->_DoRender(0, 0);
        return engine()->GetRenderCache();
    }
};

::testing::AssertionResult sameRect(const tagRECT& a, const tagRECT& b) {
    // Returning an AssertionResult lets EXPECT_TRUE print both rectangles on failure. The first
    // argument is the one named before "is not" in the message, so callers that pass the expected
    // value first see it first.
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.left << "," << a.top << "," << a.right << "," << a.bottom
                                         << ") is not (" << b.left << "," << b.top << "," << b.right << ","
                                         << b.bottom << ")";
}

// ---- the stand-in's layout ------------------------------------------------------------------

TEST_F(CaretLayout, LinesBreakAfterTheLastSpaceThatFitsAndRunsCoverEveryCharacter) {
    VuxRenderCache* c = cache();
    ASSERT_NE(nullptr, c);
    ASSERT_EQ(1, c->paragraphs.size());
    const VuxRenderCache::Paragraph& p = c->paragraphs[0];
    ASSERT_EQ(2, p.lines.size());
    // "aaaa bbbb cccc " is 2700 wide; "dddd" would reach 3420 of the 3000.
    EXPECT_EQ(15, p.lines[0].count);
    // 15 characters of 180 each, with the trailing space counted in the width.
    EXPECT_EQ(2700, p.lines[0].width);
    EXPECT_EQ(5, p.lines[1].count);  // "dddd" and the mark
    // Four characters of 180; the mark is counted in the line but adds no width.
    EXPECT_EQ(720, p.lines[1].width);
    EXPECT_EQ(450, p.lines[0].height);
    EXPECT_EQ(360, p.lines[0].ascent);
    EXPECT_EQ(20, p.count);
    // Without fields each stream character is one layout character, so a single pair of equal
    // counts covers all 20.
    ASSERT_EQ(1, c->positionMap.size());
    EXPECT_EQ(20, c->positionMap[0].source);
    EXPECT_EQ(20, c->positionMap[0].target);
    EXPECT_EQ(2, engine()->GetLineCount());
}

TEST_F(CaretLayout, ParagraphSpacingIndentsMarkersAndFieldsPlaceEveryPositionByHand) {
    // Stream positions are 0 to 2 for "ab" and its mark, 3 to 6 for "a?b" and its mark, 7 to 10
    // for "xyz" and its mark. The ranges given below are in these positions.
    setText({QStringLiteral("ab"), QStringLiteral("a?b"), QStringLiteral("xyz")});
    shape().text.applyParagraphs(0, 3, [](hostsim::ParaProps& p) {
        p.before = 100;
        p.after = 60;
    });
    shape().text.applyParagraphs(3, 4, [](hostsim::ParaProps& p) {
        p.marker = 1;
        p.left = 200;
        p.first = -100;
    });
    // Alignment 3 sets the paragraph to the right, as the startX of 2460 below shows.
    shape().text.applyParagraphs(7, 4, [](hostsim::ParaProps& p) { p.alignment = 3; });
    // The "?" at position 4 is one character in the stream but is laid out as the four of its
    // display text. All counts in the layout after it are therefore 3 ahead of the stream.
    shape().text.apply(4, 1, [](hostsim::CharProps& c) { c.field = QStringLiteral("XYZW"); });
    VuxRenderCache* c = cache();
    ASSERT_EQ(3, c->paragraphs.size());
    EXPECT_EQ(0, c->paragraphs[0].position);
    EXPECT_EQ(100, c->paragraphs[0].leading);
    EXPECT_EQ(610, c->paragraphs[1].position);  // 100 before, one line of 450, 60 after
    // 610 plus one line of 450; the second paragraph has no spacing of its own.
    EXPECT_EQ(1060, c->paragraphs[2].position);
    // The marker starts at left + first, the first line's text after its 360.
    EXPECT_EQ(100, c->paragraphs[1].markerX);
    ASSERT_TRUE(c->paragraphs[1].marker);
    EXPECT_EQ(460, c->paragraphs[1].lines[0].startX);
    // "a", the field's four characters, "b" and the mark.
    EXPECT_EQ(7, c->paragraphs[1].count);
    // Right aligned: "xyz" is 540 wide in the 3000.
    EXPECT_EQ(2460, c->paragraphs[2].lines[0].startX);
    // Identity pairs around the field's (1, 4).
    ASSERT_EQ(3, c->positionMap.size());
    // The first pair covers "ab", its mark and the "a" before the field: four characters on both
    // sides.
    EXPECT_EQ(4, c->positionMap[0].source);
    EXPECT_EQ(4, c->positionMap[0].target);
    EXPECT_EQ(1, c->positionMap[1].source);
    EXPECT_EQ(4, c->positionMap[1].target);
    // The last pair covers "b", its mark, "xyz" and its mark. In all the pairs hold 11 stream
    // characters and 14 layout characters.
    EXPECT_EQ(6, c->positionMap[2].source);
    EXPECT_EQ(6, c->positionMap[2].target);
}

TEST_F(CaretLayout, CombiningMarksAndLowSurrogatesAdvanceNothing) {
    EXPECT_EQ(180, hostsim::FixedPitchLayout::advance(u'a', 360));
    // The high half carries the whole advance and the low half none, so a pair is as wide as one
    // ordinary character.
    EXPECT_EQ(180, hostsim::FixedPitchLayout::advance(0xD83D, 360));
    EXPECT_EQ(0, hostsim::FixedPitchLayout::advance(0xDE00, 360));
    EXPECT_EQ(0, hostsim::FixedPitchLayout::advance(0x0301, 360));
    EXPECT_EQ(0, hostsim::FixedPitchLayout::advance(13, 360));
    // The advance is half the font size: 180 for 360 and 300 for 600.
    EXPECT_EQ(300, hostsim::FixedPitchLayout::advance(u'a', 600));
}

// ---- the caret ---------------------------------------------------------------------------------

struct CaretRow {
    const char* name;
    // Run by restage() after the default text is set, so a row may change that text's properties
    // or replace the text altogether.
    std::function<void(CaretLayout&)> setup;
    int pos;
    unsigned flags;
    // Edges, not a size: left, top, right, bottom, with right 2 units beyond left.
    tagRECT expected;
};

TEST_F(CaretLayout, CaretRectanglesOnTheStandInLayout) {
    // Makes "ab" with an "a" of size 720 and a "b" of size 360, so the caret after "b" is shorter
    // than its line and the font alignment shows. The "a" advances 360 and the "b" 180, hence x
    // 540. With 0 the baselines meet and the caret's top is 720 - 360 = 360; bottom gives 900 -
    // 450 = 450, centre half of that, top 0.
    const auto mixed = [](int32_t fontAlign) {
        return [fontAlign](CaretLayout& t) {
            t.setText({QStringLiteral("ab")});
            t.shape().text.apply(0, 1, [](hostsim::CharProps& c) { c.size = 720; });
            t.shape().text.applyParagraphs(0, 3, [fontAlign](hostsim::ParaProps& p) { p.fontAlign = fontAlign; });
        };
    };
    const CaretRow rows[] = {
        {"start", [](CaretLayout&) {}, 0, kAt, {0, 0, 2, 450}},
        {"inside the first line", [](CaretLayout&) {}, 3, kAt, {540, 0, 542, 450}},
        // The position after "cccc " is the second line's start...
        {"kind 1 at the wrap", [](CaretLayout&) {}, 15, kAt, {0, 450, 2, 900}},
        // ...but kind 2 keeps it at the end of the wrapped line.
        {"kind 2 at the wrap", [](CaretLayout&) {}, 15, kBefore, {2700, 0, 2702, 450}},
        {"text's end", [](CaretLayout&) {}, 19, kAt, {720, 450, 722, 900}},
        // A large space ends the first line (900 high): the second line's start keeps its own font.
        {"a line's start keeps its line's font",
         [](CaretLayout& t) { t.shape().text.apply(14, 1, [](hostsim::CharProps& c) { c.size = 720; }); }, 15, kAt,
         {0, 900, 2, 1350}},
        // Line 900 high, ascent 720; the caret after "b" takes b's 450.
        {"baseline by default", mixed(0), 2, kAt, {540, 360, 542, 810}},
        {"font alignment bottom", mixed(3), 2, kAt, {540, 450, 542, 900}},
        {"font alignment centre", mixed(2), 2, kAt, {540, 225, 542, 675}},
        {"font alignment top", mixed(1), 2, kAt, {540, 0, 542, 450}},
        // Raised by 30 % of 360.
        {"after a superscript",
         [](CaretLayout& t) {
             // The caret after the raised "b" keeps its height of 450 but moves up by 108, so its
             // top is above the line at -108 and its bottom is at 342.
             t.setText({QStringLiteral("ab")});
             t.shape().text.apply(1, 1, [](hostsim::CharProps& c) { c.superscript = true; });
         },
         2, kAt, {360, -108, 362, 342}},
        {"before a superscript",
         [](CaretLayout& t) {
             // Same text, one position earlier: the caret takes its height and raise from the "a"
             // before it, not from the superscript that follows.
             t.setText({QStringLiteral("ab")});
             t.shape().text.apply(1, 1, [](hostsim::CharProps& c) { c.superscript = true; });
         },
         1, kAt, {180, 0, 182, 450}},
        {"after a subscript",
         [](CaretLayout& t) {
             // A subscript lowers the caret by 90, a quarter of 360, where a superscript raises it
             // by 108.
             t.setText({QStringLiteral("ab")});
             t.shape().text.apply(1, 1, [](hostsim::CharProps& c) { c.subscript = true; });
         },
         2, kAt, {360, 90, 362, 540}},
        {"second paragraph after spacing",
         [](CaretLayout& t) {
             // Position 4 is after the "c". Its top is the first paragraph's 450 plus the 200
             // before the second.
             t.setText({QStringLiteral("ab"), QStringLiteral("cd")});
             t.shape().text.applyParagraphs(3, 3, [](hostsim::ParaProps& p) { p.before = 200; });
         },
         4, kAt, {180, 650, 182, 1100}},
        {"after a field",
         [](CaretLayout& t) {
             // One stream character moves the caret by the field's four: 180 for "a" and 720 for
             // "XYZW" give 900.
             t.setText({QStringLiteral("a?b")});
             t.shape().text.apply(1, 1, [](hostsim::CharProps& c) { c.field = QStringLiteral("XYZW"); });
         },
         2, kAt, {900, 0, 902, 450}},
    };
    for (const CaretRow& row : rows) {
        SCOPED_TRACE(row.name);
        restage(row.setup);
        EXPECT_TRUE(sameRect(row.expected, caretAt(row.pos, row.flags)));
    }
}

TEST_F(CaretLayout, TheShownCaretFollowsTheSelectionKindAndIsAtLeastAPixelWide) {
    engine();
    // The kind alone picks the side of the wrap: with TxSel_CaretLineEnd position 15 is shown at
    // the end of the first line, and with TxSel_Caret further down at the start of the second.
    editAt(15, TxSel_CaretLineEnd);
    ASSERT_EQ(0, engine()->_OnPaint(1, nullptr));
    ASSERT_FALSE(rec.carets.empty());
    // placeholder
    EXPECT_EQ(QRect(2700, 0, 2, 450), rec.carets.back());
    // 2 units are a fraction of a pixel at 100 %: the caret object draws one pixel.
    EXPECT_EQ(1, layer()->caretObject().rect.width());
    EXPECT_TRUE(layer()->caretObject().visible);
    editAt(15, TxSel_Caret);
    engine()->_OnPaint(1, nullptr);
    EXPECT_EQ(QRect(0, 450, 2, 450), rec.carets.back());
}

TEST_F(CaretLayout, VerticalTextIsLaidOutAcrossAndItsCaretLiesOnTheTopEdge) {
    // The property goes in before the engine is brought up, because the shape's properties are
    // read at that time.
    shape().props.insert(QStringLiteral("vertical"), 1);
    setText({QStringLiteral("abc def")});
    VuxRenderCache* c = cache();
    ASSERT_NE(nullptr, c);
    // Laid out across the frame's 1500 height.
    EXPECT_EQ(1500, c->width);
    // The first column is the frame's right edge, x downward.
    EXPECT_TRUE(sameRect(tagRECT{2550, 360, 3000, 362}, caretAt(2, kAt)));
    QPoint top, bottom;
    // Down the frame is along the line and leftward is across it, so (2800, 370) is 370 along and
    // 200 across, in the first line. The character there spans 360 to 540 and 370 is in its first
    // half, so the hit is position 2.
    EXPECT_EQ(2, engine()->GetCaretPos(2800, 370, 0, &top, &bottom));
    EXPECT_EQ(top.y(), bottom.y());
    EXPECT_EQ(QPoint(2550, 360), top);
    EXPECT_EQ(QPoint(3000, 360), bottom);
    // Without points the position alone.
    EXPECT_EQ(2, engine()->GetCaretPos(2800, 370, 0, nullptr, nullptr));
}

TEST_F(CaretLayout, HorizontalTextReportsAnUprightCaret) {
    QPoint top, bottom;
    // 560 is in the first half of the character spanning 540 to 720, so the caret goes before it,
    // to position 3 at x 540.
    EXPECT_EQ(3, engine()->GetCaretPos(560, 100, 0, &top, &bottom));
    EXPECT_EQ(QPoint(540, 0), top);
    EXPECT_EQ(QPoint(540, 450), bottom);
}

// ---- locating positions ---------------------------------------------------------------------

TEST_F(CaretLayout, APositionMapPairOfNoStreamCharactersLocatesItsStart) {
    VuxRenderCache* c = cache();
    // The first pair has no stream characters but three layout characters. Position 0 must give
    // the pair's start, layout 0, and not skip to 3; position 2 passes the pair and gives 3 + 2 =
    // 5.
    c->positionMap = {{0, 3}, {20, 20}};
    Locate at;
    ASSERT_EQ(0, engine()->locateTextPosition(c, 0, kAt, &at, 0));
    EXPECT_EQ(0, at.layoutPos);
    ASSERT_EQ(0, engine()->locateTextPosition(c, 2, kAt, &at, 0));
    EXPECT_EQ(5, at.layoutPos);
    // Beyond the map, and an empty map, locate nothing.
    EXPECT_EQ(txstatus::kNotFound, engine()->locateTextPosition(c, 21, kAt, &at, 0));
    c->positionMap.clear();
    EXPECT_EQ(txstatus::kNotFound, engine()->locateTextPosition(c, 0, kAt, &at, 0));
}

// ---- hit testing ---------------------------------------------------------------------------------

struct HitRow {
    const char* name;
    std::function<void(CaretLayout&)> setup;
    // With atLineEnd 1 a point to the right of a paragraph mark gives the position before the
    // mark, with 0 the one after it: 5 and 6 for "Hello".
    int x, y, atLineEnd;
    int pos;
    // In these rows 0x1 comes with a hit on a bullet, 0x2 with a hit on a line's first position
    // and 0x4 with one inside a field's display text.
    uint32_t flags;
};

TEST_F(CaretLayout, HitsOnTheStandInLayout) {
    // The bullet takes 360 of the first line, so x 1000 is 640 into the text: past the middle of
    // the fourth character, giving 4. "item text here " is 15 characters, which puts the wrapped
    // line's start at 15.
    const auto bullet = [](CaretLayout& t) {
        t.setText({QStringLiteral("item text here and more words"), QStringLiteral("next")});
        t.shape().text.applyParagraphs(0, 1, [](hostsim::ParaProps& p) { p.marker = 1; });
    };
    // The field's text spans 180 to 900 and has only its two ends as stops: 500 gives 1, its
    // start, and 850, in the second half of its last character, gives 2.
    const auto field = [](CaretLayout& t) {
        t.setText({QStringLiteral("a?b")});
        t.shape().text.apply(1, 1, [](hostsim::CharProps& c) { c.field = QStringLiteral("XYZW"); });
    };
    const auto twoParas = [](CaretLayout& t) { t.setText({QStringLiteral("Hello"), QStringLiteral("cd")}); };
    // placeholder
    const auto marks = [](CaretLayout& t) {
        // a, e with a combining acute, a surrogate pair, b.
        t.setText({QStringLiteral("ae\u0301") + QString::fromUtf16(u"\U0001F600") + QStringLiteral("b")});
    };
    const HitRow rows[] = {
        {"left half of a character", [](CaretLayout&) {}, 80, 100, 0, 0, 0x2},
        {"right half of a character", [](CaretLayout&) {}, 100, 100, 0, 1, 0},
        {"second line", [](CaretLayout&) {}, 200, 500, 0, 16, 0},
        {"on the first line's bullet", bullet, 100, 100, 0, 0, 0x1 | 0x2},
        {"right of the bullet on that line", bullet, 1000, 100, 0, 4, 0},
        {"a wrapped line's start is no bullet", bullet, 50, 500, 0, 15, 0x2},
        {"inside a field's display text", field, 500, 100, 0, 1, 0x4},
        {"before a field", field, 100, 100, 0, 1, 0},
        {"after a field", field, 850, 100, 0, 2, 0},
        {"right of a paragraph mark, at the line end", twoParas, 2500, 100, 1, 5, 0},
        {"right of a paragraph mark, without", twoParas, 2500, 100, 0, 6, 0},
        {"right of the last line", twoParas, 2500, 500, 1, 8, 0},
        {"combining mark joins its base", marks, 280, 100, 0, 3, 0},
        {"before the base", marks, 260, 100, 0, 1, 0},
        {"a surrogate pair is one stop", marks, 460, 100, 0, 5, 0},
        {"before the pair", marks, 440, 100, 0, 3, 0},
    };
    for (const HitRow& row : rows) {
        SCOPED_TRACE(row.name);
        restage(row.setup);
        const Hit h = hitAt(row.x, row.y, row.atLineEnd);
        EXPECT_EQ(row.pos, h.pos);
        // Only the three low bits are compared; the rows say nothing about the others.
        EXPECT_EQ(row.flags, h.flags & 0x7);
    }
}

TEST_F(CaretLayout, ThePreviousLocateFailsAtTheStartAndAfterAParagraphMark) {
    setText({QStringLiteral("ab"), QStringLiteral("cd")});
    Locate l;
    EXPECT_EQ(status::kFail, engine()->_GetPrevLocate(0, l, kAt));
    // Position 3 starts the second paragraph and the character before it is the first one's mark,
    // so there is nothing to step back to within the paragraph.
    EXPECT_EQ(status::kFail, engine()->_GetPrevLocate(3, l, kAt));
    ASSERT_EQ(0, engine()->_GetPrevLocate(2, l, kAt));
    EXPECT_EQ(180, l.x);
    ASSERT_EQ(0, engine()->_GetPrevLocate(5, l, kAt));
    // Paragraphs count from 0, so this is "cd": stepping back from 5 stays in it, at 4.
    EXPECT_EQ(1, l.para);
}

TEST_F(CaretLayout, EnteringAtAPointCollapsesTheSelectionToTheHit) {
    engine();
    // The frame's corner is at 1500,1500, so the text point is (650, 500). That is in the second
    // line, and the last "d" spans 540 to 720 with its middle at 630, so the hit is 19.
    const QPoint inLayer(1500 + 650, 1500 + 500);  // the last "d", right half
    ASSERT_EQ(0, host.shapeRef(box)->shapeEx()->EnterTextEdit(&inLayer, 0));
    EXPECT_EQ(19, selection().insertionPoint());
    EXPECT_EQ(19, selection().referencePoint());
    // Again inside the edit: the caret shows there.
    const QPoint first(1500 + 100, 1500 + 100);
    ASSERT_EQ(0, host.shapeRef(box)->shapeEx()->EnterTextEdit(&first, 0));
    EXPECT_EQ(1, selection().insertionPoint());
    ASSERT_FALSE(rec.carets.empty());
    EXPECT_EQ(QRect(180, 0, 2, 450), rec.carets.back());
}

// ---- bounds and repaint areas ------------------------------------------------------------------

TEST_F(CaretLayout, TheBoundRectangleStartsAtTheTopAndHasRoomWhenEmpty) {
    setText({QStringLiteral("ab")});
    shape().text.applyParagraphs(0, 3, [](hostsim::ParaProps& p) { p.before = 300; });
    tagRECT r;
    ASSERT_EQ(0, engine()->GetBoundRect(&r, 0, 1, 1));
    // The 300 before the paragraph is inside the rectangle, which starts at 0 and ends at 300 +
    // 450. The width is that of the two characters, not the frame's 3000.
    EXPECT_TRUE(sameRect(tagRECT{0, 0, 360, 750}, r));
    // An empty paragraph's lines have no width: 200 is given.
    setText({QString()});
    // The engine already holds the layout of "ab", so the new text needs a forced one before its
    // bounds are asked for.
    engine()->_DoRender(1, 0);
    ASSERT_EQ(0, engine()->GetBoundRect(&r, 0, 1, 1));
    EXPECT_TRUE(sameRect(tagRECT{0, 0, 200, 450}, r));
}

TEST_F(CaretLayout, TheLastParagraphsSpaceAfterIsTrimmedOnlyWithTwoLines) {
    setText({QStringLiteral("ab"), QStringLiteral("cd")});
    shape().text.applyParagraphs(3, 3, [](hostsim::ParaProps& p) { p.after = 100; });
    tagRECT r;
    ASSERT_EQ(0, engine()->GetBoundRect(&r, 0, 1, 1));
    EXPECT_EQ(1000, r.bottom);
    // With the second argument 1 the trailing 100 is dropped: 1000 becomes the 900 of the two
    // lines.
    ASSERT_EQ(0, engine()->GetBoundRect(&r, 1, 1, 1));
    EXPECT_EQ(900, r.bottom);
    setText({QStringLiteral("ab")});
    shape().text.applyParagraphs(0, 3, [](hostsim::ParaProps& p) { p.after = 100; });
    engine()->_DoRender(1, 0);
    ASSERT_EQ(0, engine()->GetBoundRect(&r, 1, 1, 1));
    // The same argument leaves a single line's spacing in: 450 + 100.
    EXPECT_EQ(550, r.bottom);
}

TEST_F(CaretLayout, RepaintsAreTheBoundRectangleWidenedToHoldTheGivenOne) {
    setText({QStringLiteral("ab")});
    engine()->_DoRender(1, 0);
    // Bringing the engine up and laying out may have asked for repaints; they are dropped so that
    // the indexes below count from the first _Invalidate.
    rec.repaints.clear();
    const tagRECT outside{-50, 100, 100, 2000};
    engine()->_Invalidate(0, &outside);
    ASSERT_EQ(1u, rec.repaints.size());
    // Each side is the outer one of the text's bounds (0, 0, 360, 450) and the given rectangle:
    // left and bottom come from the given one, top and right from the bounds.
    EXPECT_TRUE(sameRect(tagRECT{-50, 0, 360, 2000}, rec.repaints[0]));
    engine()->_Invalidate(0, nullptr);
    EXPECT_TRUE(sameRect(tagRECT{0, 0, 360, 450}, rec.repaints[1]));
    // Without layout only the given rectangle, or everything.
    engine()->_ClearRender();
    engine()->_Invalidate(0, &outside);
    EXPECT_TRUE(sameRect(outside, rec.repaints[2]));
    engine()->_Invalidate(0, nullptr);
    // Four times -1 is how the host is told to repaint everything.
    EXPECT_TRUE(sameRect(tagRECT{-1, -1, -1, -1}, rec.repaints[3]));
}

TEST_F(CaretLayout, AnUnchangedWidthKeepsTheLayoutAndAnotherWidthLaysOutAgain) {
    // The engine is brought up before the counter is read, so a layout made on the way is not
    // taken for one made by UpdateEditEnv.
    engine();
    hostsim::TextViewHit* viewHit = layer()->viewHit();
    const int before = viewHit->layouts;
    tagRECT taller{0, 0, 3000, 2400};
    EXPECT_EQ(0, engine()->UpdateEditEnv(&taller, nullptr, 0));
    EXPECT_EQ(before, viewHit->layouts);
    tagRECT narrower{0, 0, 1800, 2400};
    EXPECT_EQ(0, engine()->UpdateEditEnv(&narrower, nullptr, 0));
    EXPECT_EQ(before + 1, viewHit->layouts);
    EXPECT_EQ(1800, engine()->GetRenderCache()->width);
    // The width is still 1800; the last argument, 1, forces the layout that an unchanged width
    // would otherwise skip.
    EXPECT_EQ(0, engine()->UpdateEditEnv(&narrower, nullptr, 1));
    EXPECT_EQ(before + 2, viewHit->layouts);
}

TEST_F(CaretLayout, PaintShowsTheCaretAgainForCaretsNeverForRanges) {
    struct Row {
        TxSelectionType kind;
        int force;
        bool shows;
    };
    // TxSel_None is the one kind whose result depends on force here: it shows the caret with 0 and
    // not with 1.
    const Row rows[] = {{TxSel_Caret, 1, true},  {TxSel_CaretLineEnd, 1, true}, {TxSel_Range, 1, false},
                        {TxSel_All, 0, false},   {TxSel_None, 0, true},         {TxSel_None, 1, false}};
    engine();
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.kind));
        editAt(3, row.kind);
        // Both records are emptied after the selection is moved, so that what is found afterwards
        // comes from this row's paint.
        rec.shows.clear();
        rec.carets.clear();
        EXPECT_EQ(0, engine()->_OnPaint(row.force, nullptr));
        EXPECT_EQ(row.shows, !rec.shows.empty() && rec.shows.back() == 1);
        EXPECT_EQ(row.shows, !rec.carets.empty());
    }
}

TEST_F(CaretLayout, ARangeKindHidesTheCaretAndRepaintsTheWholeText) {
    engine();
    // The caret is painted first and checked to be visible, since hiding it could not be seen
    // otherwise.
    editAt(3, TxSel_Caret);
    engine()->_OnPaint(1, nullptr);
    ASSERT_TRUE(layer()->caretObject().visible);
    rec.shows.clear();
    rec.repaints.clear();
    EXPECT_EQ(0, engine()->SetSelectionType(TxSel_Range));
    ASSERT_FALSE(rec.shows.empty());
    EXPECT_EQ(0, rec.shows.back());
    EXPECT_FALSE(layer()->caretObject().visible);
    ASSERT_EQ(1u, rec.repaints.size());
    // The text's bounds widened to the frame's edit rectangle while editing.
    EXPECT_TRUE(sameRect(tagRECT{0, 0, 3000, 900}, rec.repaints[0]));
}

TEST_F(CaretLayout, TheParagraphEndMarkFollowsACaretOnAParagraphMark) {
    setText({QStringLiteral("ab"), QStringLiteral("cd")});
    engine();
    // Position 2 is the mark of "ab", so the line draw state takes that position. At 1 the caret
    // is before a letter and the state must go back to -1, not keep the old 2.
    editAt(2, TxSel_Caret);
    engine()->_OnPaint(1, nullptr);
    ASSERT_NE(nullptr, layer()->viewHit()->lineDrawState());
    EXPECT_EQ(2, layer()->viewHit()->lineDrawState()->pos);
    editAt(1, TxSel_Caret);
    engine()->_OnPaint(1, nullptr);
    EXPECT_EQ(-1, layer()->viewHit()->lineDrawState()->pos);
}

TEST_F(CaretLayout, TheDrawContentDescribesTurnedVerticalText) {
    shape().props.insert(QStringLiteral("vertical"), 1);
    shape().rot = 30;
    DrawContent d;
    ASSERT_EQ(0, engine()->_GetDrawContent(d));
    EXPECT_EQ(0x4u, d.flags);
    // The 30 of the shape's rotation and 90 for vertical text, negated. The rotation field below
    // holds the 30 alone.
    EXPECT_EQ(-120.0f, d.negAngle);
    EXPECT_TRUE(sameRect(tagRECT{0, 0, 3000, 1500}, d.textRect));
    EXPECT_EQ(2, d.orientation);
    EXPECT_EQ(30.0f, d.rotation);
    EXPECT_EQ(227, d.paint2);
    EXPECT_EQ(layer()->textframeVisual(), d.visual);
    EXPECT_EQ(1, d.ready);
}

TEST_F(CaretLayout, AdjustingTheRepaintAreaSpansTheEditWidthLessTheOffset) {
    engine();
    editAt(0, TxSel_Caret);
    layer()->textframeVisual()->setOffset(QPointF(-40, 0));
    tagRECT r{5, 6, 7, 8};
    engine()->_AdjustInvalidRect(r);
    // Left is the offset negated, 40, and right is 3000 further on. The given left and right, 5
    // and 7, are replaced, while top and bottom stay as they were.
    EXPECT_TRUE(sameRect(tagRECT{40, 6, 3040, 8}, r));
}

}  // namespace
