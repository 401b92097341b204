/*
 * Keeps text as one string in which a mark ends each paragraph, with one ParaProps a mark and a
 * list of runs that covers the string in order, without gaps. Edits first give an empty story its
 * final mark through _materialise, since the rest of the editing code counts on that mark being
 * there. Where an edit rebuilds the runs, _merge then joins equal neighbours. A replacement also
 * shifts what points into the text: math zones, then functions, then followed spans. The set
 * methods read script words into properties, the describe methods print them, and the stream
 * operators carry a story as transfer data.
 */
#include "text_story.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

namespace {

// Base 0 lets the prefix choose the radix: "16", "0x10" and "020" all give 16. The number is
// parsed in 64 bits and bounded before narrowing, so "4294967296" is refused rather than wrapped
// to 0. On a false return out is untouched.
bool _readInt(const QString& value, int32_t* out) {
    bool ok = false;
    const qlonglong v = value.toLongLong(&ok, 0);
    if (!ok || v < INT32_MIN || v > INT32_MAX) return false;
    *out = int32_t(v);
    return true;
}

// The comma makes the return value true even when the value stored is false. Any other word leaves
// out as it was.
bool _readBool(const QString& value, bool* out) {
    if (value == QLatin1String("1") || value == QLatin1String("on")) return *out = true, true;
    if (value == QLatin1String("0") || value == QLatin1String("off")) return *out = false, true;
    return false;
}

const CharProps& _defaults() {
    static const CharProps kDefaults;
    return kDefaults;
}

}  // namespace

// Hex digits are padded to six because parse takes exactly seven characters: value 255 becomes
// "#0000ff". A kind other than the two named prints as "none".
QString TextColor::toString() const {
    switch (kind) {
    case kRgb: return QStringLiteral("#%1").arg(value, 6, 16, QLatin1Char('0'));
    case kScheme: return QStringLiteral("scheme%1").arg(value);
    default: return QStringLiteral("none");
    }
}

// Writes out only once the whole word is accepted, so a refused word leaves the old colour.
// "scheme12" gives index 12; "scheme256" is out of range and ends at the final return.
bool TextColor::parse(const QString& word, TextColor* out) {
    if (word == QLatin1String("none")) return *out = TextColor(), true;
    bool ok = false;
    if (word.startsWith(QLatin1Char('#')) && word.size() == 7) {
        const uint32_t v = word.mid(1).toUInt(&ok, 16);
        if (ok) *out = rgb(v);
        return ok;
    }
    if (word.startsWith(QLatin1String("scheme"))) {
        const int index = word.mid(6).toInt(&ok, 10);
        if (ok && index >= 0 && index < 256) return *out = scheme(index), true;
    }
    return false;
}

// _merge joins neighbouring runs on this answer, so a field missing from the comparison would be
// lost: the second run would silently take the first one's value. A new CharProps field has to be
// added here too.
bool CharProps::operator==(const CharProps& o) const {
    return link == o.link &&
           font == o.font && fontKind == o.fontKind && size == o.size && bold == o.bold && italic == o.italic &&
           shadow == o.shadow && superscript == o.superscript && subscript == o.subscript && strike == o.strike &&
           underline == o.underline && spacing == o.spacing && fill == o.fill && line == o.line &&
           highlight == o.highlight && wordArt == o.wordArt && field == o.field && lang == o.lang &&
           unshrunk == o.unshrunk && special == o.special && object == o.object && prompt == o.prompt &&
           promptState == o.promptState && math == o.math &&
           script == o.script && mathStyle == o.mathStyle && fieldKind == o.fieldKind &&
           std::equal(mathFlags, mathFlags + 3, o.mathFlags) && mark == o.mark;
}

