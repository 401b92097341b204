#pragma once
#include <QDataStream>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hostsim {

// A stretch of a story that follows the story's replacements: text inserted
// at or before its start moves it, text inserted inside it or removed from it
// changes its length, text at or after its end leaves it.
struct FollowedSpan {
    int32_t start = 0, length = 0;
};

// The stretches following one story, held weakly (a stretch goes when its
// last holder lets it go). They stay with the story object they were made
// on: a copy of the story, an undo snapshot, follows nothing.
class SpanFollowers {
public:
    SpanFollowers() = default;
    SpanFollowers(const SpanFollowers&) {}
    SpanFollowers& operator=(const SpanFollowers&) { return *this; }
    SpanFollowers(SpanFollowers&&) = default;
    SpanFollowers& operator=(SpanFollowers&&) = default;
    void add(const std::shared_ptr<FollowedSpan>& span);
    // The characters [start, end) were replaced by inserted ones.
    void replaced(int32_t start, int32_t end, int32_t inserted);
    int liveCount() const;

private:
    std::vector<std::weak_ptr<FollowedSpan>> m_spans;
};

// A colour of text: none, an RGB value or an index into the colour scheme.
struct TextColor {
    enum Kind : int32_t { kNone = 0, kRgb = 1, kScheme = 2 };
    int32_t kind = kNone;
    uint32_t value = 0;  // the RGB value (0xRRGGBB) or the scheme index
    static TextColor rgb(uint32_t v) { return {kRgb, v & 0xFFFFFFu}; }
    static TextColor scheme(int32_t index) { return {kScheme, uint32_t(index)}; }
    bool operator==(const TextColor& o) const { return kind == o.kind && value == o.value; }
    bool operator!=(const TextColor& o) const { return !(*this == o); }
    // "none", "#RRGGBB" or "schemeN"; parse gives false for another word.
    QString toString() const;
    static bool parse(const QString& word, TextColor* out);
};

// The character properties of a stretch of text. Size and spacing travel as
// the object model has them: the size in twentieths of a point, the spacing
// in points.
struct CharProps {
    static constexpr int32_t kMaxFieldText = 255;
    QString font = QStringLiteral("Arial");
    int32_t fontKind = 0;  // the number the host keeps with a font name
    int32_t size = 360;    // twentieths of a point (18 pt)
    bool bold = false, italic = false, shadow = false;
    bool superscript = false, subscript = false, strike = false;
    int32_t underline = 0;  // style: 0 none, 2 single, other numbers the host's other styles
    double spacing = 0.0;   // points between characters
    TextColor fill = TextColor::rgb(0);  // the characters' fill (none: no visible fill)
    TextColor line;                      // their outline (none: no visible line)
    TextColor highlight;
    bool wordArt = false;  // WordArt formatting of the characters
    int32_t link = 0;      // the action settings the characters hold (0: none; action_settings.h)
    // A field: each character of the stretch shows as this text (empty: not a field).
    QString field;
    int32_t lang = 0;      // the characters' language (a LANGID; 0 none)
    int32_t unshrunk = 0;  // the size before shrink-to-fit made it smaller (0: not shrunk)
    // Reconversion: the run reports itself special; an embedded object stands at each character.
    bool special = false, object = false;
    // A SmartArt node's prompt: each character is a placeholder object (type
    // 5001), a U+FFFC as the stand-in writes one; the object's state query
    // answers promptState. Typed text never takes either.
    static constexpr char16_t kPromptChar = 0xFFFC;
    bool prompt = false;
    bool promptState = true;
    // Equation character properties (src/host/omath.h), kUnset when not
    // given: the math text flag, script type and style, the field kind, three
    // further flags and the field marker (empty: none).
    static constexpr int32_t kUnset = INT32_MIN;
    int32_t math = kUnset, script = kUnset, mathStyle = kUnset, fieldKind = kUnset;
    int32_t mathFlags[3] = {kUnset, kUnset, kUnset};
    QString mark;
    bool operator==(const CharProps& o) const;
    bool operator!=(const CharProps& o) const { return !(*this == o); }
    // KEY=VALUE words of the properties that differ from the defaults.
    QStringList describe() const;
    // Sets one property from a KEY=VALUE word's parts; false for an unknown
    // key or an unreadable value.
    bool set(const QString& key, const QString& value);
};

