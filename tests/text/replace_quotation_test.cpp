// A typed quote in the edited frame becomes the keyboard locale's opening or
// closing quote by what stands before the insertion point.
#include <gtest/gtest.h>

#include "hostsim/keyboard_locale.h"
#include "support/text_engine_stage.h"

namespace {

struct QuoteEngine : ZTxFilterHelper {
    using ZTxFilterHelper::__ReplaceQuotation;
};

struct TypedQuote {
    const char* locale;
    int caret;
    unsigned long typed, expected;
};

class ReplaceQuotation : public ::testing::TestWithParam<TypedQuote> {
protected:
    void TearDown() override { hostsim::KeyboardLocale::instance().lcid = m_lcid; }
    uint32_t m_lcid = hostsim::KeyboardLocale::instance().lcid;
};

// "Hallo¶x(y ¶": the second paragraph starts at 6.
TEST_P(ReplaceQuotation, ByTheKeyboardLocaleAndTheCharacterBeforeTheCaret) {
    const TypedQuote& c = GetParam();
    ASSERT_TRUE(hostsim::KeyboardLocale::instance().setName(QString::fromLatin1(c.locale)));
    support::TextEngineStage<QuoteEngine> stage;
    ASSERT_EQ(0, stage.bringUp());
    stage.setText({QStringLiteral("Hallo"), QStringLiteral("x(y ")});
    QuoteEngine* engine = stage.engine();
    ASSERT_NE(nullptr, engine);
    stage.selection().setRange(c.caret, c.caret);
    unsigned long ch = c.typed;
    engine->__ReplaceQuotation(ch);
    EXPECT_EQ(c.expected, ch);
}

INSTANTIATE_TEST_SUITE_P(
    Caret, ReplaceQuotation,
    ::testing::Values(TypedQuote{"de_DE", 0, '"', 0x201E},   // the text's start
                      TypedQuote{"de_DE", 5, '"', 0x201C},   // after a letter
                      TypedQuote{"de_DE", 6, '"', 0x201E},   // a paragraph's start
                      TypedQuote{"de_DE", 8, '\'', 0x201A},  // after "("
                      TypedQuote{"de_DE", 10, '\'', 0x201A}, // after a space
                      TypedQuote{"de_DE", 9, '\'', 0x2018},
                      TypedQuote{"fr_FR", 0, '"', 0x00AB},
                      TypedQuote{"fr_FR", 5, '"', 0x00BB},
                      TypedQuote{"en_US", 5, '\'', 0x2019},  // from the locale's strings
                      TypedQuote{"th_TH", 5, '"', '"'},      // a locale without them
                      TypedQuote{"de_DE", 5, 'a', 'a'}));

}  // namespace
