// Reading an IME composition for a web extension through the IME of its
// layer: the clauses from attributes and clause offsets, the cursor, the
// result, and what the IME hands over that does not fit; the caret and the
// IME window.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "hostsim/hostsim.h"
#include "webext/osr_ime_handler.h"

namespace {

using drawing::ZOsrImeHandler;

// Feeds a simulated IME with text, attribute bytes, clause offsets and a cursor, then checks what
// ZOsrImeHandler makes of them. GetComposition turns the buffers into text, a cursor and clauses
// whose thick flag marks the target; GetResult reads the finished string. The flags choose which
// parts are read, and the same values index reportedBytes and rawBytes, which override the size or
// the content of one buffer. Most tests go through _compose and _describe, which reduce the
// clauses to a short string.
constexpr int64_t kText = 0x8, kAttr = 0x10, kClause = 0x20, kCursor = 0x80, kResult = 0x800;
constexpr int64_t kNoMoveCaret = 0x4000;

struct OsrIme : ::testing::Test {
    // Declared before layer, which is built from its address and must be destroyed first.
    hostsim::Host host;
    hostsim::WebExtensionSubLayer layer{&host};

    hostsim::ImeContext& ime() { return layer.ime; }
    IIme* reader() { return static_cast<drawing::WebExtensionLayerControl&>(layer).getIme(); }
};

std::vector<uint8_t> _bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(uint8_t(v));
    return out;
}

// GetComposition refuses null outputs, so it gets locals here and callers name only the outputs
// they want. The cursor starts at -1, which tells an unwritten cursor from one set to 0. Outputs
// are copied on failure too, so tests can check that they stayed empty.
std::vector<OsrImeClause> _compose(IIme* ime, int64_t flags, QString* text = nullptr, int32_t* cursor = nullptr,
                                   bool* ok = nullptr) {
    QString t;
    int32_t c = -1;
    std::vector<OsrImeClause> clauses;
    const bool done = ZOsrImeHandler::GetComposition(ime, flags, &t, &c, &clauses);
    if (text) *text = t;
    if (cursor) *cursor = c;
    if (ok) *ok = done;
    return clauses;
}

// Writes each clause as start:length:t for thick or :f for thin, with a space after each. Ranges
// 0+1 thin and 1+2 thick give "0:1:f 1:2:t ", so expected strings need the trailing space.
std::string _describe(const std::vector<OsrImeClause>& clauses) {
    std::string out;
    for (const OsrImeClause& c : clauses)
        out += std::to_string(c.range.start) + ':' + std::to_string(c.range.length) + (c.thick ? ":t " : ":f ");
    return out;
}

template <class Case>
std::string _caseName(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest accepts only letters, digits and underscores in a parameter name, so "text length
    // zero" becomes text_length_zero. Names within one table must stay distinct after this. The
    // uint8_t cast keeps a negative char out of isalnum.
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(uint8_t(*p)) ? *p : '_';
    return name;
}

struct ClauseCase {
    const char* name;
    const char16_t* text;
    // One byte per character. In these cases 1 and 3 mark the target, while 0 and 2 do not.
    std::vector<uint8_t> attributes;
    // Clause boundaries in characters: each neighbouring pair makes one clause, so 0, 1, 3, 4
    // gives 0:1, 1:2 and 3:1.
    std::vector<uint32_t> offsets;
    int64_t flags;
    const char* clauses;
};

