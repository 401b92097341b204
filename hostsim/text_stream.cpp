/*
 * Serves the text of one shape to the host's text code. No text is kept here: methods that need
 * the story look the shape up by id in the host's model, so a missing shape gives a neutral answer
 * or an error status. Positions are UTF-16 offsets, and the story's final paragraph mark is its
 * last character. Edits go through the story's replace and applyParagraphs, which keep runs,
 * paragraphs and followed stretches in step with the characters; pointers into the runs must
 * therefore not be held across an edit.
 */
#include "text_stream.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>

#include "../src/host/command.h"
#include "../src/host/property_bag.h"
#include "../src/host/text_edit.h"
#include "../src/host/text_transaction.h"
#include "host.h"
#include "shape.h"
#include "shape_props.h"
#include "text_char_props.h"
#include "text_fit.h"
#include "text_font.h"
#include "text_layout.h"
#include "prompt_text_object.h"
#include "text_frame_layer.h"
#include "text_paragraph.h"
#include "text_stream_range.h"

namespace hostsim {

namespace {

// The paragraph style of a level, as a bag over the paragraph properties'
// indices; its one value is the indent a level's first bullet takes.
constexpr uint32_t kLevelIndentId = 0xE0000008u;
// Must stay above 8, the index in the low bits of kLevelIndentId, or the indent would have no
// entry in the definition.
constexpr uint32_t kLevelStyleIndices = 0x20;

// Both objects are function statics, built on the first call: the definition is given a pointer to
// the entries, so the array has to live as long as it does. Entry i has the id 0xE0000000 | i, for
// i from 0 to 31.
const vux::ZPropertyDefinition* levelStyleDefinition() {
    static const std::array<vux::ZPropertyDefinitionEntry, kLevelStyleIndices> entries = [] {
        std::array<vux::ZPropertyDefinitionEntry, kLevelStyleIndices> e{};
        for (uint32_t i = 0; i < kLevelStyleIndices; ++i) e[i] = {0xE0000000u | i, 0};
        return e;
    }();
    static const vux::ZPropertyDefinition definition{kLevelStyleIndices, entries.data(), nullptr};
    return &definition;
}

}  // namespace

// Differs from TextStory::length(), which counts an empty story as 1: here it is 0. Methods that
// check against the story's own length still accept position 0 of an empty story.
int32_t TextStream::length() const {
    const Shape* s = m_host->model.find(m_shapeId);
    return s && !s->text.isEmpty() ? s->text.length() : 0;
}

// Zero stands for no character. Position 0 of an empty story also reads as 0, not as the paragraph
// mark that TextStory::text() supplies.
char16_t TextStream::charAt(int32_t pos) const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || s->text.isEmpty() || pos < 0 || pos >= s->text.length()) return 0;
    return s->text.text()[pos].unicode();
}

bool TextStream::isReadOnly() const {
    const Shape* s = m_host->model.find(m_shapeId);
    return s && intProp(*s, "readonly") != 0;
}

// The transactions belong to the host, so the streams of one host share a single transaction
// state.
IZTextTransactionTool* TextStream::transactionTool() { return queryTextTransactionTool(&m_host->transactions); }

bool TextStream::isTransactionExecuting() const { return m_host->transactions.IsInTrans(); }

bool TextStream::paragraphRange(int32_t pos, int32_t* start, int32_t* length) const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || !start || !length || pos < 0 || pos >= s->text.length()) return false;
    // Paragraphs follow one another without gaps, so the first one ending past pos holds it. The
    // outputs are rewritten on each pass and are right once the test succeeds.
    for (int32_t i = 0; i < s->text.paragraphCount(); ++i) {
        s->text.paragraphSpan(i, start, length);
        if (pos < *start + *length) return true;
    }
    return false;
}

int32_t TextStream::runCount() const {
    const Shape* s = m_host->model.find(m_shapeId);
    return s ? int32_t(s->text.runs().size()) : 0;
}

int32_t TextStream::runIndexAt(int32_t pos) const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || pos < 0 || pos >= s->text.length()) return -1;
    const QVector<TextRun>& runs = s->text.runs();
    // Relies on the runs being ordered by start. The search finds the first run starting after
    // pos, and the one before it is the candidate: with runs starting at 0, 5 and 9, position 6
    // finds the third and yields index 1.
    const auto after = std::upper_bound(runs.begin(), runs.end(), pos,
                                        [](int32_t p, const TextRun& r) { return p < r.start; });
    if (after == runs.begin()) return -1;
    const int32_t index = int32_t(after - runs.begin()) - 1;
    return pos < runs[index].start + runs[index].length ? index : -1;
}

