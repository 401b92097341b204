// The IME handler: composition, result, font and reconversion.
#include "text/text_ime_handler.h"

#include <algorithm>
#include <cstring>

#include "host/input_language.h"
#include "host/layer_uil_control.h"
#include "host/text_edit.h"
#include "host/zrt.h"
#include "text/unicode_range_class.h"

namespace drawing {

namespace {

// An IME string longer than this is the IME's error, not text to insert.
constexpr int32_t kMaxCompositionBytes = 1 << 21;
// Underline kinds of the clause attributes: input, target converted,
// converted, and the rest (target not converted, input error, fixed).
constexpr int32_t kUnderlineOfAttribute[] = {4, 6, 4, 1};
constexpr int32_t kVerticalFlow = 5;
// Counted in tenths of a degree, as LOGFONT does: 2700 is 270 degrees.
constexpr int32_t kVerticalEscapement = 2700;
constexpr float kAtCaretHeightScale = 1.3f;

// Releases a counted font when it leaves the scope.
struct FontRef {
    IZTextFont* font = nullptr;
    FontRef() = default;
    // Not copyable, since two copies would release the same reference twice.
    FontRef(const FontRef&) = delete;
    FontRef& operator=(const FontRef&) = delete;
    ~FontRef() {
        if (font) font->Release();
    }
};

// Covers U+0300 to U+036F alone; marks from other blocks are judged by their character class like
// ordinary characters.
bool _isCombiningMark(uint32_t ch) { return ch >= 0x0300 && ch <= 0x036F; }

// The code point at i and the units it takes.
uint32_t _codePointAt(const std::u16string& s, size_t i, size_t* units) {
    const char16_t c = s[i];
    // A high surrogate counts as a pair only when a low one follows within the string, so s[i + 1]
    // is not read past the end. An unpaired surrogate is answered as it stands and takes one unit.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
        *units = 2;
        // For D83D DE00 this adds 0x10000, 0x3D << 10 = 0xF400 and 0x200, which gives 0x1F600.
        return 0x10000u + ((uint32_t(c) - 0xD800u) << 10) + (uint32_t(s[i + 1]) - 0xDC00u);
    }
    *units = 1;
    return c;
}

ZDgTransCaption _typingCaption() { return ZDgTransCaption::tr("vux_dguil", "Typing", "DgUil_TextTyping"); }

}  // namespace

// An unfinished composition gets no setCommit here: its step is just dropped, and then the held
// font gives back its reference.
ZTextIMEHandler::~ZTextIMEHandler() {
    m_step.reset();
    if (m_compFont) m_compFont->Release();
}

// A layer that is not a text frame leaves m_context null, and the message handlers then answer
// early. The dpi read here is what GetLogfontFromSelection later uses to turn points into pixels.
void ZTextIMEHandler::Init(AbstractLayerControl* layer) {
    m_layer = layer;
    TextFrameLayerControl* frame = _frame();
    m_context = frame ? frame->imeContext() : nullptr;
    if (_atCaret()) m_context->setMode(0);
    m_dpi = int32_t(zrt::logicalDpiY());
}

// Both bits are masked and compared with the first alone, so an IME that draws its own special UI
// does not count even when it supports the caret. False without a context, so callers may use
// m_context once this is true.
bool ZTextIMEHandler::_atCaret() {
    return m_context &&
           (m_context->getProperty(ime::kPropertyWord) & (ime::kPropAtCaret | ime::kPropSpecialUi)) == ime::kPropAtCaret;
}

TextFrameLayerControl* ZTextIMEHandler::_frame() const { return dynamic_cast<TextFrameLayerControl*>(m_layer); }

// Null when the layer is no text frame. The selection, stream and text edit helpers are built on
// this one and pass the null on as null or false.
AbstractTextframeVisual* ZTextIMEHandler::_visual() const {
    TextFrameLayerControl* frame = _frame();
    return frame ? frame->textframeVisual() : nullptr;
}

TextSelection* ZTextIMEHandler::_selection() const {
    AbstractTextframeVisual* visual = _visual();
    return visual ? visual->textSelection() : nullptr;
}