// Without usable offsets the text is split around the first target run, so 0, 1, 1, 0 gives thin,
// thick, thin. With offsets the boundaries win, and a clause only partly inside the target stays
// thin. Offsets are clamped to the text before pairing: 0, 2, 99, 0xFFFFFFFF becomes 0, 2, 4, 4,
// and the empty clause 4:0 is kept. For 0, 3, 1, 4 the pair 3 to 1 is dropped, but 1 to 4 still
// counts, so clauses may overlap.
const ClauseCase kClauseCases[] = {
    {"no attributes: one thin clause", u"abcd", {}, {}, kText, "0:4:f "},
    {"attributes not asked for", u"abcd", _bytes({0, 1, 1, 0}), {}, kText, "0:4:f "},
    {"attributes give the target", u"abcd", _bytes({0, 1, 1, 0}), {}, kText | kAttr, "0:1:f 1:2:t 3:1:f "},
    {"clause offsets with the attributes", u"abcd", _bytes({0, 1, 1, 0}), {0, 1, 3, 4}, kText | kAttr | kClause,
     "0:1:f 1:2:t 3:1:f "},
    {"a target at the start, converted", u"abcd", _bytes({3, 3, 0, 0}), {}, kText | kAttr, "0:2:t 2:2:f "},
    {"a target to the end", u"abcd", _bytes({0, 0, 1, 1}), {}, kText | kAttr, "0:2:f 2:2:t "},
    {"input and converted attributes are no target", u"abcd", _bytes({0, 2, 2, 0}), {}, kText | kAttr, "0:4:f "},
    {"the target ends at the first other attribute", u"abcdef", _bytes({1, 0, 1, 1, 0, 0}), {}, kText | kAttr,
     "0:1:t 1:5:f "},
    {"a clause the target covers in part is thin", u"abcd", _bytes({0, 1, 1, 0}), {0, 2, 4},
     kText | kAttr | kClause, "0:2:f 2:2:f "},
    {"clauses without a target are thin", u"abcd", {}, {0, 2, 4}, kText | kClause, "0:2:f 2:2:f "},
    {"fewer attributes than characters", u"abcd", _bytes({0, 1}), {}, kText | kAttr, "0:1:f 1:1:t 2:2:f "},
    {"attributes past the text are not read", u"abcd", _bytes({0, 0, 0, 0, 1, 1}), {}, kText | kAttr, "0:4:f "},
    {"a target running past the text stops at its end", u"ab", _bytes({0, 1, 1, 1}), {}, kText | kAttr,
     "0:1:f 1:1:t "},
    {"offsets past the text are clamped to it", u"abcd", {}, {0, 2, 99, 0xFFFFFFFFu}, kText | kClause,
     "0:2:f 2:2:f 4:0:f "},
    {"a clause running backwards is dropped", u"abcd", {}, {0, 3, 1, 4}, kText | kClause, "0:3:f 1:3:f "},
    {"one offset makes no clause", u"abcd", _bytes({1, 0, 0, 0}), {2}, kText | kAttr | kClause, "0:1:t 1:3:f "},
    {"no offsets make no clause", u"abcd", {}, {}, kText | kClause, "0:4:f "},
};

class OsrImeClauses : public OsrIme, public ::testing::WithParamInterface<ClauseCase> {};

