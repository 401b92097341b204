// The stand-in's text model: stories, their runs, their place in undo, and
// the range and font objects over them.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>

#include "host/drawing_extension.h"
#include "host/text_range.h"
#include "hostsim/hostsim.h"

namespace {

using hostsim::CharProps;
using hostsim::TextStory;

// Gives each run as "start,length properties". The space stays when a run has nothing to describe,
// so a plain 13-character story reads "0,13 " with a trailing blank.
QStringList runWords(const TextStory& s) {
    QStringList out;
    for (const hostsim::TextRun& r : s.runs())
        out << QStringLiteral("%1,%2 %3").arg(r.start).arg(r.length).arg(r.props.describe().join(' '));
    return out;
}

TEST(TextStory, ParagraphsEndInAMarkAndOneRunCoversThem) {
    const TextStory s = TextStory::fromParagraphs({"Hello", "", "World"});
    EXPECT_EQ(QString("Hello\r\rWorld\r"), s.text());
    EXPECT_EQ(3, s.paragraphCount());
    int32_t start = 0, length = 0;
    // Paragraph 2 starts after "Hello" and its mark (6) and the empty paragraph's mark (1), so at
    // 7; its length of 6 counts the five letters and the mark.
    s.paragraphSpan(2, &start, &length);
    EXPECT_EQ(7, start);
    EXPECT_EQ(6, length);
    EXPECT_EQ(QStringList{"0,13 "}, runWords(s));
    EXPECT_EQ(QString("Hello\n\nWorld"), s.plainText());
}

TEST(TextStory, AnEmptyStoryReadsAsOneEmptyParagraph) {
    TextStory s;
    EXPECT_EQ(1, s.length());
    EXPECT_EQ(1, s.paragraphCount());
    // An empty stretch still yields one set of properties, so callers can take first() at a caret
    // without checking.
    EXPECT_EQ(1, s.propsIn(0, 0).size());
    s.apply(0, 1, [](CharProps& p) { p.bold = true; });
    EXPECT_EQ(QString("\r"), s.text());
    EXPECT_EQ(QStringList{"0,1 bold=1"}, runWords(s));
}

// The story is 7 characters long, six letters and the final mark, so the last run here is 3 long:
// "e", "f" and the mark. Once 0 to 2 is bold as well, it equals the run beside it and the two
// become one run of 4.
TEST(TextStory, ChangesSplitRunsAndEqualNeighboursMerge) {
    TextStory s = TextStory::fromParagraphs({"abcdef"});
    s.apply(2, 2, [](CharProps& p) { p.bold = true; });
    EXPECT_EQ((QStringList{"0,2 ", "2,2 bold=1", "4,3 "}), runWords(s));
    s.apply(0, 2, [](CharProps& p) { p.bold = true; });
    EXPECT_EQ((QStringList{"0,4 bold=1", "4,3 "}), runWords(s));
    s.apply(0, 100, [](CharProps& p) { p.bold = false; });  // clamped to the story
    EXPECT_EQ(QStringList{"0,7 "}, runWords(s));
    // The stretch runs from -5 to -2 and so ends before the first character; it is not shifted to
    // start at 0.
    s.apply(-5, 3, [](CharProps& p) { p.size = 200; });
    EXPECT_EQ(QStringList{"0,7 "}, runWords(s));  // a stretch before the story changes nothing
    s.apply(5, 0, [](CharProps& p) { p.size = 200; });
    EXPECT_EQ(QStringList{"0,7 "}, runWords(s));  // nor does an empty one
    EXPECT_EQ(360, s.propsIn(7, 0).first().size);  // the caret at the end reads the last character
}

TEST(TextStory, UndoRestoresTheRuns) {
    hostsim::Host host;
    hostsim::Shape shape;
    shape.text = TextStory::fromParagraphs({"Undo me"});
    const int id = host.model.add(shape).id;
    // A copy by value, so the edit made in the model below cannot reach it.
    const TextStory before = host.model.find(id)->text;
    host.transactions.StartTrans(0);
    // The edit goes straight into the model; it becomes undoable because it lies between
    // StartTrans and CommitTrans.
    host.model.find(id)->text.apply(0, 4, [](CharProps& p) { p.italic = true; });
    host.transactions.CommitTrans("DgUil_FontItalic", "Italic", VuxCommitTrans_Normal);
    EXPECT_NE(before, host.model.find(id)->text);
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ(before, host.model.find(id)->text);
    ASSERT_TRUE(host.transactions.redo());
    EXPECT_TRUE(host.model.find(id)->text.propsIn(0, 4).first().italic);
}

// A story through the transfer format and back.
TextStory _transferred(const TextStory& s) {
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << s;
    }
    // The target starts with text of its own, so an empty result proves that the read cleared it.
    TextStory back = TextStory::fromParagraphs({"x"});
    QDataStream in(bytes);
    in >> back;
    return back;
}