AbstractTextStream* ZTextIMEHandler::_stream() const {
    AbstractTextframeVisual* visual = _visual();
    return visual ? visual->textStream() : nullptr;
}

bool ZTextIMEHandler::_inTextEdit() const {
    AbstractTextframeVisual* visual = _visual();
    return visual && visual->isTextEdit();
}

// No stream counts as not read-only, so callers that need the stream must test it themselves.
bool ZTextIMEHandler::_readOnly() const {
    AbstractTextStream* stream = _stream();
    return stream && stream->isReadOnly();
}

bool ZTextIMEHandler::_parentKeyLocked() const {
    TextFrameLayerControl* frame = _frame();
    AbstractLayerControl* parent = frame ? frame->parentLayerControl() : nullptr;
    return parent && parent->isKeyLocked();
}

// The new input language may bring an IME with other properties, so the at-caret test is made
// again before the mode is set. The message is still reported as not handled.
HRESULT ZTextIMEHandler::OnIMEInputChange() {
    if (_atCaret()) m_context->setMode(0);
    return status::kNotHandled;
}

// An IME with its own window gets the selection deleted first, then the font read at the remaining
// caret, and a font failure is answered. An at-caret IME leaves the selection for the first
// composition string to replace; a font failure is passed over and the answer is S_FALSE_.
HRESULT ZTextIMEHandler::OnIMEStartComposition(uint64_t, int64_t) {
    if (!m_context) return status::S_OK_;
    ImeLogFont font;
    HRESULT result = status::S_OK_;
    if (!_atCaret()) {
        DeleteSelectionTextOnStartIME();
        result = GetLogfontFromSelection(&font);
        if (result == status::S_OK_) m_context->setCompositionFont(font);
    } else {
        if (SUCCEEDED(GetLogfontFromSelection(&font))) {
            // The height is negative and stays so: -16 becomes -20.8, which the cast cuts to -20.
            font.lfHeight = int32_t(float(font.lfHeight) * kAtCaretHeightScale);
            m_context->setCompositionFont(font);
        }
        result = status::S_FALSE_;
    }
    m_context->update(nullptr);
    return result;
}

// A bare caret, where insertion and reference point are equal, has nothing to delete and counts as
// success without opening a step.
HRESULT ZTextIMEHandler::DeleteSelectionTextOnStartIME() {
    TextSelection* selection = _selection();
    if (!_inTextEdit() || !selection || selection->insertionPoint() == selection->referencePoint())
        return status::S_OK_;
    // Read-only text and a key-locked parent keep their text.
    if (_readOnly()) return txstatus::kReadOnly;
    if (_parentKeyLocked()) return status::S_OK_;
    // The deletion is a step of its own, apart from the one a composition opens. A failed deletion
    // returns before setCommit is reached.
    ZDgTransGuard step(m_layer, ZDgTransCaption::tr("vux_drawing", "Typing", "DRAWING2_KEY_TYPE"));
    if (!step.isOpen()) return step.notOpenStatus();
    IZTextSelectionRange* range = selection->rangeInterface();
    const HRESULT deleted = range ? range->deleteSelection(1) : status::kFail;
    if (FAILED(deleted)) return deleted;
    if (AbstractTextframeVisual* visual = _visual()) visual->refresh();
    step.setCommit();
    return step.end();
}

// One message may carry several parts, and their order matters. The result closes the old
// composition before a new composition string opens the next one; attributes and caret come last
// because they are placed by the start and length that string has just set.
HRESULT ZTextIMEHandler::OnIMEComposition(uint64_t, int64_t flags) {
    if (!m_context || !_atCaret() || !_inTextEdit() || _parentKeyLocked()) return status::S_OK_;
    if (_readOnly()) return txstatus::kReadOnly;
    TextSelection* selection = _selection();
    IZTextSelectionRange* range = selection ? selection->rangeInterface() : nullptr;
    if (!range) return status::S_OK_;
    const uint32_t f = uint32_t(uint64_t(flags));
    if (f & ime::kResultStr) _DealGCSResultString(range);
    if (f & ime::kCompStr) _DealGCSCompositionString(range);
    // Asked again here, since the calls above may have ended the composition or failed to begin
    // one.
    if ((f & ime::kCompAttr) && isComposing()) _DealGCSCompositionAttribute(range);
    if ((f & ime::kCursorPos) && isComposing()) _DealGCSCaretPosition(range);
    return status::S_FALSE_;
}