QStringList CharProps::describe() const {
    const CharProps& d = _defaults();
    QStringList words;
    if (font != d.font) words << QStringLiteral("font=\"%1\"").arg(font);
    if (fontKind != d.fontKind) words << QStringLiteral("fontkind=%1").arg(fontKind);
    if (size != d.size) words << QStringLiteral("size=%1").arg(size);
    if (link != d.link) words << QStringLiteral("link=%1").arg(link);
    const std::pair<const char*, bool> flags[] = {{"bold", bold},           {"italic", italic},
                                                  {"shadow", shadow},       {"super", superscript},
                                                  {"sub", subscript},       {"strike", strike},
                                                  {"wordart", wordArt},     {"special", special},
                                                  {"object", object},       {"prompt", prompt}};
    for (const auto& f : flags)
        if (f.second) words << QStringLiteral("%1=1").arg(QLatin1String(f.first));
    if (promptState != d.promptState) words << QStringLiteral("promptstate=0");
    if (underline != d.underline) words << QStringLiteral("underline=%1").arg(underline);
    if (spacing != d.spacing) words << QStringLiteral("spacing=%1").arg(spacing);
    if (fill != d.fill) words << QStringLiteral("fill=%1").arg(fill.toString());
    if (line != d.line) words << QStringLiteral("line=%1").arg(line.toString());
    if (highlight != d.highlight) words << QStringLiteral("highlight=%1").arg(highlight.toString());
    if (!field.isEmpty()) words << QStringLiteral("field=\"%1\"").arg(field);
    // Printed as four hex digits with the 0x prefix, which _readInt understands: 1033 becomes
    // "0x0409" and reads back as 1033.
    if (lang != d.lang) words << QStringLiteral("lang=0x%1").arg(lang, 4, 16, QLatin1Char('0'));
    if (unshrunk != d.unshrunk) words << QStringLiteral("unshrunk=%1").arg(unshrunk);
    const std::pair<const char*, int32_t> maths[] = {{"math", math},        {"script", script},
                                                     {"style", mathStyle},  {"fieldkind", fieldKind},
                                                     {"mflag1", mathFlags[0]}, {"mflag2", mathFlags[1]},
                                                     {"mflag3", mathFlags[2]}};
    // kUnset stands for a value the run does not have, so it is not printed, and set answers false
    // when a script names it.
    for (const auto& m : maths)
        if (m.second != kUnset) words << QStringLiteral("%1=%2").arg(QLatin1String(m.first)).arg(m.second);
    if (!mark.isEmpty()) words << QStringLiteral("mark=%1").arg(mark);
    return words;
}

// Returns false for an unknown key or a refused value. In the form "test && (member = v, true)"
// the member is assigned only after the test passes, and the result is true even for a value such
// as 0 or an empty string.
bool CharProps::set(const QString& key, const QString& value) {
    if (key == QLatin1String("font")) return !value.isEmpty() && (font = value, true);
    if (key == QLatin1String("fontkind")) return _readInt(value, &fontKind);
    if (key == QLatin1String("link")) return _readInt(value, &link);
    if (key == QLatin1String("field")) return value.size() <= kMaxFieldText && (field = value, true);
    if (key == QLatin1String("size")) return _readInt(value, &size) && size > 0;
    // Read into a local first, so that a number outside 16 bits, such as 70000, does not reach
    // lang.
    if (key == QLatin1String("lang")) {
        int32_t v = 0;
        return _readInt(value, &v) && v >= 0 && v <= 0xFFFF && (lang = v, true);
    }
    if (key == QLatin1String("underline")) return _readInt(value, &underline);
    const std::pair<const char*, int32_t*> maths[] = {{"math", &math},           {"script", &script},
                                                      {"style", &mathStyle},     {"fieldkind", &fieldKind},
                                                      {"mflag1", &mathFlags[0]}, {"mflag2", &mathFlags[1]},
                                                      {"mflag3", &mathFlags[2]}};
    for (const auto& m : maths)
        if (key == QLatin1String(m.first)) return _readInt(value, m.second) && *m.second != kUnset;
    if (key == QLatin1String("mark")) return value.size() <= kMaxFieldText && (mark = value, true);
    if (key == QLatin1String("spacing")) {
        bool ok = false;
        const double v = value.toDouble(&ok);
        // The bound is exclusive on both sides: 9999.5 passes and -10000 does not. A NaN would
        // fail it too, as it compares false.
        return ok && std::abs(v) < 10000 && (spacing = v, true);
    }
    const std::pair<const char*, bool*> flags[] = {{"bold", &bold},         {"italic", &italic},
                                                   {"shadow", &shadow},     {"super", &superscript},
                                                   {"sub", &subscript},     {"strike", &strike},
                                                   {"wordart", &wordArt},   {"special", &special},
                                                   {"object", &object},     {"prompt", &prompt},
                                                   {"promptstate", &promptState}};
    for (const auto& f : flags)
        if (key == QLatin1String(f.first)) return _readBool(value, f.second);
    const std::pair<const char*, TextColor*> colors[] = {{"fill", &fill}, {"line", &line}, {"highlight", &highlight}};
    for (const auto& c : colors)
        if (key == QLatin1String(c.first)) return TextColor::parse(value, c.second);
    return false;
}

