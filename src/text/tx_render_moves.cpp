// The text engine's steps of caret movement over the laid-out text: line
// starts and ends, the position at a column on the line above or below or
// one page away, caret stops (surrogate pairs, combining marks and
// complex-script clusters stay whole) and word stops.
#include <algorithm>

#include "text/tx_filter_helper.h"
#include "text/tx_layout_codes.h"

namespace {

using Locate = VuxRenderCache::LocateStruct;
using namespace txcode;

constexpr uint32_t kLineStartHit = 0x2;
constexpr unsigned kInLineMode = 2;
// Far enough right of any line's end that the hit lands there.
constexpr int32_t kPastLineEnd = 500;
// Bits of a character's script-analysis record: the first is set where a caret stop begins, the
// second where a word begins. They mean something only when LayoutChar::scripted is true.
constexpr uint8_t kCaretStopRecord = 0x1, kWordStopRecord = 0x2;

bool _isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool _isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// Covers only the combining diacritical marks block. Other marks join their base character through
// the script analysis in _continuesStop.
bool _isCombiningMark(char16_t c) { return c >= 0x0300 && c <= 0x036F; }

int32_t _lineTop(const VuxRenderCache::Paragraph& para, int32_t line) {
    int32_t top = para.position + para.leading;
    for (int32_t i = 0; i < line && i < para.lines.size(); ++i) top += para.lines[i].height;
    return top;
}

bool _onFirstLine(const Locate& l) { return l.para == 0 && l.line == 0; }

// Does not check its indexes, so it needs a locate that passed _validLine or came from a
// successful lookup.
bool _onLastLine(const VuxRenderCache& cache, const Locate& l) {
    return l.para == cache.paragraphs.size() - 1 && l.line == cache.paragraphs[l.para].lines.size() - 1;
}

bool _validLine(const VuxRenderCache* cache, const Locate& l) {
    return cache && l.para >= 0 && l.para < cache->paragraphs.size() && l.line >= 0 &&
           l.line < cache->paragraphs[l.para].lines.size();
}

}  // namespace

// A layout character at a stream position: its code and its script-analysis record.
struct ZTxFilterHelper::LayoutChar {
    // Tells a missing character from one whose code is 0; the other fields keep their defaults
    // while this is false.
    bool valid = false;
    char16_t c = 0;
    bool scripted = false;
    uint8_t record = 0;
};

// Goes from a stream position to the layout run that holds it and reads the character there. A
// negative position, a failed lookup, a missing run or an offset outside the run gives an invalid
// result, which ends the loops built on this.
ZTxFilterHelper::LayoutChar ZTxFilterHelper::_layoutCharAt(VuxRenderCache* cache, int32_t pos) {
    LayoutChar out;
    Locate l;
    if (pos < 0 || FAILED(locateTextPosition(cache, pos, kLocateAt, &l, 0)) || !l.font) return out;
    const VuxRenderCache::Run& run = *l.font;
    if (l.runOffset < 0 || l.runOffset >= run.count()) return out;
    out.valid = true;
    out.c = run.chars[l.runOffset].unicode();
    // The analysis may be absent or shorter than the run, so each character is checked for an
    // entry of its own.
    out.scripted = !run.analysis.isEmpty() && l.runOffset < run.analysis.size();
    if (out.scripted) out.record = run.analysis[l.runOffset];
    return out;
}

// A character that continues the caret stop before it.
bool ZTxFilterHelper::_continuesStop(VuxRenderCache* cache, int32_t pos) {
    const LayoutChar ch = _layoutCharAt(cache, pos);
    return ch.valid && (_isCombiningMark(ch.c) || (ch.scripted && !(ch.record & kCaretStopRecord)));
}

// ---- caret stops --------------------------------------------------------------------------

int32_t ZTxFilterHelper::prevCaretPosition(VuxRenderCache* cache, unsigned pos) {
    const int32_t at = int32_t(pos);
    Locate l;
    // A position at or below 0 gives 0; one that can't be located stays where it is.
    if (at <= 0 || FAILED(locateTextPosition(cache, at, kLocateBefore, &l, 0))) return at > 0 ? at : 0;
    const LayoutChar before = _layoutCharAt(cache, at - 1);
    if (!before.valid) return at;
    // Steps over a surrogate pair as one: with the pair at 4 and 5, a caret at 6 goes to 4.
    if (_isLowSurrogate(before.c) && at >= 2 && _isHighSurrogate(_layoutCharAt(cache, at - 2).c)) return at - 2;
    int32_t p = at;
    // Walks back over continuing characters to the one that begins the stop. With a base at 3 and
    // marks at 4 and 5, a caret at 6 goes to 3. If the continuing characters reach the start of
    // the text, there is no base to stop at and the caret stays.
    while (_continuesStop(cache, p - 1)) {
        if (--p <= 0) return at;
    }
    return p - 1;
}