// Leaves out empty and answers false when the string is missing, empty, too long or cannot be
// read.
bool ZTextIMEHandler::_readCompositionString(uint32_t index, std::u16string* out) {
    out->clear();
    // The first call with no buffer asks for the size, which is in bytes, not units. For 6 bytes
    // the buffer gets (6 + 3) / 2 = 4 units: three of text and the terminator.
    const int32_t bytes = m_context->getCompositionString(index, nullptr, 0);
    if (bytes <= 0 || bytes > kMaxCompositionBytes) return false;
    // Zeroed, with room for the terminator.
    std::vector<char16_t> buffer((size_t(bytes) + 2 + 1) / 2, u'\0');
    const int32_t got = m_context->getCompositionString(index, buffer.data(), uint32_t(bytes));
    if (got <= 0) return false;
    // The second call's answer is capped by the size first asked for, so the copy stays inside the
    // buffer. An odd last byte is dropped by the division.
    out->assign(buffer.data(), size_t(std::min(got, bytes)) / 2);
    return !out->empty();
}

// Brings the held font to the size now found at the selection, so that InsertSpan does not apply
// an outdated size to the result. Nothing but the size is taken over, and only when both fonts
// report one.
void ZTextIMEHandler::_followRangeFont(IZTextSelectionRange* range) {
    if (!m_compFont || !range) return;
    FontRef now;
    int32_t mixed = 0;
    range->fontAtSelection(&now.font, &mixed);
    int32_t held = 0, current = 0;
    if (now.font && now.font->sizeTwips(&current) && m_compFont->sizeTwips(&held) && held != current)
        m_compFont->setSizeTwips(current);
}

// Drops the step without ending it, so a caller that wants its outcome must call setCommit and end
// first. The font's reference is given back and the pointer nulled, which keeps the destructor
// from releasing it again.
void ZTextIMEHandler::_clearComposition() {
    m_step.reset();
    m_compStart = -1;
    m_compLength = 0;
    if (m_compFont) m_compFont->Release();
    m_compFont = nullptr;
}

// The first string opens a step and types the text; later ones replace the text typed before,
// inside the same step. An empty first string begins nothing, while an empty later one shrinks the
// composition to length 0 and keeps its start.
HRESULT ZTextIMEHandler::_DealGCSCompositionString(IZTextSelectionRange* range) {
    TextSelection* selection = _selection();
    if (!selection) return status::kFail;
    std::u16string text;
    _readCompositionString(ime::kCompStr, &text);
    const auto length = int32_t(text.size());
    if (!isComposing()) {
        if (text.empty()) return status::S_OK_;
        // Read before anything is typed, and used in OnIMEEndComposition to decide whether a step
        // left open is committed.
        m_typing = range->typingFlag();
        auto step = std::make_unique<ZDgTransGuard>(m_layer, _typingCaption(), VuxCommitTrans_Normal, 1);
        if (!step->isOpen()) return step->notOpenStatus();
        // A composition that could not be typed leaves no step.
        const HRESULT inserted = selection->insertText(text.data(), unsigned(length), nullptr, 1);
        if (FAILED(inserted)) return inserted;
        // The step moves into the member so that it stays open over the following messages until
        // the result or the end of the composition.
        m_step = std::move(step);
        m_compLength = length;
        const int32_t lo = std::min(selection->insertionPoint(), selection->referencePoint());
        // The caret is taken to stand behind the new text: with 3 units typed and the caret at 13,
        // the composition starts at 10.
        m_compStart = std::max(0, lo - length);
        int32_t mixed = 0;
        // The reference obtained here is held for the whole composition and released by
        // _clearComposition or the destructor.
        range->fontAtSelection(&m_compFont, &mixed);
        return inserted;
    }
    // Selecting the old text makes the insertion replace it. With start 10 and length 3 the range
    // is 13 to 10; if 2 units are then typed, the length becomes 2. The length changes only after
    // a successful insertion, so it keeps matching the text.
    selection->setRange(m_compStart + m_compLength, m_compStart);
    const HRESULT inserted = selection->insertText(text.data(), unsigned(length), nullptr, 1);
    if (FAILED(inserted)) return inserted;
    m_compLength = length;
    _followRangeFont(range);
    return inserted;
}