namespace {

// The paragraph properties a script or a dump names, with their bounds.
struct ParaKey {
    const char* name;
    int32_t ParaProps::*field;
    int32_t low, high;
};

// Integer division gives 16777215, so a value at this bound times 64 still stays within
// 0x3FFFFFFF.
constexpr int32_t kMaxSpacing = 0x3FFFFFFF / 64;
// One row serves describe, isValid and set alike, so a property added here is printed, checked and
// settable at once. Bullet has its own branch in describe and set, but its row is still what
// isValid checks the code against. Both bounds are inclusive.
const ParaKey kParaKeys[] = {
    {"before", &ParaProps::before, 0, kMaxSpacing},      {"after", &ParaProps::after, 0, kMaxSpacing},
    {"fontalign", &ParaProps::fontAlign, 0, 4},          {"marker", &ParaProps::marker, 0, 2},
    {"level", &ParaProps::level, 0, 8},                  {"left", &ParaProps::left, 0, kMaxSpacing},
    {"first", &ParaProps::first, -kMaxSpacing, kMaxSpacing}, {"dir", &ParaProps::dir, 0, 2},
    {"number", &ParaProps::number, -1, 0x7FFF},          {"bullet", &ParaProps::bullet, 0, 0xFFFF},
    {"rule", &ParaProps::rule, -1, 0},                   {"prompt", &ParaProps::prompt, 0, 1},
    {"plevel", &ParaProps::ownLevel, 0, 8},              {"state", &ParaProps::state, 0, 1},
};
constexpr float kMaxLineSpacing = 1584.0f;
// Counted in UTF-16 units, as QString::size gives them.
constexpr int32_t kMaxFontName = 63;

// "-" for an indent the paragraph leaves to its level.
bool isIndentKey(const QString& key) { return key == QLatin1String("left") || key == QLatin1String("first"); }

}  // namespace

// The paragraph's own indent wins, even when it is 0; otherwise the level decides, so level 2
// gives two steps and level 0 gives none.
int32_t ParaProps::effectiveLeft() const { return leftSet ? left : level * kLevelIndentStep; }
// Unlike the left indent, an unset first-line indent does not depend on the level.
int32_t ParaProps::effectiveFirst() const { return firstSet ? first : 0; }

namespace {

}  // namespace

QStringList ParaProps::describe() const {
    // The alignment is printed even at its default; the words after it appear only when they have
    // something to tell.
    QStringList words{QStringLiteral("align=%1").arg(alignment)};
    const ParaProps d;
    for (const ParaKey& k : kParaKeys) {
        const QLatin1String name(k.name);
        // An unset indent prints as "-", the word that set reads back as unset. This test comes
        // first because the stored number means nothing while the flag is 0.
        if ((name == QLatin1String("left") && !leftSet) || (name == QLatin1String("first") && !firstSet)) {
            words << QStringLiteral("%1=-").arg(name);
        } else if (name == QLatin1String("bullet")) {
            // Code 0 means no bullet and prints nothing. Code 0x2022 with font Arial prints
            // "bullet=0x2022:Arial", and without a font the colon is left out as well.
            if (bullet != 0)
                words << QStringLiteral("bullet=0x%1%2")
                             .arg(bullet, 4, 16, QLatin1Char('0'))
                             .arg(bulletFont.isEmpty() ? QString() : QLatin1Char(':') + bulletFont);
        } else if (this->*k.field != d.*k.field) {
            words << QStringLiteral("%1=%2").arg(name).arg(this->*k.field);
        }
    }
    if (spacing != d.spacing) words << QStringLiteral("spacing=%1").arg(QString::number(double(spacing), 'g', 7));
    return words;
}

// The stream reader refuses a story when a paragraph fails here. The flags must be exactly 0 or 1,
// and a NaN spacing is refused because it fails both comparisons.
bool ParaProps::isValid() const {
    for (const ParaKey& k : kParaKeys)
        if (this->*k.field < k.low || this->*k.field > k.high) return false;
    return (leftSet == 0 || leftSet == 1) && (firstSet == 0 || firstSet == 1) && bulletFont.size() <= kMaxFontName &&
           spacing >= 0.0f && spacing <= kMaxLineSpacing;
}