// Spacing and indents are layer units (twips).
struct ParaProps {
    int32_t alignment = 1;  // 1 left, 2 centre, 3 right, 4 justified (the host's numbers)
    int32_t before = 0, after = 0;  // space above the first line and below the last
    int32_t fontAlign = 0;          // 0 automatic, 1 top, 2 centre, 3 bottom, 4 baseline
    int32_t marker = 0;             // 0 none, 1 bullet, 2 number
    int32_t level = 0;              // outline level
    int32_t left = 0, first = 0;    // left indent; the first line's indent from it
    int32_t dir = 0;                // reading order: 0 none given, 1 left to right, 2 right to left
    // Lists: the number a numbered paragraph shows (-1 none), its bullet
    // character (0 none) and the bullet's font; whether the paragraph sets its
    // own indents (otherwise its level's defaults hold, text_paragraph.h).
    int32_t number = 0;
    int32_t bullet = 0;
    QString bulletFont;
    int32_t leftSet = 1, firstSet = 1;
    // Non-zero while the paragraph of a SmartArt node shows its prompt.
    int32_t prompt = 0;
    // The paragraph's own level beside its outline level, and the answer of
    // its state query (non-zero unless a test sets it).
    int32_t ownLevel = 0;
    int32_t state = 1;
    // The line spacing and its rule: -1 in lines, 0 in points.
    int32_t rule = -1;
    float spacing = 1.0f;
    bool operator==(const ParaProps& o) const {
        return alignment == o.alignment && before == o.before && after == o.after && fontAlign == o.fontAlign &&
               marker == o.marker && level == o.level && left == o.left && first == o.first && dir == o.dir &&
               number == o.number && bullet == o.bullet && bulletFont == o.bulletFont && leftSet == o.leftSet &&
               firstSet == o.firstSet && ownLevel == o.ownLevel && state == o.state && rule == o.rule &&
               spacing == o.spacing && prompt == o.prompt;
    }
    // A level's default left indent is level x 720, its first-line indent 0.
    static constexpr int32_t kLevelIndentStep = 720;
    // The indents the paragraph lays out with.
    int32_t effectiveLeft() const;
    int32_t effectiveFirst() const;
    QStringList describe() const;
    bool set(const QString& key, const QString& value);
    // Whether every value lies within the bounds set() keeps.
    bool isValid() const;
};

// An equation of a story: a stretch with its kind, the equation it lies in
// (0: top level), whether it stands as a display equation, its
// justification and whether vertical caret moves pass it by. Ids are the
// story's own, never reused within it.
struct MathZone {
    int32_t id = 0, start = 0, length = 0, kind = 0, parent = 0;
    bool display = false, excluded = false;
    int32_t justification = 0;
    // As a structure's argument: its size (-2 to 2) and its alignment point
    // (an offset from its top-level equation's start, -1 none); as a display
    // equation: its manual breaks (offsets from its start).
    int32_t argSize = 0, alignPoint = -1;
    QVector<int32_t> breaks;
    int32_t end() const { return start + length; }
    // Whether this is a top-level equation the document lists for a stretch:
    // one it overlaps, or, for a caret (n 0), one holding the caret before
    // its end.
    bool isTopLevelMeeting(int32_t from, int32_t n) const {
        if (parent != 0 || start < 0) return false;
        return n > 0 ? start < from + n && from < end() : start <= from && from < end();
    }
    bool operator==(const MathZone& o) const {
        return id == o.id && start == o.start && length == o.length && kind == o.kind && parent == o.parent &&
               display == o.display && excluded == o.excluded && justification == o.justification &&
               argSize == o.argSize && alignPoint == o.alignPoint && breaks == o.breaks;
    }
};

// A structure or text run of an equation (a function): its type, its
// stretch, the equation it is in, its arguments (inner equations, by id) and
// the vertical alignment of an equation array or matrix. An insertion grows
// a function holding its position (start <= p < end) and moves later ones.
struct MathFunction {
    int32_t id = 0, start = 0, length = 0, type = 0, math = 0;
    QVector<int32_t> args;
    int32_t vertAlign = 0;
    // The structure's values in the host's order (omath_structure_model.h;
    // the vertical alignment is vertAlign), and a matrix's column count.
    QVector<int32_t> props;
    int32_t columns = 0;
    int32_t end() const { return start + length; }
    bool operator==(const MathFunction& o) const {
        return id == o.id && start == o.start && length == o.length && type == o.type && math == o.math &&
               args == o.args && vertAlign == o.vertAlign && props == o.props && columns == o.columns;
    }
};