HRESULT ZTextIMEHandler::_DealGCSCompositionAttribute(IZTextSelectionRange* range) {
    const int32_t bytes = m_context->getCompositionString(ime::kCompAttr, nullptr, 0);
    if (bytes <= 0 || bytes > kMaxCompositionBytes) return status::S_OK_;
    // The attributes are one byte for each unit of the composition, unlike the strings, so no
    // halving is needed.
    std::vector<uint8_t> attributes(size_t(bytes), 0);
    const int32_t got = m_context->getCompositionString(ime::kCompAttr, attributes.data(), uint32_t(bytes));
    if (got <= 0) return status::S_OK_;
    return SetCompositionAttr(range, attributes.data(), uint32_t(std::min(got, bytes)));
}

// Fewer attributes than units is refused, because the loop reads one for each unit of the
// composition; surplus ones are ignored.
HRESULT ZTextIMEHandler::SetCompositionAttr(IZTextSelectionRange* range, const uint8_t* attributes, uint32_t count) {
    if (!attributes || count < uint32_t(m_compLength)) return status::kFail;
    if (m_compLength == 0) return status::S_OK_;
    TextSelection* selection = _selection();
    if (!selection || !range) return status::kFail;
    // The caret goes back where the IME left it: the underlines change no selection.
    const int32_t ins = selection->insertionPoint(), ref = selection->referencePoint();
    for (int32_t i = 0; i < m_compLength; ++i) {
        const int32_t at = m_compStart + i;
        // The font is read from the selection, so each unit is selected by itself before its font
        // is fetched, underlined and applied to that one position.
        selection->setRange(at + 1, at);
        FontRef font;
        int32_t mixed = 0;
        range->fontAtSelection(&font.font, &mixed);
        if (!font.font) continue;
        // Values above 3 share the last entry: attribute 1 gives kind 6, attribute 7 is cut to 3
        // and gives kind 1.
        font.font->setUnderline(kUnderlineOfAttribute[std::min<uint32_t>(attributes[i], 3)]);
        range->applyFont(at, 1, 0, font.font, 0, 1, 1, 0);
    }
    selection->setRange(ins, ref);
    return status::S_OK_;
}

// On success the answer is the caret's offset in the composition, not a plain status.
HRESULT ZTextIMEHandler::_DealGCSCaretPosition(IZTextSelectionRange* range) {
    m_context->update(range);
    // For this index the call returns the position itself instead of a byte count. An offset equal
    // to the length is valid and means behind the last unit: start 10 and offset 3 put the caret
    // at 13.
    const int32_t cursor = m_context->getCompositionString(ime::kCursorPos, nullptr, 0);
    if (cursor < 0 || cursor > m_compLength) return status::kInvalidArg;
    if (TextSelection* selection = _selection()) selection->setRange(m_compStart + cursor, m_compStart + cursor);
    return cursor;
}

HRESULT ZTextIMEHandler::_DealGCSResultString(IZTextSelectionRange* range) {
    std::u16string text;
    _readCompositionString(ime::kResultStr, &text);
    if (isComposing()) {
        const HRESULT inserted = InsertResultText(range, text);
        // A result that could not be inserted takes the composition back with it.
        HRESULT result = inserted;
        if (m_step) {
            m_step->setCommit(SUCCEEDED(inserted));
            const HRESULT ended = m_step->end();
            // The outcome of ending the step counts only after a successful insertion; otherwise
            // the insertion's own failure is kept.
            if (SUCCEEDED(inserted)) result = ended;
        }
        // Must follow end(), as it drops the step and resets the start and length that
        // InsertResultText used.
        _clearComposition();
        return result;
    }
    // Committed without a composition: the outermost layer types it.
    AbstractLayerControl* outer = m_layer;
    // Climbs by the frame's parent control where there is one, else by the parent layer. The climb
    // stops at a missing parent or one that is its own parent, and after 64 steps, so a ring of
    // parents cannot hang it.
    for (int guard = 0; outer && guard < 64; ++guard) {
        auto* frame = dynamic_cast<TextFrameLayerControl*>(outer);
        AbstractLayerControl* up = frame ? frame->parentLayerControl() : nullptr;
        if (!up) up = outer->parentLayer();
        if (!up || up == outer) break;
        outer = up;
    }
    LayerUilControl* uil = outer ? outer->getUilControl() : nullptr;
    if (uil)
        for (char16_t ch : text) uil->OnWideChar(ch);
    return status::S_FALSE_;
}

