// The host objects a text edit filter and its text engine reach while a text
// frame is edited: the frame's text selection, caret and window, the frame
// visual's edit queries, the view hit object, the text stream and the
// application's co-operative editing object.
#pragma once
#include <QColor>
#include <QString>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <QVector>

#include "com.h"
#include "fwd.h"
#include "render_cache.h"

namespace vux {
class ZPropertyBag;
}  // namespace vux

struct IZTextTransactionTool;
struct IZTextFont;
struct IZTextSelectionRange;
struct IZTextSelectionChangeReceiver;
namespace drawing { class AbstractTextframeVisual; }

// A stretch of the text: its first character and its length.
struct TxBeanGCPRange {
    int32_t start = 0, length = 0;
};

// A paragraph's properties by key (0xE0000019: non-zero for a right-to-left
// paragraph), as the paragraph property source hands them out; counted.
struct IZTextParaProps : IUnknown {
    // 0xFFF10001 for a key the paragraph does not carry.
    virtual HRESULT getProperty(uint32_t key, int32_t* value) = 0;

    // ---- lists, numbering and indents -------------------------------------------------
    // Keys: 0xE0000007 the marker kind (0 none, 1 bullet, 2 number), 0xE0000008
    // the number, 0xE0000010 the outline level, 0xE0000015 and 0xE0000016 the
    // left and first-line indents (bit 31 set: not set by the paragraph).
    // A written value is the paragraph's once the stream applies it to the range.
    virtual HRESULT setProperty(uint32_t key, int32_t value, int32_t flag) {
        (void)key, (void)value, (void)flag;
        return status::kNotImpl;
    }
    // Non-zero when pos of the paragraph's range lies under a list marker.
    virtual int32_t listMarkerAt(int32_t pos, const TxBeanGCPRange& range) {
        (void)pos, (void)range;
        return 0;
    }
    // The paragraph's characters before its mark.
    virtual int32_t countAtStart() { return 0; }
    // The identity of the numbering the paragraph takes part in; negative: none.
    virtual int32_t numberingId() { return -1; }
    // The bullet's character and font; false when the paragraph shows none.
    virtual bool bulletChar(char16_t* ch, QString* font) {
        (void)ch, (void)font;
        return false;
    }
    virtual HRESULT setBulletChar(char16_t ch) {
        (void)ch;
        return status::kNotImpl;
    }

    // ---- a SmartArt node's paragraphs ---------------------------------------------------
    // The paragraph's own level, beside its outline level (0xE0000010).
    virtual int32_t paraLevel() { return 0; }
    virtual HRESULT setParaLevel(int32_t level) {
        (void)level;
        return status::kNotImpl;
    }
    // The paragraph's state query; the node text engine reads 0 as "free to
    // take a bullet level".
    virtual int32_t paraState(int32_t which) { return (void)which, 1; }
    // Sets the paragraph's left indent from a measure in points.
    virtual HRESULT setIndentValue(float points) {
        (void)points;
        return status::kNotImpl;
    }
};

// The document's bullet table: which bullet fonts are sequences of
// consecutive symbols, and the sequence's range [low, high] a character lies in.
struct IZBulletTable {
    virtual ~IZBulletTable() = default;
    virtual bool isSequenceFont(const QString& font) const = 0;
    virtual bool sequenceRange(const QString& font, char16_t ch, char16_t* low, char16_t* high) const = 0;
};

// Where the text engine asks for the paragraph at a position; not counted.
struct IZTextParaSource {
    virtual ~IZTextParaSource() = default;
    // The paragraph holding pos, with one reference for the caller.
    virtual HRESULT paragraphAt(int32_t pos, IZTextParaProps** out) = 0;
};

// The action settings of a stretch of text (a hyperlink and what it runs); counted.
struct IZActionSettingsImpl : IUnknown {
    // Whether the settings carry an action at all.
    virtual bool hasAction() = 0;
};

// A run's character properties by key, as the text stream hands them out;
// counted. 0xE000000D: the baseline offset of raised or lowered characters;
// 0xA0000002: the action settings object. 0xFFF10001 for a key the
// characters do not carry.
struct IZTextCharProps : IUnknown {
    virtual HRESULT getProperty(uint32_t key, int32_t* value) = 0;
    // One reference for the caller.
    virtual HRESULT getActionSettings(uint32_t key, IZActionSettingsImpl** out) = 0;
};

// A stretch of characters of the laid-out text with their properties (not counted).
struct VuxChpxRegion {
    int32_t start = 0, length = 0;
    IZTextCharProps* props = nullptr;
};

