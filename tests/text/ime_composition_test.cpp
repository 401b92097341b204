// Composing text with an input method in an edited frame, as the host hands
// the IME's notifications to the frame's layer and then to its filter's IME
// handler: the composition typed and underlined, the result in script runs,
// one undo step, the composition font, reconversion, and IME strings and
// records that do not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hostsim/hostsim.h"
#include "hostsim/runtime.h"
#include "hostsim/text_font.h"
#include "support/text_filter_stage.h"
#include "text/text_edit_filter.h"
#include "text/text_ime_handler.h"

namespace {

// Property value of an IME that composes at the caret, inside the text. The font rows show that
// 0x30000, which has one more bit set, is treated like 0: the IME composes in a window of its own.
constexpr uint32_t kAtCaret = 0x10000;

// Every test starts from a box holding "Hello" that is being edited, with the caret behind the
// last letter and an IME that composes at the caret. A test that needs another text, selection or
// property changes it before its first message.
struct Ime : ::testing::Test {
    hostsim::Host host;
    int box = 0;

    // The order matters: the text goes in before editing starts, and the caret and the IME
    // property are set last because both are reached through the box's text-frame layer.
    void SetUp() override {
        ASSERT_EQ(0, support::bringUpTextBox(host, &box));
        shape().text.setPlainText(QStringLiteral("Hello"));
        ASSERT_EQ(0, host.shapeRef(box)->shapeEx()->EnterTextEdit(nullptr, 0));
        caret(5);
        ime().property = kAtCaret;
    }