// Values are checked against the same bounds as in isValid before they are stored, apart from the
// alignment, which takes any 32-bit number.
bool ParaProps::set(const QString& key, const QString& value) {
    if (key == QLatin1String("align")) return _readInt(value, &alignment);
    if (key == QLatin1String("spacing")) {
        bool ok = false;
        const float v = value.toFloat(&ok);
        return ok && v >= 0.0f && v <= kMaxLineSpacing && (spacing = v, true);
    }
    // Must come before the table loop, where "-" would be refused as a number. The value is zeroed
    // with its flag, so paragraphs with unset indents compare equal whatever they held before.
    if (isIndentKey(key) && value == QLatin1String("-")) {
        (key == QLatin1String("left") ? leftSet : firstSet) = 0;
        (key == QLatin1String("left") ? left : first) = 0;
        return true;
    }
    if (key == QLatin1String("bullet")) {
        // Splits at the first colon, so a font name may itself contain one. The code may be hex or
        // decimal: "0x2022:Arial" and "8226:Arial" give the same bullet. Code and font are stored
        // together, after both have passed, and a value without a colon clears the old font.
        const int colon = value.indexOf(QLatin1Char(':'));
        const QString code = colon < 0 ? value : value.left(colon);
        const QString font = colon < 0 ? QString() : value.mid(colon + 1);
        bool ok = false;
        const uint v = code.startsWith(QLatin1String("0x")) ? code.mid(2).toUInt(&ok, 16) : code.toUInt(&ok);
        if (!ok || v > 0xFFFF || font.size() > kMaxFontName) return false;
        bullet = int32_t(v);
        bulletFont = font;
        return true;
    }
    for (const ParaKey& k : kParaKeys) {
        if (key != QLatin1String(k.name)) continue;
        int32_t v = 0;
        if (!_readInt(value, &v) || v < k.low || v > k.high) return false;
        this->*k.field = v;
        // Naming a number makes the indent the paragraph's own, so "left=0" overrides the level's
        // indent where "left=-" would follow it.
        if (key == QLatin1String("left")) leftSet = 1;
        if (key == QLatin1String("first")) firstSet = 1;
        return true;
    }
    return false;
}

// With ¶ for the mark, {"ab", "c"} becomes "ab¶c¶": five characters, two ParaProps and one run {0,
// 5}. An empty list gives an empty story, while a list with one empty string gives a single mark.
// An entry must not contain the mark itself, since it gets just one ParaProps.
TextStory TextStory::fromParagraphs(const QStringList& paragraphs) {
    TextStory s;
    for (const QString& p : paragraphs) {
        s.m_text += p;
        s.m_text += QChar(kParagraphMark);
        s.m_paras.append(ParaProps());
    }
    if (!s.m_text.isEmpty()) s.m_runs = {TextRun{0, int32_t(s.m_text.size()), CharProps()}};
    return s;
}

// The assignment replaces the whole story, formatting, equations and functions included. The
// frame's two word art settings are therefore saved beforehand and put back.
void TextStory::setPlainText(const QString& text) {
    const TextStory keep = *this;
    *this = text.isEmpty() ? TextStory() : fromParagraphs({text});
    frameWordArt = keep.frameWordArt;
    wordArtStyle = keep.wordArtStyle;
}

// The final mark is dropped before the others become newlines, otherwise the result would end in
// an extra one: "ab¶c¶" gives "ab\nc".
QString TextStory::plainText() const {
    QString t = m_text;
    if (t.endsWith(QChar(kParagraphMark))) t.chop(1);
    t.replace(QChar(kParagraphMark), QLatin1Char('\n'));
    return t;
}