// A rectangle as the text engine passes it: right and bottom exclusive.
struct tagRECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const tagRECT& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// What the frame visual fills in for the engine's display of the text.
struct TxEditEnv {
    uint32_t mode = 0;  // from 0x10000000 up: a special frame
    uint32_t mode2 = 0;
    uint32_t options = 2;  // bit 0: keep the caret visible by scrolling the frame
    tagRECT textRect;
    tagRECT margins;
    int32_t display1 = 1, display2 = 1;
    int32_t orientation = 1;  // 2: vertical text
    int32_t direction = 0;    // 1, 2, 3: turned by 90, 180, 270 degrees
    int32_t flip = 0;
    float rotation = 0.0f;  // degrees
    int32_t paint1 = 0, paint2 = 227;
    float rotation2 = 0.0f;
    IZTextParaSource* paraSource = nullptr;  // not owned; null when the frame gives none
};

// How the host painter draws a frame's text, as the text engine describes it.
struct DrawContent {
    uint32_t flags = 0;  // 0x4: vertical text
    float negAngle = 0.0f;
    tagRECT textRect, margins;
    int32_t display1 = 0, display2 = 0, orientation = 0, direction = 0, flip = 0;
    float rotation = 0.0f;
    int32_t paint1 = 0, paint2 = 0;
    void* paintContext = nullptr;
    drawing::AbstractTextframeVisual* visual = nullptr;
    int32_t ready = 0;
};

// Kinds of a text selection.
enum TxSelectionType : int32_t {
    TxSel_None = 0,
    TxSel_Caret = 1,
    TxSel_CaretLineEnd = 2,
    TxSel_Range = 3,
    TxSel_Words = 4,
    TxSel_Lines = 5,
    TxSel_Paragraphs = 6,
    TxSel_All = 7,
};

// A stretch of the selected text: the first character and the count.
struct IZTextRange : IUnknown {
    virtual int32_t start() = 0;
    virtual int32_t length() = 0;
    // Removes the stretch's characters from its text (flag 1: as the
    // selection's deletion of a range does); E_NOTIMPL for a stretch that
    // only reports where it is.
    virtual HRESULT deleteText(int32_t flag) {
        (void)flag;
        return status::kNotImpl;
    }
};

// A paragraph pushed on the selection's outline range list.
struct TxTabRange {
    int32_t start = 0, length = 0;
};

// A range drawn as selected: its two ends in either order and a flag of the host's.
struct TxDrawSelection {
    int32_t first = 0, second = 0, flag = 0;
};

// A text selection as the host saves it: four values of the host's own, then
// the selection kind the engine adds.
struct TextSelectionState {
    int32_t values[4] = {0, 0, 0, 0};
    TxSelectionType kind = TxSel_None;
};

namespace drawing {

// The host's selection of the edited text.
class TextSelection {
public:
    virtual ~TextSelection() = default;
    virtual int32_t insertionPoint() const = 0;
    virtual int32_t referencePoint() const = 0;
    virtual TxSelectionType selectionType() const = 0;
    virtual void setSelectionType(TxSelectionType type) = 0;
    virtual void setRange(int32_t insertion, int32_t reference) = 0;
    // The anchor of a range (-1: none).
    virtual int32_t invertedReference() const = 0;
    virtual void setInvertedReference(int32_t pos) = 0;
    // Told when editing begins and ends; active in between.
    virtual void beginEdit() = 0;
    virtual void endEdit() = 0;
    virtual bool isActive() const = 0;
    // The selected stretches, owned by the selection until its next call.
    virtual QVector<IZTextRange*> getAllSelection() = 0;
    // The x (layout units) vertical caret moves hold across short lines; -1: none.
    virtual int32_t xPos() const { return -1; }
    virtual void setXPos(int32_t x) { (void)x; }
    // Mouse-gesture state: the press landed on the drawn selection, a text
    // drag runs, a double click is in progress; a sub-selection was started.
    virtual bool isPitch() const { return false; }
    virtual bool isDrag() const { return false; }
    virtual bool isDbClick() const { return false; }
    virtual void setShieldMove(bool on) { (void)on; }
    virtual void setDbClick(bool on) { (void)on; }
    virtual bool isShieldMove() const { return false; }
    virtual void setTripleClick(bool on) { (void)on; }
    virtual bool isTripleClick() const { return false; }
    virtual void setPitch(bool on) { (void)on; }
    virtual void setDrag(bool on) { (void)on; }
    // The rectangle of the edited text, in the frame's units; empty when it has none.
    virtual QRectF textRect() const { return QRectF(); }
    // The selection holds the mouse capture of its frame.
    virtual bool isCapture() const { return false; }
    virtual void setCapture(bool on) { (void)on; }
    // Sub-selections: the main range kept as one (false when the selection
    // keeps none; the next range set is the new main one), all dropped, their count.
    virtual bool keepSubSelection() { return false; }
    virtual void clearSubSelections() {}
    virtual int32_t subSelectionCount() const { return 0; }
    // The ranges drawn as selected: the main one, then the sub-selections.
    virtual QVector<TxDrawSelection> getDrawSelectionData() const {
        return {TxDrawSelection{insertionPoint(), referencePoint(), 0}};
    }
    // Drops the temporary typing font kept at the caret.
    virtual void releaseTempFont() {}
    // Whether the selection takes the key itself, before any engine filters it.
    virtual bool acceptsKey(unsigned long key, uint32_t shift) const {
        (void)key, (void)shift;
        return false;
    }
    // Saves the selection's values into the state and restores them from it;
    // 0x80004003 without a state.
    virtual HRESULT saveSelectionData(TextSelectionState* state) const = 0;
    virtual HRESULT restoreSelectionData(const TextSelectionState* state) = 0;