// Replaces the composition by the result, cut into spans so that each can get the language fitting
// its characters. A span runs while characters agree on whether their class is zero. Classes 0, 0,
// 5, 0 from position 10 give spans at 10, 12 and 13, with the caret left at 14, if each character
// is one unit.
HRESULT ZTextIMEHandler::InsertResultText(IZTextSelectionRange* range, const std::u16string& text) {
    TextSelection* selection = _selection();
    if (!selection) return status::kFail;
    _followRangeFont(range);
    selection->setRange(m_compStart + m_compLength, m_compStart);
    // An empty result takes the composition away.
    if (text.empty()) return selection->insertText(u"", 0, nullptr, 1);
    int32_t position = m_compStart;
    HRESULT result = status::S_OK_;
    size_t i = 0;
    while (i < text.size()) {
        size_t units = 0;
        const uint32_t first = _codePointAt(text, i, &units);
        const bool firstIsZero = unicodeCharClass(first) == 0;
        size_t end = i + units;
        while (end < text.size()) {
            size_t n = 0;
            const uint32_t ch = _codePointAt(text, end, &n);
            // A combining mark stays with the character before it whatever its class, so no span
            // break separates the two.
            if (!_isCombiningMark(ch) && (unicodeCharClass(ch) == 0) != firstIsZero) break;
            end += n;
        }
        const auto length = int32_t(end - i);
        // The first span must keep the selection made above, as typing over it removes the
        // composition. Later spans need a bare caret, because InsertSpan leaves its text selected
        // and the next insertion would overwrite it.
        if (position != m_compStart) selection->setRange(position, position);
        result = InsertSpan(text.data() + i, length, range, position, unicodeCharClass(first));
        // Spans already typed stay in the text here; the caller marks its step as not committed.
        if (FAILED(result)) return result;
        position += length;
        i = end;
    }
    selection->setRange(position, position);
    return result;
}

// Types the span, selects it and gives it the composition's font with the input language for cls.
// Without a held font the text is just inserted.
HRESULT ZTextIMEHandler::InsertSpan(const char16_t* text, int32_t length, IZTextSelectionRange* range, int32_t position,
                                    uint32_t cls) {
    TextSelection* selection = _selection();
    if (!selection || !text || length <= 0) return status::kInvalidArg;
    HRESULT result = selection->insertText(text, unsigned(length), nullptr, 1);
    if (FAILED(result)) return result;
    selection->setRange(position + length, position);
    if (m_compFont && range) {
        IZTextFont* font = m_compFont;
        // An extra reference keeps the font alive through the calls below even if m_compFont is
        // released meanwhile.
        font->AddRef();
        const int32_t previous = font->language();
        uint32_t lang = 0;
        if (SUCCEEDED(_TxGetCurrentInputLangID(m_layer->getApplication(), &lang, cls, 0, 0)) &&
            int32_t(lang) != previous) {
            // The held font itself is changed, so the next span compares with this span's
            // language. Going from language A to B sets B with A as the alternative; a following
            // span in A swaps them back.
            font->setLanguage(int32_t(lang));
            font->setAltLanguage(previous);
        }
        result = range->applyFont(position, length, 2, font, 0, 1, 1, 0);
        font->Release();
    }
    return result;
}

