// The SmartArt node text engine's keys and typing, and the Unicode block
// table typing picks the input language by.
#include <array>

#include <gtest/gtest.h>

#include "hostsim/runtime.h"
#include "hostsim/text_selection_impl.h"
#include "hostsim/text_selection_range.h"
#include "smartart/smart_art_text_filter_helper.h"
#include "smartart/unicode_block_table.h"
#include "support/smart_art_stage.h"
#include "support/text_engine_stage.h"
#include "text/unicode_range_class.h"

namespace {

using drawing::smartart::charBlock;
using drawing::smartart::kNoUnicodeBlock;
using drawing::smartart::kUnicodeBlockCount;
using drawing::smartart::lookupCharBlock;
using drawing::smartart::unicodeBlockRanges;
using drawing::smartart::UnicodeBlockRange;

struct BlockCase {
    const char* name;
    uint32_t ch;
    uint16_t prev;
    int32_t block;
};

class CharBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(CharBlock, GivesTheBlockOfTheRangeHoldingTheCodePoint) {
    const BlockCase& c = GetParam();
    EXPECT_EQ(c.block, charBlock(c.ch, c.prev));
    EXPECT_EQ(c.block == kNoUnicodeBlock, lookupCharBlock(c.ch, c.prev) == nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, CharBlock,
    ::testing::Values(BlockCase{"LatinA", 0x0041, 0, 0}, BlockCase{"ThaiKoKai", 0x0E01, 0, 28},
                      BlockCase{"HangulGa", 0xAC00, 0, 89}, BlockCase{"FacePair", 0xDE00, 0xD83D, 141},
                      BlockCase{"LoneHighSurrogate", 0xD800, 0, 90}, BlockCase{"LonePrivateHighSurrogate", 0xDB80, 0, 91},
                      BlockCase{"LoneLowSurrogate", 0xDC00, 0, 92},
                      // A pair led by 0xDB80-0xDBFF is a character of planes 15 and 16.
                      BlockCase{"PlaneFifteenPair", 0xDC00, 0xDB80, 159}, BlockCase{"LastPrivatePair", 0xDFFD, 0xDBFF, 160},
                      // A letter after a high surrogate is no pair.
                      BlockCase{"LetterAfterHighSurrogate", 0x0041, 0xD83D, 0},
                      BlockCase{"BeforeTheGapAt0750", 0x074F, 0, 16}, BlockCase{"GapAt0750", 0x0750, 0, kNoUnicodeBlock},
                      BlockCase{"GapBeforeHangulEnd", 0xD7A4, 0, kNoUnicodeBlock}, BlockCase{"LastBasic", 0xFFFF, 0, 103},
                      BlockCase{"FirstSupplementary", 0x10000, 0, 104},
                      BlockCase{"SupplementaryGap", 0x2A6E0, 0, kNoUnicodeBlock},
                      BlockCase{"PastThePlanes", 0x110000, 0, kNoUnicodeBlock},
                      BlockCase{"LastNonCharacter", 0x10FFFE, 0, kNoUnicodeBlock}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(UnicodeBlockTable, RangesRiseWithoutOverlapAndEachOfTheirCodePointsFindsThem) {
    const UnicodeBlockRange* r = unicodeBlockRanges();
    for (int i = 0; i < kUnicodeBlockCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(r[i].first, r[i].last);
        if (i > 0) {
            EXPECT_LT(r[i - 1].last, r[i].first);
        }
        EXPECT_EQ(i < 27 ? i : i + 1, r[i].block);
        for (uint32_t u : {r[i].first, r[i].last, r[i].first + (r[i].last - r[i].first) / 2})
            EXPECT_EQ(&r[i], lookupCharBlock(u, 0)) << std::hex << u;
        if (i > 0 && r[i - 1].last + 1 < r[i].first) {
            EXPECT_EQ(nullptr, lookupCharBlock(r[i].first - 1, 0));
        }
    }
}

// ---- the engine on a frame of no graphic ------------------------------------------------

using Engine = drawing::smartart::ZSmartArtTextFilterHelper;

// The node text engine on a text box: what it does where no graphic answers.
struct KeysStage : support::TextEngineStage<Engine> {
    // Text and selection set, the engine bound.
    Engine* start(const QStringList& paras, int ins, int ref) {
        if (FAILED(bringUp())) return nullptr;
        return bind(paras, ins, ref);
    }
    // On the text box already brought up.
    Engine* bind(const QStringList& paras, int ins, int ref) {
        setText(paras);
        Engine* e = engine();
        if (!e) return nullptr;
        selection().beginEdit();
        selection().setRange(ins, ref);
        selection().setSelectionType(ins == ref ? TxSel_Caret : TxSel_Range);
        return e;
    }
    QString text() { return shape().text.text(); }
    QString lastKey() {
        const auto& undo = host.transactions.undoStack();
        return undo.isEmpty() ? QString() : undo.last().key;
    }
};

struct LanguageRow {
    const char* name;
    char16_t typed;
    uint32_t cls;  // the character's class
    int32_t block;
    uint32_t byBlock, byClass;  // the host's answers (0: none set)
    int32_t lang;               // the typed character's language
};

class NodeTypingLanguage : public ::testing::TestWithParam<LanguageRow> {};

TEST_P(NodeTypingLanguage, TheTypedCharacterTakesTheInputLanguageOfItsClassInItsBlock) {
    const LanguageRow& row = GetParam();
    KeysStage stage;
    Engine* engine = stage.start({QStringLiteral("ab")}, 2, 2);
    ASSERT_NE(nullptr, engine);
    ASSERT_EQ(row.cls, unicodeCharClass(row.typed));
    if (row.byBlock) stage.host.blockInputLanguages[{row.cls, uint32_t(row.block)}] = row.byBlock;
    if (row.byClass) stage.host.classInputLanguages[row.cls] = row.byClass;
    // A decoy in the block beside it answers nothing here.
    stage.host.blockInputLanguages[{row.cls, uint32_t(row.block + 1)}] = 0x0C0C;
    EXPECT_EQ(0, engine->OnWideChar(row.typed));
    ASSERT_EQ(row.typed, stage.text()[2].unicode());
    EXPECT_EQ(row.lang, stage.shape().text.propsIn(2, 1).first().lang);
    EXPECT_EQ("DgUil_TextTyping", stage.lastKey());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NodeTypingLanguage,
    ::testing::Values(LanguageRow{"ThaiByBlock", 0x0E01, 2, 28, 0x041E, 0x0401, 0x041E},
                      LanguageRow{"ThaiByClass", 0x0E01, 2, 28, 0, 0x0401, 0x0401},
                      LanguageRow{"HangulByBlock", 0xAC00, 1, 89, 0x0412, 0, 0x0412},
                      // Neither set: the keyboard's own language.
                      LanguageRow{"LatinTakesTheKeyboards", u'c', 0, 0, 0, 0, 0x0409},
                      LanguageRow{"ArabicSupplementOfNoBlock", 0x0750, 2, -1, 0x0401, 0, 0x0401}),
    [](const ::testing::TestParamInfo<LanguageRow>& info) { return std::string(info.param.name); });

TEST(NodeTypingLanguage, JoinersTypeInTheMongolianBlockWhileTheFeatureIsOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        hostsim::Runtime& runtime = hostsim::Runtime::instance();
        const auto saved = runtime.featureStates;
        if (on) runtime.featureStates.insert(0x100008Bu);
        KeysStage stage;
        Engine* engine = stage.start({QStringLiteral("ab")}, 2, 2);
        ASSERT_NE(nullptr, engine);
        const uint32_t cls = unicodeCharClass(0x200D);
        stage.host.blockInputLanguages[{cls, 45u}] = 0x0850;
        stage.host.blockInputLanguages[{cls, 48u}] = 0x0409;
        EXPECT_EQ(0, engine->OnWideChar(0x200D));
        EXPECT_EQ(on ? 0x0850 : 0x0409, stage.shape().text.propsIn(2, 1).first().lang);
        runtime.featureStates = saved;
    }
}

struct DeletionRow {
    const char* name;
    QString text;
    int ins;
    uint32_t key;
    QString left;  // the text after the key, final mark included
    VUX_ShiftState ss = 0;
};

class NodeDeletion : public ::testing::TestWithParam<DeletionRow> {};

TEST_P(NodeDeletion, TakesAWholeCharacterOrWithCtrlAWord) {
    const DeletionRow& row = GetParam();
    KeysStage stage;
    Engine* engine = stage.start({row.text}, row.ins, row.ins);
    ASSERT_NE(nullptr, engine);
    EXPECT_EQ(0, engine->OnKeyBoard(keyev::kKeyDown, row.key, row.ss, 0));
    EXPECT_EQ(row.left + QChar(13), stage.text());
    EXPECT_EQ(1, stage.host.transactions.undoStack().size());
}

const QString kFace = QString::fromUtf16(u"\xD83D\xDE00");
const QString kPlane15 = QString::fromUtf16(u"\xDB80\xDC00");
const QString kPlane16 = QString::fromUtf16(u"\xDBFF\xDFFD");
const QString kMarked = QString::fromUtf16(u"e\x0301\x0323");

INSTANTIATE_TEST_SUITE_P(
    Rows, NodeDeletion,
    ::testing::Values(DeletionRow{"BackAfterAFace", "a" + kFace, 3, vk::kBack, "a"},
                      DeletionRow{"BackAfterPlaneFifteen", "a" + kPlane15, 3, vk::kBack, "a"},
                      DeletionRow{"BackAfterPlaneSixteen", "a" + kPlane16, 3, vk::kBack, "a"},
                      DeletionRow{"BackAfterALetter", "ab", 2, vk::kBack, "a"},
                      DeletionRow{"DeleteBeforeMarkedLetter", "a" + kMarked + "z", 1, vk::kDelete, "az"},
                      DeletionRow{"DeleteBeforeAPair", "a" + kPlane16 + "z", 1, vk::kDelete, "az"},
                      DeletionRow{"DeleteBeforeAMark", "ab\u0301", 2, vk::kDelete, "ab"},
                      // The marks end at U+036F: U+0370 is a letter of its own.
                      DeletionRow{"DeleteBeforeTheLastMark", "ae\u036Fz", 1, vk::kDelete, "az"},
                      DeletionRow{"DeleteStopsBeforeALetterPastTheMarks", "ae\u0370", 1, vk::kDelete,
                                  "a\u0370"},
                      // With Ctrl a word goes.
                      DeletionRow{"CtrlBackTakesTheWord", "ab cd", 5, vk::kBack, "ab ", shift::kCtrl},
                      DeletionRow{"CtrlDeleteTakesTheWord", "ab cd", 3, vk::kDelete, "ab ", shift::kCtrl}),
    [](const ::testing::TestParamInfo<DeletionRow>& info) { return std::string(info.param.name); });

TEST(NodeTab, WithoutAGraphicThatAllowsLevelsTabTypesATab) {
    KeysStage stage;
    Engine* engine = stage.start({QStringLiteral("ab"), QStringLiteral("cd")}, 3, 3);
    ASSERT_NE(nullptr, engine);
    stage.shape().text.applyParagraphs(3, 3, [](hostsim::ParaProps& p) { p.level = 1; });
    EXPECT_EQ(0, engine->OnKeyBoard(keyev::kKeyDown, vk::kTab, 0, 0));
    EXPECT_EQ(QString::fromUtf16(u"ab\r\tcd\r"), stage.text());
    EXPECT_EQ(1, stage.shape().text.paragraph(1).level);
    EXPECT_EQ("DgUil_TextTyping", stage.lastKey());
}

// Enter while the node's text is not being edited starts its editing with
// all of its text selected and types nothing.
TEST(NodeEnter, OutsideEditingItSelectsTheWholeText) {
    KeysStage stage;
    Engine* engine = stage.start({QStringLiteral("ab"), QStringLiteral("cd")}, 1, 1);
    ASSERT_NE(nullptr, engine);
    stage.selection().endEdit();
    engine->OnKeyBoard(keyev::kKeyDown, vk::kReturn, 0, 0);
    EXPECT_EQ(QString::fromUtf16(u"ab\rcd\r"), stage.text());
    EXPECT_EQ(0, std::min(stage.selection().insertionPoint(), stage.selection().referencePoint()));
    EXPECT_EQ(6, std::max(stage.selection().insertionPoint(), stage.selection().referencePoint()));
    EXPECT_EQ(0, stage.host.transactions.undoStack().size());
}

// ---- the engine on a node of a graphic ------------------------------------------------

// A node's frame as its text layer gives it: the shape frame's parts, kind 6, and the graphic.
struct NodeFrame final : drawing::smartart::SmartArtTextFrame {
    drawing::AbstractTextFrame* plain = nullptr;
    drawing::smartart::SmartArt* graphic = nullptr;
    int32_t layerType() const override { return 6; }
    AbstractModel* modelObject() override { return plain->modelObject(); }
    IZOMathMgr* mathManager() override { return plain->mathManager(); }
    drawing::TextMathDocument* textDocument() override { return plain->textDocument(); }
    drawing::TextSelection* textSelection() override { return plain->textSelection(); }
    drawing::smartart::SmartArt* getSmartart() override { return graphic; }
};

// The text box's frame stands for a node of a graphic of two nodes, the first selected.
struct NodeKeysStage : KeysStage {
    NodeFrame frame;
    hostsim::SmartArtGraphic* graphic = nullptr;
    int graphicId = 0;
    Engine* startNode(const QStringList& paras, int ins, int ref) {
        if (FAILED(bringUp())) return nullptr;
        graphic = support::makeSmartArt(host, QRectF(6000, 1500, 4000, 2000), 2, &graphicId);
        if (!graphic) return nullptr;
        support::smartArtNode(host, 1)->props.insert(QStringLiteral("nodesel"), 1);
        frame.plain = layer()->shapeFrame();
        frame.graphic = graphic;
        layer()->frameInPlace = &frame;
        return bind(paras, ins, ref);
    }
    void graphicProp(const char* key, int value) { host.model.find(graphicId)->props.insert(QLatin1String(key), value); }
    void para(int i, const QString& words) {
        int32_t start = 0, length = 0;
        shape().text.paragraphSpan(i, &start, &length);
        shape().text.applyParagraphs(start, length, [&](hostsim::ParaProps& p) {
            for (const QString& w : words.split(QLatin1Char(' '))) {
                const int eq = w.indexOf(QLatin1Char('='));
                if (!p.set(w.left(eq), w.mid(eq + 1))) ADD_FAILURE() << w.toStdString();
            }
        });
    }
    hostsim::ParaProps props(int i) { return shape().text.paragraph(i); }
    HRESULT key(uint32_t code, VUX_ShiftState ss = 0) {
        return engine()->OnKeyBoard(keyev::kKeyDown, code, ss, 0);
    }
};

TEST(NodeBack, AtABulletOfItsOwnFirstLevelTheBulletGoesInOneClearStep) {
    // {left, first, left after}: a hanging indent moves into the left one, never below 0.
    for (const auto& indents : {std::array<int, 3>{720, -360, 360}, std::array<int, 3>{200, -360, 0},
                                std::array<int, 3>{720, 180, 720}}) {
        SCOPED_TRACE(indents[1]);
        NodeKeysStage stage;
        Engine* engine = stage.startNode({QStringLiteral("top"), QStringLiteral("item")}, 4, 4);
        ASSERT_NE(nullptr, engine);
        stage.para(1, QStringLiteral("marker=1 plevel=1 level=1 left=%1 first=%2").arg(indents[0]).arg(indents[1]));
        EXPECT_EQ(0, stage.key(vk::kBack));
        const hostsim::ParaProps p = stage.props(1);
        EXPECT_EQ(0, p.marker);
        EXPECT_EQ(0, p.first);
        EXPECT_EQ(indents[2], p.left);
        // A negative sum would read as no indent of its own.
        EXPECT_EQ(1, p.leftSet);
        EXPECT_EQ(QString::fromUtf16(u"top\ritem\r"), stage.text());
        EXPECT_EQ("DgUil_Clear", stage.lastKey());
        EXPECT_EQ(1, stage.host.transactions.undoStack().size());
        // The caret stands before the mark it refreshed; the paragraph there keeps its own level 0.
        EXPECT_EQ(3, stage.selection().insertionPoint());
        EXPECT_EQ(0, stage.props(0).marker);
    }
}

struct LevelRow {
    const char* name;
    VUX_ShiftState shift;
    const char* can;  // a graphic answer turned off ("" none)
    int levels[3];    // the outline levels of the three paragraphs before
    int after[3];     // and after the key
    const char* key;  // the undo step's key ("" none)
    bool tabTyped;
};

constexpr VUX_ShiftState kShift = 0x1;

class NodeLevels : public ::testing::TestWithParam<LevelRow> {};

TEST_P(NodeLevels, TabAndShiftTabMoveTheParagraphAtTheCaretAsTheGraphicAllows) {
    const LevelRow& row = GetParam();
    NodeKeysStage stage;
    // The caret at the start of the second paragraph.
    Engine* engine = stage.startNode({QStringLiteral("top"), QStringLiteral("mid"), QStringLiteral("low")}, 4, 4);
    ASSERT_NE(nullptr, engine);
    for (int i = 0; i < 3; ++i) stage.para(i, QStringLiteral("level=%1").arg(row.levels[i]));
    if (*row.can) stage.graphicProp(row.can, 0);
    EXPECT_EQ(0, stage.key(vk::kTab, row.shift));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row.after[i], stage.props(i).level) << i;
    EXPECT_EQ(row.tabTyped, stage.text().contains(QLatin1Char('\t')));
    EXPECT_EQ(QLatin1String(row.key), stage.lastKey());
    const bool oneStep = *row.key != 0;
    EXPECT_EQ(oneStep ? 1 : 0, stage.host.transactions.undoStack().size());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NodeLevels,
    ::testing::Values(
        LevelRow{"TabDemotes", 0, "", {0, 1, 1}, {0, 2, 1}, "DRAWING2_DEMOTE", false},
        LevelRow{"TabAtLevelEightDoesNothing", 0, "", {0, 8, 1}, {0, 8, 1}, "", false},
        LevelRow{"TabWhereTheGraphicForbidsTypesATab", 0, "can.changeNodeRelation", {0, 1, 1}, {0, 1, 1},
                 "DgUil_TextTyping", true},
        LevelRow{"TabWithoutBulletsOfTheNodesOwnTypesATab", 0, "can.bulletSelf", {0, 1, 1}, {0, 1, 1},
                 "DgUil_TextTyping", true},
        LevelRow{"TabOnTheNodesOwnLevelTypesATab", 0, "", {0, 0, 1}, {0, 0, 1}, "DgUil_TextTyping", true},
        LevelRow{"ShiftTabPromotesTheDeeperParagraphsWithIt", kShift, "", {0, 2, 3}, {0, 1, 2}, "DRAWING2_PROMOTE",
                 false},
        LevelRow{"ShiftTabLeavesAShallowerFollower", kShift, "", {0, 3, 2}, {0, 2, 2}, "DRAWING2_PROMOTE", false},
        LevelRow{"ShiftTabAtLevelOneTypesATab", kShift, "", {0, 1, 2}, {0, 1, 2}, "DgUil_TextTyping", true}),
    [](const ::testing::TestParamInfo<LevelRow>& info) { return std::string(info.param.name); });


TEST(NodeBack, AtABulletOfItsOwnSecondLevelItActsAsShiftTab) {
    NodeKeysStage stage;
    Engine* engine = stage.startNode({QStringLiteral("top"), QStringLiteral("item")}, 4, 4);
    ASSERT_NE(nullptr, engine);
    stage.para(1, QStringLiteral("marker=1 plevel=2 level=2"));
    EXPECT_EQ(0, stage.key(vk::kBack));
    EXPECT_EQ(1, stage.props(1).level);
    EXPECT_EQ(1, stage.props(1).marker);
    EXPECT_EQ("DRAWING2_PROMOTE", stage.lastKey());
    EXPECT_EQ(QString::fromUtf16(u"top\ritem\r"), stage.text());
}

// Where the paragraph's outline level cannot rise, Shift+Tab would type a
// tab: Back takes the bullet off instead and types nothing.
TEST(NodeBack, AtABulletOfItsOwnSecondLevelThatCannotRiseItClearsTheBullet) {
    NodeKeysStage stage;
    Engine* engine = stage.startNode({QStringLiteral("top"), QStringLiteral("item")}, 4, 4);
    ASSERT_NE(nullptr, engine);
    stage.para(1, QStringLiteral("marker=1 plevel=2 level=1"));
    EXPECT_EQ(0, stage.key(vk::kBack));
    EXPECT_EQ(QString::fromUtf16(u"top\ritem\r"), stage.text());
    EXPECT_EQ(0, stage.props(1).marker);
    EXPECT_EQ("DgUil_Clear", stage.lastKey());
}

// Tab at the start of a top-level paragraph whose node lets it become a text
// level makes it the first bullet of the node before, at the indent the first
// level's style sets (36 pt, 720 twips, for 457,200 EMU), else at 0, in one
// "Promote" step; every paragraph without a left indent of its own gets 0.
TEST(NodeTab, AtTheStartOfATopLevelParagraphItBecomesTheNodesFirstBullet) {
    for (const int levelIndent : {0, 457200}) {
        SCOPED_TRACE(levelIndent);
        NodeKeysStage stage;
        Engine* engine = stage.startNode({QStringLiteral("top"), QStringLiteral("next")}, 4, 4);
        ASSERT_NE(nullptr, engine);
        stage.para(0, QStringLiteral("state=0"));
        stage.para(1, QStringLiteral("state=0 plevel=1"));
        if (levelIndent) stage.shape().props.insert(QStringLiteral("level1indent"), levelIndent);
        EXPECT_EQ(0, stage.key(vk::kTab));
        const hostsim::ParaProps p = stage.props(1);
        EXPECT_EQ(1, p.marker);
        EXPECT_EQ(1, p.ownLevel);
        EXPECT_EQ(1, p.leftSet);
        EXPECT_EQ(levelIndent ? 720 : 0, p.left);
        EXPECT_EQ(1, stage.props(0).leftSet);
        EXPECT_EQ(0, stage.props(0).left);
        EXPECT_EQ(QString::fromUtf16(u"top\rnext\r"), stage.text());
        EXPECT_EQ("DRAWING2_PROMOTE", stage.lastKey());
        EXPECT_EQ(1, stage.host.transactions.undoStack().size());
    }
}

// Tab at a top-level paragraph is the node's first bullet only at the start
// of a paragraph after the first, both free to take a level and the
// paragraph of a level of its own; anywhere else Tab goes on as usual and,
// the node's levels not rising from 0, types a tab.
struct TopLevelTabRow {
    const char* name;
    int caret;
    const char* first;  // the first paragraph's properties
    const char* next;   // the second's
};

class NodeTopLevelTab : public ::testing::TestWithParam<TopLevelTabRow> {};

TEST_P(NodeTopLevelTab, ElsewhereTabTypesATab) {
    const TopLevelTabRow& row = GetParam();
    NodeKeysStage stage;
    Engine* engine = stage.startNode({QStringLiteral("top"), QStringLiteral("next")}, row.caret, row.caret);
    ASSERT_NE(nullptr, engine);
    stage.para(0, QLatin1String(row.first));
    stage.para(1, QLatin1String(row.next));
    EXPECT_EQ(0, stage.key(vk::kTab));
    EXPECT_TRUE(stage.text().contains(QLatin1Char('\t')));
    EXPECT_EQ(0, stage.props(1).marker);
    EXPECT_EQ("DgUil_TextTyping", stage.lastKey());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NodeTopLevelTab,
    ::testing::Values(TopLevelTabRow{"TheFirstParagraph", 0, "state=0 plevel=1", "state=0 plevel=1"},
                      TopLevelTabRow{"TheFirstParagraphNotFree", 4, "state=1", "state=0 plevel=1"},
                      TopLevelTabRow{"TheParagraphNotFree", 4, "state=0", "state=1 plevel=1"},
                      TopLevelTabRow{"NoLevelOfItsOwn", 4, "state=0", "state=0"},
                      TopLevelTabRow{"NotAtItsStart", 5, "state=0", "state=0 plevel=1"}),
    [](const ::testing::TestParamInfo<TopLevelTabRow>& info) { return std::string(info.param.name); });

// "ab" then a prompt paragraph (prompt 3, mark 4): Back after the prompt
// first goes to the prompt's start, then joins the paragraphs as at any
// paragraph start without a bullet; the prompt stays.
TEST(NodeBack, InsideAPromptItStartsFromThePromptsStart) {
    NodeKeysStage stage;
    Engine* engine = stage.startNode({QStringLiteral("ab"), QString(QChar(hostsim::CharProps::kPromptChar))}, 4, 4);
    ASSERT_NE(nullptr, engine);
    stage.shape().text.apply(3, 1, [](hostsim::CharProps& c) { c.prompt = true; });
    stage.para(1, QStringLiteral("prompt=1"));
    EXPECT_EQ(0, stage.key(vk::kBack));
    EXPECT_EQ(QString::fromUtf16(u"ab\uFFFC\r"), stage.text());
    EXPECT_EQ(2, stage.selection().insertionPoint());
}

// A node of one paragraph of two prompt objects: Delete before the first
// keeps it while the prompt's own state says so, and deletes it when it does not.
TEST(NodeDelete, TheOnlyPromptOfANodeStaysWhileItsStateHoldsIt) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held);
        NodeKeysStage stage;
        const QString prompts(2, QChar(hostsim::CharProps::kPromptChar));
        Engine* engine = stage.startNode({prompts}, 0, 0);
        ASSERT_NE(nullptr, engine);
        stage.shape().text.apply(0, 2, [&](hostsim::CharProps& c) { c.prompt = true, c.promptState = held; });
        stage.para(0, QStringLiteral("prompt=1"));
        EXPECT_EQ(0, stage.key(vk::kDelete));
        EXPECT_EQ((held ? prompts : prompts.left(1)) + QLatin1Char('\r'), stage.text());
        EXPECT_EQ(held ? 1 : 0, stage.props(0).prompt);
    }
}