// The length includes the paragraph's mark: in "ab¶c¶" index 1 gives start 3 and length 2. An
// index with no paragraph gives 0 and 0. The text is scanned from its beginning on every call.
void TextStory::paragraphSpan(int32_t index, int32_t* start, int32_t* length) const {
    *start = 0;
    *length = 0;
    // An empty story answers as though its final mark were already there, matching the
    // one-character run that runs() reports.
    if (m_text.isEmpty()) {
        if (index == 0) *length = 1;
        return;
    }
    int32_t at = 0, i = 0;
    for (int32_t k = 0; k < m_text.size(); ++k) {
        if (m_text[k] != QChar(kParagraphMark)) continue;
        if (i == index) {
            *start = at;
            *length = k + 1 - at;
            return;
        }
        at = k + 1;
        ++i;
    }
}

// An index outside the list gives default properties, which also covers paragraph 0 of an empty
// story.
ParaProps TextStory::paragraph(int32_t index) const {
    return index >= 0 && index < m_paras.size() ? m_paras[index] : ParaProps();
}

// The reference for a story with text points at its own list, so it must not be used after an
// edit. Callers get at least one run even from an empty story.
const QVector<TextRun>& TextStory::runs() const {
    static const QVector<TextRun> kEmpty{TextRun{0, 1, CharProps()}};
    return m_text.isEmpty() ? kEmpty : m_runs;
}

// Returns the properties of each run the range touches, in text order. An empty range gives the
// single set that applies at the caret.
QVector<CharProps> TextStory::propsIn(int32_t start, int32_t length) const {
    const QVector<TextRun>& all = runs();
    const int32_t total = this->length();
    // Summed in 64 bits so that a very large length is clamped rather than overflowing. The end
    // comes from the unclamped start: start -3 with length 5 covers characters 0 and 1.
    const int64_t wanted = int64_t(start) + std::max(length, 0);
    start = std::clamp(start, 0, total);
    const int32_t end = int32_t(std::clamp<int64_t>(wanted, start, total));
    QVector<CharProps> out;
    for (const TextRun& r : all) {
        const int32_t rEnd = r.start + r.length;
        if (start == end) {
            // The character at the caret, or the last one at the story's end.
            const int32_t at = std::min(start, total - 1);
            if (at >= r.start && at < rEnd) return {r.props};
        } else if (r.start < end && rEnd > start) {
            out.append(r.props);
        }
    }
    return out;
}

// Gives an empty story its final mark, paragraph and run, which replace needs because it indexes
// the last character and a paragraph. The lambda finishes the new story before the assignment
// overwrites the members it copies from. A story with text is left alone.
void TextStory::_materialise() {
    if (m_text.isEmpty()) *this = [this] {
        TextStory s = fromParagraphs({QString()});
        s.frameWordArt = frameWordArt;
        s.wordArtStyle = wordArtStyle;
        // Equations made but not yet attached stay, and ids are never reused.
        s.maths = maths;
        s.nextMathId = nextMathId;
        s.functions = functions;
        s.nextFunctionId = nextFunctionId;
        return s;
    }();
}

// Expects runs in text order without gaps, since it adds up lengths and does not recompute starts.
// Dropping runs of length 0 lets replace append a piece for the new text even when that text is
// empty.
void TextStory::_merge() {
    QVector<TextRun> merged;
    for (const TextRun& r : m_runs) {
        if (r.length <= 0) continue;
        if (!merged.isEmpty() && merged.last().props == r.props)
            merged.last().length += r.length;
        else
            merged.append(r);
    }
    m_runs = merged;
}

// Cuts runs at the range's edges and changes only the inner pieces: a run {0, 10} with start 3 and
// length 4 becomes {0, 3}, {3, 4} and {7, 3}. The callback runs once for each run touched, so it
// should set properties without counting on a single call. No character moves, so zones and spans
// need no update.
void TextStory::apply(int32_t start, int32_t length, const std::function<void(CharProps&)>& change) {
    const int32_t total = this->length();
    const int64_t wanted = int64_t(start) + std::max(length, 0);
    start = std::clamp(start, 0, total);
    const int32_t end = int32_t(std::clamp<int64_t>(wanted, start, total));
    // Returns before _materialise, so an empty range does not turn an empty story into one that
    // holds a mark.
    if (start == end) return;
    _materialise();
    QVector<TextRun> split;
    for (const TextRun& r : m_runs) {
        const int32_t rEnd = r.start + r.length;
        const int32_t a = std::max(r.start, start), b = std::min(rEnd, end);
        if (a >= b) {
            split.append(r);
            continue;
        }
        if (r.start < a) split.append(TextRun{r.start, a - r.start, r.props});
        TextRun inner{a, b - a, r.props};
        change(inner.props);
        split.append(inner);
        if (b < rEnd) split.append(TextRun{b, rEnd - b, r.props});
    }
    m_runs = split;
    _merge();
}