// The pointer leads into the story's own run list, so it holds only until the next change to the
// story.
const TextRun* TextStream::_run(int32_t index) const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || index < 0 || index >= s->text.runs().size()) return nullptr;
    return &s->text.runs()[index];
}

bool TextStream::runSpan(int32_t index, int32_t* start, int32_t* length) const {
    const TextRun* run = _run(index);
    if (!run || !start || !length) return false;
    *start = run->start;
    *length = run->length;
    return true;
}

HRESULT TextStream::runCharProps(int32_t index, IZTextCharProps** out) const {
    if (!out) return status::kPointer;
    *out = nullptr;
    const TextRun* run = _run(index);
    if (!run) return status::kInvalidArg;
    const CharProps& p = run->props;
    ActionSettings* actions = nullptr;
    if (p.link != 0) {
        // Action settings are made on first use and kept by link number, so runs with the same
        // link get the same object. A run with link 0 passes null instead.
        zv_comptr<ActionSettings>& held = m_actions[p.link];
        if (!held) held = zv_comptr<ActionSettings>::adopt(new ActionSettings(p.link));
        actions = held.get();
    }
    // Superscript is tested first and wins if a run has both flags.
    const int32_t offset = p.superscript ? FixedPitchLayout::kSuperscriptOffset
                                         : p.subscript ? FixedPitchLayout::kSubscriptOffset : 0;
    *out = new TextCharProps(offset, actions);
    return status::S_OK_;
}

HRESULT TextStream::wordBoundary(int32_t pos, int32_t direction, int32_t* out, int32_t step) const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || !out) return status::kPointer;
    const QString text = s->text.text();
    if (pos < 0 || pos > text.size()) return status::kInvalidArg;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(pos);
    // Step 0 asks for the edges of the word at pos; another step looks for the next word start
    // strictly before or after it. In "one two" plus its mark, going back from 4 gives 4 with step
    // 0 and 0 with step 1.
    if (step == 0) {
        // Asked for the word at pos, the final mark is a word of its own.
        if (pos == text.size() - 1) {
            *out = direction == 0 ? pos : int32_t(text.size());
            return 0;
        }
        // Without this test the finder would step off pos at once and report the previous word
        // when pos already starts one.
        if (direction == 0 && finder.isAtBoundary() && (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) {
            *out = pos;
            return 0;
        }
    }
    for (;;) {
        const int at = direction == 0 ? finder.toPreviousBoundary() : finder.toNextBoundary();
        if (at < 0) break;
        // The finder also stops at word ends, which are passed over. Position 0 is accepted
        // whether or not a word starts there.
        if (at == 0 || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) {
            *out = at;
            return 0;
        }
    }
    // No word starts on that side: the start, or the last position before the final mark.
    *out = direction == 0 ? 0 : std::max(0, int32_t(text.size()) - 1);
    return 0;
}

// Copies up to n characters ending just before pos, in story order and without a terminator; the
// result is the count. With pos 2 and n 5, the characters 0 and 1 land in buf[0] and buf[1] and 2
// is returned.
int32_t TextStream::readBefore(int32_t pos, int32_t n, char16_t* buf) const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || !buf || n <= 0 || s->text.isEmpty()) return 0;
    const QString text = s->text.text();
    pos = std::clamp(pos, 0, int32_t(text.size()));
    const int32_t from = std::max(0, pos - n);
    for (int32_t i = from; i < pos; ++i) buf[i - from] = text[i].unicode();
    return pos - from;
}

HRESULT TextStream::runFont(int32_t index, IZTextFont** out) const {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || index < 0 || index >= s->text.runs().size()) return status::kInvalidArg;
    *out = new TextFontImpl(s->text.runs()[index].props);
    return 0;
}

namespace {
// The properties of the character at pos; false outside the story.
bool _propsAt(const Host* host, int shapeId, int32_t pos, CharProps* out) {
    const Shape* s = host->model.find(shapeId);
    if (!s || pos < 0 || pos >= s->text.length()) return false;
    const QVector<CharProps> props = s->text.propsIn(pos, 1);
    if (props.isEmpty()) return false;
    *out = props.first();
    return true;
}
}  // namespace

bool TextStream::hasObjectAt(int32_t pos) const {
    CharProps p;
    return _propsAt(m_host, m_shapeId, pos, &p) && p.object;
}

bool TextStream::isSpecialRunAt(int32_t pos) const {
    CharProps p;
    return _propsAt(m_host, m_shapeId, pos, &p) && p.special;
}