struct TextRun {
    int32_t start = 0, length = 0;
    CharProps props;
    bool operator==(const TextRun& o) const { return start == o.start && length == o.length && props == o.props; }
};

// The text of a shape's text frame: UTF-16 characters in which every
// paragraph ends in a paragraph mark (13), the paragraphs' properties in
// order, and runs of equal character properties that cover every character.
// An empty story reads as one empty paragraph with the default properties.
class TextStory {
public:
    static constexpr char16_t kParagraphMark = 13;

    TextStory() = default;
    // One paragraph a string; a string's own line breaks stay characters of it.
    static TextStory fromParagraphs(const QStringList& paragraphs);

    // The landed one-paragraph text (the gallery's, WordArt's, `prop text=`);
    // an empty text empties the story.
    void setPlainText(const QString& text);
    TextStory& operator=(const QString& text) {
        setPlainText(text);
        return *this;
    }
    bool operator==(const QString& text) const { return plainText() == text; }
    friend bool operator==(const QString& text, const TextStory& s) { return s == text; }
    // The characters without the last paragraph mark, the others as line feeds.
    QString plainText() const;
    bool isEmpty() const { return m_text.isEmpty(); }

    // Including the paragraph marks; 1 for an empty story.
    int32_t length() const { return m_text.isEmpty() ? 1 : int32_t(m_text.size()); }
    QString text() const { return m_text.isEmpty() ? QString(QChar(kParagraphMark)) : m_text; }
    int32_t paragraphCount() const { return m_text.isEmpty() ? 1 : int32_t(m_paras.size()); }
    // The paragraph's start and length (with its mark).
    void paragraphSpan(int32_t index, int32_t* start, int32_t* length) const;
    ParaProps paragraph(int32_t index) const;
    const QVector<TextRun>& runs() const;

    // The properties of every run a stretch touches, in order; a stretch of
    // no characters reads the run of the character at start (or the last one).
    QVector<CharProps> propsIn(int32_t start, int32_t length) const;
    // Changes the properties of the characters of the stretch (clamped to the
    // story), splitting and merging runs so that neighbours always differ.
    void apply(int32_t start, int32_t length, const std::function<void(CharProps&)>& change);
    // Replaces the characters of the stretch (clamped to the story, never
    // its final mark) by text in the properties; a paragraph mark removed
    // joins its paragraphs (the first one's properties stay), one inserted
    // starts a paragraph with the properties of the one it splits.
    void replace(int32_t start, int32_t length, const QString& text, const CharProps& props);
    // Changes the paragraphs the stretch touches.
    void applyParagraphs(int32_t start, int32_t length, const std::function<void(ParaProps&)>& change);

    // The story's equations, parents before their parts. A replacement
    // moves them with the text: one inserted at an equation's start goes
    // before it, at its end after it, inside it into it; an equation whose
    // characters are all removed goes with its parts.
    QVector<MathZone> maths;
    int32_t nextMathId = 1;
    // The functions of the equations, in the order they were made.
    QVector<MathFunction> functions;
    int32_t nextFunctionId = 1;

    // The stretches handed out over this story (text ranges, drag ranges).
    SpanFollowers followers;

    // The frame's WordArt setting and the preset of its WordArt format.
    int32_t frameWordArt = 0;
    int32_t wordArtStyle = 0;

    bool operator==(const TextStory& o) const;
    bool operator!=(const TextStory& o) const { return !(*this == o); }
    int64_t heldBytes() const;

    friend QDataStream& operator<<(QDataStream& out, const TextStory& s);
    friend QDataStream& operator>>(QDataStream& in, TextStory& s);

private:
    void _materialise();
    void _merge();
    void _moveMaths(int32_t start, int32_t end, int32_t inserted);
    void _moveFunctions(int32_t start, int32_t end, int32_t inserted);

    QString m_text;
    QVector<ParaProps> m_paras;
    QVector<TextRun> m_runs;
};

}  // namespace hostsim