    hostsim::Shape& shape() { return *host.model.find(box); }
    hostsim::TextFrameLayer* layer() { return host.textServices.textFrameLayer(box); }
    hostsim::ImeContext& ime() { return layer()->ime(); }
    hostsim::TextSelectionImpl& selection() { return layer()->textSelection(); }
    // Null when the layer's filter is not the edit filter. The tests use the result unchecked, so
    // they rely on SetUp having started the edit.
    drawing::ZTextIMEHandler* handler() {
        auto* filter = dynamic_cast<drawing::ZTextEditFilter*>(layer()->textEditFilter());
        return filter ? filter->getIMEHandler() : nullptr;
    }
    QString text() { return shape().text.plainText(); }
    int undoCount() { return host.transactions.undoStack().size(); }
    // A caret is a range whose two ends meet, so both arguments are the same position, and the
    // selection type is set to match.
    void caret(int at) {
        selection().setRange(at, at);
        selection().setSelectionType(TxSel_Caret);
    }
    // Hands one IME message to the host. The return value of imeMessage only says that the message
    // was taken, which is expected of each message here; the handler's own answer comes back
    // through hr. The tests send 810 to start, 812 for strings and cursor, 813 to end, 816 for
    // requests and 809 for an input change.
    HRESULT send(int code, uint64_t w = 0, int64_t l = 0) {
        HRESULT hr = status::kNotHandled;
        EXPECT_TRUE(host.textServices.imeMessage(code, w, l, &hr));
        return hr;
    }
    // The message carries flags and no text, so the string and attributes must be in the IME
    // context before it is sent. Flag 0x8 announces the composition string and 0x10 its
    // attributes: 0x8 alone without attributes, 0x18 with them. Attributes left from an earlier
    // call are overwritten, also by an empty list.
    HRESULT compose(const QString& s, std::vector<uint8_t> attributes = {}) {
        ime().composition = s.toStdU16String();
        ime().attributes = attributes;
        return send(812, 0, attributes.empty() ? 0x8 : 0x18);
    }
    // Flag 0x800 announces the result string, which like the composition is read from the context.
    HRESULT result(const QString& s) {
        ime().result = s.toStdU16String();
        return send(812, 0, 0x800);
    }
    // Looks at the single character at pos. There must be one, since the first entry of its
    // properties is taken without a check; a position at the end of the text will not do.
    int32_t underlineAt(int pos) { return shape().text.propsIn(pos, 1).first().underline; }
    int32_t langAt(int pos) { return shape().text.propsIn(pos, 1).first().lang; }
};

// The second string replaces the first instead of following it, so "k" and then "ka" give
// "Helloka", with a composition of length 2 starting at 5.
TEST_F(Ime, ACompositionAndItsResultAreOneTypingStep) {
    EXPECT_EQ(1, send(810));
    EXPECT_EQ(1, compose(QStringLiteral("k")));
    EXPECT_EQ(1, compose(QStringLiteral("ka")));
    EXPECT_EQ("Helloka", text());
    EXPECT_TRUE(handler()->isComposing());
    EXPECT_EQ(5, handler()->compositionStart());
    EXPECT_EQ(2, handler()->compositionLength());
    // The one-character result takes the place of the two composed letters, which puts the caret
    // at 5 + 1 = 6.
    EXPECT_EQ(1, result(QString::fromUtf16(u"\u304B")));
    EXPECT_FALSE(handler()->isComposing());
    EXPECT_EQ(QString::fromUtf16(u"Hello\u304B"), text());
    EXPECT_EQ(6, selection().insertionPoint());
    // The step is committed by the result, not by the end message; sending 813 afterwards must not
    // add a second one.
    ASSERT_EQ(1, undoCount());
    EXPECT_EQ("DgUil_TextTyping", host.transactions.undoStack().last().key);
    EXPECT_EQ("Typing", host.transactions.undoStack().last().text);
    EXPECT_EQ(1, send(813));
    EXPECT_EQ(1, undoCount());
    // A single undo takes back the result and the composition before it, because both lie in the
    // same transaction.
    ASSERT_TRUE(host.transactions.undo());
    EXPECT_EQ("Hello", text());
}

struct EndCase {
    const char* what;
    // Value put into the selection range's typing member before the composition starts; it decides
    // whether the composed text survives the end.
    int32_t typing;
    const char* text;
    int undoEntries;
};

class ImeEnd : public Ime, public ::testing::WithParamInterface<EndCase> {};

// No result arrives here, so the end message has to close the transaction itself. With typing 0 it
// is rolled back, leaving "Hello" and no undo entry; with typing 1 it is committed as "Helloxy"
// and one entry. Neither way may leave a transaction open.
TEST_P(ImeEnd, ACompositionEndedWithoutAResultIsKeptOnlyAsTyping) {
    const EndCase& c = GetParam();
    selection().range().typing = c.typing;
    send(810);
    compose(QStringLiteral("xy"));
    EXPECT_EQ(1, send(813));
    EXPECT_EQ(QString::fromLatin1(c.text), text());
    EXPECT_EQ(c.undoEntries, undoCount());
    EXPECT_FALSE(host.transactions.IsInTrans());
    EXPECT_FALSE(handler()->isComposing());
}

INSTANTIATE_TEST_SUITE_P(Rows, ImeEnd,
                         ::testing::Values(EndCase{"cancelled", 0, "Hello", 0}, EndCase{"typing", 1, "Helloxy", 1}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.what; });

// Attributes 0 and 2 give underline 4, attribute 1 gives 6 and attribute 3 gives 1. The 7 stands
// for values outside that set and gets the same underline as 3.
TEST_F(Ime, ClauseAttributesGiveTheUnderlinesOfTheirKinds) {
    send(810);
    EXPECT_EQ(1, compose(QStringLiteral("abcde"), {0, 1, 2, 3, 7}));
    const int32_t expected[] = {4, 6, 4, 1, 1};
    // The composition starts behind "Hello", so attribute i belongs to the character at 5 + i.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], underlineAt(5 + i)) << i;
    // The underlines leave the caret where the composition put it.
    EXPECT_EQ(10, selection().insertionPoint());
    EXPECT_EQ(10, selection().referencePoint());
    // Fewer attributes than characters change no underline.
    std::vector<uint8_t> two = {1, 1};
    IZTextSelectionRange* range = selection().rangeInterface();
    // Two attributes cannot cover five characters. The call fails before touching the text, so not
    // even the first two underlines change.
    EXPECT_EQ(status::kFail, handler()->SetCompositionAttr(range, two.data(), 2));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], underlineAt(5 + i)) << i;
    // Position 4 is the "o" before the composition and must stay without an underline.
    EXPECT_EQ(0, underlineAt(4));
    // The result carries no composition underline.
    result(QStringLiteral("abcde"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(0, underlineAt(5 + i)) << i;
}

// The cursor counts from the start of the composition: 1 puts the caret at 5 + 1 = 6. A cursor of
// 9 lies beyond the four composed characters and is ignored, not cut to the end, so the caret
// stays at 6. Flag 0x80 sends the cursor without any string.
TEST_F(Ime, TheCursorPlacesTheCaretInsideTheCompositionAndNoFurther) {
    send(810);
    compose(QStringLiteral("abcd"));
    ime().cursor = 1;
    send(812, 0, 0x80);
    EXPECT_EQ(6, selection().insertionPoint());
    ime().cursor = 9;
    send(812, 0, 0x80);
    EXPECT_EQ(6, selection().insertionPoint());
}

TEST_F(Ime, AResultIsInsertedInRunsSplitByScriptEachInTheInputLanguageOfItsClass) {
    // Entry 0 is the language the Latin letters get and entry 1 the one for the ideographs, so the
    // language of a character tells which run it was inserted in.
    host.classInputLanguages[0] = 0x0409;
    host.classInputLanguages[1] = 0x0804;
    shape().text.setPlainText(QString());
    // SetUp left the caret at 5, past the end of the emptied text, so it has to be moved before
    // composing.
    caret(0);
    send(810);
    compose(QStringLiteral("x"));
    result(QString::fromUtf16(u"abc\u4E2D\u6587\u0301e"));
    EXPECT_EQ(QString::fromUtf16(u"abc\u4E2D\u6587\u0301e"), text());
    EXPECT_EQ(0x0409, langAt(0));
    EXPECT_EQ(0x0409, langAt(2));
    EXPECT_EQ(0x0804, langAt(3));
    EXPECT_EQ(0x0804, langAt(4));
    // The accent stays in the ideographs' run; the letter after it starts one.
    EXPECT_EQ(0x0804, langAt(5));
    EXPECT_EQ(0x0409, langAt(6));
    EXPECT_EQ(7, selection().insertionPoint());
    // Three runs are inserted (0 to 2, 3 to 5, and 6), but they share one undo entry.
    EXPECT_EQ(1, undoCount());
}

// One selection font and IME property, with the font record the IME should be handed for them.
// Flow kind 5 is the vertical text of these rows.
struct FontCase {
    const char* what;
    uint32_t property;
    int flowKind;
    const char16_t* name;
    // The height is negative, which in a Windows font record means character height instead of
    // cell height. The escapement is in tenths of a degree, so 2700 is 270 degrees.
    int32_t height, escapement;
    const char16_t* face;
};

class ImeFont : public Ime, public ::testing::WithParamInterface<FontCase> {};

// The face name field holds 32 characters including the terminator, so a longer name is cut to 31.
// Vertical text puts an "@" in front, which counts too: the long name keeps its 26 letters and
// "01234" when horizontal, but only "0123" behind the "@".
TEST_P(ImeFont, TheCompositionFontIsTheSelectionsInTheIMEsTerms) {
    const FontCase& c = GetParam();
    ime().property = c.property;
    shape().props.insert(QStringLiteral("flowkind"), c.flowKind);
    const QString name = QString::fromUtf16(c.name);
    // The font is applied to all of "Hello", so the caret at its end takes it up. Bold is what
    // gives the weight of 700 below.
    shape().text.apply(0, 5, [&](hostsim::CharProps& p) {
        p.font = name;
        p.bold = true;
    });
    send(810);
    // The start message alone sets the font, and does so once.
    EXPECT_EQ(1, ime().fontSets);
    EXPECT_EQ(c.height, ime().font.lfHeight);
    EXPECT_EQ(700, ime().font.lfWeight);
    EXPECT_EQ(c.escapement, ime().font.lfEscapement);
    EXPECT_EQ(std::u16string(c.face), ime().faceName());
    EXPECT_EQ(0, ime().font.lfFaceName[31]);
}

// 18 points at 96 dots per inch are 24 pixels.
INSTANTIATE_TEST_SUITE_P(
    Rows, ImeFont,
    ::testing::Values(FontCase{"at_caret", kAtCaret, 0, u"Arial", -31, 0, u"Arial"},
                      FontCase{"own_window", 0x30000, 0, u"Arial", -24, 0, u"Arial"},
                      FontCase{"vertical", kAtCaret, 5, u"Arial", -31, 2700, u"@Arial"},
                      FontCase{"long_name", 0, 0, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                               -24, 0, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
                      FontCase{"long_vertical_name", 0, 5, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", -24, 2700,
                               u"@ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"}),
    [](const ::testing::TestParamInfo<FontCase>& info) { return info.param.what; });

// Such an IME shows its composition itself, so the start message only clears the way: it deletes
// positions 1 to 3, turning "Hello" into "Ho", and commits that at once. It answers 0, where the
// at-caret IME got 1.
TEST_F(Ime, AnIMEInItsOwnWindowTypesOverTheSelectionInAStepOfItsOwn) {
    ime().property = 0;
    selection().setRange(1, 4);
    EXPECT_EQ(0, send(810));
    EXPECT_EQ("Ho", text());
    ASSERT_EQ(1, undoCount());
    EXPECT_EQ("DRAWING2_KEY_TYPE", host.transactions.undoStack().last().key);
    // Composition strings are the at-caret IME's only.
    EXPECT_EQ(0, compose(QStringLiteral("zz")));
    EXPECT_EQ("Ho", text());
}

struct GuardCase {
    const char* what;
    bool readOnly, keyLocked;
    // Answer expected to both the composition and the result: an error code for read-only text, 0
    // for a locked layer.
    HRESULT composed;
};

class ImeGuard : public Ime, public ::testing::WithParamInterface<GuardCase> {};

// Covers both ways into the text in one test. With an own-window IME the start message would
// delete the selected "ell"; with the at-caret IME the strings would be typed over it. Neither may
// change a character.
TEST_P(ImeGuard, ReadOnlyOrKeyLockedTextKeepsItsCharacters) {
    const GuardCase& c = GetParam();
    if (c.readOnly) shape().props.insert(QStringLiteral("readonly"), 1);
    host.layer.keyLocked = c.keyLocked;
    ime().property = 0;
    selection().setRange(1, 4);
    send(810);
    EXPECT_EQ("Hello", text());
    ime().property = kAtCaret;
    EXPECT_EQ(c.composed, compose(QStringLiteral("zz")));
    EXPECT_EQ(c.composed, result(QStringLiteral("zz")));
    EXPECT_EQ("Hello", text());
    // A refusal leaves no trace in the undo stack and no transaction open behind it.
    EXPECT_EQ(0, undoCount());
    EXPECT_FALSE(host.transactions.IsInTrans());
}

INSTANTIATE_TEST_SUITE_P(Rows, ImeGuard,
                         ::testing::Values(GuardCase{"read_only", true, false, HRESULT(0xFFF10020u)},
                                           GuardCase{"key_locked", false, true, 0}),
                         [](const ::testing::TestParamInfo<GuardCase>& info) { return info.param.what; });

struct LengthCase {
    const char* what;
    int32_t reported;  // the composition string's length as the IME reports it
    const char* text;
};

class ImeLength : public Ime, public ::testing::WithParamInterface<LengthCase> {};

// The reported length is in bytes while the text has two bytes a character. So 4 gives "ab", an
// odd 5 is rounded down to the same, and 64 gives just the four characters that exist. The
// negative values and 0x7FFFFFFF count as no string at all.
TEST_P(ImeLength, AStringLengthIsReadOnlyAsFarAsTheStringGoes) {
    const LengthCase& c = GetParam();
    // Keyed by the flag of the string it applies to, here the composition string.
    ime().reportedBytes[0x8] = c.reported;
    send(810);
    compose(QStringLiteral("abcd"));
    EXPECT_EQ(QString::fromLatin1(c.text), text());
    // A composition is open exactly when some of its text was typed; an unusable length must not
    // open an empty one.
    EXPECT_EQ(QString::fromLatin1(c.text) != "Hello", handler()->isComposing());
}

INSTANTIATE_TEST_SUITE_P(Rows, ImeLength,
                         ::testing::Values(LengthCase{"error", -1, "Hello"}, LengthCase{"error2", -2, "Hello"},
                                           LengthCase{"short", 4, "Helloab"}, LengthCase{"odd", 5, "Helloab"},
                                           LengthCase{"longer_than_the_string", 64, "Helloabcd"},
                                           LengthCase{"huge", 0x7FFFFFFF, "Hello"}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return info.param.what; });

// No start message comes first, so the result has to open and commit its own transaction. The undo
// entry has the same key as ordinary composed typing.
TEST_F(Ime, AResultWithoutACompositionIsTypedThroughTheOutermostLayer) {
    EXPECT_EQ(1, result(QStringLiteral("ok")));
    EXPECT_EQ("Hellook", text());
    ASSERT_EQ(1, undoCount());
    EXPECT_EQ("DgUil_TextTyping", host.transactions.undoStack().last().key);
}

// A request for the reconversion record, as the IME asks it: the size, then
// the record in a buffer of the size the caller says it holds.
struct Record {
    // Answers to the two requests: the bytes needed, and then the bytes written. Zero in filled
    // means that the record was not written.
    HRESULT size = 0, filled = 0;
    std::vector<uint8_t> bytes;
    ImeReconvertString head;
    // Set only when the record was filled; empty otherwise.
    std::u16string text;
};

// A bufferBytes of 0 takes a buffer of exactly the size asked for; another value lets a test offer
// too little. If the first answer is 0 or an error there is no second request, and the record
// keeps its defaults.
Record reconvert(Ime& t, uint32_t bufferBytes = 0) {
    Record r;
    r.size = t.send(816, 4, 0);
    if (r.size <= 0) return r;
    // The filler makes it visible which bytes the handler wrote.
    r.bytes.assign(bufferBytes ? bufferBytes : size_t(r.size), 0xCD);
    ImeReconvertString head;
    // The message has no parameter for the buffer's size, so the caller states it in the head's
    // dwSize before asking. The handler has to compare its record with this number.
    head.dwSize = uint32_t(r.bytes.size());
    std::memcpy(r.bytes.data(), &head, sizeof head);
    r.filled = t.send(816, 4, int64_t(reinterpret_cast<intptr_t>(r.bytes.data())));
    std::memcpy(&r.head, r.bytes.data(), sizeof r.head);
    // The offset counts bytes from the start of the record, but the length counts characters: 32
    // and 3 for "Hel".
    if (r.filled > 0)
        r.text.assign(reinterpret_cast<const char16_t*>(r.bytes.data() + r.head.dwStrOffset), r.head.dwStrLen);
    return r;
}

// With no selection the text from the start of the line to the caret is taken: "Hel" of "Hello" at
// caret 3. The handler also selects what it gave, so that the IME's new text can replace it.
TEST_F(Ime, ReconversionTakesTheCaretsLineUpToTheCaret) {
    caret(3);
    const Record r = reconvert(*this);
    ASSERT_EQ(32 + 4 * 2, r.size);  // "Hel" and its terminator after the head
    EXPECT_EQ(r.size, r.filled);
    EXPECT_EQ(uint32_t(r.size), r.head.dwSize);
    EXPECT_EQ(32u, r.head.dwStrOffset);
    EXPECT_EQ(3u, r.head.dwCompStrLen);
    EXPECT_EQ(3u, r.head.dwTargetStrLen);
    EXPECT_EQ(0u, r.head.dwCompStrOffset);
    EXPECT_EQ(u"Hel", r.text);
    // The terminator follows three characters of two bytes each, at bytes 38 and 39 of the record.
    EXPECT_EQ(0, r.bytes[32 + 6] | r.bytes[32 + 7]);
    EXPECT_EQ(0, selection().referencePoint());
    EXPECT_EQ(3, selection().insertionPoint());
    EXPECT_EQ(TxSel_Range, selection().selectionType());
}

// The text is an object at 0 and forty digits behind it, selected backwards. The object at the
// front is skipped, and the run then stops at the special character at 20, leaving the 19
// characters from 1 to 19. The selection shrinks to that range.
TEST_F(Ime, ReconversionOfASelectionTakesItsFirst31CharactersWithoutSpecialOnes) {
    shape().text.setPlainText(QStringLiteral("*0123456789012345678901234567890123456789"));
    shape().text.apply(0, 1, [](hostsim::CharProps& p) { p.object = true; });
    shape().text.apply(20, 2, [](hostsim::CharProps& p) { p.special = true; });
    selection().setRange(41, 0);
    const Record r = reconvert(*this);
    EXPECT_EQ(u"0123456789012345678", r.text);
    EXPECT_EQ(1, selection().referencePoint());
    EXPECT_EQ(20, selection().insertionPoint());

    // Without special characters the first 31 go.
    shape().text.setPlainText(QStringLiteral("0123456789012345678901234567890123456789"));
    selection().setRange(0, 40);
    EXPECT_EQ(u"0123456789012345678901234567890", reconvert(*this).text);
    // All special: nothing to reconvert.
    shape().text.apply(0, 40, [](hostsim::CharProps& p) { p.special = true; });
    selection().setRange(0, 40);
    EXPECT_EQ(0, reconvert(*this).size);
}

// Three characters need 32 + 4 * 2 = 40 bytes and the buffer says 39. The size request still
// answers 40, but the second one answers 0 and writes nothing, not even a shortened string.
TEST_F(Ime, ABufferSmallerThanTheRecordIsLeftAsItWas) {
    selection().setRange(0, 3);
    const Record r = reconvert(*this, 39);
    EXPECT_EQ(40, r.size);
    EXPECT_EQ(0, r.filled);
    EXPECT_EQ(39u, r.head.dwSize);
    for (size_t i = sizeof(ImeReconvertString); i < r.bytes.size(); ++i) EXPECT_EQ(0xCD, r.bytes[i]) << i;
}

struct RequestCase {
    const char* what;
    uint32_t setCompStr;
    bool selected, windowContext;
    // -1 asks whether reconversion is possible and -2 starts it; the two remaining rows send 5 and
    // 9.
    int64_t request;
    HRESULT answer;
    // For "Hello" this is 32 bytes of head and six characters with the terminator, 44 in all; 0
    // where no record was handed over.
    size_t recordBytes;  // the record the window's context was handed
};

class ImeRequest : public Ime, public ::testing::WithParamInterface<RequestCase> {};

// Answer 0 to the -1 request means possible and 1 means not. It takes both the 0x4 bit in
// setCompStr and some text: a caret at 0 has nothing before it on its line.
TEST_P(ImeRequest, ReconversionIsOfferedWhenTheIMECanSetItAndThereIsText) {
    const RequestCase& c = GetParam();
    ime().setCompStr = c.setCompStr;
    ime().hasWindowContext = c.windowContext;
    if (c.selected) selection().setRange(0, 5);
    else selection().setRange(0, 0);
    EXPECT_EQ(c.answer, send(816, uint64_t(c.request), 0));
    EXPECT_EQ(c.recordBytes, ime().reconversion.size());
    // Whatever the answer, the window's input context must have been given back.
    EXPECT_EQ(0, ime().windowHeld);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ImeRequest,
    ::testing::Values(RequestCase{"possible", 0x4, true, true, -1, 0, 0},
                      RequestCase{"not_settable", 0x0, true, true, -1, 1, 0},
                      RequestCase{"no_text", 0x4, false, true, -1, 1, 0},
                      RequestCase{"started", 0x4, true, true, -2, 0, 44},
                      RequestCase{"no_window_context", 0x4, true, false, -2, 1, 0},
                      RequestCase{"confirm", 0x0, true, true, 5, 1, 0},
                      RequestCase{"other", 0x0, true, true, 9, 0, 0}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.what; });

// The typing font waits in the selection for the next character typed. The new language is
// therefore read back through the selection, and no text needs to change.
TEST_F(Ime, AnInputChangeGivesTheTypingFontTheInputLanguage) {
    host.inputLanguage = 0x0411;
    hostsim::TextFontImpl font(hostsim::CharProps{});
    selection().setTempFont(font);
    EXPECT_EQ(0, send(809));
    ASSERT_NE(nullptr, selection().getTempFont());
    EXPECT_EQ(0x0411, selection().getTempFont()->language());
}

}  // namespace