// After a result string the step is already gone and this just resets the state. A step still open
// here had no result, and is committed only if the typing flag was set when the composition began.
HRESULT ZTextIMEHandler::OnIMEEndComposition(uint64_t, int64_t) {
    if (isComposing() && m_step) {
        m_step->setCommit(m_typing != 0);
        m_step->end();
    }
    _clearComposition();
    m_typing = 0;
    return _atCaret() ? status::S_FALSE_ : status::S_OK_;
}

HRESULT ZTextIMEHandler::GetLogfontFromSelection(ImeLogFont* font) {
    if (!font) return status::kPointer;
    TextSelection* selection = _selection();
    IZTextSelectionRange* range = selection ? selection->rangeInterface() : nullptr;
    FontRef source;
    int32_t mixed = 0;
    if (range) range->fontAtSelection(&source.font, &mixed);
    if (!source.font) return status::kFail;
    // Filled from the context first, so fields not set below keep the values the context gave.
    if (m_context) m_context->getCompositionFont(font);
    int32_t size = 0;
    // Twips are twentieths of a point, and the division drops fractions: 240 gives 12 points, 210
    // gives 10. A font that reports no size counts as 18 points.
    const int32_t points = source.font->sizeTwips(&size) ? size / 20 : 18;
    // Negative, which in LOGFONT means character height rather than cell height: 12 points at 96
    // dpi give -16.
    font->lfHeight = -MulDiv(points, m_dpi, 72);
    font->lfWidth = 0;
    font->lfOrientation = 0;
    font->lfWeight = source.font->isBold() ? 700 : 400;
    font->lfItalic = source.font->isItalic() ? 1 : 0;
    font->lfUnderline = source.font->underline() != 0 ? 1 : 0;
    AbstractTextframeVisual* visual = _visual();
    const bool vertical = visual && visual->textFlowKind() == kVerticalFlow;
    // The name and a vertical face's "@" fit the face with its terminator.
    const QString name = source.font->faceName();
    std::fill(std::begin(font->lfFaceName), std::end(font->lfFaceName), u'\0');
    int at = 0;
    if (vertical) font->lfFaceName[at++] = u'@';
    for (int i = 0; i < name.size() && at < ime::kFaceUnits - 1; ++i) font->lfFaceName[at++] = name.at(i).unicode();
    font->lfEscapement = vertical ? kVerticalEscapement : 0;
    return status::S_OK_;
}

bool ZTextIMEHandler::_IsSpecialChar(char16_t ch, int32_t position, AbstractTextStream* stream) const {
    if (ch < 0x1A || (ch >= 0xF000 && ch <= 0xF0FF)) return true;
    // An asterisk is special only where the stream has an object at that position; otherwise it is
    // ordinary text.
    if (ch == u'*') return stream->hasObjectAt(position);
    return stream->isSpecialRunAt(position);
}

// Finds the text to hand back to the IME: the selection, or from the line's start to a bare caret.
// With queryOnly it just tells whether there is such text and leaves the selection alone. On
// success the string in out belongs to the caller, who must free it.
HRESULT ZTextIMEHandler::GetReconvertString(int queryOnly, BSTR* out) {
    if (out) *out = nullptr;
    AbstractTextframeVisual* visual = _visual();
    AbstractTextStream* stream = _stream();
    TextSelection* selection = _selection();
    if (!_inTextEdit() || !stream || !selection) return status::kFail;
    const int32_t ins = selection->insertionPoint(), ref = selection->referencePoint();
    int32_t lo = std::min(ins, ref), hi = std::max(ins, ref);
    if (ins == ref) {
        ZTextViewHitBase* hit = visual->hitTestObject();
        int32_t lineStart = 0;
        if (!hit || !hit->lineStartOf(ins, &lineStart) || lineStart > ins) return status::kFail;
        lo = lineStart;
    }
    // hi is clamped from lo upward, so the range cannot turn negative even when the positions lie
    // beyond the text.
    lo = std::clamp(lo, 0, stream->length());
    hi = std::clamp(hi, lo, stream->length());
    if (hi - lo > kMaxReconvert) hi = lo + kMaxReconvert;
    if (hi <= lo) return status::kFail;
    if (!queryOnly) {
        selection->setRange(hi, lo);
        selection->setSelectionType(TxSel_Range);
    }
    // Leading special characters are skipped and the text ends at the next one. For 5 to 12 with
    // specials at 5 and 9, start is 6 and end is 9.
    int32_t start = lo;
    while (start < hi && _IsSpecialChar(stream->charAt(start), start, stream)) ++start;
    if (start == hi) return status::kFail;
    int32_t end = start;
    while (end < hi && !_IsSpecialChar(stream->charAt(end), end, stream)) ++end;
    if (queryOnly) return status::S_OK_;
    // What the IME takes back is exactly what is selected.
    if (start != lo || end != hi) {
        selection->setRange(end, start);
        visual->markSelectionChange();
    }
    std::u16string text;
    for (int32_t p = start; p < end; ++p) text.push_back(stream->charAt(p));
    if (!out) return status::S_OK_;
    *out = SysAllocStringLen(text.data(), uint32_t(text.size()));
    return *out ? status::S_OK_ : status::kOutOfMemory;
}

