// The typing font takes the language of the typed character as the host
// gives it by script, except on a mobile device right after a hyperlink.
#include <gtest/gtest.h>

#include "hostsim/runtime.h"
#include "hostsim/text_selection_impl.h"
#include "hostsim/text_selection_range.h"
#include "support/text_engine_stage.h"

namespace {

// The number of typing font changes and the inserted character's language are separate
// expectations, because the character can get its language without the typing font being changed.
struct LanguageRow {
    const char* what;
    bool mobile;
    int linkStart, linkLength;  // link 5 over "ab" (length 0: none)
    char16_t typed;
    int typingFontSets;  // the typing font taken on before the insertion
    int32_t lang;        // the inserted character's language
};

// The mobile switch belongs to the process-wide runtime. The member initializer saves it before
// the test body changes it, and TearDown puts it back even when an ASSERT leaves the body early.
class TypingLanguage : public ::testing::TestWithParam<LanguageRow> {
protected:
    void TearDown() override { hostsim::Runtime::instance().mobile = m_mobile; }
    bool m_mobile = hostsim::Runtime::instance().mobile;
};

TEST_P(TypingLanguage, TheTypingFontTakesTheCharactersLanguage) {
    const LanguageRow& row = GetParam();
    support::TextEngineStage<ZTxFilterHelper> stage;
    ASSERT_EQ(0, stage.bringUp());
    stage.setText({QStringLiteral("ab")});
    if (row.linkLength)
        stage.shape().text.apply(row.linkStart, row.linkLength, [](hostsim::CharProps& p) { p.link = 5; });
    ZTxFilterHelper* engine = stage.engine();
    ASSERT_NE(nullptr, engine);
    hostsim::Runtime::instance().mobile = row.mobile;
    // The caret stands behind "ab", so the typed character lands at index 2 and the character
    // before it, at index 1, is the one whose link can matter.
    stage.selection().setRange(2, 2);
    stage.selection().setSelectionType(TxSel_Caret);
    EXPECT_EQ(0, engine->OnWideChar(row.typed));
    auto& selection = static_cast<hostsim::TextSelectionImpl&>(stage.selection());
    EXPECT_EQ(row.typingFontSets, selection.range().typingFontSets);
    // Two characters, the typed one and one further position behind it make four; a larger length
    // would mean that more than one character went in.
    ASSERT_EQ(4, stage.shape().text.length());
    EXPECT_EQ(row.typed, stage.shape().text.text()[2].unicode());
    EXPECT_EQ(row.lang, stage.shape().text.propsIn(2, 1).first().lang);
}

// A link of length 2 covers the "b" before the caret, so on a mobile device the typing font stays
// as it was, though the Thai letter still gets 0x041E. A link of length 1 covers just the "a", and
// the font is taken on again. Rows are named by index because test names may not contain the
// spaces found in the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Rows, TypingLanguage,
    ::testing::Values(LanguageRow{"Thai after Latin", false, 0, 0, 0x0E01, 1, 0x041E},
                      LanguageRow{"Latin keeps the font's", false, 0, 0, u'c', 0, 0},
                      LanguageRow{"a space is left alone", false, 0, 0, u' ', 0, 0},
                      LanguageRow{"Mongolian punctuation", false, 0, 0, 0x1802, 1, 0x0850},
                      LanguageRow{"after a hyperlink on a mobile device", true, 0, 2, 0x0E01, 0, 0x041E},
                      LanguageRow{"after a hyperlink on the desktop", false, 0, 2, 0x0E01, 1, 0x041E},
                      LanguageRow{"a hyperlink ending before the caret", true, 0, 1, 0x0E01, 1, 0x041E}),
    [](const ::testing::TestParamInfo<LanguageRow>& info) { return "row" + std::to_string(info.index); });

}  // namespace
