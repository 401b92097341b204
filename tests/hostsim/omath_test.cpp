// The stand-in's equations: how they move with the story's text, the
// mathematical alphabet typing uses, the math text stream's property bags
// and the lookups the text engine relies on.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"
#include "host/property_bag.h"
#include "support/text_filter_stage.h"

namespace {

using hostsim::CharProps;
using hostsim::MathZone;
using hostsim::TextStory;

// Checks equations as ranges over a story's characters, first on a bare story built by storyWith,
// then through a host's text box. Text edits go through replace or the math stream, and the tests
// read back the zone's start and length. The symbol test stands apart and needs no story. In the
// MathServices tests, bags carry character properties between caller and story, and the manager's
// math rule decides whether text typed at an equation's end joins it.
TextStory storyWith(const QString& text, int start, int length) {
    TextStory s = TextStory::fromParagraphs({text});
    MathZone m;
    m.id = s.nextMathId++;
    m.start = start;
    m.length = length;
    s.maths.append(m);
    return s;
}

TEST(StoryMaths, MoveWithTheTextAroundThem) {
    // An equation at 2,3 of "abcdefg".
    struct Row {
        // The zone covers "cde", positions 2 to 4. Deleting 2 characters from 1 takes "b" and "c",
        // which leaves "de" at 1 with length 2. Replacing 1 character inside by 3 gives 3 - 1 + 3
        // = 5. An insertion at either edge stays outside the zone.
        const char* name;
        int start, length;
        const char* text;
        int zoneStart, zoneLength;  // -1: gone
    } rows[] = {
        {"insert before", 1, 0, "XY", 4, 3},
        {"insert at its start goes before it", 2, 0, "X", 3, 3},
        {"insert inside grows it", 3, 0, "XY", 2, 5},
        {"insert at its end stays after it", 5, 0, "X", 2, 3},
        {"delete before", 0, 1, "", 1, 3},
        {"delete across its start", 1, 2, "", 1, 2},
        {"delete across its end", 4, 2, "", 2, 2},
        {"delete all of it", 2, 3, "", -1, 0},
        {"replace all of it and more", 1, 5, "Z", -1, 0},
        {"replace inside", 3, 1, "XYZ", 2, 5},
    };
    for (const Row& r : rows) {
        // A fresh story for each row keeps one edit from shifting the positions of the next.
        TextStory s = storyWith(QStringLiteral("abcdefg"), 2, 3);
        s.replace(r.start, r.length, QString::fromLatin1(r.text), CharProps());
        if (r.zoneStart < 0) {
            EXPECT_TRUE(s.maths.isEmpty()) << r.name;
            continue;
        }
        ASSERT_EQ(1, s.maths.size()) << r.name;
        EXPECT_EQ(r.zoneStart, s.maths[0].start) << r.name;
        EXPECT_EQ(r.zoneLength, s.maths[0].length) << r.name;
    }
}

TEST(StoryMaths, AnEquationGoneTakesItsPartsAndCountsInEquality) {
    TextStory s = storyWith(QStringLiteral("abcdefg"), 2, 3);
    MathZone part;
    part.id = s.nextMathId++;
    part.start = 3;
    part.length = 1;
    part.parent = s.maths[0].id;
    s.maths.append(part);
    const TextStory before = s;
    // Only the inner part's kind changes, so the inequality shows that comparison looks into the
    // equations and not just the text.
    s.maths[1].kind = 6;
    EXPECT_NE(before, s);
    // The removed range 2 to 4 covers the outer equation and its part at 3, so both must go.
    s.replace(2, 3, QString(), CharProps());
    EXPECT_TRUE(s.maths.isEmpty());
}

TEST(MathSymbols, LettersBecomeTheirStylesAlphabet) {
    struct Row {
        char16_t ch;
        // For type 0, styles 0 and 2 both give italic, 1 bold and 3 bold italic; 4 is refused.
        // Letters are offsets into an alphabet: italic a is 0x1D44E, so x, 23 further on, is
        // 0x1D465. Italic h is the exception, because Unicode keeps it at 0x210E.
        int32_t type, style;
        bool converts;
        char32_t symbol;
    } rows[] = {
        {u'x', 0, 0, true, 0x1D465},  {u'x', 0, 2, true, 0x1D465}, {u'a', 0, 1, true, 0x1D41A},
        {u'A', 0, 3, true, 0x1D468},  {u'h', 0, 0, true, 0x210E},  {u'h', 0, 1, true, 0x1D421},
        {u'Z', 0, 0, true, 0x1D44D},  {0x03B1, 0, 0, true, 0x1D6FC}, {u'2', 0, 0, false, 0},
        {u'x', 1, 0, false, 0},       {u'x', 0, 4, false, 0},      {u'+', 0, 0, false, 0},
    };
    for (const Row& r : rows) {
        char32_t out = 0;
        EXPECT_EQ(r.converts, omath::convertToMathSymbol(r.ch, r.type, r.style, &out)) << int(r.ch) << "/" << r.style;
        if (r.converts) EXPECT_EQ(r.symbol, out) << int(r.ch) << "/" << r.style;
    }
    int32_t type = -1, style = -1;
    EXPECT_TRUE(omath::getCharScript(u'2', &type, &style));
    EXPECT_EQ(1, type);
    EXPECT_FALSE(omath::getCharScript(u' ', &type, &style));
}

struct MathServices : ::testing::Test {
    hostsim::Host host;
    int box = 0;
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpTextBox(host, &box));
        // The equation covers "cd", positions 3 and 4, with ordinary text on both sides for the
        // edge checks.
        host.model.find(box)->text = storyWith(QStringLiteral("ab+cd+ef"), 3, 2);
    }
    hostsim::OMathManager& manager() { return *host.textServices.textFrameLayer(box)->mathManager(); }
    // Looks the shape up by id on each call, so no reference is held across edits.
    TextStory& story() { return host.model.find(box)->text; }
};