TEST(TextStory, TransferDataCarriesLayoutPropertiesAndRefusesValuesBeyondTheirBounds) {
    TextStory s = TextStory::fromParagraphs({"ab", "cd"});
    // Positions 0 to 2 are "ab" and its mark, so only the first paragraph changes. Below, position
    // 4 is the "d" and a stretch from 3 covers the second paragraph.
    s.applyParagraphs(0, 3, [](hostsim::ParaProps& p) {
        p.before = 120;
        p.marker = 2;
        p.first = -360;
    });
    s.apply(4, 1, [](CharProps& p) { p.field = QStringLiteral("page 1"); });
    EXPECT_EQ(s, _transferred(s));
    // Each bad story is a copy of the good one with a single value out of bounds. The lambda sets
    // it unchecked and the writer lets it through, so it is the reader that refuses it, and the
    // whole story with it.
    TextStory badMarker = s;
    badMarker.applyParagraphs(3, 3, [](hostsim::ParaProps& p) { p.marker = 7; });
    EXPECT_TRUE(_transferred(badMarker).isEmpty());
    TextStory badSpacing = s;
    badSpacing.applyParagraphs(3, 3, [](hostsim::ParaProps& p) { p.after = -1; });
    EXPECT_TRUE(_transferred(badSpacing).isEmpty());
    TextStory longField = s;
    longField.apply(0, 1, [](CharProps& p) { p.field = QString(CharProps::kMaxFieldText + 1, QLatin1Char('x')); });
    EXPECT_TRUE(_transferred(longField).isEmpty());
}

TEST(TextStory, TransferDataThatDoesNotMatchItsCharactersReadsEmpty) {
    TextStory s = TextStory::fromParagraphs({"ab", "cd"});
    // Covers the "b" and the first paragraph's mark, giving three runs, so that the cuts below can
    // fall among run data as well as characters.
    s.apply(1, 2, [](CharProps& p) { p.underline = 2; });
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << s;
    }
    TextStory back;
    {
        QDataStream in(bytes);
        in >> back;
    }
    EXPECT_EQ(s, back);
    // Cut anywhere, the stream gives an empty story, never a partial one.
    for (int cut = 0; cut < bytes.size(); cut += 3) {
        TextStory partial = TextStory::fromParagraphs({"x"});
        // QDataStream holds its own shared copy of the array, so the temporary may go. A cut of 0
        // tests a stream with no bytes at all.
        QDataStream in(bytes.left(cut));
        in >> partial;
        EXPECT_TRUE(partial.isEmpty()) << cut;
    }
}

// The range's font: a mixed attribute or size reads -2, a write reaches every run.
TEST(TextRangeFont, MixedReadsAndWritesOverEveryRun) {
    hostsim::Host host;
    hostsim::Shape a, b;
    a.text = TextStory::fromParagraphs({"one"});
    b.text = TextStory::fromParagraphs({"two"});
    // The next test's shape, which has neither text nor this entry, gives no text range.
    a.props.insert("textframe", 1);
    b.props.insert("textframe", 1);
    const int ia = host.model.add(a).id, ib = host.model.add(b).id;
    // Only the first letter of the first shape changes, so bold and size differ both inside that
    // shape and between the two.
    host.model.find(ia)->text.apply(0, 1, [](CharProps& p) {
        p.bold = true;
        p.size = 240;
    });
    auto* range = new hostsim::ShapeRange(&host, {ia, ib});
    zv_comptr<oldapi::IVuxRangeFormatting> formatting;
    ASSERT_EQ(0, range->QueryInterface(iids::IVuxRangeFormatting, formatting.putVoid()));
    // Gives up the creator's reference; the one obtained through QueryInterface keeps the object
    // alive.
    range->Release();
    zv_comptr<oldapi::VuxTextFrame2> frame;
    zv_comptr<oldapi::VuxTextRange2> text;
    zv_comptr<oldapi::VuxFont2> font;
    ASSERT_EQ(0, formatting->get_TextFrame2(frame.put()));
    ASSERT_EQ(0, frame->get_TextRange(text.put()));
    ASSERT_EQ(0, text->get_Font(font.put()));
    oldapi::VuxTriState bold = 0;
    float size = 0;
    font->get_Bold(bold);
    font->get_Size(size);
    EXPECT_EQ(oldapi::kVuxMixed, bold);
    EXPECT_FLOAT_EQ(-2.0f, size);
    // Sizes are stored in twentieths of a point: 10.5 * 20 = 210 in the runs of both shapes.
    ASSERT_EQ(0, font->put_Size(10.5f));
    font->get_Size(size);
    EXPECT_FLOAT_EQ(10.5f, size);
    for (int id : {ia, ib})
        for (const hostsim::TextRun& r : host.model.find(id)->text.runs()) EXPECT_EQ(210, r.props.size);
    EXPECT_EQ(status::kInvalidArg, font->put_Size(0.0f));
    host.faults.fail("Font2.put_Bold");
    EXPECT_EQ(status::kFail, font->put_Bold(oldapi::kVuxTrue));
}

TEST(TextRangeFont, AFrameWithoutTextGivesNoRange) {
    hostsim::Host host;
    hostsim::Shape rect;
    const int id = host.model.add(rect).id;
    auto* range = new hostsim::ShapeRange(&host, {id});
    hostsim::RangeTextFrame* frame = new hostsim::RangeTextFrame(range);
    // The frame is used after this, so it has to hold a reference to the range itself.
    range->Release();
    zv_comptr<oldapi::VuxTextRange2> text;
    EXPECT_EQ(status::kFail, frame->get_TextRange(text.put()));
    frame->Release();
}

}  // namespace