// Depends on the prompt flag alone: a character with only the object flag gives 0 here although
// hasObjectAt answers true.
int32_t TextStream::objectTypeAt(int32_t pos) const {
    CharProps p;
    return _propsAt(m_host, m_shapeId, pos, &p) && p.prompt ? drawing::smartart::kPlaceholderObjectType : 0;
}

// A position without a prompt gives S_FALSE_, which passes a SUCCEEDED test, so callers must check
// the pointer as well. A new object is made on each successful call, so pointers from two calls
// can't be compared to tell positions apart.
HRESULT TextStream::objectAt(int32_t pos, drawing::smartart::SmartArtTextObject** out) const {
    if (!out) return status::kPointer;
    *out = nullptr;
    CharProps p;
    if (!_propsAt(m_host, m_shapeId, pos, &p) || !p.prompt) return status::S_FALSE_;
    *out = new PromptTextObject(p.promptState);
    return status::S_OK_;
}

HRESULT TextStream::insertObject(int32_t pos, drawing::smartart::SmartArtTextObject* object, int32_t flag) {
    Shape* s = m_host->model.find(m_shapeId);
    if (!s) return status::kFail;
    if (!object || object->objectType() != drawing::smartart::kPlaceholderObjectType || pos < 0 ||
        pos >= s->text.length())
        return status::kInvalidArg;
    // Logged before the check for an existing prompt, so a repeated insertion leaves a line in the
    // log even though the story stays as it is.
    m_host->log.add(QStringLiteral("text insert-object %1 %2 %3").arg(pos).arg(object->objectType()).arg(flag));
    CharProps here;
    // A prompt already at pos counts as success; it keeps its own state and does not take the
    // object's.
    if (_propsAt(m_host, m_shapeId, pos, &here) && here.prompt) return status::S_OK_;
    CharProps props;
    // The placeholder takes the look of the character before it, or of the first character when it
    // goes in at the start.
    _propsAt(m_host, m_shapeId, pos > 0 ? pos - 1 : pos, &props);
    props.prompt = true;
    props.promptState = object->objectState();
    s->text.replace(pos, 0, QString(QChar(CharProps::kPromptChar)), props);
    if (TextFrameLayer* layer = m_host->textServices.textFrameLayer(m_shapeId)) {
        TextSelectionImpl& sel = layer->textSelection();
        // The selection holds plain positions, so it is shifted by the one new character. For an
        // insertion at 3, a selection from 3 to 5 becomes 4 to 6, while an end at 2 stays; a caret
        // at pos ends up behind the placeholder.
        const auto moved = [pos](int32_t p) { return p >= pos ? p + 1 : p; };
        sel.setRange(moved(sel.insertionPoint()), moved(sel.referencePoint()));
    }
    return status::S_OK_;
}

bool TextStream::mathZoneAt(int32_t pos, int32_t* start, int32_t* end) const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || !start || !end) return false;
    for (const MathZone& m : s->text.maths) {
        // Inner equations are passed over, so a position inside a nested part reports its whole
        // top-level equation. The end is exclusive: a caret right behind an equation is not in it.
        if (m.parent != 0 || m.start < 0 || pos < m.start || pos >= m.end()) continue;
        *start = m.start;
        *end = m.end();
        return true;
    }
    return false;
}

// ---- copying, moving and following stretches --------------------------------------------

int32_t TextStream::charClass(int32_t pos) const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || pos < 0 || pos >= s->text.length()) return kCharNone;
    const QChar c = s->text.text()[pos];
    // Must come before the space test, since QChar::isSpace is also true for 13 and 11.
    if (c.unicode() == TextStory::kParagraphMark || c.unicode() == 11) return kCharBreak;
    if (c.isSpace()) return kCharSpace;
    // Characters are judged one UTF-16 unit at a time, so both halves of a surrogate pair count as
    // word characters and stay in one class.
    if (c.isLetterOrNumber() || c.isMark() || c.isSurrogate()) return kCharWord;
    return kCharPunct;
}

HRESULT TextStream::createRange(int32_t start, int32_t length, IZTextRange** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Shape* s = m_host->model.find(m_shapeId);
    if (!s) return status::kFail;
    // The sum is taken in 64 bits so that large arguments can't wrap past the check. A range may
    // include the final mark, unlike a stretch to be copied or moved.
    if (start < 0 || length < 0 || int64_t(start) + length > s->text.length()) return status::kInvalidArg;
    auto span = std::make_shared<FollowedSpan>(FollowedSpan{start, length});
    // The story holds the span weakly; the range created next owns it, so it is followed for as
    // long as something still holds it.
    s->text.followers.add(span);
    *out = new TextStreamRange(m_host, m_shapeId, std::move(span));
    return status::S_OK_;
}

