// The stand-in's list and level objects: a paragraph's indent words with
// bit 31 for "left to the level", the paragraph properties a script and the
// transfer format carry, and the pending transaction beside the cached step.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>

#include "host/text_edit.h"
#include "host/text_transaction.h"
#include "hostsim/cached_trans_tool.h"
#include "hostsim/hostsim.h"
#include "hostsim/text_paragraph.h"

namespace {

using hostsim::ParaProps;

// Setting left to "-" stores no indent of its own, so its word reads as bare bit 31, while first
// keeps a value and travels in the lower 31 bits. With no left set, the effective left indent of
// 1440 comes from level 2.
TEST(TextParagraph, IndentWordsCarryBit31ForAnIndentLeftToTheLevel) {
    ParaProps p;
    ASSERT_TRUE(p.set("level", "2"));
    ASSERT_TRUE(p.set("left", "-"));
    ASSERT_TRUE(p.set("first", "-360"));
    zv_comptr<hostsim::TextParagraph> para;
    *para.put() = new hostsim::TextParagraph(p, 5);
    int32_t v = 0;
    EXPECT_EQ(0, para->getProperty(0xE0000015u, &v));
    EXPECT_EQ(int32_t(0x80000000u), v);
    EXPECT_EQ(0, para->getProperty(0xE0000016u, &v));
    // -360 is 0xFFFFFE98; clearing bit 31 gives 0x7FFFFE98. A reader has to extend the sign from
    // bit 30, as _TxCalcFirstIndent does when it gives -360 back.
    EXPECT_EQ(int32_t(0x7FFFFE98u), v);  // -360 in 31 bits
    EXPECT_EQ(1440, p.effectiveLeft());
    EXPECT_EQ(-360, _TxCalcFirstIndent(nullptr, 2, v));
    EXPECT_EQ(0, _TxCalcLeftIndent(nullptr, int32_t(0x80000000u), 2, 0));  // no stream: no level defaults
    EXPECT_EQ(5, para->countAtStart());

    // Writing a word: bit 31 leaves the indent to the level again; a value the story cannot hold is refused.
    EXPECT_EQ(0, para->setProperty(0xE0000016u, int32_t(0x80000000u), 0));
    EXPECT_EQ(0, para->props().firstSet);
    EXPECT_EQ(0, para->setProperty(0xE0000015u, 720, 0));
    EXPECT_EQ(720, para->props().effectiveLeft());
    EXPECT_EQ(status::kInvalidArg, para->setProperty(0xE0000007u, 3, 0));
    EXPECT_EQ(status::kInvalidArg, para->setProperty(0xE0000010u, 9, 0));
    EXPECT_EQ(txstatus::kNotFound, para->setProperty(0xE0000019u, 1, 0));
    // Refused writes must leave the properties as they were, so marker still reads 0.
    EXPECT_EQ(0, para->props().marker);
}

TEST(TextParagraph, ListPropertiesReadFromScriptsAndTravelWithTheStory) {
    ParaProps p;
    ASSERT_TRUE(p.set("marker", "1"));
    ASSERT_TRUE(p.set("bullet", "0x2462:Numerals"));
    ASSERT_TRUE(p.set("number", "-1"));
    ASSERT_TRUE(p.set("first", "-"));
    // describe lists the entries in an order of its own, not the order they were set: first, set
    // last, comes before number and bullet.
    EXPECT_EQ(QStringList({"align=1", "marker=1", "first=-", "number=-1", "bullet=0x2462:Numerals"}), p.describe());
    // One above the 16-bit range, not a number at all, and a name of 64 characters after the
    // colon.
    for (const char* bad : {"0x10000", "x", "0x41:" "0123456789012345678901234567890123456789012345678901234567890123"})
        EXPECT_FALSE(ParaProps().set("bullet", bad)) << bad;
    EXPECT_FALSE(ParaProps().set("number", "-2"));

    hostsim::TextStory story = hostsim::TextStory::fromParagraphs({"a"});
    story.applyParagraphs(0, 1, [&](ParaProps& q) { q = p; });
    QByteArray bytes;
    {
        // The inner scope ends the writer before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << story;
    }
    QDataStream in(bytes);
    hostsim::TextStory read;
    in >> read;
    EXPECT_EQ(story, read);
    EXPECT_EQ(0x2462, read.paragraph(0).bullet);
}

TEST(PendingTransaction, CommitsItsOwnEntryAndRollsBackOnANegativeStatus) {
    hostsim::Host host;
    IZTextTransactionTool* tool = queryTextTransactionTool(&host.transactions);
    ASSERT_TRUE(tool);
    const int id = host.model.add(hostsim::Shape()).id;
    {
        // Starting at 1 shows that the helper writes the result of opening the step into st.
        long st = 1;
        ZTransactionToolHelper step(tool, &st, "DRAWING2_DEMOTE", "Demote");
        EXPECT_EQ(0, st);
        host.model.find(id)->text = QStringLiteral("kept");
    }
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ("DRAWING2_DEMOTE", host.transactions.undoStack().last().key);
    {
        // The helper takes the address of st and acts on its value when it goes out of scope, so
        // st is declared first and outlives it. Making it negative before the closing brace is
        // what rolls the step back.
        long st = 0;
        ZTransactionToolHelper step(tool, &st, "DRAWING2_PROMOTE", "Promote");
        host.model.find(id)->text = QStringLiteral("dropped");
        st = status::kFail;
    }
    EXPECT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("kept"), host.model.find(id)->text.plainText());
    EXPECT_FALSE(host.transactions.IsInTrans());
    // A step that cannot begin is neither committed nor rolled back.
    host.faults.fail("TextTransPending");
    long st = 0;
    { ZTransactionToolHelper step(tool, &st, "DRAWING2_DEMOTE", "Demote"); }
    EXPECT_EQ(status::kFail, st);
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

}  // namespace