// Lays out the header, the text and a zero terminator in one block. The size is in bytes and
// includes the terminator; the lengths are in units and leave it out. Three units take the header
// plus 8 bytes.
std::vector<uint8_t> ZTextIMEHandler::_reconvertRecord(const char16_t* text, uint32_t length) {
    const uint32_t size = uint32_t(sizeof(ImeReconvertString)) + (length + 1) * uint32_t(sizeof(char16_t));
    std::vector<uint8_t> record(size, 0);
    ImeReconvertString head;
    head.dwSize = size;
    head.dwStrLen = length;
    head.dwStrOffset = uint32_t(sizeof(ImeReconvertString));
    head.dwCompStrLen = length;
    head.dwTargetStrLen = length;
    std::memcpy(record.data(), &head, sizeof head);
    if (length) std::memcpy(record.data() + sizeof head, text, length * sizeof(char16_t));
    return record;
}

// The meaning of the answer depends on the request: a byte size, a yes or no as S_OK_ or S_FALSE_,
// or plain S_OK_ for requests not dealt with.
HRESULT ZTextIMEHandler::OnIMERequest(uint64_t request, int64_t data) {
    if (!m_context) return status::S_OK_;
    switch (int64_t(request)) {
    case ime::kRequestReconvertString: {
        BSTR text = nullptr;
        if (FAILED(GetReconvertString(0, &text)) || !text) return status::S_OK_;
        const std::vector<uint8_t> record = _reconvertRecord(text, SysStringLen(text));
        SysFreeString(text);
        const auto size = uint32_t(record.size());
        // With no data the IME is asking just for the size it must provide, and nothing is copied.
        if (data) {
            // The caller's record tells the size of its buffer; a smaller one gets nothing.
            auto* target = reinterpret_cast<ImeReconvertString*>(static_cast<intptr_t>(data));
            if (target->dwSize < size) return status::S_OK_;
            std::memcpy(target, record.data(), size);
        }
        return HRESULT(size);
    }
    case ime::kRequestConfirmReconvertString:
        return status::S_FALSE_;
    case ime::kRequestCanReconvert:
        return (m_context->getProperty(ime::kSetCompStrWord) & ime::kCapSetReconvertString) &&
                       SUCCEEDED(GetReconvertString(1, nullptr))
                   ? status::S_OK_
                   : status::S_FALSE_;
    case ime::kRequestStartReconvert: {
        BSTR text = nullptr;
        if (FAILED(GetReconvertString(0, &text)) || !text) return status::S_FALSE_;
        const std::vector<uint8_t> record = _reconvertRecord(text, SysStringLen(text));
        SysFreeString(text);
        if (!m_context->acquireWindowContext()) return status::S_FALSE_;
        const auto size = uint32_t(record.size());
        // The record is set only if the query with the same record succeeds. The window context is
        // released after either outcome, and the string was freed earlier because the record holds
        // its own copy.
        const bool done = m_context->setWindowCompositionString(ime::kQueryReconvertString, record.data(), size) &&
                          m_context->setWindowCompositionString(ime::kSetReconvertString, record.data(), size);
        m_context->releaseWindowContext();
        return done ? status::S_OK_ : status::S_FALSE_;
    }
    default:
        return status::S_OK_;
    }
}

}  // namespace drawing