TEST_P(OsrImeClauses, FromAttributesAndOffsets) {
    const ClauseCase& c = GetParam();
    ime().composition = c.text;
    // Set even when the case's flags leave attributes out, which shows that the flags and not the
    // data decide what is read.
    ime().attributes = c.attributes;
    ime().clauses = c.offsets;
    QString text;
    bool ok = false;
    const auto clauses = _compose(reader(), c.flags, &text, nullptr, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(QString::fromStdU16String(c.text), text);
    EXPECT_EQ(c.clauses, _describe(clauses));
}

INSTANTIATE_TEST_SUITE_P(Cases, OsrImeClauses, ::testing::ValuesIn(kClauseCases),
                         _caseName<ClauseCase>);

// What the IME reports of a buffer: a length that is negative or beyond what
// a composition holds gives nothing.
struct LengthCase {
    const char* name;
    uint32_t index;
    // In bytes, not characters or offsets: 4 means two characters of text, or one clause offset.
    int32_t reported;
    bool ok;
};

// Negative and oversized lengths fail for every buffer. A length that is merely longer than the
// data passes, up to 1 << 20 for clauses, and the read stops at the data's end. Zero fails only
// for the text, since a composition can do without attributes.
const LengthCase kLengthCases[] = {
    {"text length negative", 0x8, -1, false},
    {"text length an IME error", 0x8, int32_t(0x80000000u), false},
    {"text length oversized", 0x8, 1 << 22, false},
    {"text length longer than the string", 0x8, 64, true},
    {"text length shorter than the string", 0x8, 4, true},
    {"text length zero", 0x8, 0, false},
    {"attribute length negative", 0x10, -7, false},
    {"attribute length oversized", 0x10, 0x7FFFFFFF, false},
    {"attribute length longer than the attributes", 0x10, 1000, true},
    {"attribute length zero", 0x10, 0, true},
    {"clause length negative", 0x20, -4, false},
    {"clause length oversized", 0x20, 1 << 22, false},
    {"clause length longer than the offsets", 0x20, 1 << 20, true},
};

class OsrImeLengths : public OsrIme, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(OsrImeLengths, ReadOnlyAsFarAsReportedAndPresent) {
    const LengthCase& c = GetParam();
    ime().composition = u"abcd";
    ime().attributes = _bytes({0, 1, 1, 0});
    ime().clauses = {0, 1, 3, 4};
    // Overrides one buffer's length and leaves the other two sound, so a single bad length is seen
    // to fail the whole composition.
    ime().reportedBytes[c.index] = c.reported;
    QString text;
    // Starts at the opposite of the expected answer, so a value never written cannot pass.
    bool ok = !c.ok;
    const auto clauses = _compose(reader(), kText | kAttr | kClause, &text, nullptr, &ok);
    EXPECT_EQ(c.ok, ok);
    if (!ok) {
        EXPECT_TRUE(clauses.empty());
        EXPECT_TRUE(text.isEmpty());
        return;
    }
    // Never more than the IME holds, whatever it reported.
    EXPECT_LE(text.size(), 4);
    // With the text cut to "ab" the offsets still run to 4, so clauses must be clamped to the text
    // as read, not to the full composition.
    for (const OsrImeClause& clause : clauses) {
        EXPECT_GE(clause.range.start, 0);
        EXPECT_GE(clause.range.length, 0);
        EXPECT_LE(clause.range.end(), text.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OsrImeLengths, ::testing::ValuesIn(kLengthCases),
                         _caseName<LengthCase>);

TEST_F(OsrIme, ShorterReportedTextReadsOnlyThatFar) {
    ime().composition = u"abcd";
    // Four bytes at two per character leave the first two of the four.
    ime().reportedBytes[0x8] = 4;
    QString text;
    _compose(reader(), kText, &text);
    EXPECT_EQ(QStringLiteral("ab"), text);
}

TEST_F(OsrIme, AnyBytesAreTakenAsTheIMEHandsThem) {
    // Five bytes of text are two characters; six bytes of offsets one offset.
    ime().rawBytes[0x8] = _bytes({'x', 0, 'y', 0, 'z'});
    // Only the first four bytes form an offset. A single offset makes no clause, so the whole text
    // comes back as one thin clause.
    ime().rawBytes[0x20] = _bytes({0, 0, 0, 0, 2, 0});
    QString text;
    bool ok = false;
    const auto clauses = _compose(reader(), kText | kClause, &text, nullptr, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(QStringLiteral("xy"), text);
    EXPECT_EQ("0:2:f ", _describe(clauses));
    ime().rawBytes[0x8] = _bytes({'x'});
    _compose(reader(), kText, &text, nullptr, &ok);
    EXPECT_FALSE(ok) << "one byte is no character";
}

TEST_F(OsrIme, NothingWithoutTheTextOrAPointer) {
    ime().composition = u"abcd";
    bool ok = true;
    // The text flag is required: attributes and cursor alone yield neither clauses nor success.
    EXPECT_TRUE(_compose(reader(), kAttr | kCursor, nullptr, nullptr, &ok).empty());
    EXPECT_FALSE(ok);
    ime().composition.clear();
    _compose(reader(), kText, nullptr, nullptr, &ok);
    EXPECT_FALSE(ok) << "an empty composition";
    ime().composition = u"abcd";
    QString text;
    int32_t cursor = 0;
    std::vector<OsrImeClause> clauses;
    EXPECT_FALSE(ZOsrImeHandler::GetComposition(nullptr, kText, &text, &cursor, &clauses));
    EXPECT_FALSE(ZOsrImeHandler::GetComposition(reader(), kText, nullptr, &cursor, &clauses));
    EXPECT_FALSE(ZOsrImeHandler::GetComposition(reader(), kText, &text, nullptr, &clauses));
    EXPECT_FALSE(ZOsrImeHandler::GetComposition(reader(), kText, &text, &cursor, nullptr));
    // The same arguments with no null among them succeed, so each refusal above comes from its
    // null pointer.
    EXPECT_TRUE(ZOsrImeHandler::GetComposition(reader(), kText, &text, &cursor, &clauses));
}

// The cursor is clamped to 0 through the text's length, so 5 becomes 4 and -3 becomes 0. It is
// written as 0, not left alone, when kCursor is missing or kNoMoveCaret is set.
TEST_F(OsrIme, CursorOnlyWhenAskedAndWithinTheText) {
    struct {
        int64_t flags;
        int32_t cursor;
        int32_t expected;
    } cases[] = {
        {kText, 2, 0},
        {kText | kCursor, 2, 2},
        {kText | kCursor | kNoMoveCaret, 2, 0},
        {kText | kCursor, 4, 4},
        {kText | kCursor, 5, 4},
        {kText | kCursor, 0x7FFFFFFF, 4},
        {kText | kCursor, -3, 0},
    };
    ime().composition = u"abcd";
    for (const auto& c : cases) {
        ime().cursor = c.cursor;
        int32_t cursor = -1;
        _compose(reader(), c.flags, nullptr, &cursor);
        EXPECT_EQ(c.expected, cursor) << "flags 0x" << std::hex << c.flags << std::dec << " cursor " << c.cursor;
    }
}

TEST_F(OsrIme, ResultOnlyWithItsFlag) {
    struct {
        int64_t flags;
        const char16_t* result;
        int32_t reported;  // 0: the string's own
        const char16_t* expected;
    } cases[] = {
        {kResult, u"done", 0, u"done"},
        {kResult | kText, u"done", 0, u"done"},
        {kText, u"done", 0, nullptr},
        {kResult, u"", 0, nullptr},
        {kResult, u"done", -1, nullptr},
        {kResult, u"done", 1 << 22, nullptr},
        {kResult, u"done", 2, u"d"},
    };
    // Differs from the result, so reading the wrong buffer would show.
    ime().composition = u"abcd";
    for (const auto& c : cases) {
        ime().result = c.result;
        // The override outlives a loop turn, so it is removed before a case that relies on the
        // string's own length.
        ime().reportedBytes.erase(0x800);
        if (c.reported) ime().reportedBytes[0x800] = c.reported;
        // A failed read must clear the caller's string, not leave the old text in it.
        QString text = QStringLiteral("stale");
        const bool ok = ZOsrImeHandler::GetResult(reader(), c.flags, &text);
        EXPECT_EQ(c.expected != nullptr, ok) << "flags 0x" << std::hex << c.flags;
        EXPECT_EQ(c.expected ? QString::fromStdU16String(c.expected) : QString(), text);
    }
    QString text;
    EXPECT_FALSE(ZOsrImeHandler::GetResult(nullptr, kResult, &text));
    EXPECT_FALSE(ZOsrImeHandler::GetResult(reader(), kResult, nullptr));
}

TEST_F(OsrIme, CompositionStateAndWindow) {
    EXPECT_FALSE(ZOsrImeHandler::IsCompositionState(reader()));
    ime().state = 2;
    EXPECT_TRUE(ZOsrImeHandler::IsCompositionState(reader()));
    EXPECT_FALSE(ZOsrImeHandler::IsCompositionState(nullptr));
    // Drops earlier log entries, so the final check sees only the window move. The null call must
    // add neither a move nor an entry.
    host.log.take();
    ZOsrImeHandler::MoveImeWindow(reader());
    ZOsrImeHandler::MoveImeWindow(nullptr);
    EXPECT_EQ(1, ime().windowMoves);
    EXPECT_EQ(QStringList{QStringLiteral("ime window move")}, host.log.take());
}

TEST_F(OsrIme, CaretTakesItsSettersInOrderThenTheUpdate) {
    host.log.take();
    ICaret* caret = static_cast<drawing::WebExtensionLayerControl&>(layer).getCaret();
    ZOsrImeHandler::SetCaretPosition(caret, QRect(10, 20, 2, 16));
    ZOsrImeHandler::SetCaretPosition(nullptr, QRect(1, 1, 1, 1));
    // Height is set before width, and the update comes last, once all four values are in place.
    // The null caret in between adds no call.
    EXPECT_EQ((QStringList{"x 10", "y 20", "height 16", "width 2", "update 0"}), layer.caret.calls);
    EXPECT_EQ(QRect(10, 20, 2, 16), layer.caret.rect);
    // One entry for the whole rectangle: the setters alone log nothing to the host.
    EXPECT_EQ(QStringList{QStringLiteral("osr-caret 10,20,2,16")}, host.log.take());
}

}  // namespace