    // Typing. The temporary typing font kept at the caret (not referenced;
    // null when none); inserting text in place of the selection, in the font
    // (null: the font of the text before it), the caret after it; the range
    // interface (null when the selection has none).
    virtual IZTextFont* getTempFont() { return nullptr; }
    virtual HRESULT insertText(const char16_t* text, unsigned count, IZTextFont* font, int32_t flag) {
        (void)text, (void)count, (void)font, (void)flag;
        return status::kNotImpl;
    }
    virtual IZTextSelectionRange* rangeInterface() { return nullptr; }

    // The change-receiver registry: a receiver is told of every range
    // change after registering until it unregisters; not referenced.
    virtual HRESULT registerChangeReceiver(IZTextSelectionChangeReceiver* receiver) {
        (void)receiver;
        return status::kNotImpl;
    }
    virtual HRESULT unregisterChangeReceiver(IZTextSelectionChangeReceiver* receiver) {
        (void)receiver;
        return status::kNotImpl;
    }

    // ---- Tab state and outline ranges ----------------------------------------------------
    // What Tab does for a run of presses: -1 undecided, 0 it types tab
    // characters, 1 it changes outline levels.
    virtual int32_t getTabState() const { return -1; }
    virtual void setTabState(int32_t state) { (void)state; }
    virtual void cleanTabState() {}
    // The paragraphs the next demote or promote changes, and whether they share one level.
    virtual void pushTabRange(const TxTabRange& range) { (void)range; }
    virtual void clearMoteRange() {}
    virtual void setSameOutline(bool same) { (void)same; }
    // One level deeper or shallower for every pushed paragraph.
    virtual HRESULT demote() { return status::kNotImpl; }
    virtual HRESULT promote() { return status::kNotImpl; }
    // The frame document's bullet table; not owned, null when none.
    virtual IZBulletTable* bulletTable() { return nullptr; }

    static void setTextSelectionType(TextSelection* selection, TxSelectionType type) {
        if (selection) selection->setSelectionType(type);
    }
};

// The host's sub-selection keeper of a text selection.
class TextSelectionHelper {
public:
    explicit TextSelectionHelper(TextSelection* selection) : m_selection(selection) {}
    // A selection that keeps no sub-selections of its own is counted here.
    bool hasSubSelection() const { return m_subCount > 0 || (m_selection && m_selection->subSelectionCount() > 0); }
    void clearAllSubSelection() {
        m_subCount = 0;
        if (m_selection) m_selection->clearSubSelections();
    }
    // Keeps the main range as a sub-selection; the next range set is the new main one.
    bool createNewMainSelection() {
        if (!m_selection || !m_selection->keepSubSelection()) ++m_subCount;
        return true;
    }
    TextSelection* selection() const { return m_selection; }
    // Deletes the selected text through the range interface (flag 1 for a range or a word).
    HRESULT deleteAllSelectionText(int flag);

private:
    TextSelection* m_selection;
    int m_subCount = 0;
};

// The edited text.
class AbstractTextStream {
public:
    virtual ~AbstractTextStream() = default;
    virtual int32_t length() const = 0;
    // The character at pos; 0 outside the text.
    virtual char16_t charAt(int32_t pos) const = 0;
    virtual bool isReadOnly() const = 0;
    // Told that the user types into the text from now on (off: no longer).
    virtual void setTyping(bool on) { (void)on; }
    // The undo service of text changes; not owned, null when none.
    virtual IZTextTransactionTool* transactionTool() = 0;
    // Whether the document's root model is executing a transaction now.
    virtual bool isTransactionExecuting() const = 0;
    // The paragraph holding pos: its start and its length with its mark;
    // false outside the text.
    virtual bool paragraphRange(int32_t pos, int32_t* start, int32_t* length) const = 0;
    // The runs of equal character properties: the count, the run holding pos
    // (-1 outside the text), a run's start and length, and its character
    // properties (one reference for the caller); false or 0x80070057 for an
    // index outside the runs.
    virtual int32_t runCount() const { return 0; }
    virtual int32_t runIndexAt(int32_t pos) const {
        (void)pos;
        return -1;
    }
    virtual bool runSpan(int32_t index, int32_t* start, int32_t* length) const {
        (void)index, (void)start, (void)length;
        return false;
    }
    virtual HRESULT runCharProps(int32_t index, IZTextCharProps** out) const {
        (void)index;
        if (out) *out = nullptr;
        return status::kInvalidArg;
    }
    // The word-boundary search: the nearest word start before pos (direction
    // 0) or after it (direction 1), else the start or the end of the text;
    // 0x80070057 for a position outside the text. With step 1 (caret moves
    // and word deletes) the answer always lies beyond pos; with step 0 it
    // bounds the word at pos, which starts at pos when a word begins there.
    virtual HRESULT wordBoundary(int32_t pos, int32_t direction, int32_t* out, int32_t step) const = 0;