TEST_F(MathServices, TheStreamHandsOutBagsAndTakesThemBack) {
    IZOMathTextStream* stream = manager().mathTextStream();
    vux::ZPropertyBag* bag = nullptr;
    ASSERT_EQ(0, stream->getChpx(3, 1, &bag));
    int isDefault = 0;
    // No kind has been set on this character yet, and the read still succeeds, giving 1.
    EXPECT_EQ(0, vux::ZPropertyBag::getValue(bag, omathprop::kFieldKind, &isDefault));
    EXPECT_EQ(1, isDefault);
    // An id whose kind differs from the definition's is refused.
    EXPECT_EQ(status::kInvalidArg, vux::ZPropertyBag::setValue(bag, 0xE0000016u, 1));
    ASSERT_EQ(0, vux::ZPropertyBag::setValue(bag, omathprop::kFieldKind, 19));
    char16_t* marker = vux::ZPropertyBag::newString(u"{MARK}", 6);
    ASSERT_EQ(0, vux::ZPropertyBag::setValue(bag, omathprop::kFieldMarker, int64_t(reinterpret_cast<intptr_t>(marker))));
    // Gives up the caller's count. The bag must hold its own, since setChpx below still delivers
    // the marker.
    vux::ZPropertyBag::releaseCounted(marker);
    // Covers positions 3 and 4, so the checks look at 4, the last one changed, and at 5, which
    // must stay unset.
    ASSERT_EQ(0, stream->setChpx(3, 2, bag));
    bag->Release();
    const CharProps p = story().propsIn(4, 0).first();
    EXPECT_EQ(19, p.fieldKind);
    EXPECT_EQ("{MARK}", p.mark);
    EXPECT_EQ(CharProps::kUnset, story().propsIn(5, 0).first().fieldKind);

    // Inserted with a bag: the values it lacks are unset.
    ASSERT_EQ(0, stream->getChpx(3, 1, &bag));
    // The bag read back from 3 now carries kind and marker. Without the marker, the Q inserted at
    // 5 must have none, even though the character before it does.
    vux::ZPropertyBag::removeValue(bag, omathprop::kFieldMarker);
    ASSERT_EQ(0, stream->insertText(5, QStringLiteral("Q"), bag));
    bag->Release();
    EXPECT_EQ(19, story().propsIn(5, 0).first().fieldKind);
    EXPECT_TRUE(story().propsIn(5, 0).first().mark.isEmpty());
    // Reaches zero only when the bags and the marker string have all been released.
    EXPECT_EQ(0, hostsim::PropertyBlocks::liveBodies());
}

TEST_F(MathServices, LookupsAndTheJoinRule) {
    zv_comptr<IZOMath> m;
    struct Row {
        int pos;
        bool found;
    } rows[] = {{2, false}, {3, true}, {4, true}, {5, false}};
    for (const Row& r : rows) {
        // Finding no equation is not an error: the call returns 0 and leaves m empty, even after a
        // row that filled it.
        ASSERT_EQ(0, manager().mathAt(r.pos, 1, m.put()));
        EXPECT_EQ(r.found, bool(m)) << r.pos;
    }
    // A selection must lie within 3 to 5. An empty one counts at the equation's start but not at
    // its end, position 5.
    struct Only {
        int start, length;
        bool only;
    } only[] = {{3, 2, true}, {3, 0, true}, {2, 2, false}, {4, 2, false}, {5, 0, false}};
    for (const Only& o : only)
        EXPECT_EQ(o.only, _TxIsSelectingOMathOnly(&manager(), o.start, o.length)) << o.start << "," << o.length;
    // Text at an equation's end joins it only while the math rule is 1.
    IZOMathTextStream* stream = manager().mathTextStream();
    ASSERT_EQ(0, stream->insertTextInFont(5, QStringLiteral("X"), nullptr));
    EXPECT_EQ(2, story().maths[0].length);
    {
        // Sets the math rule to 1 and the function rule to 5 for this block. Y typed at 5 then
        // joins "cd", whose length goes from 2 to 3, while X at the same place stayed outside.
        // Leaving the block puts the math rule back to 0.
        omath::ZCustomExtendStrategyHelper extend(&manager(), 1, 5);
        ASSERT_EQ(0, stream->insertTextInFont(5, QStringLiteral("Y"), nullptr));
        EXPECT_EQ(5, manager().functionRule());
    }
    EXPECT_EQ(3, story().maths[0].length);
    EXPECT_EQ(0, manager().mathRule());
}

}  // namespace