// A graphic that failed its check on entering is repaired by the first
// character typed, once, and typing clears the prompt of the typed paragraph only.
TEST(NodeTyping, TheFirstCharacterAfterEnteringABrokenGraphicCalibratesItOnce) {
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken);
        NodeKeysStage stage;
        Engine* engine = stage.startNode({QStringLiteral("top"), QString()}, 4, 4);
        ASSERT_NE(nullptr, engine);
        stage.para(0, QStringLiteral("prompt=1"));
        stage.para(1, QStringLiteral("prompt=1"));
        if (broken) stage.graphicProp("broken", 1);
        engine->enter(nullptr);
        EXPECT_EQ(0, stage.graphic->calibrations);
        EXPECT_EQ(0, engine->OnWideChar(u'x'));
        EXPECT_EQ(broken ? 1 : 0, stage.graphic->calibrations);
        EXPECT_EQ(0, stage.props(1).prompt);
        EXPECT_EQ(1, stage.props(0).prompt);
        // The check failing again later is the graphic's own business: no second repair.
        if (broken) stage.graphicProp("broken", 1);
        EXPECT_EQ(0, engine->OnWideChar(u'y'));
        EXPECT_EQ(broken ? 1 : 0, stage.graphic->calibrations);
        EXPECT_EQ(QString::fromUtf16(u"top\rxy\r"), stage.text());
    }
}

// A keystroke that fails after the repair takes the repair back with its
// step; the next character repairs the graphic again.
TEST(NodeTyping, AFailedFirstCharacterLeavesTheRepairToTheNext) {
    NodeKeysStage stage;
    Engine* engine = stage.startNode({QStringLiteral("top")}, 3, 3);
    ASSERT_NE(nullptr, engine);
    stage.graphicProp("broken", 1);
    engine->enter(nullptr);
    stage.host.faults.fail(QStringLiteral("TextSelection.insertText"), 1);
    engine->OnWideChar(u'x');
    EXPECT_EQ(1, stage.graphic->calibrations);
    EXPECT_EQ(1, stage.host.model.find(stage.graphicId)->props.value(QStringLiteral("broken")).toInt());
    EXPECT_EQ(0, engine->OnWideChar(u'y'));
    EXPECT_EQ(2, stage.graphic->calibrations);
    EXPECT_EQ(0, stage.host.model.find(stage.graphicId)->props.value(QStringLiteral("broken")).toInt());
    EXPECT_EQ(QString::fromUtf16(u"topy\r"), stage.text());
}

}  // namespace