    // ---- copying, moving and following stretches -----------------------------------------
    // Character classes: kCharWord letters, digits and marks, kCharPunct
    // other visible characters, kCharSpace blanks and tabs, kCharBreak a
    // paragraph mark (13) or line break (11); kCharNone outside the text.
    enum CharClass : int32_t { kCharNone = 0, kCharWord = 1, kCharPunct = 2, kCharSpace = 11, kCharBreak = 13 };
    virtual int32_t charClass(int32_t pos) const {
        (void)pos;
        return kCharNone;
    }
    // A range over [start, start + length) that follows the edits of the
    // text before and inside it (one reference for the caller); its
    // deleteText removes what it covers then.
    virtual HRESULT createRange(int32_t start, int32_t length, IZTextRange** out) {
        (void)start, (void)length;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Copies the stretch, with its character properties, to the position
    // `to` (a position of the text before the copy); moving copies it and
    // then deletes the source, wherever the copy put it. 0xFFF10020 in
    // read-only text, 0x80070057 for a stretch outside the text or a move
    // into the stretch itself.
    virtual HRESULT copyText(int32_t start, int32_t length, int32_t to) {
        (void)start, (void)length, (void)to;
        return status::kNotImpl;
    }
    virtual HRESULT moveText(int32_t start, int32_t length, int32_t to) {
        (void)start, (void)length, (void)to;
        return status::kNotImpl;
    }

    // Typing. Up to n characters before pos into buf, the count read; a run's
    // font (one reference for the caller); the fit flags (0x2 the text
    // overflows its rectangle, 0x1 it has room to grow back).
    virtual int32_t readBefore(int32_t pos, int32_t n, char16_t* buf) const {
        (void)pos, (void)n, (void)buf;
        return 0;
    }
    virtual HRESULT runFont(int32_t index, IZTextFont** out) const {
        (void)index;
        if (out) *out = nullptr;
        return status::kFail;
    }
    virtual uint32_t fitFlags() const { return 0; }
    // The equation zone holding pos (start and end, end exclusive); false when none.
    virtual bool mathZoneAt(int32_t pos, int32_t* start, int32_t* end) const {
        (void)pos, (void)start, (void)end;
        return false;
    }
    // Reconversion: an embedded object stands at pos; the run at pos reports
    // itself special (text an IME must not take back).
    virtual bool hasObjectAt(int32_t pos) const {
        (void)pos;
        return false;
    }
    virtual bool isSpecialRunAt(int32_t pos) const {
        (void)pos;
        return false;
    }

    // ---- paragraphs, numbering and outline levels -----------------------------------------
    // Gives the paragraphs of the stretch the properties (as the paragraph object holds them).
    virtual HRESULT applyParaProps(int32_t start, int32_t length, IZTextParaProps* props) {
        (void)start, (void)length, (void)props;
        return status::kNotImpl;
    }
    // Whether the text has outline levels, and a level's default indents (twips).
    virtual bool supportsOutlineLevels() const { return false; }
    virtual int32_t defaultLeftIndent(int32_t level) const {
        (void)level;
        return 0;
    }
    virtual int32_t defaultFirstIndent(int32_t level) const {
        (void)level;
        return 0;
    }
    // The property bag of a level's paragraph style (its own values, its
    // parents', then the style's defaults), with a reference for the caller.
    virtual HRESULT levelPropertyBag(int32_t level, vux::ZPropertyBag** out) const {
        (void)level;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The numbering state of a level at pos (mode 2: before the paragraph
    // holding pos), and renumbering the following paragraphs of that level from it.
    virtual HRESULT numberingState(int32_t pos, int32_t level, int32_t mode, int32_t* state) const {
        (void)pos, (void)level, (void)mode;
        if (state) *state = 0;
        return status::kNotImpl;
    }
    virtual HRESULT renumber(int32_t pos, int32_t level, int32_t state) {
        (void)pos, (void)level, (void)state;
        return status::kNotImpl;
    }
    // Told that a paragraph's level changed.
    virtual void levelChanged(int32_t flag, int32_t start) { (void)flag, (void)start; }
    // Brings one character's stretch up to date with its neighbours (a
    // SmartArt prompt or a paragraph mark before the caret); the caret stays
    // in front of it.
    virtual HRESULT refreshRange(int32_t start, int32_t length, int32_t a, int32_t b, int32_t c) {
        (void)start, (void)length, (void)a, (void)b, (void)c;
        return status::kNotImpl;
    }
};

}  // namespace drawing

// A paragraph's effective indents: the stored word sign-extended from bit 30,
// or, with bit 31 set, the text stream's default for the level.
int32_t _TxCalcLeftIndent(drawing::AbstractTextStream* stream, int32_t value, int32_t level, int32_t flag);
int32_t _TxCalcFirstIndent(drawing::AbstractTextStream* stream, int32_t level, int32_t value);

namespace drawing {

}  // namespace drawing

// The hit-test and layout holder of a frame's text; counted.
struct ZTextViewHitBase : IUnknown {
    virtual QRect layoutRect() const = 0;
    virtual void setLayoutSize(int32_t width, int32_t height) = 0;
    virtual void setVertical(bool vertical) = 0;
    virtual bool isVertical() const = 0;
    // The layout holder's highlighted line and flag.
    virtual void resetLayoutHolder(int32_t line, int32_t flag) = 0;
    virtual int32_t lineCount() const = 0;
    virtual void dropRenderCache() = 0;
    // Lays the stream out into a rectangle at (0, 0) and keeps the result as
    // its render cache; a failure keeps none.
    virtual HRESULT layoutText(drawing::AbstractTextStream* stream, const QRect& rect) = 0;
    // The kept layout; null when there is none.
    virtual VuxRenderCache* renderCache() = 0;
    // The paragraph-end mark; null until one is made.
    virtual VuxLineDrawState* lineDrawState() = 0;
    virtual VuxLineDrawState* createLineDrawState(int32_t pos) = 0;
    // The first character of the laid-out line holding pos; false without a
    // layout or for a position outside it.
    virtual bool lineStartOf(int32_t pos, int32_t* start) {
        (void)pos, (void)start;
        return false;
    }

    // Shrink-to-fit, each over the edit rectangle and environment: whether
    // the text can shrink, one shrink step (in the typing font; 1 when it
    // cannot go further), whether it can grow back, one grow step (non-zero
    // when done). A step lays the text out again.
    virtual bool shrinkTest(const tagRECT& rect, const TxEditEnv& env) {
        (void)rect, (void)env;
        return false;
    }
    virtual HRESULT shrinkStep(const tagRECT& rect, const TxEditEnv& env, IZTextFont* font) {
        (void)rect, (void)env, (void)font;
        return 1;
    }
    virtual bool growTest(const tagRECT& rect, const TxEditEnv& env) {
        (void)rect, (void)env;
        return false;
    }
    virtual HRESULT growStep(const tagRECT& rect, const TxEditEnv& env, IZTextFont* font) {
        (void)rect, (void)env, (void)font;
        return 1;
    }
};

// The caret of a text-frame layer.
struct IZTextCaret {
    virtual ~IZTextCaret() = default;
    virtual void setRect(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void activate(int32_t on) = 0;
};

// The window of a text-frame layer: cursor and mouse capture.
struct IZTextWindow {
    virtual ~IZTextWindow() = default;
    virtual HRESULT setCursor(int32_t cursor) = 0;
    virtual HRESULT captureMouse(bool on) = 0;
};

// The application's co-operative editing object.
struct IZCoopEditing {
    virtual ~IZCoopEditing() = default;
    virtual int32_t state() const = 0;
};

// The transform from the text's layout into the frame's own units, for the
// frame visual and the edit environment's margins.
QTransform _CalcMargin2RenderMatrix(drawing::AbstractTextframeVisual* visual, const tagRECT& margins);