// New characters take props, while paragraph properties follow the marks. A range reaching past
// the text is cut at the final mark, so inserting at the end puts the text before that mark.
void TextStory::replace(int32_t start, int32_t length, const QString& text, const CharProps& props) {
    _materialise();
    const int32_t last = int32_t(m_text.size()) - 1;  // the final mark stays
    start = std::clamp(start, 0, last);
    const int32_t end = int32_t(std::clamp<int64_t>(int64_t(start) + std::max(length, 0), start, last));
    const QChar mark(kParagraphMark);
    // The number of marks before start is the index of the paragraph that start lies in.
    const int32_t para = int32_t(QStringView(m_text).left(start).count(mark));
    const int32_t removedMarks = int32_t(QStringView(m_text).mid(start, end - start).count(mark));
    const int32_t addedMarks = int32_t(text.count(mark));
    // Copied by value because the list it comes from changes next. The paragraph at start keeps
    // its properties, those whose text joins it lose theirs, and each added mark gets a copy.
    // Deleting the mark at 2 in "ab¶c¶" leaves "abc¶" with the first paragraph's properties.
    const ParaProps split = m_paras[para];
    m_paras.remove(para + 1, removedMarks);
    m_paras.insert(para + 1, addedMarks, split);

    // Runs are rebuilt as the parts before start, the new text, then the parts after end shifted
    // by delta. A run {0, 6} with one character at 2 replaced by three has delta 2 and gives {0,
    // 2}, {2, 3} and {5, 3}. A run that spans the range is thus used in both loops.
    const int32_t delta = int32_t(text.size()) - (end - start);
    QVector<TextRun> pieces;
    for (const TextRun& r : m_runs) {
        const int32_t rEnd = r.start + r.length;
        if (r.start < start) pieces.append(TextRun{r.start, std::min(rEnd, start) - r.start, r.props});
    }
    pieces.append(TextRun{start, int32_t(text.size()), props});
    for (const TextRun& r : m_runs) {
        const int32_t rEnd = r.start + r.length;
        const int32_t from = std::max(r.start, end);
        if (rEnd > from) pieces.append(TextRun{from + delta, rEnd - from, r.props});
    }
    m_text.replace(start, end - start, text);
    m_runs = pieces;
    _merge();
    // Math zones go first: _moveFunctions drops a function whose zone is no longer in the list, so
    // it has to see the zones this edit removed.
    _moveMaths(start, end, int32_t(text.size()));
    _moveFunctions(start, end, int32_t(text.size()));
    followers.replaced(start, end, int32_t(text.size()));
}

// The list does not keep a span alive. Its owner holds the shared pointer, and a dropped span
// leaves the list at the next replacement.
void SpanFollowers::add(const std::shared_ptr<FollowedSpan>& span) {
    if (span) m_spans.push_back(span);
}

void SpanFollowers::replaced(int32_t start, int32_t end, int32_t inserted) {
    const int32_t delta = inserted - (end - start);
    // A start at the replaced stretch's end (an insertion point included)
    // moves with the text after it; an end there stays before the new text.
    auto moved = [&](int32_t p, bool isStart) {
        // With [3, 5) replaced by four characters, delta is 2: position 5 moves to 7, position 4
        // inside the stretch also goes to 7, just after the new text, and position 3 stays.
        if (p >= end && (p > start || isStart)) return p + delta;
        if (p > start) return start + inserted;
        return p;
    };
    for (auto it = m_spans.begin(); it != m_spans.end();) {
        const std::shared_ptr<FollowedSpan> span = it->lock();
        if (!span) {
            it = m_spans.erase(it);
            continue;
        }
        const int32_t a = moved(span->start, true), b = moved(span->start + span->length, false);
        span->start = a;
        // The two ends can cross: for an empty span at 3 and two characters inserted there, the
        // start moves to 5 while the end stays at 3. The length is then held at 0.
        span->length = std::max(0, b - a);
        ++it;
    }
}

// Counts without removing expired entries, so it can be lower than the list's size.
int SpanFollowers::liveCount() const {
    int n = 0;
    for (const auto& w : m_spans) n += w.expired() ? 0 : 1;
    return n;
}