int32_t ZTxFilterHelper::nextCaretPosition(VuxRenderCache* cache, unsigned pos) {
    const int32_t at = int32_t(pos);
    drawing::AbstractTextStream* stream = textStream();
    Locate l;
    if (!stream || at < 0 || at >= stream->length() || FAILED(locateTextPosition(cache, at, kLocateBefore, &l, 0)))
        return at;
    const LayoutChar here = _layoutCharAt(cache, at);
    if (!here.valid) return at;
    if (_isHighSurrogate(here.c) && _isLowSurrogate(_layoutCharAt(cache, at + 1).c)) return at + 2;
    // The mirror of the walk in prevCaretPosition: from a base at 3 with marks at 4 and 5, p ends
    // at 5 and the caret goes to 6. The length test keeps the walk inside the stream.
    int32_t p = at;
    while (p + 1 < stream->length() && _continuesStop(cache, p + 1)) ++p;
    return p + 1;
}

// ---- word stops ---------------------------------------------------------------------------

// Walks from one character by step while the characters carry script
// analysis; the first that starts a word is the stop.
int ZTxFilterHelper::_scanWordStops(VuxRenderCache* cache, int32_t from, int32_t step, unsigned& stop) {
    drawing::AbstractTextStream* stream = textStream();
    const int32_t end = stream ? stream->length() : 0;
    for (int32_t q = from; q >= 0 && q < end; q += step) {
        const LayoutChar ch = _layoutCharAt(cache, q);
        // One character without analysis ends the scan with 0 and leaves stop unset, so
        // _moveByWord falls back to the stream's search instead of jumping across mixed text.
        if (!ch.valid || !ch.scripted) return 0;
        if (ch.record & kWordStopRecord) {
            stop = unsigned(q);
            return 1;
        }
    }
    return 0;
}

int ZTxFilterHelper::prevWordStop(VuxRenderCache* cache, unsigned& pos, unsigned& stop) {
    // Starts one before pos, so a caret already at a word start moves to the word before. At
    // position 0 the scan begins at -1 and finds nothing.
    return _scanWordStops(cache, int32_t(pos) - 1, -1, stop);
}

int ZTxFilterHelper::nextWordStop(VuxRenderCache* cache, unsigned& pos, unsigned& stop) {
    // The scan starts at pos + 1, so the character at pos needs its own test; without it a move
    // from unanalysed text could use the script marks of what follows.
    if (!_layoutCharAt(cache, int32_t(pos)).scripted) return 0;
    return _scanWordStops(cache, int32_t(pos) + 1, 1, stop);
}

// Script analysis decides where it marks words; elsewhere the text stream's word search.
int32_t ZTxFilterHelper::_moveByWord(unsigned pos, bool forward) {
    VuxRenderCache* cache = _GetRenderCache_();
    unsigned from = pos, stop = 0;
    // A stop of 0 is a valid place, so success is told by the return value and not by stop. When
    // no marked word lies ahead, the stream's search still gets its turn.
    if (cache && (forward ? nextWordStop(cache, from, stop) : prevWordStop(cache, from, stop))) return int32_t(stop);
    drawing::AbstractTextStream* stream = textStream();
    int32_t out = int32_t(pos);
    if (!stream || FAILED(stream->wordBoundary(int32_t(pos), forward ? 1 : 0, &out, 1))) return int32_t(pos);
    return out;
}

int32_t ZTxFilterHelper::_Render_MoveLeftWord(unsigned pos) { return _moveByWord(pos, false); }

int32_t ZTxFilterHelper::_Render_MoveRightWord(unsigned pos) { return _moveByWord(pos, true); }

// ---- line starts and ends -------------------------------------------------------------------