// The story's last character is its final mark: a stretch ends before it,
// a target is at most at it.
HRESULT TextStream::_checkedStretch(int32_t start, int32_t length, int32_t to, const char* fault) const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || m_host->faults.shouldFail(QString::fromLatin1(fault))) return status::kFail;
    if (isReadOnly()) return txstatus::kReadOnly;
    // For "Hello" and its mark, last is 5: the stretch 0 to 5 passes and so does target 5, which
    // inserts before the mark. In an empty story last is 0, so every stretch is refused.
    const int32_t last = s->text.length() - 1;
    if (start < 0 || length <= 0 || int64_t(start) + length > last || to < 0 || to > last)
        return status::kInvalidArg;
    return status::S_OK_;
}

void TextStream::_insertCopy(int32_t start, int32_t length, int32_t to) {
    Shape* s = m_host->model.find(m_shapeId);
    const QString text = s->text.text().mid(start, length);
    struct Piece {
        QString text;
        CharProps props;
    };
    // Everything is collected before the first insertion: replace changes the run list being
    // walked, and the target may lie inside the stretch itself.
    QVector<Piece> pieces;
    for (const TextRun& r : s->text.runs()) {
        // The part of the run within the stretch. For the stretch [3, 8) and runs [0, 5) and [5,
        // 10), the pieces are [3, 5) and [5, 8), taken from offsets 0 and 2 of the copied text.
        const int32_t a = std::max(r.start, start), b = std::min(r.start + r.length, start + length);
        if (b > a) pieces.append(Piece{text.mid(a - start, b - a), r.props});
    }
    // The target advances past each piece to keep their order. Only character properties are
    // passed along; a copied paragraph mark starts a paragraph with the properties of the one it
    // splits.
    for (const Piece& p : pieces) {
        s->text.replace(to, 0, p.text, p.props);
        to += int32_t(p.text.size());
    }
}

// A target inside the stretch is allowed here, unlike in moveText, because the source stays in
// place.
HRESULT TextStream::copyText(int32_t start, int32_t length, int32_t to) {
    const HRESULT hr = _checkedStretch(start, length, to, "TextStream.copyText");
    if (hr != 0) return hr;
    _insertCopy(start, length, to);
    return status::S_OK_;
}

HRESULT TextStream::moveText(int32_t start, int32_t length, int32_t to) {
    const HRESULT hr = _checkedStretch(start, length, to, "TextStream.moveText");
    if (hr != 0) return hr;
    if (to > start && to < start + length) return status::kInvalidArg;
    if (to == start || to == start + length) return status::S_OK_;  // already there
    Shape* s = m_host->model.find(m_shapeId);
    // Inserting the copy ahead of the source shifts the source, so its place is followed, not
    // computed. Moving 3 characters from 5 to 2 puts the source at 8 by the time it is removed;
    // with a target of 10 it stays at 5.
    auto source = std::make_shared<FollowedSpan>(FollowedSpan{start, length});
    s->text.followers.add(source);
    _insertCopy(start, length, to);
    s->text.replace(source->start, source->length, QString(), CharProps());
    return status::S_OK_;
}

uint32_t TextStream::fitFlags() const {
    const Shape* s = m_host->model.find(m_shapeId);
    return s && !s->text.isEmpty() ? textfit::fitFlags(s->text, s->frame.size()) : 0;
}

// ---- lists and levels --------------------------------------------------------------------

HRESULT TextStream::applyParaProps(int32_t start, int32_t length, IZTextParaProps* props) {
    Shape* s = m_host->model.find(m_shapeId);
    // Only this program's own paragraph object is accepted; null or another implementation ends as
    // an invalid argument.
    auto* para = dynamic_cast<TextParagraph*>(props);
    if (!s || m_host->faults.shouldFail(QStringLiteral("TextStream.applyParaProps"))) return status::kFail;
    if (!para) return status::kInvalidArg;
    const ParaProps p = para->props();
    // Replaces the whole property set of the paragraphs touched, including level, marker and
    // number, so a caller wanting to change one value must start from the existing ones.
    s->text.applyParagraphs(start, length, [&](ParaProps& q) { q = p; });
    return 0;
}

// Levels are supported unless the shape's "outline" property reads as 0; a missing property or a
// missing shape counts as yes.
bool TextStream::supportsOutlineLevels() const {
    const Shape* s = m_host->model.find(m_shapeId);
    return !s || s->props.value(QStringLiteral("outline"), 1).toInt() != 0;
}

