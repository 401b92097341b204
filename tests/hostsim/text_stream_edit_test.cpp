// The stand-in text stream's copies, moves, character classes and the
// ranges it hands out, which follow the edits made before and inside them.
#include <gtest/gtest.h>

#include "host/text_edit.h"
#include "hostsim/hostsim.h"
#include "hostsim/text_stream.h"
#include "host/property_bag.h"
#include "host/smartart_text_frame.h"

namespace {

using hostsim::CharProps;
using hostsim::TextStory;

struct StreamFixture {
    hostsim::Host host;
    int id = 0;
    explicit StreamFixture(const QStringList& paras) {
        hostsim::Shape s;
        s.name = QStringLiteral("t");
        s.text = TextStory::fromParagraphs(paras);
        id = host.model.add(s).id;
    }
    hostsim::Shape& shape() { return *host.model.find(id); }
    QString text() { return shape().text.plainText(); }
};

TEST(TextStreamEdit, CopiesAndMovesKeepTheSourceRightWhereverTheTargetLies) {
    // "abcdefgh": the stretch "cd" (2, 2).
    struct Row {
        const char* name;
        bool move;
        int to;
        HRESULT result;
        const char* text;
    } rows[] = {
        {"move forward deletes the source before the copy", true, 6, 0, "abefcdgh"},
        {"move backward deletes the source after the copy", true, 0, 0, "cdabefgh"},
        {"move to the text's end (its final mark)", true, 8, 0, "abefghcd"},
        {"move to the stretch's own start", true, 2, 0, "abcdefgh"},
        {"move to the stretch's own end", true, 4, 0, "abcdefgh"},
        {"move into the stretch", true, 3, status::kInvalidArg, "abcdefgh"},
        {"copy forward", false, 6, 0, "abcdefcdgh"},
        {"copy inside the stretch", false, 3, 0, "abccddefgh"},
        {"copy past the final mark", false, 9, status::kInvalidArg, "abcdefgh"},
    };
    for (const Row& r : rows) {
        StreamFixture f({"abcdefgh"});
        hostsim::TextStream stream(&f.host, f.id);
        const HRESULT hr = r.move ? stream.moveText(2, 2, r.to) : stream.copyText(2, 2, r.to);
        EXPECT_EQ(r.result, hr) << r.name;
        EXPECT_EQ(QString::fromLatin1(r.text), f.text()) << r.name;
    }
}

TEST(TextStreamEdit, RefusesStretchesOutsideTheTextAndReadOnlyText) {
    StreamFixture f({"abc"});
    hostsim::TextStream stream(&f.host, f.id);
    EXPECT_EQ(status::kInvalidArg, stream.copyText(-1, 2, 0));
    EXPECT_EQ(status::kInvalidArg, stream.copyText(1, 3, 0));  // would take the final mark
    EXPECT_EQ(status::kInvalidArg, stream.moveText(0, 0, 2));
    f.shape().props.insert(QStringLiteral("readonly"), 1);
    EXPECT_EQ(txstatus::kReadOnly, stream.moveText(0, 1, 2));
    EXPECT_EQ(txstatus::kReadOnly, stream.copyText(0, 1, 2));
    EXPECT_EQ(QStringLiteral("abc"), f.text());
}

TEST(TextStreamEdit, CopiedCharactersKeepTheirOwnRunProperties) {
    StreamFixture f({"abcd"});
    f.shape().text.apply(1, 1, [](CharProps& p) { p.bold = true; });
    hostsim::TextStream stream(&f.host, f.id);
    ASSERT_EQ(0, stream.moveText(0, 2, 4));  // "ab" with a bold "b" to the end
    EXPECT_EQ(QStringLiteral("cdab"), f.text());
    const QVector<CharProps> props = f.shape().text.propsIn(0, 4);
    ASSERT_EQ(2, props.size());
    EXPECT_FALSE(f.shape().text.propsIn(2, 1).first().bold);
    EXPECT_TRUE(f.shape().text.propsIn(3, 1).first().bold);
}

TEST(TextStreamEdit, RangesFollowTheEditsBeforeAndInsideThem) {
    // A range over "cde" (2, 3) of "abcdefg".
    struct Row {
        const char* name;
        int start, length;
        const char* text;
        int rangeStart, rangeLength;
    } rows[] = {
        {"insert before", 0, 0, "XY", 4, 3},
        {"insert at its start goes before it", 2, 0, "X", 3, 3},
        {"insert inside grows it", 3, 0, "XY", 2, 5},
        {"insert at its end leaves it", 5, 0, "X", 2, 3},
        {"delete across its start", 1, 2, "", 1, 2},
        {"delete all of it", 1, 5, "", 1, 0},
    };
    for (const Row& r : rows) {
        StreamFixture f({"abcdefg"});
        hostsim::TextStream stream(&f.host, f.id);
        IZTextRange* range = nullptr;
        ASSERT_EQ(0, stream.createRange(2, 3, &range));
        f.shape().text.replace(r.start, r.length, QString::fromLatin1(r.text), CharProps());
        EXPECT_EQ(r.rangeStart, range->start()) << r.name;
        EXPECT_EQ(r.rangeLength, range->length()) << r.name;
        range->Release();
    }
    // A range deletes what it covers after the edits; a released range follows nothing.
    StreamFixture f({"abcdefg"});
    hostsim::TextStream stream(&f.host, f.id);
    IZTextRange* range = nullptr;
    ASSERT_EQ(0, stream.createRange(4, 2, &range));
    ASSERT_EQ(0, stream.copyText(0, 3, 0));  // "abcabcdefg": the range is now "ef" at 7
    EXPECT_EQ(0, range->deleteText(1));
    EXPECT_EQ(QStringLiteral("abcabcdg"), f.text());
    range->Release();
    EXPECT_EQ(0, f.shape().text.followers.liveCount());
    EXPECT_EQ(status::kInvalidArg, stream.createRange(7, 3, &range));
    EXPECT_EQ(nullptr, range);
}

TEST(TextStreamEdit, CharacterClassesSeparateWordsBlanksAndBreaks) {
    StreamFixture f({QStringLiteral("a1,") + QChar(0x0301) + QStringLiteral(" \t") + QChar(11) + QStringLiteral("b")});
    hostsim::TextStream stream(&f.host, f.id);
    using S = drawing::AbstractTextStream;
    const int32_t expected[] = {S::kCharWord, S::kCharWord, S::kCharPunct, S::kCharWord, S::kCharSpace,
                                S::kCharSpace, S::kCharBreak, S::kCharWord, S::kCharBreak, S::kCharNone};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(expected[i], stream.charClass(i)) << i;
    EXPECT_EQ(S::kCharNone, stream.charClass(-1));
}

TEST(TextStreamEdit, WordSearchStepsBeyondThePositionOrBoundsTheWordAtIt) {
    // "one two\r" (the final mark at 7).
    struct Row {
        int32_t pos, direction, step, out;
    } rows[] = {
        {4, 0, 1, 0},  // a step back from a word's start goes to the word before
        {4, 0, 0, 4},  // the word at a word's start starts there
        {5, 0, 0, 4},
        {5, 1, 0, 7},  // no word after it: up to the final mark
        {7, 0, 1, 4},  // a step back from the end
        {7, 1, 1, 7},  // a step on stays before the final mark
        {7, 0, 0, 7},  // the final mark is a word of its own
        {7, 1, 0, 8},
    };
    StreamFixture f({"one two"});
    hostsim::TextStream stream(&f.host, f.id);
    for (const Row& r : rows) {
        int32_t out = -1;
        EXPECT_EQ(0, stream.wordBoundary(r.pos, r.direction, &out, r.step)) << r.pos << r.direction << r.step;
        EXPECT_EQ(r.out, out) << r.pos << r.direction << r.step;
    }
    int32_t out = -1;
    EXPECT_EQ(status::kInvalidArg, stream.wordBoundary(9, 0, &out, 0));
}

// A node's prompt is one object character: handed out with its state, put
// back where none stands (text after it moving on), and left alone where it
// already stands.
TEST(TextStreamEdit, PromptObjectsAreHandedOutAndPutBack) {
    StreamFixture f({"ab"});
    hostsim::TextStream stream(&f.host, f.id);
    zv_comptr<drawing::smartart::SmartArtTextObject> object;
    EXPECT_EQ(status::S_FALSE_, stream.objectAt(0, object.put()));
    EXPECT_FALSE(object);
    f.shape().text.replace(1, 0, QString(QChar(CharProps::kPromptChar)), CharProps());
    f.shape().text.apply(1, 1, [](CharProps& c) { c.prompt = true, c.promptState = false; });
    ASSERT_EQ(0, stream.objectAt(1, object.put()));
    ASSERT_TRUE(object);
    EXPECT_EQ(drawing::smartart::kPlaceholderObjectType, object->objectType());
    EXPECT_FALSE(object->objectState());

    EXPECT_EQ(0, stream.insertObject(1, object.get(), 0));
    EXPECT_EQ(QString::fromUtf16(u"a\uFFFCb"), f.text());
    EXPECT_EQ(0, stream.insertObject(0, object.get(), 0));
    EXPECT_EQ(QString::fromUtf16(u"\uFFFCa\uFFFCb"), f.text());
    EXPECT_EQ(drawing::smartart::kPlaceholderObjectType, stream.objectTypeAt(0));
    EXPECT_EQ(0, stream.objectTypeAt(1));
    EXPECT_EQ(status::kInvalidArg, stream.insertObject(5, object.get(), 0));  // past the final mark
    EXPECT_EQ(status::kInvalidArg, stream.insertObject(0, nullptr, 0));
}

TEST(TextStreamEdit, TheFirstLevelsStyleHoldsTheShapesLevelIndent) {
    StreamFixture f({"ab"});
    hostsim::TextStream stream(&f.host, f.id);
    const auto indent = [&](int level, int* isDefault) {
        vux::ZPropertyBag* bag = nullptr;
        EXPECT_EQ(0, stream.levelPropertyBag(level, &bag));
        const int64_t v = vux::ZPropertyBag::getValue(bag, 0xE0000008u, isDefault);
        if (bag) bag->Release();
        return v;
    };
    int isDefault = 0;
    EXPECT_EQ(0, indent(1, &isDefault));
    EXPECT_EQ(1, isDefault);
    f.shape().props.insert(QStringLiteral("level1indent"), 457200);
    EXPECT_EQ(457200, indent(1, &isDefault));
    EXPECT_EQ(0, isDefault);
    indent(2, &isDefault);
    EXPECT_EQ(1, isDefault);
}

}  // namespace