int32_t ZTxFilterHelper::_Render_HomeKey(unsigned pos, Locate& locate, int) {
    VuxRenderCache* cache = GetRenderCache();
    // An offset of 0 means the caret is already at the line start; the first line needs no layout
    // work, since its start is position 0.
    if (pos == 0 || locate.offset == 0 || !_validLine(cache, locate)) return int32_t(pos);
    if (_onFirstLine(locate)) return 0;
    // Must be taken before locateInLineByX, which can move locate to another offset in the line.
    const int32_t lineStart = locate.layoutPos - locate.offset;
    // The smaller of startX and 0 is never right of the line's start, whether the line is indented
    // or begins at a negative x.
    locateInLineByX(cache, std::min(cache->paragraphs[locate.para].lines[locate.line].startX, 0), 0, locate,
                    kInLineMode);
    locate.layoutPos = lineStart + locate.offset;
    int32_t out = int32_t(pos);
    return _layoutToText(*cache, locate.layoutPos, &out, nullptr) ? out : int32_t(pos);
}

// Works like _Render_HomeKey but aims past the right edge: a line starting at 40 with width 300 is
// hit at 840. An invalid line or a locate already at the layout's end keeps pos, which still goes
// through the adjustment and the limit below.
int32_t ZTxFilterHelper::_Render_EndKey(unsigned pos, Locate& locate, int adjust, int limitToLength) {
    VuxRenderCache* cache = GetRenderCache();
    int32_t out = int32_t(pos);
    if (_validLine(cache, locate) && !isLocateAtLayoutEnd(cache, locate)) {
        const VuxRenderCache::Line& line = cache->paragraphs[locate.para].lines[locate.line];
        const int32_t lineStart = locate.layoutPos - locate.offset;
        locateInLineByX(cache, line.startX + line.width + kPastLineEnd, 0, locate, kInLineMode);
        locate.layoutPos = lineStart + locate.offset;
        if (!_layoutToText(*cache, locate.layoutPos, &out, nullptr)) out = int32_t(pos);
    }
    if (adjust || m_env.mode >= kSpecialFrameMode) out = __Adjust_Locate(unsigned(out), locate);
    // With a length of 20 the result is at most 20 when limitToLength is set, else 21.
    return std::min(out, limitToLength ? __GetLength() : __GetLength() + 1);
}

// ---- lines above and below ------------------------------------------------------------------

int32_t ZTxFilterHelper::locateOnNextLine(VuxRenderCache* cache, unsigned pos, int x, Locate& locate) {
    if (!_validLine(cache, locate) || _onLastLine(*cache, locate)) return int32_t(pos);
    const VuxRenderCache::Paragraph* para = &cache->paragraphs[locate.para];
    // The distance from the caret to the end of its line. With 12 characters, offset 5 and
    // layoutPos 30, rest is 7, so the next line starts at 37 and a hit at offset 4 gives layoutPos
    // 41.
    const int32_t rest = para->lines[locate.line].count - locate.offset;
    locate.lineTop += para->lines[locate.line].height;
    if (++locate.line == para->lines.size()) {
        // A next paragraph exists here because _onLastLine was false. Its top is taken afresh from
        // its own position and leading, since adding line heights would miss space between
        // paragraphs.
        para = &cache->paragraphs[++locate.para];
        locate.line = 0;
        locate.lineTop = para->position + para->leading;
    }
    const int32_t o = locateInLineByX(cache, x, 0, locate, kInLineMode);
    locate.offset = o;
    locate.layoutPos += rest + o;
    locate.lineEnd = locate.layoutPos - o + para->lines[locate.line].count;
    int32_t out = int32_t(pos);
    return _layoutToText(*cache, locate.layoutPos, &out, nullptr) ? out : int32_t(pos);
}

int32_t ZTxFilterHelper::locateOnPrevLine(VuxRenderCache* cache, unsigned pos, int x, Locate& locate) {
    if (!_validLine(cache, locate) || _onFirstLine(locate)) return int32_t(pos);
    // Saved first, because the step back in layoutPos below needs the offset in the old line.
    const int32_t k = locate.offset;
    if (locate.line == 0) {
        --locate.para;
        locate.line = cache->paragraphs[locate.para].lines.size() - 1;
    } else {
        --locate.line;
    }
    const VuxRenderCache::Paragraph& para = cache->paragraphs[locate.para];
    const int32_t count = para.lines[locate.line].count;
    locate.lineTop = _lineTop(para, locate.line);
    const int32_t o = locateInLineByX(cache, x, 0, locate, kInLineMode);
    locate.offset = o;
    // Goes back by the old offset and the whole line above, then forward to the hit. From
    // layoutPos 42 with k 5, a line above of 12 characters and a hit at 4 give 29; that line
    // starts at 25 and its lineEnd is 37.
    locate.layoutPos += o - count - k;
    locate.lineEnd = locate.layoutPos - o + count;
    int32_t out = int32_t(pos);
    return _layoutToText(*cache, locate.layoutPos, &out, nullptr) ? out : int32_t(pos);
}