// Checks and logs the request but changes nothing in the story. The bound is the stream's own
// length, so an empty story accepts only 0 and 0.
HRESULT TextStream::refreshRange(int32_t start, int32_t length, int32_t a, int32_t b, int32_t c) {
    if (m_host->faults.shouldFail(QStringLiteral("TextStream.refreshRange"))) return status::kFail;
    if (start < 0 || length < 0 || start + length > this->length()) return status::kInvalidArg;
    m_host->log.add(QStringLiteral("text refresh-range %1 %2 %3 %4 %5").arg(start).arg(length).arg(a).arg(b).arg(c));
    return 0;
}

int32_t TextStream::defaultLeftIndent(int32_t level) const {
    ParaProps p;
    // Levels outside 0 to 8 are pulled to the nearest end. Clearing leftSet makes the level's
    // default apply: level 2 gives 2 x 720 = 1440, and level 12 is treated as 8 and gives 5760.
    p.level = std::clamp(level, 0, 8);
    p.leftSet = 0;
    return p.effectiveLeft();
}

HRESULT TextStream::levelPropertyBag(int32_t level, vux::ZPropertyBag** out) const {
    if (!out) return status::kPointer;
    *out = nullptr;
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || level < 0 || level > 8) return status::kInvalidArg;
    const HRESULT hr = vux::ZPropertyBag::create(levelStyleDefinition(), out);
    if (FAILED(hr)) return hr;
    const QVariant indent = s->props.value(QStringLiteral("level1indent"));
    // Only level 1 can carry a value, and only when the shape has the property. Other valid levels
    // still get a bag, with no indent set in it.
    if (level == 1 && indent.isValid()) vux::ZPropertyBag::setValue(*out, kLevelIndentId, indent.toLongLong());
    return status::S_OK_;
}

// The level is ignored, as the default first-line indent doesn't depend on it.
int32_t TextStream::defaultFirstIndent(int32_t) const {
    ParaProps p;
    p.firstSet = 0;
    return p.effectiveFirst();
}

int32_t TextStream::_paragraphIndex(int32_t pos) const {
    const Shape* s = m_host->model.find(m_shapeId);
    if (!s || pos < 0 || pos >= s->text.length()) return -1;
    for (int32_t i = 0; i < s->text.paragraphCount(); ++i) {
        int32_t start = 0, length = 0;
        s->text.paragraphSpan(i, &start, &length);
        if (pos < start + length) return i;
    }
    return -1;
}

HRESULT TextStream::numberingState(int32_t pos, int32_t level, int32_t mode, int32_t* state) const {
    if (!state) return status::kPointer;
    *state = 0;
    const Shape* s = m_host->model.find(m_shapeId);
    const int32_t at = _paragraphIndex(pos);
    if (!s || at < 0) return status::kInvalidArg;
    // Walks back from the paragraph at pos, or from the one before it in mode 2. Deeper paragraphs
    // are skipped, and the first at this level or above decides: a numbered one at the level gives
    // its number, anything else leaves 0. From a level 1 item below a level 0 item numbered 3,
    // asking for level 0 gives 3.
    for (int32_t i = mode == 2 ? at - 1 : at; i >= 0; --i) {
        const ParaProps p = s->text.paragraph(i);
        // A stored number of -1, meaning none shown, is reported as 0.
        if (p.level > level) continue;
        if (p.level == level && p.marker == 2) *state = std::max(0, p.number);
        break;
    }
    return 0;
}

HRESULT TextStream::renumber(int32_t pos, int32_t level, int32_t state) {
    Shape* s = m_host->model.find(m_shapeId);
    const int32_t at = _paragraphIndex(pos);
    if (!s || at < 0) return status::kInvalidArg;
    // The paragraph at pos keeps its number; state is the number the count goes on from. With
    // state 4, followers that are numbered, deeper, numbered and then bulleted at this level give
    // 5, skipped, 6 and stop.
    for (int32_t i = at + 1; i < s->text.paragraphCount(); ++i) {
        const ParaProps p = s->text.paragraph(i);
        if (p.level > level) continue;
        if (p.level < level || p.marker != 2) break;
        int32_t start = 0, length = 0;
        s->text.paragraphSpan(i, &start, &length);
        // The count sticks at 32767, so further paragraphs of a very long list repeat that number.
        state = std::min(state + 1, 0x7FFF);
        s->text.applyParagraphs(start, length, [state](ParaProps& q) { q.number = state; });
    }
    return 0;
}

// Only counts the notifications; which paragraphs or levels they concern is not recorded.
void TextStream::levelChanged(int32_t, int32_t) { ++levelChanges; }

}  // namespace hostsim