// Works in two steps, first closing the gap left by the removed text, then opening one for the
// inserted text. For a function at [2, 6) with [3, 5) replaced by three characters, the first step
// gives [2, 4) and the second [2, 7).
void TextStory::_moveFunctions(int32_t start, int32_t end, int32_t inserted) {
    const int32_t removed = end - start;
    auto cut = [&](int32_t p) { return p <= start ? p : (p >= end ? p - removed : start); };
    for (int32_t i = 0; i < functions.size(); ++i) {
        MathFunction& f = functions[i];
        const bool mathGone = std::none_of(maths.begin(), maths.end(), [&](const MathZone& m) { return m.id == f.math; });
        int32_t a = cut(f.start), b = cut(f.end());
        // A function whose characters are all removed goes, even if new text takes their place;
        // one that was already empty stays while its zone exists. Stepping i back keeps the next
        // entry, now in this slot, from being skipped.
        if (mathGone || (f.length > 0 && b <= a)) {
            functions.remove(i--);
            continue;
        }
        if (inserted > 0) {
            // Text inserted at a function's first character becomes part of it, whereas a math
            // zone starting there moves along instead. Text inserted right at the end stays
            // outside.
            if (a <= start && start < b) b += inserted;
            else if (a >= start) a += inserted, b += inserted;
        }
        f.start = a;
        f.length = b - a;
    }
}

// Ends move by the same rule as followed spans, but a zone that loses all its characters is
// removed instead of being kept at length 0.
void TextStory::_moveMaths(int32_t start, int32_t end, int32_t inserted) {
    const int32_t delta = inserted - (end - start);
    auto moved = [&](int32_t p, bool isStart) {
        if (p >= end && (p > start || isStart)) return p + delta;
        if (p > start) return start + inserted;
        return p;
    };
    QVector<int32_t> gone;
    for (MathZone& m : maths) {
        if (m.start < 0) continue;  // made but not yet attached to characters
        // Requires a real removal, so a plain insertion at a zone's edge does not count as
        // emptying it. Text put in place of the whole zone does not save it.
        const bool emptied = start <= m.start && m.end() <= end && m.length > 0 && end > start;
        // A nested zone goes with its parent. As gone fills up during this loop, the parent has to
        // come before its children in the list.
        const bool parentGone = m.parent != 0 && gone.contains(m.parent);
        if (emptied || parentGone || m.length <= 0) {
            gone.append(m.id);
            continue;
        }
        const int32_t a = moved(m.start, true), b = moved(m.end(), false);
        m.start = a;
        m.length = std::max(0, b - a);
        if (m.length == 0) gone.append(m.id);
    }
    // Removal waits until the loop over maths has ended, because taking entries out would upset
    // its iteration.
    for (int32_t id : gone)
        for (int32_t i = 0; i < maths.size(); ++i)
            if (maths[i].id == id) maths.remove(i--);
}

void TextStory::applyParagraphs(int32_t start, int32_t length, const std::function<void(ParaProps&)>& change) {
    _materialise();
    // A length of 0 counts as one character, so a caret still changes its paragraph. In "ab¶c¶" a
    // caret at 3 touches only the second paragraph, as the first ends at 3.
    const int32_t end = start + std::max(length, 1);
    for (int32_t i = 0; i < m_paras.size(); ++i) {
        int32_t ps = 0, pl = 0;
        paragraphSpan(i, &ps, &pl);
        if (ps < end && ps + pl > start) change(m_paras[i]);
    }
}

// Runs are compared as stored, which works because edits leave them merged. Id counters and
// followed spans do not count. An empty story differs from one holding just a final mark.
bool TextStory::operator==(const TextStory& o) const {
    return m_text == o.m_text && m_paras == o.m_paras && m_runs == o.m_runs && frameWordArt == o.frameWordArt &&
           wordArtStyle == o.wordArtStyle && maths == o.maths &&
           functions == o.functions;
}

// An estimate: text counts two bytes a character, and each run's font name counts in full although
// QString may share one buffer among runs.
int64_t TextStory::heldBytes() const {
    int64_t n = 2 * m_text.size() + int64_t(sizeof(ParaProps)) * m_paras.size();
    for (const TextRun& r : m_runs) n += int64_t(sizeof(TextRun)) + 2 * r.props.font.size() + 2 * r.props.mark.size();
    for (const MathFunction& f : functions) n += int64_t(sizeof(MathFunction)) + 4 * (f.args.size() + f.props.size());
    return n + int64_t(sizeof(MathZone)) * maths.size();
}