// The limit to __GetLength() applies only when no adjustment runs; otherwise the result of
// __Adjust_Locate is returned as it is. _Render_MoveDown applies the limit on both paths.
int32_t ZTxFilterHelper::_Render_MoveUp(unsigned pos, int x, Locate& locate, int adjust) {
    int32_t out = locateOnPrevLine(GetRenderCache(), pos, x, locate);
    if (!adjust && m_env.mode < kSpecialFrameMode) return std::min(out, __GetLength());
    return __Adjust_Locate(unsigned(out), locate);
}

int32_t ZTxFilterHelper::_Render_MoveDown(unsigned pos, int x, Locate& locate, int adjust) {
    int32_t out = locateOnNextLine(GetRenderCache(), pos, x, locate);
    if (adjust || m_env.mode >= kSpecialFrameMode) out = __Adjust_Locate(unsigned(out), locate);
    return std::min(out, __GetLength());
}

// ---- pages --------------------------------------------------------------------------------

int32_t ZTxFilterHelper::_Render_PageUpKey(unsigned pos, int, int, int* flag) {
    VuxRenderCache* cache = _GetRenderCache_();
    Locate l;
    // A position where a line wraps belongs to two lines. A caret kept at a line end is located
    // with the line before it, so the page is measured from the line where it stands.
    const unsigned how = m_selection && m_selection->selectionType() == TxSel_CaretLineEnd ? kLocateBefore : kLocateAt;
    if (FAILED(locateTextPosition(cache, int32_t(pos), how, &l, 0))) return int32_t(pos);
    if (_onFirstLine(l)) {
        if (flag) *flag = 1;
        return 0;
    }
    VuxRenderCache::HitStruct hit;
    // A page is the height of the edit area: from a line top of 900 with a height of 600 the hit
    // is made at 300, at the caret's own x.
    const int32_t page = m_editRect.bottom - m_editRect.top;
    if (FAILED(hitTestLayoutPoint(cache, l.x, l.lineTop - page, &hit, nullptr, kInLineMode))) return int32_t(pos);
    if (flag) *flag = (hit.flags & kLineStartHit) ? 1 : 0;
    return hit.pos;
}

int32_t ZTxFilterHelper::_Render_PageDownKey(unsigned pos, int adjust, int limit, int* flag) {
    VuxRenderCache* cache = _GetRenderCache_();
    // A limit of 0 allows one position beyond __GetLength(), so a length of 20 gives an end of 21.
    const int32_t end = __GetLength() + (limit == 0 ? 1 : 0);
    Locate l;
    // Only the plain caret type is located at its position; the other selection types use the side
    // before it, unlike in _Render_PageUpKey, where that is the exception.
    const unsigned how = m_selection && m_selection->selectionType() == TxSel_Caret ? kLocateAt : kLocateBefore;
    if (FAILED(locateTextPosition(cache, int32_t(pos), how, &l, 0))) return int32_t(pos);
    if (_onLastLine(*cache, l)) {
        if (flag) *flag = 0;
        return end;
    }
    VuxRenderCache::HitStruct hit;
    Locate at;
    const int32_t page = m_editRect.bottom - m_editRect.top;
    // The hit also fills at, which __Adjust_Locate needs below; _Render_PageUpKey makes no
    // adjustment and passes null instead.
    if (FAILED(hitTestLayoutPoint(cache, l.x, l.lineTop + page, &hit, &at, kInLineMode))) return int32_t(pos);
    int32_t out = hit.pos;
    if (adjust || m_env.mode >= kSpecialFrameMode) out = __Adjust_Locate(unsigned(out), at);
    if (flag) *flag = (hit.flags & kLineStartHit) ? 1 : 0;
    return std::min(out, end);
}