namespace {

QDataStream& _write(QDataStream& out, const TextColor& c) { return out << c.kind << c.value; }

QDataStream& _read(QDataStream& in, TextColor& c) { return in >> c.kind >> c.value; }

}  // namespace

// The reader takes the fields in exactly this order, so a change here needs the same change there.
// Math zones, functions, run marks and paragraph line spacing are among what is not written, and a
// story read back has defaults for them.
QDataStream& operator<<(QDataStream& out, const TextStory& s) {
    out << s.m_text << s.frameWordArt << s.wordArtStyle << int32_t(s.m_paras.size());
    for (const ParaProps& p : s.m_paras)
        out << p.alignment << p.before << p.after << p.fontAlign << p.marker << p.level << p.left << p.first << p.dir
            << p.number << p.bullet << p.bulletFont << p.leftSet << p.firstSet;
    out << int32_t(s.m_runs.size());
    for (const TextRun& r : s.m_runs) {
        const CharProps& c = r.props;
        out << r.start << r.length << c.font << c.fontKind << c.size << c.bold << c.italic << c.shadow
            << c.superscript << c.subscript << c.strike << c.underline << c.spacing;
        out << c.link;
        _write(out, c.fill);
        _write(out, c.line);
        _write(out, c.highlight);
        out << c.wordArt << c.field << c.lang << c.unshrunk;
    }
    return out;
}

// Transfer data may come from elsewhere: a story whose paragraphs or runs do
// not match its characters is read as an empty one.
QDataStream& operator>>(QDataStream& in, TextStory& s) {
    // Everything is read into a local story, so s never holds a half-read one.
    TextStory r;
    int32_t paras = 0, runs = 0;
    in >> r.m_text >> r.frameWordArt >> r.wordArtStyle >> paras;
    // Requiring one paragraph a mark also bounds the count before the loop uses it, and the
    // closing mark is what replace relies on as the last character.
    const int32_t marks = int32_t(r.m_text.count(QChar(TextStory::kParagraphMark)));
    bool ok = in.status() == QDataStream::Ok && paras == marks &&
              (r.m_text.isEmpty() || r.m_text.endsWith(QChar(TextStory::kParagraphMark)));
    for (int32_t i = 0; ok && i < paras; ++i) {
        ParaProps p;
        in >> p.alignment >> p.before >> p.after >> p.fontAlign >> p.marker >> p.level >> p.left >> p.first >> p.dir >>
            p.number >> p.bullet >> p.bulletFont >> p.leftSet >> p.firstSet;
        ok = p.isValid();
        r.m_paras.append(p);
    }
    if (ok) in >> runs;
    int32_t at = 0;
    // Each run covers at least one character, so a larger count cannot be right and is refused
    // before the loop starts.
    ok = ok && runs >= 0 && runs <= r.m_text.size();
    for (int32_t i = 0; ok && i < runs; ++i) {
        TextRun run;
        CharProps& c = run.props;
        in >> run.start >> run.length >> c.font >> c.fontKind >> c.size >> c.bold >> c.italic >> c.shadow >>
            c.superscript >> c.subscript >> c.strike >> c.underline >> c.spacing;
        in >> c.link;
        _read(in, c.fill);
        _read(in, c.line);
        _read(in, c.highlight);
        in >> c.wordArt >> c.field >> c.lang >> c.unshrunk;
        // Each run must start where the previous one ended, which rules out gaps and overlaps:
        // after {0, 3} the next start has to be 3.
        ok = in.status() == QDataStream::Ok && run.start == at && run.length > 0 &&
             c.field.size() <= CharProps::kMaxFieldText && c.lang >= 0 && c.lang <= 0xFFFF && c.unshrunk >= 0;
        at += run.length;
        r.m_runs.append(run);
    }
    // The runs must also reach the end of the text: a total of 3 for five characters is refused.
    // An empty text passes with no runs, as 0 equals 0.
    ok = ok && at == r.m_text.size();
    s = ok ? r : TextStory();
    return in;
}

}  // namespace hostsim
